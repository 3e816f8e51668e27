-- The sample posting formats of the cheque cancellations, as a company made
-- by an earlier version holds them, sent every cancelled cheque's face to
-- the debt account: a received cheque's (CQC01, format group 18) Dr 1130 /
-- Cr 1140, a paid cheque's (CQX01, format group 22) Dr 2120 / Cr 2110. A
-- cheque a deposit, the register or another document took then gave the
-- receivable (payable) back with no debt behind it, and a cheque the bank
-- held (cleared, or deposited again after a return) was taken from the
-- cheques on hand, which its clearing had already emptied. The formats now
-- take each cheque back by where it came from (4 what is owed again on the
-- bills, to the debt account; 5 a deposit's or advance's and 6 the rest,
-- owed on no bill, to the cancelled cheques' account, or the debt account
-- where the chart has none: the deposit stays as it was received, with its
-- tax invoice, so the deposit account keeps it) and where it sits (7 not in the bank,
-- the cheques' account; 8 in the bank, the book's own account). Only the
-- shipped formats, by code and kind, still holding exactly their two lines,
-- are brought up; a company's own formats stay as they are.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, 100 + x.Place,
       CASE WHEN EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0)
            THEN x.AccountCode ELSE x.Fallback END,
       x.IsDebit, x.Condition
FROM ZQGLFormat f
JOIN (SELECT 'CQC01' AS Code, 18 AS FormatGroup, 1 AS Place, '1130' AS AccountCode, '1130' AS Fallback, 0 AS IsDebit, 4 AS Condition
      UNION ALL SELECT 'CQC01', 18, 2, '1138', '1130', 0, 5
      UNION ALL SELECT 'CQC01', 18, 3, '1138', '1130', 0, 6
      UNION ALL SELECT 'CQC01', 18, 4, '1140', '1140', 1, 7
      UNION ALL SELECT 'CQC01', 18, 5, '1120', '1140', 1, 8
      UNION ALL SELECT 'CQX01', 22, 1, '2120', '2120', 0, 7
      UNION ALL SELECT 'CQX01', 22, 2, '1115', '2120', 0, 8
      UNION ALL SELECT 'CQX01', 22, 3, '2110', '2110', 1, 4
      UNION ALL SELECT 'CQX01', 22, 4, '2118', '2110', 1, 5
      UNION ALL SELECT 'CQX01', 22, 5, '2118', '2110', 1, 6) x
  ON x.Code = f.Code AND x.FormatGroup = f.FormatGroup
WHERE (SELECT COUNT(*) FROM ZQGLFormatSub s WHERE s.Code = f.Code) = 2
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 2 AND s.IsDebit = 0
              AND s.AccountCode = CASE WHEN f.Code = 'CQC01' THEN '1130' ELSE '2120' END)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 2 AND s.IsDebit = 1
              AND s.AccountCode = CASE WHEN f.Code = 'CQC01' THEN '1140' ELSE '2110' END);
DELETE FROM ZQGLFormatSub WHERE Code IN ('CQC01', 'CQX01') AND LineNumber < 100
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub n WHERE n.Code = ZQGLFormatSub.Code AND n.LineNumber > 100);
UPDATE ZQGLFormatSub SET LineNumber = LineNumber - 100 WHERE Code IN ('CQC01', 'CQX01') AND LineNumber > 100;
