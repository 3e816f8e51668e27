-- Orders for goods take a deposit (and their line amounts are checked exactly) when the company says so.
ALTER TABLE ZQConfigurations ADD COLUMN IsDepositCheck INTEGER DEFAULT 0;
