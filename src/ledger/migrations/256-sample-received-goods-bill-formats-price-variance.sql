-- The sample posting formats of the supplier's bill of goods received (IRV01,
-- with VAT, and IRN01, without), as a company made by an earlier version
-- holds them, cleared the account of goods received not yet billed (2115) by
-- the goods as billed (condition 1), while the goods receipts had put them on
-- it at what they came into stock at: a bill that took a discount off the
-- goods, or charged them at another price than the receipt's, left the
-- difference on 2115 for good, though all the receipt was billed. Now, as in
-- a company made by this version, the 2115 line takes condition 14 (what the
-- billed goods came, or are to come, into stock at) and the difference is
-- the purchase price variance: condition 15 a debit (billed dearer), 16 a
-- credit (billed cheaper, a bill discount among it), on 5360 where the
-- company keeps its stock perpetually (its purchase formats put the goods on
-- the stock account, 1150) and on 5100 (the goods bought) where it keeps it
-- periodically.
-- Only the shipped formats are brought up, by their code and kind, where the
-- 2115 line stands as shipped (a debit of condition 1), no line of
-- conditions 14, 15 or 16 is there yet and the variance's account is a
-- postable account of the chart. A company's own formats, and a shipped one
-- it changed, stay as they are.

INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + x.Place, a.Code, x.Side, x.Cond
FROM ZQGLFormat f
JOIN (SELECT 'IRV01' AS Code, 30 AS FormatGroup UNION ALL SELECT 'IRN01', 39) v ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
CROSS JOIN (SELECT 1 AS Place, 0 AS Side, 15 AS Cond UNION ALL SELECT 2, 1, 16) x
JOIN ZQChartOfAccount a
  ON a.Code = CASE WHEN EXISTS (SELECT 1 FROM ZQGLFormatSub p WHERE p.Code IN ('PUC01', 'PUR01', 'GRN01') AND p.AccountCode = '1150'
                                AND p.IsDebit = 0)
                   THEN '5360' ELSE '5100' END
 AND COALESCE(a.IsHeader, 0) = 0
WHERE EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.AccountCode = '2115' AND s.IsDebit = 0 AND s.Condition = 1)
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition IN (14, 15, 16));

-- The 2115 line of a format so brought up takes what came into stock.
UPDATE ZQGLFormatSub
SET Condition = 14
WHERE AccountCode = '2115' AND IsDebit = 0 AND Condition = 1 AND Code IN ('IRV01', 'IRN01')
  AND EXISTS (SELECT 1 FROM ZQGLFormat f WHERE f.Code = ZQGLFormatSub.Code AND f.FormatGroup IN (30, 39))
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = ZQGLFormatSub.Code AND s.Condition = 15 AND s.IsDebit = 0)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = ZQGLFormatSub.Code AND s.Condition = 16 AND s.IsDebit = 1)
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = ZQGLFormatSub.Code AND s.Condition = 14);

-- The names the posting-format form lists for those conditions in the
-- purchases' condition group, where the company holds its names and lacks them.
INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT 1, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = 1) + g.Place, g.Name
FROM (SELECT 1 AS Place, '14 =' AS Prefix, '14 = มูลค่าสินค้าที่เข้าคลัง (สินค้าต้นทุนมาตรฐานตามต้นทุนมาตรฐาน)' AS Name
      UNION ALL SELECT 2, '15 =', '15 = ราคาซื้อสูงกว่ามูลค่าที่เข้าคลัง (ผลต่างต้นทุนมาตรฐาน)'
      UNION ALL SELECT 3, '16 =', '16 = ราคาซื้อต่ำกว่ามูลค่าที่เข้าคลัง (ผลต่างต้นทุนมาตรฐาน)') g
WHERE EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = 1)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code IN ('IRV01', 'IRN01') AND s.Condition = 14)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = 1 AND c.Name LIKE g.Prefix || '%');
