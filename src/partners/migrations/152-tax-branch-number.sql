-- The customer's office named on the tax documents issued to it: nothing when
-- not given, 00000 for its head office, else its five-digit branch number.
ALTER TABLE ZQAR ADD COLUMN TaxBranchNo TEXT
