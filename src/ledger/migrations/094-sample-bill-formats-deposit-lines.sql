-- The sample posting formats of bills, as a company made by an earlier version
-- holds them, take the deposits a bill uses off the deposit account and book
-- what a deposit in foreign money leaves between its own rate and the bill's.
-- Without the deposit line a credit sale or purchase that uses a deposit
-- cannot post (the customer, the supplier owes the bill less the deposit, and
-- nothing takes the deposit off its account); without the exchange lines a
-- dollar deposit used at another rate cannot post either. Only the shipped
-- formats are brought up, by their code and kind, where they have no line of
-- that condition yet and the account is in the chart (a postable account); a
-- company's own formats are its own and stay as they are.

-- The deposits used: off the deposits received (a sale), the deposits paid (a purchase).
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) + 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code), v.AccountCode, v.IsDebit, 8
FROM ZQGLFormat f
JOIN (SELECT 'SLR01' AS Code, 9 AS FormatGroup, '2150' AS AccountCode, 0 AS IsDebit
      UNION ALL SELECT 'SSR01', 11, '2150', 0
      UNION ALL SELECT 'PUR01', 2, '1170', 1
      UNION ALL SELECT 'PSR01', 4, '1170', 1
      UNION ALL SELECT 'IRV01', 30, '1170', 1
      UNION ALL SELECT 'IRN01', 39, '1170', 1) v ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
WHERE NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 8)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = v.AccountCode AND COALESCE(a.IsHeader, 0) = 0);

-- The exchange gain (a credit to 4400) and loss (a debit to 5480) of the
-- deposits used, on the shipped bill formats that take deposits off their
-- account: conditions 18 and 19 of a sale, 12 and 13 of a purchase, the loss
-- after the gain.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + x.Place, x.AccountCode,
       x.IsDebit, CASE WHEN v.Sale = 1 THEN x.SaleCondition ELSE x.PurchaseCondition END
FROM ZQGLFormat f
JOIN (SELECT 'SLC01' AS Code, 8 AS FormatGroup, 1 AS Sale
      UNION ALL SELECT 'SLR01', 9, 1
      UNION ALL SELECT 'SSC01', 10, 1
      UNION ALL SELECT 'SSR01', 11, 1
      UNION ALL SELECT 'POS01', 33, 1
      UNION ALL SELECT 'PUC01', 1, 0
      UNION ALL SELECT 'PUR01', 2, 0
      UNION ALL SELECT 'PSC01', 3, 0
      UNION ALL SELECT 'PSR01', 4, 0
      UNION ALL SELECT 'IRV01', 30, 0
      UNION ALL SELECT 'IRN01', 39, 0) v ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
CROSS JOIN (SELECT 1 AS Place, '4400' AS AccountCode, 1 AS IsDebit, 18 AS SaleCondition, 12 AS PurchaseCondition
            UNION ALL SELECT 2, '5480', 0, 19, 13) x
WHERE EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 8)
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code
                  AND s.Condition = CASE WHEN v.Sale = 1 THEN x.SaleCondition ELSE x.PurchaseCondition END)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = x.AccountCode AND COALESCE(a.IsHeader, 0) = 0);

-- The names the posting-format form lists for the new conditions, in the
-- condition groups the company holds names of.
INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT g.FormatGroup, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup) + g.Place,
       g.Name
FROM (SELECT 6 AS FormatGroup, 1 AS Place, '18 = กำไรจากอัตราแลกเปลี่ยนของเงินมัดจำที่ใช้' AS Name
      UNION ALL SELECT 6, 2, '19 = ขาดทุนจากอัตราแลกเปลี่ยนของเงินมัดจำที่ใช้'
      UNION ALL SELECT 14, 1, '18 = กำไรจากอัตราแลกเปลี่ยนของเงินมัดจำที่ใช้'
      UNION ALL SELECT 14, 2, '19 = ขาดทุนจากอัตราแลกเปลี่ยนของเงินมัดจำที่ใช้'
      UNION ALL SELECT 1, 1, '12 = กำไรจากอัตราแลกเปลี่ยนของเงินมัดจำที่ใช้'
      UNION ALL SELECT 1, 2, '13 = ขาดทุนจากอัตราแลกเปลี่ยนของเงินมัดจำที่ใช้'
      UNION ALL SELECT 2, 1, '12 = กำไรจากอัตราแลกเปลี่ยนของเงินมัดจำที่ใช้'
      UNION ALL SELECT 2, 2, '13 = ขาดทุนจากอัตราแลกเปลี่ยนของเงินมัดจำที่ใช้') g
WHERE EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup
                  AND c.Name LIKE SUBSTR(g.Name, 1, 4) || '%');
