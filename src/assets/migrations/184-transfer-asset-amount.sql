-- What each asset's period put to the ledger, so that a depreciation run
-- after the asset's terms changed (its life, cost or salvage) keeps the
-- periods the ledger holds as they were charged and spreads only the rest.
-- A voucher written before leaves it unknown: such periods are taken as the
-- run computes them, as before.
ALTER TABLE ZQAssetsTransferAsset ADD COLUMN Amount DOUBLE PRECISION;
