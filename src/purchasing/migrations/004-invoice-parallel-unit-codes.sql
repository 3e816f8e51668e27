-- The parallel unit of a goods receipt or invoice line is a unit code, not a
-- number. The numbers kept so far are the lost codes (0): they become empty.
ALTER TABLE ZQAPInvoiceSub ALTER COLUMN OppositeUnit TYPE TEXT USING NULLIF(OppositeUnit, 0);
