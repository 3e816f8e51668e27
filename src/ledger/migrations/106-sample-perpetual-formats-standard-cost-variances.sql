-- The sample posting formats of the perpetual method, as a company made by an
-- earlier version holds them, put the stock account at what the stock engine
-- gave the goods and book a standard-cost item's variance beside it. Before,
-- a purchase, goods receipt or supplier note moved the stock account (1150)
-- by what the goods were bought or sent back at, and a finished-goods receipt
-- by what they cost to make, while the stock engine valued a standard-cost
-- item at its standard: the stock account drifted from the stock's value by
-- every variance. Now, as in a company made by this version:
--   purchases and goods receipts (PUC01, PUR01, GRN01): the stock line takes
--     condition 14 (what came into stock) in place of 1, and the variances
--     go to 5360, condition 15 a debit (bought dearer), 16 a credit;
--   returns and credit notes from suppliers (PRT01, PRP01, PRC01, PCN01): the
--     two stock lines of conditions 2 and 4 become one of condition 8 (what
--     left the stock), condition 9 a credit to 5360 (sent back dearer), 10 a
--     debit;
--   debit notes from suppliers (PDN01, PDP01): the two stock lines of 2 and 4
--     become one of 8, condition 9 a debit to 5360, 10 a credit;
--   the finished-goods receipt (FGR01): the stock line takes condition 2
--     (what the engine put in) in place of 1, condition 3 a debit to 5360
--     (made dearer than its standard), 4 a credit.
-- Only the shipped formats are brought up, by their code and kind, where the
-- stock line(s) stand as shipped, no line of the new conditions is there yet,
-- the company holds the perpetual set (its purchase formats put the goods on
-- the stock account, where the periodic set puts them on 5100; the
-- finished-goods receipt's periodic format was the same as its perpetual
-- one) and 5360 is a postable account of the chart. A company's own formats, and a shipped one it
-- changed, stay as they are: a standard-cost document whose voucher then
-- does not balance is refused naming the format and the condition it has
-- no line for.

-- The account the variances go to, where the chart has its place (the
-- expenses' header 5000) and the code is free.
INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, AccLevel, IsHeader, IsGLAccess, DepartSeparate)
SELECT '5360', 'ผลต่างต้นทุนมาตรฐาน', 'Standard cost variances', h.AccountGroup, COALESCE(h.AccLevel, 1) + 1, 0, 1, 1
FROM ZQChartOfAccount h
WHERE h.Code = '5000' AND COALESCE(h.IsHeader, 0) = 1
  AND NOT EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = '5360')
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub p WHERE p.Code IN ('PUC01', 'PUR01', 'GRN01') AND p.AccountCode = '1150' AND p.IsDebit = 0);

-- The formats brought up: each with its kind, its stock line as shipped (its
-- side and condition; for the notes a second one of condition 4 beside it),
-- the stock line's new condition and the variances' two conditions with the
-- side of the first (the second takes the other side).
CREATE TEMPORARY TABLE ZQMig106Format (
    Code TEXT, FormatGroup INTEGER, StockIsDebit INTEGER, OldCondition INTEGER, SecondCondition INTEGER,
    NewCondition INTEGER, BeyondCondition INTEGER, ShortCondition INTEGER, BeyondIsDebit INTEGER
);
INSERT INTO ZQMig106Format VALUES ('PUC01', 1, 0, 1, 0, 14, 15, 16, 0);
INSERT INTO ZQMig106Format VALUES ('PUR01', 2, 0, 1, 0, 14, 15, 16, 0);
INSERT INTO ZQMig106Format VALUES ('GRN01', 29, 0, 1, 0, 14, 15, 16, 0);
INSERT INTO ZQMig106Format VALUES ('PRT01', 5, 1, 2, 4, 8, 9, 10, 1);
INSERT INTO ZQMig106Format VALUES ('PRP01', 50, 1, 2, 4, 8, 9, 10, 1);
INSERT INTO ZQMig106Format VALUES ('PRC01', 31, 1, 2, 4, 8, 9, 10, 1);
INSERT INTO ZQMig106Format VALUES ('PCN01', 32, 1, 2, 4, 8, 9, 10, 1);
INSERT INTO ZQMig106Format VALUES ('PDN01', 6, 0, 2, 4, 8, 9, 10, 0);
INSERT INTO ZQMig106Format VALUES ('PDP01', 51, 0, 2, 4, 8, 9, 10, 0);
INSERT INTO ZQMig106Format VALUES ('FGR01', 26, 0, 1, 0, 2, 3, 4, 0);

-- Which of the company's formats are brought up: shipped code and kind, the
-- stock line(s) as shipped and nothing of the new conditions yet.
CREATE TEMPORARY TABLE ZQMig106Upgrade (Code TEXT);
INSERT INTO ZQMig106Upgrade (Code)
SELECT m.Code
FROM ZQMig106Format m
JOIN ZQGLFormat f ON f.Code = m.Code AND f.FormatGroup = m.FormatGroup
WHERE EXISTS (SELECT 1 FROM ZQGLFormatSub p WHERE p.Code IN ('PUC01', 'PUR01', 'GRN01') AND p.AccountCode = '1150' AND p.IsDebit = 0)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = '5360' AND COALESCE(a.IsHeader, 0) = 0)
  AND (SELECT COUNT(*) FROM ZQGLFormatSub s WHERE s.Code = m.Code AND s.AccountCode = '1150') = CASE WHEN m.SecondCondition = 0 THEN 1 ELSE 2 END
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = m.Code AND s.AccountCode = '1150' AND s.IsDebit = m.StockIsDebit
              AND s.Condition = m.OldCondition)
  AND (m.SecondCondition = 0
       OR EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = m.Code AND s.AccountCode = '1150' AND s.IsDebit = m.StockIsDebit
                  AND s.Condition = m.SecondCondition))
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = m.Code
                  AND s.Condition IN (m.NewCondition, m.BeyondCondition, m.ShortCondition))
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = m.Code AND s.AccountCode = '5360');

