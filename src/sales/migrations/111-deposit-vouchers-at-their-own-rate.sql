-- The vouchers of sales invoices (and sales of the point of sale) that used
-- deposits in foreign money, as an earlier version wrote them: the deposit left
-- its account (the format's deposit line, condition 8) at the bill's rate, not
-- at the deposit's own as the deposit's voucher put it there, and no exchange
-- gain or loss was booked, so that the deposit account keeps the difference for
-- ever. The upgrade before this one mended the bills' figures; a bill posted to
-- the ledger cannot be saved again, so its voucher stays as it was until it is
-- posted again. Each such bill goes to the posting queue, as a save would send
-- it, and the posting writes its voucher anew from its uses at their own rates.
-- Only where the company keeps foreign money; only live bills posted by the
-- program (not keyed by hand), under a format with a deposit line, whose
-- voucher is written, not already waiting in the queue, that used a deposit
-- taken at another rate than the bill's, and whose voucher takes off the
-- deposit account other than the uses at their deposits' own rates; never in a
-- closed period (nor where no period covers the bill's date): those stay as
-- they are. The uses of deposit credit notes, kept under the note's number, are
-- no bill.
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT b.DocNo, CASE WHEN COALESCE(b.PosStatus, 0) > 0 THEN -1 ELSE 6 END, b.DocDate, 6
FROM ZQArInvoice b
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND COALESCE(b.IsCancel, 0) = 0
  AND COALESCE(b.GLTransData, '0') IN ('0', '')
  AND b.ExchangeRate > 0
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = b.DocNo AND t.Source = CASE WHEN COALESCE(b.PosStatus, 0) > 0 THEN -1 ELSE 6 END)
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = b.DocNo AND q.Source = CASE WHEN COALESCE(b.PosStatus, 0) > 0 THEN -1 ELSE 6 END)
  AND NOT EXISTS (SELECT 1 FROM ZQCreditNote n WHERE n.DocNo = b.DocNo AND COALESCE(n.IsCNDeposit, 0) = 1)
  AND EXISTS (SELECT 1 FROM ZQARDepositUse u JOIN ZQARDeposit d ON d.DocNo = u.DepositNo
              WHERE u.DocNo = b.DocNo AND d.ExchangeRate > 0 AND ABS(d.ExchangeRate - b.ExchangeRate) >= 0.000000001)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub f WHERE f.Code = b.GLFormat AND f.Condition = 8 AND COALESCE(f.AccountCode, '') <> '')
  AND COALESCE((SELECT p.Status FROM ZQPeriod p WHERE b.DocDate BETWEEN p.StartDate AND p.StopDate
                ORDER BY p.StartDate, p.PeriodNo LIMIT 1), 0) <> 0
  AND ABS(COALESCE((SELECT SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)) FROM ZQTransSub l
                    WHERE l.DocNo = b.DocNo AND l.Source = CASE WHEN COALESCE(b.PosStatus, 0) > 0 THEN -1 ELSE 6 END
                      AND l.AccountCode IN (SELECT f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = b.GLFormat AND f.Condition = 8)), 0)
          - COALESCE((SELECT SUM(ROUND(CAST(ROUND(CAST(COALESCE(u.NetAmount, 0) AS NUMERIC), 2)
                                            * COALESCE((SELECT MAX(NULLIF(d.ExchangeRate, 0)) FROM ZQARDeposit d WHERE d.DocNo = u.DepositNo),
                                                       NULLIF(u.DPExchangeRate, 0), 1) AS NUMERIC), 2))
                      FROM ZQARDepositUse u WHERE u.DocNo = b.DocNo), 0)) >= 0.005;
