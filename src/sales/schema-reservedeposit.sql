-- The company's deposit-condition option: the items' deposit conditions ask a
-- deposit of the customer when a goods reservation is first saved, and the
-- lines' amounts must then be exactly quantity times price less discount.
CREATE TABLE ZQConfigurations (
    IsDepositCheck INTEGER DEFAULT 0
);
