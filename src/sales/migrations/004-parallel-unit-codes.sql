-- The parallel unit of an order or quotation line is a unit code, not a
-- number. The numbers kept so far are the lost codes (0): they become empty.
ALTER TABLE ZQSaleOrderSub ALTER COLUMN OppositeUnit TYPE TEXT USING NULLIF(OppositeUnit, 0);
ALTER TABLE ZQQuotationSub ALTER COLUMN OppositeUnit TYPE TEXT USING NULLIF(OppositeUnit, 0);
