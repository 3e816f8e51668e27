-- The customer's dollar deposit credit notes that the upgrades before (210
-- and 215) left as they were because an accountant had posted their vouchers
-- in a posting batch: their vouchers keep the difference of the rates on the
-- deposits-received account (2150). The posting now writes such a voucher anew
-- in its batch, still confirmed, and its period balances with it, so such a
-- note goes to the posting queue too, whether or not the company confirms its
-- vouchers as written. Otherwise the same notes as there: live, saved whole,
-- posted by the program (not keyed by hand), not already waiting in the queue;
-- never in a closed period (nor where no period covers the note's date).
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT n.DocNo, 7, n.DocDate, 7
FROM ZQCreditNote n
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND COALESCE(n.IsCNDeposit, 0) = 1
  AND COALESCE(n.IsCancel, 0) = 0
  AND n.IsCompleteSave = 1
  AND COALESCE(n.IsPostGL, 0) = 1
  AND COALESCE(n.GLTransData, '0') IN ('0', '')
  AND n.ExchangeRate > 0
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = n.DocNo AND t.Source = 7 AND t.IsConfirm = 1
                AND COALESCE(TRIM(t.BatchNo), '') NOT IN ('', 'GLNULL'))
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
