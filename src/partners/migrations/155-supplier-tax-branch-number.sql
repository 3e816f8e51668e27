-- The supplier's office named beside its tax id on the documents that name
-- it (the withholding-tax certificate): nothing when not given, 00000 for its
-- head office, else its five-digit branch number.
ALTER TABLE ZQAP ADD COLUMN TaxBranchNo TEXT
