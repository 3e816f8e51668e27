-- Who approved a sales order and when, from the approval list.
CREATE TABLE ZQSaleOrder (
    ApproveCode TEXT,
    ApproveDateTime TEXT
);

-- Who confirmed a quotation and when, from the approval list.
CREATE TABLE ZQQuotation (
    ConfirmCode TEXT,
    ConfirmDateTime TEXT
);

-- The price structure of an item: eight price texts per unit and quantity range.
CREATE TABLE ZQPriceList2 (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    UnitCode TEXT,
    StartQty DOUBLE PRECISION,
    StopQty DOUBLE PRECISION,
    StartDate TEXT,
    StopDate TEXT,
    SaleType INTEGER,
    TransportType INTEGER,
    SalePrice1 TEXT,
    SalePrice2 TEXT,
    SalePrice3 TEXT,
    SalePrice4 TEXT,
    SalePrice5 TEXT,
    SalePrice6 TEXT,
    SalePrice7 TEXT,
    SalePrice8 TEXT,
    TaxType INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQPriceList2_Item ON ZQPriceList2 (ItemCode, UnitCode);
