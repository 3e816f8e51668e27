-- The department each asset's period was transferred to the ledger under,
-- so that a depreciation run after the asset moved keeps the periods the
-- ledger holds under the department they were charged to. A voucher written
-- before gives it where the voucher's groups of that period had one
-- department only; elsewhere it stays unknown (the asset's department of the
-- run, as before).
ALTER TABLE ZQAssetsTransferAsset ADD COLUMN DepartCode TEXT;

UPDATE ZQAssetsTransferAsset
SET DepartCode = (SELECT MIN(COALESCE(t.DepartCode, '')) FROM ZQAssetsTransfer t
                  WHERE t.DocNo = ZQAssetsTransferAsset.DocNo AND t.BookCode = ZQAssetsTransferAsset.BookCode
                    AND t.FixedYear = ZQAssetsTransferAsset.FixedYear AND t.PeriodNo = ZQAssetsTransferAsset.PeriodNo)
WHERE (SELECT COUNT(DISTINCT COALESCE(t.DepartCode, '')) FROM ZQAssetsTransfer t
       WHERE t.DocNo = ZQAssetsTransferAsset.DocNo AND t.BookCode = ZQAssetsTransferAsset.BookCode
         AND t.FixedYear = ZQAssetsTransferAsset.FixedYear AND t.PeriodNo = ZQAssetsTransferAsset.PeriodNo) = 1;
