-- Lines of the customer's notes that moved no goods (a price corrected: a
-- credit note of any kind but goods given back, a debit note of any kind but
-- more goods), as an earlier version wrote them: the line kept the lot the
-- clerk named, though the note moved no lot, and the note printed it. A save
-- now names no lot on such a line; so does this upgrade. A line with a lot
-- row of its note is left as it is.
UPDATE ZQCreditNoteSub SET LotNumber = NULL, LotExpireDate = NULL, LotMyDesc = NULL
WHERE COALESCE(LotNumber, '') <> ''
  AND COALESCE(CauseType, 0) NOT IN (0, 2)
  AND ABS(COALESCE(DiscQty, 0)) < 0.000001
  AND NOT EXISTS (SELECT 1 FROM ZQLotMaster m WHERE m.DocNo = ZQCreditNoteSub.DocNo AND m.ItemCode = ZQCreditNoteSub.ItemCode)
  AND NOT EXISTS (SELECT 1 FROM ZQLotOut o WHERE o.DocNo = ZQCreditNoteSub.DocNo AND o.ItemCode = ZQCreditNoteSub.ItemCode);
UPDATE ZQDebitNoteSub1 SET LotNumber = NULL
WHERE COALESCE(LotNumber, '') <> ''
  AND COALESCE(CauseType, 0) <> 0
  AND ABS(COALESCE(DiscQty, 0)) < 0.000001
  AND NOT EXISTS (SELECT 1 FROM ZQLotMaster m WHERE m.DocNo = ZQDebitNoteSub1.DocNo AND m.ItemCode = ZQDebitNoteSub1.ItemCode)
  AND NOT EXISTS (SELECT 1 FROM ZQLotOut o WHERE o.DocNo = ZQDebitNoteSub1.DocNo AND o.ItemCode = ZQDebitNoteSub1.ItemCode);
