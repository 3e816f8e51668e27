-- The payments that the upgrades before (205 and 215) left as they were
-- because an accountant had posted their vouchers in a posting batch: their
-- vouchers keep the advances off the deposits' account (Cr 1170), so that the
-- advances' account (1175) stays over by as much. The posting now writes such
-- a voucher anew in its batch, still confirmed, and its period balances with
-- it, so such a payment goes to the posting queue too, whether or not the
-- company confirms its vouchers as written. Otherwise the same payments as
-- there: live, saved whole, posted by the program (not keyed by hand), whose
-- voucher has a line on 1170, not already waiting in the queue; never in a
-- closed period (nor where no period covers the payment's date).
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT p.DocNo, 9, p.DocDate, 9
FROM ZQPayment p
WHERE p.GLFormat = 'PAY01'
  AND COALESCE(p.IsCancel, 0) = 0
  AND p.IsCompleteSave = 1
  AND COALESCE(p.IsPostGL, 0) = 1
  AND COALESCE(p.GLTransData, '0') IN ('0', '')
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = 'PAY01' AND s.Condition = 15 AND s.AccountCode = '1175')
  AND EXISTS (SELECT 1 FROM ZQPaymentSub l WHERE l.DocNo = p.DocNo AND l.BillType = 8
                AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0)
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = p.DocNo AND t.Source = 9 AND t.IsConfirm = 1
                AND COALESCE(TRIM(t.BatchNo), '') NOT IN ('', 'GLNULL'))
  AND EXISTS (SELECT 1 FROM ZQTransSub t WHERE t.DocNo = p.DocNo AND t.Source = 9 AND t.AccountCode = '1170')
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = p.DocNo AND q.Source = 9)
  AND COALESCE((SELECT d.Status FROM ZQPeriod d WHERE p.DocDate BETWEEN d.StartDate AND d.StopDate
                ORDER BY d.StartDate, d.PeriodNo LIMIT 1), 0) <> 0;
