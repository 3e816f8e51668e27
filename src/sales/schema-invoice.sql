-- The withholding tax a customer deducts from the money of a cash sale
-- (SaveFrom 1: the sales invoice), one row per certificate line.
CREATE TABLE ZQARWTaxCashList (
    RowOrder @IDENTITY@,
    SaveFrom INTEGER DEFAULT 0,
    DocNo TEXT,
    DocDate TEXT,
    ArCode TEXT,
    PayDate TEXT,
    BookNo TEXT,
    BaseOfTax DOUBLE PRECISION DEFAULT 0,
    WTaxRate DOUBLE PRECISION DEFAULT 0,
    WTaxAmount DOUBLE PRECISION DEFAULT 0,
    ShortDesc TEXT,
    TaxGroup TEXT,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQARWTaxCashList_Doc ON ZQARWTaxCashList (DocNo, SaveFrom);

-- The packing list printed with an invoice: its packages, what each holds, how
-- many and their weights.
CREATE TABLE ZQPackingList (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    Item DOUBLE PRECISION DEFAULT 0,
    Descriptions TEXT,
    Quantity DOUBLE PRECISION DEFAULT 0,
    NetWeight DOUBLE PRECISION DEFAULT 0,
    GrossWeight DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX IX_ZQPackingList_DocNo ON ZQPackingList (DocNo);
