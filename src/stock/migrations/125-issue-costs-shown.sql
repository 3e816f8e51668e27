-- The issue's and the issue return's windows show a line's cost from columns
-- of the line (the issue's Amount and Price, the return's ReturnCost, Amount,
-- HomeAmount and Price), which the forms write at the save. The costing once
-- wrote only SumOfCost when it costed such a line again (a purchase before
-- it changed, a document put in before it), so the windows kept showing the
-- figures of the save while the stock and the vouchers held the new ones.
-- Each live stock line of theirs whose shown cost differs from its SumOfCost
-- takes SumOfCost, and each issue's sum of its lines follows; locked lines
-- keep their cost, lines of services and sets (costed by nothing) are left
-- as they are, and so are the lines of items waiting to be costed (their
-- SumOfCost is not the books' figure yet; the costing writes both).
UPDATE ZQStkIssueSub
SET Price = CASE WHEN COALESCE(Qty, 0) <> 0 THEN COALESCE(SumOfCost, 0) / Qty ELSE Price END,
    Amount = COALESCE(SumOfCost, 0)
WHERE COALESCE(TransState, 0) = 0 AND COALESCE(IsCancel, 0) = 0 AND COALESCE(IsLockCost, 0) = 0
  AND COALESCE(ItemCode, '') NOT IN ('', '.')
  AND ABS(COALESCE(Amount, 0) - COALESCE(SumOfCost, 0)) >= 0.005
  AND EXISTS (SELECT 1 FROM ZQItem i WHERE i.Code = ZQStkIssueSub.ItemCode AND COALESCE(i.StockType, 0) NOT IN (1, 7))
  AND NOT EXISTS (SELECT 1 FROM ProcessStock p WHERE p.ItemCode = ZQStkIssueSub.ItemCode)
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
  AND NOT EXISTS (SELECT 1 FROM ProcessStock p WHERE p.ItemCode = ZQStkIssRetSub.ItemCode)
  AND EXISTS (SELECT 1 FROM ZQStkIssueRet h WHERE h.DocNo = ZQStkIssRetSub.DocNo AND h.IsCompleteSave = 1
              AND COALESCE(h.IsCancel, 0) = 0);
