-- The office the company's tax documents are issued from, as the Revenue
-- Department numbers it: five digits, 00000 (or nothing) for the head office.
ALTER TABLE ZQConfigurations ADD COLUMN TaxBranchNo TEXT
