-- The names the posting-format form lists for the rounding lines of the
-- customers' and suppliers' notes (condition 90, a rounding paid; 91, one
-- received), which their shipped formats have held since they were given
-- those lines: condition group 3 (goods returned to a supplier, its credit
-- notes), 4 (the supplier's debit notes), 7 (the customer's credit notes),
-- 8 (the customer's debit notes) and 16 (the point of sale's credit notes),
-- in the groups the company holds names of and where it has none of that
-- condition yet, as the bills' groups name them.
INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT g.FormatGroup, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup) + x.Place,
       x.Name
FROM (SELECT 3 AS FormatGroup UNION ALL SELECT 4 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 16) g
CROSS JOIN (SELECT 1 AS Place, '90 =' AS Prefix, '90 = ส่วนต่างปัดเศษจ่าย' AS Name
            UNION ALL SELECT 2, '91 =', '91 = ส่วนต่างปัดเศษรับ') x
WHERE EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup AND c.Name LIKE x.Prefix || '%');