-- The variances after the format's own lines, the first side first.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT m.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = m.Code) + x.Place, '5360',
       CASE WHEN x.Place = 1 THEN m.BeyondIsDebit ELSE 1 - m.BeyondIsDebit END,
       CASE WHEN x.Place = 1 THEN m.BeyondCondition ELSE m.ShortCondition END
FROM ZQMig106Format m
JOIN ZQMig106Upgrade u ON u.Code = m.Code
CROSS JOIN (SELECT 1 AS Place UNION ALL SELECT 2) x;

-- A note's second stock line goes: the one left takes both.
DELETE FROM ZQGLFormatSub
WHERE AccountCode = '1150'
  AND EXISTS (SELECT 1 FROM ZQMig106Format m JOIN ZQMig106Upgrade u ON u.Code = m.Code
              WHERE m.Code = ZQGLFormatSub.Code AND m.SecondCondition <> 0 AND ZQGLFormatSub.Condition = m.SecondCondition
                AND ZQGLFormatSub.IsDebit = m.StockIsDebit);

-- The stock line takes what the stock engine gave the goods.
UPDATE ZQGLFormatSub
SET Condition = (SELECT m.NewCondition FROM ZQMig106Format m WHERE m.Code = ZQGLFormatSub.Code)
WHERE AccountCode = '1150'
  AND EXISTS (SELECT 1 FROM ZQMig106Format m JOIN ZQMig106Upgrade u ON u.Code = m.Code
              WHERE m.Code = ZQGLFormatSub.Code AND ZQGLFormatSub.Condition = m.OldCondition
                AND ZQGLFormatSub.IsDebit = m.StockIsDebit);

DROP TABLE ZQMig106Upgrade;
DROP TABLE ZQMig106Format;

-- The names the posting-format form lists for the new conditions, in the
-- condition groups the company holds names of (1 the purchases', 3 the
-- returns and credit notes', 4 the debit notes', 13 the finished goods').
INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT g.FormatGroup, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup) + g.Place,
       g.Name
FROM (SELECT 1 AS FormatGroup, 1 AS Place, '14 =' AS Prefix, '14 = มูลค่าสินค้าที่เข้าคลัง (สินค้าต้นทุนมาตรฐานตามต้นทุนมาตรฐาน)' AS Name
      UNION ALL SELECT 1, 2, '15 =', '15 = ราคาซื้อสูงกว่ามูลค่าที่เข้าคลัง (ผลต่างต้นทุนมาตรฐาน)'
      UNION ALL SELECT 1, 3, '16 =', '16 = ราคาซื้อต่ำกว่ามูลค่าที่เข้าคลัง (ผลต่างต้นทุนมาตรฐาน)'
      UNION ALL SELECT 3, 1, '8 =', '8 = มูลค่าสินค้าที่ออกจากคลัง (สินค้าต้นทุนมาตรฐานตามต้นทุนมาตรฐาน)'
      UNION ALL SELECT 3, 2, '9 =', '9 = ยอดส่งคืนสูงกว่ามูลค่าที่ออกจากคลัง (ผลต่างต้นทุนมาตรฐาน)'
      UNION ALL SELECT 3, 3, '10 =', '10 = ยอดส่งคืนต่ำกว่ามูลค่าที่ออกจากคลัง (ผลต่างต้นทุนมาตรฐาน)'
      UNION ALL SELECT 4, 1, '8 =', '8 = มูลค่าสินค้าที่เข้าคลัง (สินค้าต้นทุนมาตรฐานตามต้นทุนมาตรฐาน)'
      UNION ALL SELECT 4, 2, '9 =', '9 = ยอดเพิ่มหนี้สูงกว่ามูลค่าที่เข้าคลัง (ผลต่างต้นทุนมาตรฐาน)'
      UNION ALL SELECT 4, 3, '10 =', '10 = ยอดเพิ่มหนี้ต่ำกว่ามูลค่าที่เข้าคลัง (ผลต่างต้นทุนมาตรฐาน)'
      UNION ALL SELECT 13, 1, '3 =', '3 = ต้นทุนผลิตสูงกว่ามูลค่าที่เข้าคลัง (ผลต่างต้นทุนมาตรฐาน)'
      UNION ALL SELECT 13, 2, '4 =', '4 = ต้นทุนผลิตต่ำกว่ามูลค่าที่เข้าคลัง (ผลต่างต้นทุนมาตรฐาน)') g
WHERE EXISTS (SELECT 1 FROM ZQGLFormatSub q WHERE q.Code IN ('PUC01', 'PUR01', 'GRN01') AND q.AccountCode = '1150' AND q.IsDebit = 0)
  AND EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = g.FormatGroup
                  AND c.Name LIKE g.Prefix || '%');
