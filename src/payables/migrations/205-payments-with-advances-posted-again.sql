-- The payments an earlier version posted by the shipped payment format
-- (PAY01) while its line of the advances used (condition 15) named the
-- deposits' account (1170): their vouchers took the advances off 1170, so
-- that the advances' account (1175) stays over and 1170 short by as much.
-- Now that the line names 1175, each such payment that used an advance paid
-- to the supplier (a live line of bill type 8) goes to the posting queue, as
-- a save would send it, so that the posting writes its voucher anew by the
-- line as it stands. Only live payments saved whole, posted by the program
-- (not keyed by hand), not yet posted to the ledger, whose voucher is written
-- with a line on 1170 and not already waiting in the queue; never in a closed
-- period (nor where no period covers the payment's date): those stay as they
-- are. A company whose line names another account is left alone.
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT p.DocNo, 9, p.DocDate, 9
FROM ZQPayment p
WHERE p.GLFormat = 'PAY01'
  AND COALESCE(p.IsCancel, 0) = 0
  AND p.IsCompleteSave = 1
  AND COALESCE(p.IsPostGL, 0) = 0
  AND COALESCE(p.GLTransData, '0') IN ('0', '')
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = 'PAY01' AND s.Condition = 15 AND s.AccountCode = '1175')
  AND EXISTS (SELECT 1 FROM ZQPaymentSub l WHERE l.DocNo = p.DocNo AND l.BillType = 8
                AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0)
  AND EXISTS (SELECT 1 FROM ZQTransSub t WHERE t.DocNo = p.DocNo AND t.Source = 9 AND t.AccountCode = '1170')
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = p.DocNo AND q.Source = 9)
  AND COALESCE((SELECT d.Status FROM ZQPeriod d WHERE p.DocDate BETWEEN d.StartDate AND d.StopDate
                ORDER BY d.StartDate, d.PeriodNo LIMIT 1), 0) <> 0;
