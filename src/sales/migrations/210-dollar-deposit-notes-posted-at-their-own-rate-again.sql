-- The customer's deposit credit notes that give dollar deposits back as an
-- earlier version posted them: the voucher took the deposit off the
-- deposits-received account at the note's rate, not at the deposit's own as
-- the deposit's voucher put it there, and booked no exchange gain or loss, so
-- that the account keeps the difference for ever. The posting now takes the
-- deposit off at its own rate and books the difference as exchange gain or
-- loss (conditions 10 and 11 of the deposit-note format); a note posted to
-- the ledger cannot be saved again, so its voucher stays as it was until it
-- is posted again. Each such note goes to the posting queue, as a save would
-- send it. Only where the company keeps foreign money; only live notes saved
-- whole, posted by the program (not keyed by hand), not yet posted to the
-- ledger, whose voucher is written and not already waiting in the queue,
-- under a format with both exchange lines; that give back a deposit taken at
-- another rate than the note's, by a satang or more; and whose voucher took
-- off the deposit lines' account the note's parts at the note's own rate.
-- Never in a closed period (nor where no period covers the note's date):
-- those stay as they are.
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT n.DocNo, 7, n.DocDate, 7
FROM ZQCreditNote n
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND COALESCE(n.IsCNDeposit, 0) = 1
  AND COALESCE(n.IsCancel, 0) = 0
  AND n.IsCompleteSave = 1
  AND COALESCE(n.IsPostGL, 0) = 0
  AND COALESCE(n.GLTransData, '0') IN ('0', '')
  AND n.ExchangeRate > 0
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = n.DocNo AND t.Source = 7)
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = n.DocNo AND q.Source = 7)
  AND (SELECT COUNT(DISTINCT f.Condition) FROM ZQGLFormatSub f
       WHERE f.Code = n.GLFormat AND f.Condition IN (10, 11) AND COALESCE(f.AccountCode, '') <> '') = 2
  AND COALESCE((SELECT p.Status FROM ZQPeriod p WHERE n.DocDate BETWEEN p.StartDate AND p.StopDate
                ORDER BY p.StartDate, p.PeriodNo LIMIT 1), 0) <> 0
  AND EXISTS (SELECT 1 FROM ZQARDepositUse u JOIN ZQARDeposit d ON d.DocNo = u.DepositNo
              WHERE u.DocNo = n.DocNo AND d.ExchangeRate > 0
                AND ROUND(CAST(ABS(COALESCE(u.NetAmount, 0) * (d.ExchangeRate - n.ExchangeRate)) AS NUMERIC), 2) >= 0.01)
  AND ABS(COALESCE((SELECT SUM(COALESCE(l.Debit, 0) - COALESCE(l.Credit, 0)) FROM ZQTransSub l
                    WHERE l.DocNo = n.DocNo AND l.Source = 7 AND COALESCE(l.IsCancel, 0) = 0
                      AND l.AccountCode IN (SELECT f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = n.GLFormat AND f.Condition IN (2, 8))), 0)
          - ROUND(CAST(ROUND(CAST(COALESCE(n.SumOfBeforeTax, 0) AS NUMERIC), 2) * n.ExchangeRate AS NUMERIC), 2)
          - ROUND(CAST(ROUND(CAST(COALESCE(n.SumOfExceptTax, 0) + COALESCE(n.SumOfZeroTax, 0) AS NUMERIC), 2) * n.ExchangeRate AS NUMERIC), 2)) < 0.005;
