-- The sample posting formats of the notes that give deposits back (the
-- customer's deposit credit note, the deposit return note to a supplier), as
-- a company made by an earlier version holds them, book what a deposit in
-- foreign money leaves between its own rate and the note's: the note takes
-- the deposit off its account at the deposit's own rate, and without these
-- lines a dollar deposit given back at another rate cannot post. The exchange
-- gain goes to 4400 (a credit), the loss to 5480 (a debit): conditions 10 and
-- 11 of the credit note, 6 and 7 of the return note, the loss after the gain.
-- Only the shipped formats are brought up, by their code and kind, where they
-- have no line of that condition yet and the account is in the chart (a
-- postable account); a company's own formats stay as they are.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, CASE WHEN v.Sale = 1 THEN x.SaleCondition ELSE x.PurchaseCondition END
FROM ZQGLFormat f
JOIN (SELECT 'SCE01' AS Code, 53 AS FormatGroup, 1 AS Sale
      UNION ALL SELECT 'PRD01', 52, 0) v ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
CROSS JOIN (SELECT 1 AS Place, '4400' AS AccountCode, 1 AS IsDebit, 10 AS SaleCondition, 6 AS PurchaseCondition
            UNION ALL SELECT 2, '5480', 0, 11, 7) x
WHERE NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code
                  AND s.Condition = CASE WHEN v.Sale = 1 THEN x.SaleCondition ELSE x.PurchaseCondition END)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);

-- The names the posting-format form lists for the new conditions, in the
-- condition groups the company holds names of (7 the credit notes', 3 the
-- return notes').
INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT g.FormatGroup, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup) + g.Place,
       g.Name
FROM (SELECT 7 AS FormatGroup, 1 AS Place, '10 =' AS Prefix, '10 = กำไรจากอัตราแลกเปลี่ยนของเงินมัดจำที่คืน' AS Name
      UNION ALL SELECT 7, 2, '11 =', '11 = ขาดทุนจากอัตราแลกเปลี่ยนของเงินมัดจำที่คืน'
      UNION ALL SELECT 3, 1, '6 =', '6 = กำไรจากอัตราแลกเปลี่ยนของเงินมัดจำที่คืน'
      UNION ALL SELECT 3, 2, '7 =', '7 = ขาดทุนจากอัตราแลกเปลี่ยนของเงินมัดจำที่คืน') g
WHERE EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup
                  AND c.Name LIKE g.Prefix || '%');
