-- The sample posting formats of bills and of the deposit paid to a supplier,
-- as a company made by an earlier version holds them, take the satang that
-- converting a bill in foreign money to home money leaves between its lines:
-- each line is its amount at the bill's rate, rounded, and the lines of a bill
-- of 333.33 USD + VAT 23.33 at 35.50 come to 12,661.44 against its debt of
-- 12,661.43, so that the bill could not be saved at all. A difference of
-- rounding goes to the format's rounding lines, paid (condition 90, a debit
-- to 5900) or received (condition 91, a credit to 4900), as the customer's
-- deposit format has them. Only the shipped formats are brought up, by their
-- code and kind, where they have no line of that condition yet and the
-- account is in the chart (a postable account); a company's own formats stay
-- as they are.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, x.Condition
FROM ZQGLFormat f
JOIN (SELECT 'DPA01' AS Code, 0 AS FormatGroup
      UNION ALL SELECT 'PUC01', 1 UNION ALL SELECT 'PUR01', 2 UNION ALL SELECT 'PSC01', 3 UNION ALL SELECT 'PSR01', 4
      UNION ALL SELECT 'GRN01', 29 UNION ALL SELECT 'IRV01', 30 UNION ALL SELECT 'IRN01', 39
      UNION ALL SELECT 'SLC01', 8 UNION ALL SELECT 'SLR01', 9 UNION ALL SELECT 'SSC01', 10 UNION ALL SELECT 'SSR01', 11
      UNION ALL SELECT 'POS01', 33) v ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
CROSS JOIN (SELECT 1 AS Place, '5900' AS AccountCode, 0 AS IsDebit, 90 AS Condition
            UNION ALL SELECT 2, '4900', 1, 91) x
WHERE NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = x.Condition)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);

-- The names the posting-format form lists for the rounding conditions, in the
-- condition groups of those formats that the company holds names of (1 and 2
-- the purchases', 6 the sales', 14 the point of sale's; 0, the supplier
-- deposit's, has them).
INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT g.FormatGroup, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup) + x.Place,
       x.Name
FROM (SELECT 1 AS FormatGroup UNION ALL SELECT 2 UNION ALL SELECT 6 UNION ALL SELECT 14) g
CROSS JOIN (SELECT 1 AS Place, '90 =' AS Prefix, '90 = ส่วนต่างปัดเศษจ่าย' AS Name
            UNION ALL SELECT 2, '91 =', '91 = ส่วนต่างปัดเศษรับ') x
WHERE EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup AND c.Name LIKE x.Prefix || '%');
