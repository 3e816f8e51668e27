-- Fixed assets: the register, its depreciation schedules, asset types,
-- construction and renovation records, and what was transferred to the ledger.

CREATE TABLE ZQAssetsMaster (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UnitCode TEXT,
    AssetsType TEXT,
    DepartCode TEXT,
    LocateCode TEXT,
    PictureFileName TEXT,
    BuyDate TEXT,
    BuyPrice DOUBLE PRECISION DEFAULT 0,
    BuyDocNo TEXT,
    BuyDocDate TEXT,
    BuyForm TEXT,
    StartCalcDate TEXT,
    AmountCalc DOUBLE PRECISION DEFAULT 0,
    CalcType INTEGER DEFAULT 0,
    IsFirstScrap INTEGER DEFAULT 1,
    AssetsRate DOUBLE PRECISION DEFAULT 0,
    FirstYearRate DOUBLE PRECISION DEFAULT 0,
    AssetsAge DOUBLE PRECISION DEFAULT 0,
    StopCalcDate TEXT,
    AssetsBalance DOUBLE PRECISION DEFAULT 0,
    SaleAssetsBal DOUBLE PRECISION DEFAULT 0,
    SumOfAssetsBal DOUBLE PRECISION DEFAULT 0,
    SaleDate TEXT,
    SalePrice DOUBLE PRECISION DEFAULT 0,
    SaleDocNo TEXT,
    SaleDocDate TEXT,
    CustName TEXT,
    InsuranceNo TEXT,
    SaftyNo TEXT,
    SaftyName TEXT,
    InsurePremium DOUBLE PRECISION DEFAULT 0,
    InsureAge INTEGER DEFAULT 0,
    InsureStartDate TEXT,
    InsureStopDate TEXT,
    MyDescription TEXT,
    Remain DOUBLE PRECISION DEFAULT 1,
    PrintCount INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IX_ZQAssetsMaster_Code ON ZQAssetsMaster (Code);

-- One row per asset and depreciation year, written by the depreciation run.
CREATE TABLE ZQAssetsOfYear (
    RowOrder @IDENTITY@,
    AssetsCode TEXT,
    StartCalcDate TEXT,
    StopCalcDate TEXT,
    DayCalc INTEGER DEFAULT 0,
    BeginBalance DOUBLE PRECISION DEFAULT 0,
    AssetsAmount DOUBLE PRECISION DEFAULT 0,
    AssetsAmass DOUBLE PRECISION DEFAULT 0,
    EndBalance DOUBLE PRECISION DEFAULT 0,
    DepartCode TEXT,
    AssetsType TEXT,
    LocateCode TEXT
);
CREATE INDEX IX_ZQAssetsOfYear_Code ON ZQAssetsOfYear (AssetsCode);

-- The same years split into the accounting periods.
CREATE TABLE ZQAssetsOfPeriod (
    RowOrder @IDENTITY@,
    AssetsCode TEXT,
    StartCalcDate TEXT,
    StopCalcDate TEXT,
    BeginBalance DOUBLE PRECISION DEFAULT 0,
    AssetsAmount DOUBLE PRECISION DEFAULT 0,
    EndBalance DOUBLE PRECISION DEFAULT 0,
    DepartCode TEXT,
    AssetsType TEXT,
    LocateCode TEXT,
    AssetsPeriod1 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod2 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod3 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod4 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod5 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod6 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod7 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod8 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod9 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod10 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod11 DOUBLE PRECISION DEFAULT 0,
    AssetsPeriod12 DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX IX_ZQAssetsOfPeriod_Code ON ZQAssetsOfPeriod (AssetsCode);
CREATE INDEX IX_ZQAssetsOfPeriod_Type ON ZQAssetsOfPeriod (AssetsType, DepartCode);

-- Asset types and the two accounts their depreciation posts to.
CREATE TABLE ZQAssetsType (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    DrAccountCode TEXT,
    CrAccountCode TEXT,
    UserGroup TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQAssetsType_Code ON ZQAssetsType (Code);

-- Assets under construction: the costs collected before the asset is registered.
CREATE TABLE ZQAssetsOfBuild (
    RowOrder @IDENTITY@,
    AssetsCode TEXT,
    MyDescription TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    PrintCount INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IX_ZQAssetsOfBuild_Code ON ZQAssetsOfBuild (AssetsCode);
CREATE TABLE ZQAssetsOfBldSub (
    Roworder @IDENTITY@,
    AssetsCode TEXT,
    DocDate TEXT,
    DocNo TEXT,
    Desc1 TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQAssetsOfBldSub_Code ON ZQAssetsOfBldSub (AssetsCode);
CREATE INDEX IX_ZQAssetsOfBldSub_DocNo ON ZQAssetsOfBldSub (DocNo);

-- Repairs and renovations of an asset: at most one record per asset.
CREATE TABLE ZQRenovate (
    RowOrder @IDENTITY@,
    AssetsCode TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    PrintCount INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IX_ZQRenovate_Code ON ZQRenovate (AssetsCode);
CREATE TABLE ZQRenovateSub (
    Roworder @IDENTITY@,
    AssetsCode TEXT,
    DocDate TEXT,
    DocNo TEXT,
    Desc1 TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQRenovateSub_Code ON ZQRenovateSub (AssetsCode);
CREATE INDEX IX_ZQRenovateSub_DocNo ON ZQRenovateSub (DocNo);

-- Which accounting periods of which year a depreciation voucher carries, per
-- asset type (and department when it was grouped by department, else empty),
-- so that no period is transferred twice.
CREATE TABLE ZQAssetsTransfer (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    BookCode TEXT,
    FixedYear INTEGER,
    PeriodNo INTEGER,
    AssetsType TEXT,
    DepartCode TEXT
);
CREATE INDEX IX_ZQAssetsTransfer_Key ON ZQAssetsTransfer (FixedYear, PeriodNo, AssetsType);
CREATE INDEX IX_ZQAssetsTransfer_DocNo ON ZQAssetsTransfer (DocNo, BookCode);

-- The same per asset: each asset whose depreciation of a period of a year a
-- voucher carries, whatever its type and department are now (the department
-- it was charged under, DepartCode, comes with a later upgrade).
CREATE TABLE ZQAssetsTransferAsset (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    BookCode TEXT,
    FixedYear INTEGER,
    PeriodNo INTEGER,
    AssetsCode TEXT
);
CREATE INDEX IX_ZQAssetsTransferAsset_Key ON ZQAssetsTransferAsset (FixedYear, PeriodNo, AssetsCode);
CREATE INDEX IX_ZQAssetsTransferAsset_DocNo ON ZQAssetsTransferAsset (DocNo, BookCode);
