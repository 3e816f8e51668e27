-- The lines of items waiting in the costing queue, which the upgrade that
-- made the issue's and the issue return's shown costs follow SumOfCost left
-- as they were. The costing writes a line's shown cost only with a SumOfCost
-- it changes: a line costed again by an earlier version already holds its
-- cost in SumOfCost, so once the queue was done its window still showed the
-- figure of its save. Such a line takes SumOfCost now (where the queue then
-- costs it otherwise, the costing writes both), and each issue's sum of its
-- lines follows; locked lines, services and sets are left as before.
UPDATE ZQStkIssueSub
SET Price = CASE WHEN COALESCE(Qty, 0) <> 0 THEN COALESCE(SumOfCost, 0) / Qty ELSE Price END,
    Amount = COALESCE(SumOfCost, 0)
WHERE COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(IsLockCost, 0) = 0
  AND COALESCE(ItemCode, '') NOT IN ('', '.')
  AND ABS(COALESCE(Amount, 0) - COALESCE(SumOfCost, 0)) >= 0.005
  AND EXISTS (SELECT 1 FROM ZQItem i WHERE i.Code = ZQStkIssueSub.ItemCode AND COALESCE(i.StockType, 0) NOT IN (1, 7))
  AND EXISTS (SELECT 1 FROM ProcessStock p WHERE p.ItemCode = ZQStkIssueSub.ItemCode)
  AND EXISTS (SELECT 1 FROM ZQStkIssue h WHERE h.DocNo = ZQStkIssueSub.DocNo AND h.IsCompleteSave = 1
              AND COALESCE(h.IsCancel, 0) = 0);

UPDATE ZQStkIssue
SET SumOfAmount = (SELECT COALESCE(SUM(s.Amount), 0) FROM ZQStkIssueSub s
                   WHERE s.DocNo = ZQStkIssue.DocNo AND COALESCE(s.TransState, 0) = 0)
WHERE IsCompleteSave = 1 AND COALESCE(IsCancel, 0) = 0
  AND ABS(COALESCE(SumOfAmount, 0) - (SELECT COALESCE(SUM(s.Amount), 0) FROM ZQStkIssueSub s
                                      WHERE s.DocNo = ZQStkIssue.DocNo AND COALESCE(s.TransState, 0) = 0)) >= 0.005;

UPDATE ZQStkIssRetSub
SET Price = CASE WHEN COALESCE(Qty, 0) <> 0 THEN COALESCE(SumOfCost, 0) / Qty ELSE Price END,
    ReturnCost = COALESCE(SumOfCost, 0),
    Amount = COALESCE(SumOfCost, 0),
    HomeAmount = COALESCE(SumOfCost, 0)
WHERE COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(IsLockCost, 0) = 0
  AND COALESCE(ItemCode, '') NOT IN ('', '.')
  AND ABS(COALESCE(ReturnCost, 0) - COALESCE(SumOfCost, 0)) >= 0.005
  AND EXISTS (SELECT 1 FROM ZQItem i WHERE i.Code = ZQStkIssRetSub.ItemCode AND COALESCE(i.StockType, 0) NOT IN (1, 7))
  AND EXISTS (SELECT 1 FROM ProcessStock p WHERE p.ItemCode = ZQStkIssRetSub.ItemCode)
  AND EXISTS (SELECT 1 FROM ZQStkIssueRet h WHERE h.DocNo = ZQStkIssRetSub.DocNo AND h.IsCompleteSave = 1
              AND COALESCE(h.IsCancel, 0) = 0);
