-- The vouchers of the supplier's notes with no goods lines (a price corrected
-- on the invoices a note takes whole), as an earlier version wrote them: the
-- format's stock line (condition 8) took the note's goods amount, so that the
-- stock account moved while no goods left or entered the stock, and it keeps
-- the difference from the stock's value for ever. This version puts nothing
-- on condition 8 for such a note and the whole goods amount on condition 9,
-- beyond what the stock took; a note posted to the ledger cannot be saved
-- again, so its voucher stays as it was until it is posted again. Each such
-- note goes to the posting queue, as a save would send it, and the posting
-- writes its voucher anew. Only live notes saved whole, posted by the program
-- (not keyed by hand), whose voucher is written and not already waiting in
-- the queue, with no live line of an item, under a format with a line of
-- condition 8 on an account no other line of it names and a line of
-- condition 9, and whose voucher moves that account; never in a closed
-- period (nor where no period covers the note's date): those stay as they
-- are. A company kept periodically has no line of condition 8 in these
-- formats and is left alone.
-- The groups are the ones a save queues the notes in: a return note 3, a
-- supplier's credit note 43, a goods return on a receipt 42, a debit note 4.
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT n.DocNo, n.Source, n.DocDate, n.GLGroup
FROM (SELECT r.DocNo, 3 AS Source, r.DocDate, CASE COALESCE(r.BillType, 0) WHEN 1 THEN 43 WHEN 2 THEN 42 ELSE 3 END AS GLGroup,
             r.GLFormat, r.GLTransData, r.IsCancel, r.IsCompleteSave, COALESCE(r.IsCNDeposit, 0) AS IsCNDeposit
      FROM ZQStkRefund r
      WHERE NOT EXISTS (SELECT 1 FROM ZQStkRefundSub l WHERE l.DocNo = r.DocNo AND COALESCE(l.TransState, 0) = 0
                        AND COALESCE(l.IsCancel, 0) = 0 AND COALESCE(l.ItemCode, '') NOT IN ('', '.'))
      UNION ALL
      SELECT d.DocNo, 4, d.DocDate, 4, d.GLFormat, d.GLTransData, d.IsCancel, d.IsCompleteSave, 0
      FROM ZQDebitNote2 d
      WHERE NOT EXISTS (SELECT 1 FROM ZQDebitNoteSub2 l WHERE l.DocNo = d.DocNo AND COALESCE(l.TransState, 0) = 0
                        AND COALESCE(l.IsCancel, 0) = 0 AND COALESCE(l.ItemCode, '') NOT IN ('', '.'))) n
WHERE COALESCE(n.IsCancel, 0) = 0
  AND n.IsCompleteSave = 1
  AND n.IsCNDeposit = 0
  AND COALESCE(n.GLTransData, '0') IN ('0', '')
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = n.DocNo AND t.Source = n.Source)
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = n.DocNo AND q.Source = n.Source)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub f WHERE f.Code = n.GLFormat AND f.Condition = 9 AND COALESCE(f.AccountCode, '') <> '')
  AND COALESCE((SELECT p.Status FROM ZQPeriod p WHERE n.DocDate BETWEEN p.StartDate AND p.StopDate
                ORDER BY p.StartDate, p.PeriodNo LIMIT 1), 0) <> 0
  AND ABS(COALESCE((SELECT SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)) FROM ZQTransSub l
                    WHERE l.DocNo = n.DocNo AND l.Source = n.Source
                      AND l.AccountCode IN (SELECT f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = n.GLFormat AND f.Condition = 8
                                              AND COALESCE(f.AccountCode, '') <> ''
                                              AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub o WHERE o.Code = f.Code
                                                              AND o.AccountCode = f.AccountCode AND o.Condition <> 8))), 0)) >= 0.005;
