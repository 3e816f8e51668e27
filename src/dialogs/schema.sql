-- Side records of documents: tax, withholding tax, deposits used, money lines,
-- serial numbers and lots. Each row belongs to a document by its number and,
-- in most tables, a document-kind number (SaveFrom, or TransType for lots).

CREATE TABLE ZQOutputTax (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    SaveFrom INTEGER DEFAULT 0,
    ArCode TEXT,
    Process INTEGER DEFAULT 1,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    BookCode TEXT,
    Source INTEGER DEFAULT 0,
    TaxNo TEXT,
    TaxDate TEXT,
    ShortTaxDesc TEXT,
    TaxRate DOUBLE PRECISION DEFAULT 0,
    BeforeTaxAmount DOUBLE PRECISION DEFAULT 0,
    TaxAmount DOUBLE PRECISION DEFAULT 0,
    TaxGroup TEXT,
    ExceptTaxAmount DOUBLE PRECISION DEFAULT 0,
    ZeroTaxAmount DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0,
    IsMultiCurrency INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQOutputTax_Doc ON ZQOutputTax (DocNo, SaveFrom);
CREATE INDEX IX_ZQOutputTax_TaxNo ON ZQOutputTax (TaxNo);

CREATE TABLE ZQInputTax (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    SaveFrom INTEGER DEFAULT 0,
    ApCode TEXT,
    Process INTEGER DEFAULT 1,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    BookCode TEXT,
    Source INTEGER DEFAULT 0,
    TaxNo TEXT,
    TaxDate TEXT,
    TaxDate2 TEXT,
    ReturnTax INTEGER DEFAULT 0,
    ShortTaxDesc TEXT,
    TaxRate DOUBLE PRECISION DEFAULT 0,
    BeforeTaxAmount DOUBLE PRECISION DEFAULT 0,
    TaxAmount DOUBLE PRECISION DEFAULT 0,
    TaxGroup TEXT,
    ExceptTaxAmount DOUBLE PRECISION DEFAULT 0,
    ZeroTaxAmount DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0,
    IsMultiCurrency INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQInputTax_Doc ON ZQInputTax (DocNo, SaveFrom);

CREATE TABLE ZQARWTaxList (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    SaveFrom INTEGER DEFAULT 0,
    PayDate TEXT,
    BookNo TEXT,
    ArCode TEXT,
    BaseOfTax DOUBLE PRECISION DEFAULT 0,
    WTaxRate DOUBLE PRECISION DEFAULT 0,
    WTaxAmount DOUBLE PRECISION DEFAULT 0,
    ShortDesc TEXT,
    TaxGroup TEXT,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQARWTaxList_Doc ON ZQARWTaxList (DocNo, SaveFrom);

CREATE TABLE ZQAPWTaxList (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    SaveFrom INTEGER DEFAULT 0,
    PayDate TEXT,
    BookNo TEXT,
    ApCode TEXT,
    BaseOfTax DOUBLE PRECISION DEFAULT 0,
    WTaxRate DOUBLE PRECISION DEFAULT 0,
    WTaxAmount DOUBLE PRECISION DEFAULT 0,
    ShortDesc TEXT,
    TaxGroup TEXT,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQAPWTaxList_Doc ON ZQAPWTaxList (DocNo, SaveFrom);

CREATE TABLE ZQARDepositUse (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepositNo TEXT,
    MyDescription TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    Balance DOUBLE PRECISION DEFAULT 0,
    DeposTaxType INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0,
    DPExchangeRate DOUBLE PRECISION DEFAULT 1,
    NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0,
    HomeAmount2 DOUBLE PRECISION DEFAULT 0,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQARDepositUse_Doc ON ZQARDepositUse (DocNo);

CREATE TABLE ZQAPDepositUse (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepositNo TEXT,
    MyDescription TEXT,
    Amount DOUBLE PRECISION DEFAULT 0,
    Balance DOUBLE PRECISION DEFAULT 0,
    DeposTaxType INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0,
    DPExchangeRate DOUBLE PRECISION DEFAULT 1,
    NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0,
    HomeAmount2 DOUBLE PRECISION DEFAULT 0,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQAPDepositUse_Doc ON ZQAPDepositUse (DocNo);

CREATE TABLE ZQRecMoney (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    SaveFrom INTEGER DEFAULT 0,
    CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1,
    ArCode TEXT,
    LineNumber INTEGER DEFAULT 0,
    PayAmount DOUBLE PRECISION DEFAULT 0,
    PaymentType INTEGER DEFAULT 0,
    MyDescription TEXT,
    DepartCode TEXT,
    SaleCode TEXT,
    ChangeAmount DOUBLE PRECISION DEFAULT 0,
    ProjectCode TEXT,
    RefNo TEXT,
    RefDate TEXT,
    ChqTotalAmount DOUBLE PRECISION DEFAULT 0,
    PayChqState INTEGER DEFAULT 0,
    BankCode TEXT,
    BankBranchCode TEXT,
    TransBankDate TEXT,
    CreditType TEXT,
    ConfirmNo TEXT,
    ChargeAmount DOUBLE PRECISION DEFAULT 0,
    ChargeWord TEXT
);
CREATE INDEX IX_ZQRecMoney_Doc ON ZQRecMoney (DocNo, SaveFrom);
CREATE INDEX IX_ZQRecMoney_RefNo ON ZQRecMoney (RefNo);

CREATE TABLE ZQPayMoney (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    SaveFrom INTEGER DEFAULT 0,
    CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1,
    ApCode TEXT,
    LineNumber INTEGER DEFAULT 0,
    PayAmount DOUBLE PRECISION DEFAULT 0,
    PaymentType INTEGER DEFAULT 0,
    MyDescription TEXT,
    DepartCode TEXT,
    ProjectCode TEXT,
    RefNo TEXT,
    RefDate TEXT,
    ChqTotalAmount DOUBLE PRECISION DEFAULT 0,
    PayChqState INTEGER DEFAULT 0,
    BankCode TEXT,
    BankBranchCode TEXT,
    TransBankDate TEXT,
    CreditType TEXT,
    ConfirmNo TEXT,
    ChargeAmount DOUBLE PRECISION DEFAULT 0,
    ChargeWord TEXT,
    BookNo TEXT
);
CREATE INDEX IX_ZQPayMoney_Doc ON ZQPayMoney (DocNo, SaveFrom);
CREATE INDEX IX_ZQPayMoney_RefNo ON ZQPayMoney (RefNo);

CREATE TABLE ZQPayMoney2 (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    SaveFrom INTEGER DEFAULT 0,
    CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1,
    ApCode TEXT,
    LineNumber INTEGER DEFAULT 0,
    PayAmount DOUBLE PRECISION DEFAULT 0,
    PaymentType INTEGER DEFAULT 0,
    MyDescription TEXT,
    DepartCode TEXT,
    ProjectCode TEXT,
    RefNo TEXT,
    RefDate TEXT,
    ChqTotalAmount DOUBLE PRECISION DEFAULT 0,
    PayChqState INTEGER DEFAULT 0,
    BankCode TEXT,
    BankBranchCode TEXT,
    TransBankDate TEXT,
    CreditType TEXT,
    ConfirmNo TEXT,
    ChargeAmount DOUBLE PRECISION DEFAULT 0,
    ChargeWord TEXT,
    BookNo TEXT
);
CREATE INDEX IX_ZQPayMoney2_Doc ON ZQPayMoney2 (DocNo, SaveFrom);

-- The serial-number register; kept here for now, the items module will own it.
CREATE TABLE ZQSerialMaster (
    RowOrder @IDENTITY@,
    CtrlNo TEXT,
    ItemCode TEXT,
    Model TEXT,
    ItemColor TEXT,
    StopInsureDate TEXT,
    ActiveStatus INTEGER DEFAULT 1,
    RegisterNo TEXT,
    RegisDate TEXT,
    ItemStatus INTEGER DEFAULT 0,
    StockStatus INTEGER DEFAULT 0,
    ItemRemark TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    CaseNo TEXT,
    CasePosition TEXT,
    SerialNo TEXT,
    SerialPosition TEXT,
    ReceiveDate TEXT,
    ReceiveDocNo TEXT,
    ApCode TEXT,
    ReceiveMan TEXT,
    SaleDate TEXT,
    SaleDocNo TEXT,
    ArCode TEXT,
    SaleMan TEXT,
    Price DOUBLE PRECISION DEFAULT 0,
    PictureName TEXT,
    CNDocNo TEXT,
    CNSaleCode TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQSerialMaster_CtrlNo ON ZQSerialMaster (CtrlNo);

CREATE TABLE ZQSerialTrans (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    SaveFrom INTEGER DEFAULT 0,
    DocDate TEXT,
    CtrlNo TEXT,
    ItemCode TEXT,
    ItemLineNumber INTEGER DEFAULT 0,
    WHCode TEXT,
    ShelfCode TEXT,
    LineNumber INTEGER DEFAULT 0,
    BehindIndex INTEGER DEFAULT 0,
    SerialNo TEXT
);
CREATE INDEX IX_ZQSerialTrans_Doc ON ZQSerialTrans (DocNo, SaveFrom);
CREATE INDEX IX_ZQSerialTrans_CtrlNo ON ZQSerialTrans (CtrlNo);

CREATE TABLE ZQSerialPrintForm (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    SaveFrom INTEGER DEFAULT 0,
    ItemCode TEXT,
    ItemLineNumber INTEGER DEFAULT 0,
    SerialText TEXT,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQSerialPrintForm_Doc ON ZQSerialPrintForm (DocNo, SaveFrom);

CREATE TABLE ZQLotMaster (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    LotNumber TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    BillLineNumber INTEGER DEFAULT 0,
    TransType INTEGER DEFAULT 0,
    DocNo TEXT,
    DocDate TEXT,
    ExpireDate TEXT,
    MyDescription TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    Cost DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    BalAmount DOUBLE PRECISION DEFAULT 0,
    BalQty DOUBLE PRECISION DEFAULT 0,
    TransPeriod INTEGER DEFAULT 0,
    BalQtyPeriod1 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod2 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod3 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod4 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod5 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod6 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod7 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod8 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod9 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod10 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod11 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod12 DOUBLE PRECISION DEFAULT 0,
    BalQtyPeriod13 DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX IX_ZQLotMaster_Doc ON ZQLotMaster (DocNo, TransType);
CREATE INDEX IX_ZQLotMaster_Lot ON ZQLotMaster (ItemCode, LotNumber);

CREATE TABLE ZQLotOut (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    ItemCode TEXT,
    BillLineNumber INTEGER DEFAULT 0,
    LotNumber TEXT,
    TransType INTEGER DEFAULT 0,
    LotQty DOUBLE PRECISION DEFAULT 0,
    CostOfLot DOUBLE PRECISION DEFAULT 0,
    Cost DOUBLE PRECISION DEFAULT 0,
    TransPeriod INTEGER DEFAULT 0,
    -- The warehouse and shelf the lot was taken from, so that its balance in
    -- each place can be recounted.
    WHCode TEXT,
    ShelfCode TEXT
);
CREATE INDEX IX_ZQLotOut_Lot ON ZQLotOut (ItemCode, LotNumber);
CREATE INDEX IX_ZQLotOut_Doc ON ZQLotOut (DocNo, TransType);

CREATE TABLE ZQLOTMASTERPERIOD (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    LotNumber TEXT,
    DocDate TEXT,
    MyDescription TEXT,
    ExpireDate TEXT
);

-- Master codes renamed everywhere by the code change tool.
CREATE TABLE ZQHistoryMaster (
    RowOrder @IDENTITY@,
    OldCode TEXT,
    NewCode TEXT,
    TransKey TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT
);
