-- Where received goods of an item are put: receive points by priority, and
-- warehouse and shelf per unit with a minimum and a maximum amount.
CREATE TABLE ZQRECPOINT (
    RowOrder @IDENTITY@,
    ProductCode TEXT,
    Code TEXT,
    Priority INTEGER DEFAULT 0,
    IsWarehouse INTEGER DEFAULT 0,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQRECPOINT_Product ON ZQRECPOINT (ProductCode);

CREATE TABLE ZQRECPRODUCT (
    RowOrder @IDENTITY@,
    ProductCode TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    Priority INTEGER DEFAULT 0,
    UnitCode TEXT,
    MinAmount DOUBLE PRECISION DEFAULT 0,
    MaxAmount DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQRECPRODUCT_Product ON ZQRECPRODUCT (ProductCode);
