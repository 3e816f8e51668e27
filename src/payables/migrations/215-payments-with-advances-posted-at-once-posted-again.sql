-- The payments that the upgrade before (205) left as they were because they
-- were already posted to the ledger: a company that confirms each voucher as
-- it is written (its saves posted at once) had them posted the moment they
-- were saved, so that their vouchers kept the advances off the deposits'
-- account (Cr 1170) for ever. Such a payment goes to the posting queue too,
-- whose posting writes its voucher anew, confirmed as the company's vouchers
-- are, and its period balances with it. Only where the company still confirms
-- its vouchers as written, and only a voucher confirmed so (in no batch): a
-- voucher an accountant posted in a batch stays in that batch as it is (the
-- posting would write it anew outside the batch). Otherwise the same payments
-- as there: live, saved whole, posted by the program (not keyed by hand),
-- whose voucher has a line on 1170, not already waiting in the queue; never in
-- a closed period (nor where no period covers the payment's date).
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT p.DocNo, 9, p.DocDate, 9
FROM ZQPayment p
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE AutoPostGL = 1)
  AND p.GLFormat = 'PAY01'
  AND COALESCE(p.IsCancel, 0) = 0
  AND p.IsCompleteSave = 1
  AND COALESCE(p.IsPostGL, 0) = 1
  AND COALESCE(p.GLTransData, '0') IN ('0', '')
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = 'PAY01' AND s.Condition = 15 AND s.AccountCode = '1175')
  AND EXISTS (SELECT 1 FROM ZQPaymentSub l WHERE l.DocNo = p.DocNo AND l.BillType = 8
                AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0)
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = p.DocNo AND t.Source = 9 AND t.IsConfirm = 1
                AND COALESCE(TRIM(t.BatchNo), '') IN ('', 'GLNULL'))
  AND EXISTS (SELECT 1 FROM ZQTransSub t WHERE t.DocNo = p.DocNo AND t.Source = 9 AND t.AccountCode = '1170')
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = p.DocNo AND q.Source = 9)
  AND COALESCE((SELECT d.Status FROM ZQPeriod d WHERE p.DocDate BETWEEN d.StartDate AND d.StopDate
                ORDER BY d.StartDate, d.PeriodNo LIMIT 1), 0) <> 0;
