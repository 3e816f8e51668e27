-- The sample posting formats of goods bought under the perpetual method, as
-- a company made by an earlier version holds them, put a service bought on a
-- goods purchase or goods receipt (an item kept in no stock) on the stock
-- account with the goods: their stock line (condition 14) took everything
-- bought, while the stock engine brings a service into no stock, so that the
-- stock account came to more than the stock's value by every service bought
-- so. The stock line now takes the goods alone, and the services go where
-- the services purchase formats put them, as in a company made by this
-- version:
--   PUC01, PUR01, GRN01: a debit to 5250 (services purchased) of condition 17,
--   the services among the goods, net of VAT.
-- Only the shipped formats are brought up, by their code and kind, where
-- their stock line takes condition 14 (the company holds the perpetual set,
-- as migration 106 brought it), no line of condition 17 is there yet and
-- 5250 is a postable account of the chart. A company's own formats, and a
-- company kept periodically (its goods go to 5100 by condition 1, which
-- takes the services with them), stay as they are: a purchase of a service
-- whose voucher then does not balance is refused naming the format and the
-- condition it has no line for.
INSERT INTO ZQGLFormatSub (Code, LineNumber, AccountCode, IsDebit, Condition)
SELECT f.Code, (SELECT COALESCE(MAX(s.LineNumber), 0) FROM ZQGLFormatSub s WHERE s.Code = f.Code) + 1, '5250', 0, 17
FROM ZQGLFormat f
JOIN (SELECT 'PUC01' AS Code, 1 AS FormatGroup UNION ALL SELECT 'PUR01', 2 UNION ALL SELECT 'GRN01', 29) v
  ON v.Code = f.Code AND v.FormatGroup = f.FormatGroup
WHERE EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.AccountCode = '1150' AND s.IsDebit = 0 AND s.Condition = 14)
  AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = f.Code AND s.Condition = 17)
  AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = '5250' AND COALESCE(a.IsHeader, 0) = 0);

-- The name the posting-format form lists for the new condition, in the
-- condition group of those formats (1), where the company holds its names
-- and a format of the group was brought up.
INSERT INTO ZQGLCondition (FormatGroup, InventoryMethod, LineNumber, Name)
SELECT 1, 2, (SELECT COALESCE(MAX(c.LineNumber), 0) FROM ZQGLCondition c WHERE c.FormatGroup = 1) + 1,
       '17 = บริการที่ซื้อพร้อมสินค้าก่อนภาษี (ไม่เข้าคลัง)'
WHERE EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = 1)
  AND EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code IN ('PUC01', 'PUR01', 'GRN01') AND s.Condition = 17)
  AND NOT EXISTS (SELECT 1 FROM ZQGLCondition c WHERE c.FormatGroup = 1 AND c.Name LIKE '17 =%');
