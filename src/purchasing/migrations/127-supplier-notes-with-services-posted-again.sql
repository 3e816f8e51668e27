-- The vouchers of the supplier's notes that sent back, credited or charged a
-- service beside goods (an item kept in no stock), as an earlier version
-- wrote them: the format's stock line (condition 8) took every line of the
-- note, the service with the goods, so that the stock account moved by the
-- service while the stock did not (a return of a lamp at 100.00 and its
-- fitting at 500.00 took 600.00 off 1150), and it keeps the difference from
-- the stock's value for ever. The ledger's upgrade of the same number gave
-- the shipped formats their line of condition 17 (the services, on 5250),
-- and this version puts the services there and the goods alone on the stock
-- line; a note posted to the ledger cannot be saved again, so its voucher
-- stays as it was until it is posted again. Each such note goes to the
-- posting queue, as a save would send it, and the posting writes its
-- voucher anew. Only live notes saved whole, posted by the program (not
-- keyed by hand), whose voucher is written and not already waiting in the
-- queue, not giving deposits back, with a live line of a service of an
-- amount, under a format with a line of condition 8 and a line of condition
-- 17 on an account no other line of it names, and whose voucher moves that
-- account by other than the services came to; never in a closed period (nor
-- where no period covers the note's date): those stay as they are. A
-- company's own formats with no line of condition 17, and a company kept
-- periodically, are left alone.
-- The groups are the ones a save queues the notes in: a return note 3, a
-- supplier's credit note 43, a goods return on a receipt 42, a debit note 4.
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT n.DocNo, n.Source, n.DocDate, n.GLGroup
FROM (SELECT r.DocNo, 3 AS Source, r.DocDate, CASE COALESCE(r.BillType, 0) WHEN 1 THEN 43 WHEN 2 THEN 42 ELSE 3 END AS GLGroup,
             r.GLFormat, r.GLTransData, r.IsCancel, r.IsCompleteSave, COALESCE(r.IsCNDeposit, 0) AS IsCNDeposit,
             (SELECT SUM(COALESCE(l.HomeAmount, 0)) FROM ZQStkRefundSub l JOIN ZQItem i ON i.Code = l.ItemCode
              WHERE l.DocNo = r.DocNo AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0
                AND COALESCE(i.StockType, 0) = 1) AS Services
      FROM ZQStkRefund r
      UNION ALL
      SELECT d.DocNo, 4, d.DocDate, 4, d.GLFormat, d.GLTransData, d.IsCancel, d.IsCompleteSave, 0,
             (SELECT SUM(COALESCE(l.HomeAmount, 0)) FROM ZQDebitNoteSub2 l JOIN ZQItem i ON i.Code = l.ItemCode
              WHERE l.DocNo = d.DocNo AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0
                AND COALESCE(i.StockType, 0) = 1)
      FROM ZQDebitNote2 d) n
WHERE COALESCE(n.IsCancel, 0) = 0
  AND n.IsCompleteSave = 1
  AND n.IsCNDeposit = 0
  AND ABS(COALESCE(n.Services, 0)) >= 0.005
  AND COALESCE(n.GLTransData, '0') IN ('0', '')
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = n.DocNo AND t.Source = n.Source)
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = n.DocNo AND q.Source = n.Source)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub f WHERE f.Code = n.GLFormat AND f.Condition = 8 AND COALESCE(f.AccountCode, '') <> '')
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub f WHERE f.Code = n.GLFormat AND f.Condition = 17 AND COALESCE(f.AccountCode, '') <> ''
              AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub o WHERE o.Code = f.Code AND o.AccountCode = f.AccountCode AND o.Condition <> 17))
  AND COALESCE((SELECT p.Status FROM ZQPeriod p WHERE n.DocDate BETWEEN p.StartDate AND p.StopDate
                ORDER BY p.StartDate, p.PeriodNo LIMIT 1), 0) <> 0
  AND ABS(ABS(COALESCE((SELECT SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)) FROM ZQTransSub l
                        WHERE l.DocNo = n.DocNo AND l.Source = n.Source
                          AND l.AccountCode IN (SELECT f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = n.GLFormat AND f.Condition = 17)), 0))
          - ABS(ROUND(CAST(n.Services AS NUMERIC), 2))) >= 0.005;
