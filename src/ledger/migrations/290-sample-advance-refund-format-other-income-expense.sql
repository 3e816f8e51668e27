-- The sample posting format of a customer's advance given back (ADR01,
-- format group 41), as a company made by an earlier version holds it, had no
-- line for the money dialog's other income or other expense, so an advance
-- given back by transfer with the bank's charge (or with an amount the
-- company keeps) could not be saved at all ("the voucher does not balance").
-- It takes them as the advance's own format (ADV01) does: other income
-- (condition 14, a credit to 4200) and other expense (condition 15, a debit
-- to 5900). Only the shipped format is brought up, by its code and kind,
-- where it has no line of that condition yet and the account is in the chart
-- (a postable account); a company's own formats stay as they are.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, x.Condition
FROM ZQGLFormat f
CROSS JOIN (SELECT 1 AS Place, '4200' AS AccountCode, 1 AS IsDebit, 14 AS Condition
            UNION ALL SELECT 2, '5900', 0, 15) x
WHERE f.Code = 'ADR01' AND f.FormatGroup = 41
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = x.Condition)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);
