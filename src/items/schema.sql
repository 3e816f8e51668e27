-- Items: the item card, its packing units, barcodes, suppliers, price bands,
-- set components, warehouse assignments and stock balances.

CREATE TABLE ZQItem (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name1 TEXT,
    Name2 TEXT,
    ShortName TEXT,
    GenericCode TEXT,
    MyDescription TEXT,
    StockType INTEGER,
    ActiveStatus INTEGER,
    CanMakePO INTEGER,
    ExceptTax INTEGER,
    WTaxRate DOUBLE PRECISION,
    ReturnStatus INTEGER,
    RenovateStatus INTEGER,
    StockProcess INTEGER,
    ItemStatus INTEGER,
    ReturnCharge TEXT,
    ReturnRemark TEXT,
    DiscCashCard INTEGER,
    UnitType INTEGER,
    DefStkUnitCode TEXT,
    DefFixUnitCode TEXT,
    DefSaleUnitCode TEXT,
    DefBuyUnitCode TEXT,
    OppositeUnit TEXT,
    OppositeUnit2 TEXT,
    Opposite1Price DOUBLE PRECISION,
    OppositeRate DOUBLE PRECISION,
    CostType INTEGER,
    StandardCost DOUBLE PRECISION,
    AverageCost DOUBLE PRECISION,
    CostOfArea DOUBLE PRECISION,
    BasePrice DOUBLE PRECISION,
    LastBuyPrice DOUBLE PRECISION,
    LastBuyPriceHome DOUBLE PRECISION,
    LastBuyCurrencyCode TEXT,
    SalePrice1 DOUBLE PRECISION,
    SalePrice8 DOUBLE PRECISION,
    DeliveryCharge DOUBLE PRECISION,
    InstallCharge DOUBLE PRECISION,
    DepositCondit TEXT,
    GroupCode TEXT,
    TypeCode TEXT,
    CategoryCode TEXT,
    BrandCode TEXT,
    FormatCode TEXT,
    ColorCode TEXT,
    MyGrade TEXT,
    MySize TEXT,
    MyClass TEXT,
    AccGroupCode TEXT,
    UserGroup TEXT,
    CustGroup TEXT,
    VenderCode TEXT,
    Weight DOUBLE PRECISION,
    StockQty DOUBLE PRECISION,
    Amount DOUBLE PRECISION,
    StockQtyWord DOUBLE PRECISION,
    RemainInQty DOUBLE PRECISION,
    RemainOutQty DOUBLE PRECISION,
    ReserveQty DOUBLE PRECISION,
    OrderPoint DOUBLE PRECISION,
    StockMin DOUBLE PRECISION,
    StockMax DOUBLE PRECISION,
    LastUpdate TEXT,
    DefSaleWHCode TEXT,
    DefSaleShelf TEXT,
    DefRepairWHCode TEXT,
    DefRepairShelf TEXT,
    DefRawWHCode TEXT,
    DefRawShelf TEXT,
    DefFGWHCode TEXT,
    DefFGShelf TEXT,
    DefBuyWHCode TEXT,
    DefBuyShelf TEXT,
    DefBadWHCode TEXT,
    DefBadShelf TEXT,
    PicFileName1 TEXT,
    PicFileName4 TEXT,
    AviFileName TEXT,
    SpecFileName TEXT,
    Formula1 TEXT,
    Formula2 TEXT,
    Formula3 TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    isexport INTEGER,
    ItemBarCode TEXT,
    SalePrice2 DOUBLE PRECISION,
    SalePrice3 DOUBLE PRECISION,
    SalePrice4 DOUBLE PRECISION,
    SalePrice5 DOUBLE PRECISION,
    SalePrice6 DOUBLE PRECISION,
    SalePrice7 DOUBLE PRECISION,
    PriceVatOut1 DOUBLE PRECISION,
    PriceVatOut2 DOUBLE PRECISION,
    PriceVatOut3 DOUBLE PRECISION,
    PriceVatOut4 DOUBLE PRECISION,
    PriceVatOut5 DOUBLE PRECISION,
    PriceVatOut6 DOUBLE PRECISION,
    PriceVatOut7 DOUBLE PRECISION,
    PriceVatOut8 DOUBLE PRECISION,
    PicFileName2 TEXT,
    PicFileName3 TEXT
);

CREATE INDEX IX_ZQItem_Code ON ZQItem (Code);
-- The cards with a price level left unset, which the price list form sets
-- to 0.0 as it opens: found without reading every card (the form's
-- condition must stay this text for the engines to take the index).
CREATE INDEX IX_ZQItem_PriceUnset ON ZQItem (Code) WHERE SalePrice1 IS NULL OR SalePrice2 IS NULL OR SalePrice3 IS NULL OR SalePrice4 IS NULL OR SalePrice5 IS NULL OR SalePrice6 IS NULL OR SalePrice7 IS NULL OR SalePrice8 IS NULL OR PriceVatOut1 IS NULL OR PriceVatOut2 IS NULL OR PriceVatOut3 IS NULL OR PriceVatOut4 IS NULL OR PriceVatOut5 IS NULL OR PriceVatOut6 IS NULL OR PriceVatOut7 IS NULL OR PriceVatOut8 IS NULL;

