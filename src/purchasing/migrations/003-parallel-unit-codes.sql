-- The parallel unit of an order or request line is a unit code, not a number.
ALTER TABLE ZQPurchaseOrderSub ALTER COLUMN OppositeUnit TYPE TEXT;
ALTER TABLE ZQStkRequestSub ALTER COLUMN OppositeUnit TYPE TEXT;
