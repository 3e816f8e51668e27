-- The side tables of the item card's pages.
CREATE TABLE ZQItemMatch (
    RowOrder @IDENTITY@,
    MasterCode TEXT,
    MatchCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    MatchStatus INTEGER DEFAULT 0,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQItemMatch_Master ON ZQItemMatch (MasterCode, MatchStatus);

CREATE TABLE ZQITEMSUBSTITUTE (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    SUBSTITUTECode TEXT,
    UnitCode TEXT,
    MyDescription TEXT,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQITEMSUBSTITUTE_Item ON ZQITEMSUBSTITUTE (ItemCode);

CREATE TABLE ZQSUPPLIERPROMO (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    ApCode TEXT,
    ITEMPROMO TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    ProStartDate TEXT,
    ProStopDate TEXT,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQSUPPLIERPROMO_Item ON ZQSUPPLIERPROMO (ItemCode, ApCode);

CREATE TABLE ZQITEMBILLDESC (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    DescGroup INTEGER DEFAULT 0,
    BillDesc TEXT,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQITEMBILLDESC_Item ON ZQITEMBILLDESC (ItemCode, DescGroup);

CREATE TABLE ZQItemCodeForSale (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    MyDesc TEXT,
    unitcode TEXT,
    whcode TEXT,
    shelfcode TEXT,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQItemCodeForSale_Item ON ZQItemCodeForSale (ItemCode);

CREATE TABLE ZQPriceErect (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    UnitCode TEXT,
    PriceErect TEXT,
    MyDescription TEXT,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQPriceErect_Item ON ZQPriceErect (ItemCode);

CREATE TABLE ZQItemStandardCost (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    StartDate TEXT,
    StandardCost DOUBLE PRECISION DEFAULT 0,
    TransState INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQItemStandardCost_Item ON ZQItemStandardCost (ItemCode);