CREATE TABLE ZQStkPacking (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    UnitCode TEXT,
    Running DOUBLE PRECISION,
    Rate1 DOUBLE PRECISION DEFAULT 1,
    Rate2 DOUBLE PRECISION DEFAULT 1,
    Rate DOUBLE PRECISION DEFAULT 1,
    Runner DOUBLE PRECISION,
    UseFlag INTEGER DEFAULT 1,
    UseForm INTEGER DEFAULT 1,
    isexport INTEGER DEFAULT 0,
    Qty DOUBLE PRECISION DEFAULT 0
);

CREATE INDEX IX_ZQStkPacking_Item ON ZQStkPacking (ItemCode, UnitCode);

CREATE TABLE ZQSTKLocation (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    DocDate TEXT
);

CREATE INDEX IX_ZQSTKLocation_Item ON ZQSTKLocation (ItemCode, WHCode, ShelfCode);

CREATE TABLE ZQStkWarehouse (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    UnitCode TEXT,
    ItemPriority INTEGER,
    isexport INTEGER,
    Qty DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    AverageCost DOUBLE PRECISION DEFAULT 0,
    RemainInQty DOUBLE PRECISION DEFAULT 0,
    RemainOutQty DOUBLE PRECISION DEFAULT 0,
    ReserveQty DOUBLE PRECISION DEFAULT 0
);

CREATE INDEX IX_ZQStkWarehouse_Item ON ZQStkWarehouse (ItemCode, WHCode);

CREATE TABLE ZQBarCodeMaster (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    BarCode TEXT,
    BarcodeName TEXT,
    UnitCode TEXT,
    ActiveStatus INTEGER,
    Remark TEXT,
    isexport INTEGER
);

CREATE INDEX IX_ZQBarCodeMaster_BarCode ON ZQBarCodeMaster (BarCode);

CREATE TABLE ZQItemSupplier (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    ApCode TEXT,
    TransportTime TEXT,
    BuyPrice DOUBLE PRECISION,
    UnitCode TEXT,
    FightCase TEXT,
    PaymentCase TEXT,
    PriorityIndex INTEGER,
    ProStartDate TEXT,
    ProStopDate TEXT,
    ProBuyPrice DOUBLE PRECISION,
    ItemCodeSupplier TEXT,
    ItemNameSupplier TEXT,
    LastBuyPrice DOUBLE PRECISION,
    LastBuyDate TEXT,
    LastBuyUnitCode TEXT,
    isexport INTEGER
);

CREATE INDEX IX_ZQItemSupplier_Item ON ZQItemSupplier (ApCode, ItemCode, UnitCode);

CREATE TABLE ZQPriceList (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    UnitCode TEXT,
    FromQty DOUBLE PRECISION,
    ToQty DOUBLE PRECISION,
    StartDate TEXT,
    StopDate TEXT,
    SaleType INTEGER,
    TransportType INTEGER,
    SalePrice1 DOUBLE PRECISION,
    SalePrice8 DOUBLE PRECISION,
    SalePrice2 DOUBLE PRECISION,
    SalePrice3 DOUBLE PRECISION,
    SalePrice4 DOUBLE PRECISION,
    SalePrice5 DOUBLE PRECISION,
    SalePrice6 DOUBLE PRECISION,
    SalePrice7 DOUBLE PRECISION,
    TaxType INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQPriceList_Item ON ZQPriceList (ItemCode, UnitCode);

CREATE TABLE ZQITEMComponents (
    RowOrder @IDENTITY@,
    ParentCode TEXT,
    ItemCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION,
    Price DOUBLE PRECISION,
    Amount DOUBLE PRECISION,
    Price1 DOUBLE PRECISION,
    Price8 DOUBLE PRECISION,
    Amount1 DOUBLE PRECISION,
    Amount8 DOUBLE PRECISION,
    Price2 DOUBLE PRECISION,
    Price3 DOUBLE PRECISION,
    Price4 DOUBLE PRECISION,
    Price5 DOUBLE PRECISION,
    Price6 DOUBLE PRECISION,
    Price7 DOUBLE PRECISION,
    Amount2 DOUBLE PRECISION,
    Amount3 DOUBLE PRECISION,
    Amount4 DOUBLE PRECISION,
    Amount5 DOUBLE PRECISION,
    Amount6 DOUBLE PRECISION,
    Amount7 DOUBLE PRECISION
);

CREATE INDEX IX_ZQITEMComponents_Parent ON ZQITEMComponents (ParentCode, ItemCode);

CREATE TABLE ZQItemWarehouse (
    RowOrder @IDENTITY@,
    WHCode TEXT,
    ItemCode TEXT,
    ShelfCode TEXT,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQItemWarehouse_Item ON ZQItemWarehouse (ItemCode, WHCode, ShelfCode);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQItem (Code, Name1, DefSaleUnitCode, ShortName);
