-- The item status is a code of the item status table, not a number.
ALTER TABLE ZQItem ALTER COLUMN ItemStatus TYPE TEXT;
