-- The sample posting formats of the supplier's notes under the perpetual
-- method, as a company made by an earlier version holds them, put a service
-- sent back, credited or charged on a note beside the goods (an item kept in
-- no stock) on the stock account with the goods: their stock line
-- (condition 8) took every line of the note, while the stock engine moves no
-- stock for a service, so that the stock account came to less (a return or
-- credit note) or more (a debit note) than the stock's value by every
-- service so noted. The stock line now takes the goods alone, and the
-- services go where the goods formats put them when bought, as in a company
-- made by this version:
--   PRT01, PRP01, PRC01, PCN01: a credit to 5250 (services purchased) of
--   condition 17, the services among the note's lines, net of VAT;
--   PDN01, PDP01: a debit to 5250 of condition 17.
-- Only the shipped formats are brought up, by their code and kind, where
-- their stock line is 1150 of condition 8 on its shipped side (the company
-- holds the perpetual set, as migration 106 brought it), no line of
-- condition 17 is there yet and 5250 is a postable account of the chart. A
-- company's own formats, and a company kept periodically (its notes go to
-- 5100 by conditions 2 and 4, which take the services with the goods), stay
-- as they are: a note with a service whose voucher then does not balance is
-- refused naming the format.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + 1, '5250', v.Side, 17
FROM ZQGLFormat f
JOIN (SELECT 'PRT01' AS Code, 5 AS FormatGroup, 1 AS Side UNION ALL SELECT 'PRP01', 50, 1 UNION ALL SELECT 'PRC01', 31, 1
      UNION ALL SELECT 'PCN01', 32, 1 UNION ALL SELECT 'PDN01', 6, 0 UNION ALL SELECT 'PDP01', 51, 0) v
  ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
WHERE EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.AccountCode = '1150' AND s.IsDebit = v.Side AND s.Condition = 8)
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 17)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = '5250' AND COALESCE(a.IsHeader, 0) = 0);

-- The names the posting-format form lists for the new condition, in the
-- condition groups of those formats (3 the return and credit notes, 4 the
-- debit notes), where the company holds its names and a format of the group
-- was brought up.
INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT 3, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = 3) + 1,
       '17 = บริการที่ส่งคืนหรือลดหนี้พร้อมสินค้าก่อนภาษี (ไม่เข้าคลัง)'
WHERE EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = 3)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code IN ('PRT01', 'PRP01', 'PRC01', 'PCN01') AND s.Condition = 17)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = 3 AND c.Name LIKE '17 =%');

INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT 4, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = 4) + 1,
       '17 = บริการที่เพิ่มหนี้พร้อมสินค้าก่อนภาษี (ไม่เข้าคลัง)'
WHERE EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = 4)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code IN ('PDN01', 'PDP01') AND s.Condition = 17)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = 4 AND c.Name LIKE '17 =%');
