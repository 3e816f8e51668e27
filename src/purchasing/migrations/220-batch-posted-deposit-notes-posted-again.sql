-- The supplier's deposit notes that the upgrades before (195, 210 and 215)
-- left as they were because an accountant had posted their vouchers in a
-- posting batch: their vouchers keep the deposit given back on the
-- deposits-paid account (1170), the whole of it where the note was posted by
-- the format of credit purchases, the difference of the rates where a dollar
-- deposit came back at the note's rate. The posting now writes such a voucher
-- anew in its batch, still confirmed, and its period balances with it, so such
-- a note goes to the posting queue too, whether or not the company confirms
-- its vouchers as written. Otherwise the same notes as there: live, saved
-- whole, posted by the program (not keyed by hand), not already waiting in the
-- queue; never in a closed period (nor where no period covers the note's date).

-- The notes posted by the format of credit purchases, which take the
-- default format of deposit notes (kind 52) as they go to the queue.
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT n.DocNo, 3, n.DocDate, 43
FROM ZQStkRefund n
WHERE n.BillType = 1
  AND COALESCE(n.IsCNDeposit, 0) = 1
  AND COALESCE(n.IsCancel, 0) = 0
  AND n.IsCompleteSave = 1
  AND COALESCE(n.IsPostGL, 0) = 1
  AND COALESCE(n.GLTransData, '0') IN ('0', '')
  AND n.GLFormat IN (SELECT f.Code FROM ZQGLFormat f WHERE f.FormatGroup = 32)
  AND EXISTS (SELECT 1 FROM ZQGLFormat f WHERE f.FormatGroup = 52)
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = n.DocNo AND t.Source = 3 AND t.IsConfirm = 1
                AND COALESCE(TRIM(t.BatchNo), '') NOT IN ('', 'GLNULL'))
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = n.DocNo AND q.Source = 3)
  AND COALESCE((SELECT p.Status FROM ZQPeriod p WHERE n.DocDate BETWEEN p.StartDate AND p.StopDate
                ORDER BY p.StartDate, p.PeriodNo LIMIT 1), 0) <> 0;

-- The notes queued above take the default format of kind 52 (the one marked
-- default, else the first by its code), as a new deposit note does.
UPDATE ZQStkRefund
SET GLFormat = (SELECT f.Code FROM ZQGLFormat f WHERE f.FormatGroup = 52 ORDER BY COALESCE(f.IsDefault, 0) DESC, f.Code LIMIT 1)
WHERE BillType = 1
  AND COALESCE(IsCNDeposit, 0) = 1
  AND GLFormat IN (SELECT f.Code FROM ZQGLFormat f WHERE f.FormatGroup = 32)
  AND EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = ZQStkRefund.DocNo AND q.Source = 3 AND q.GLGroup = 43);

-- The dollar deposit notes posted at the note's rate.
INSERT INTO ZQGLPostque (DocNo, Source, DocDate, GLGroup)
SELECT n.DocNo, 3, n.DocDate, CASE WHEN n.BillType = 1 THEN 43 ELSE 3 END
FROM ZQStkRefund n
WHERE EXISTS (SELECT 1 FROM ZQConfigurations WHERE MultiCurrency = 1)
  AND COALESCE(n.BillType, 0) IN (0, 1)
  AND COALESCE(n.IsCNDeposit, 0) = 1
  AND COALESCE(n.IsCancel, 0) = 0
  AND n.IsCompleteSave = 1
  AND COALESCE(n.IsPostGL, 0) = 1
  AND COALESCE(n.GLTransData, '0') IN ('0', '')
  AND n.ExchangeRate > 0
  AND EXISTS (SELECT 1 FROM ZQTrans t WHERE t.DocNo = n.DocNo AND t.Source = 3 AND t.IsConfirm = 1
                AND COALESCE(TRIM(t.BatchNo), '') NOT IN ('', 'GLNULL'))
  AND NOT EXISTS (SELECT 1 FROM ZQGLPostque q WHERE q.DocNo = n.DocNo AND q.Source = 3)
  AND (SELECT COUNT(DISTINCT f.Condition) FROM ZQGLFormatSub f
       WHERE f.Code = n.GLFormat AND f.Condition IN (6, 7) AND COALESCE(f.AccountCode, '') <> '') = 2
  AND COALESCE((SELECT p.Status FROM ZQPeriod p WHERE n.DocDate BETWEEN p.StartDate AND p.StopDate
                ORDER BY p.StartDate, p.PeriodNo LIMIT 1), 0) <> 0
  AND (EXISTS (SELECT 1 FROM ZQAPDepositUse u JOIN ZQAPDeposit d ON d.DocNo = u.DepositNo
               WHERE n.BillType = 0 AND u.DocNo = n.DocNo AND d.ExchangeRate > 0
                 AND ROUND(CAST(ABS(COALESCE(u.NetAmount, 0) * (d.ExchangeRate - n.ExchangeRate)) AS NUMERIC), 2) >= 0.01)
       OR EXISTS (SELECT 1 FROM ZQInvStkRefund l JOIN ZQAPDeposit d ON d.DocNo = l.InvoiceNo
                  WHERE n.BillType = 1 AND l.StkRefundNo = n.DocNo AND l.BillType = 8 AND COALESCE(l.IsCancel, 0) = 0
                    AND d.ExchangeRate > 0
                    AND ROUND(CAST(ABS((COALESCE(n.SumOfBeforeTax, 0) + COALESCE(n.SumOfExceptTax, 0) + COALESCE(n.SumOfZeroTax, 0))
                                       * (d.ExchangeRate - n.ExchangeRate)) AS NUMERIC), 2) >= 0.01))
  AND ABS(COALESCE((SELECT SUM(COALESCE(l.Credit, 0) - COALESCE(l.Debit, 0)) FROM ZQTransSub l
                    WHERE l.DocNo = n.DocNo AND l.Source = 3 AND COALESCE(l.IsCancel, 0) = 0
                      AND l.AccountCode IN (SELECT f.AccountCode FROM ZQGLFormatSub f WHERE f.Code = n.GLFormat AND f.Condition IN (2, 4))), 0)
          - ROUND(CAST(ROUND(CAST(COALESCE(n.SumOfBeforeTax, 0) AS NUMERIC), 2) * n.ExchangeRate AS NUMERIC), 2)
          - ROUND(CAST(ROUND(CAST(COALESCE(n.SumOfExceptTax, 0) + COALESCE(n.SumOfZeroTax, 0) AS NUMERIC), 2) * n.ExchangeRate AS NUMERIC), 2)) < 0.005;
