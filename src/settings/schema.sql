-- Transaction configuration: per configuration key (TransKey) the find list,
-- the printed forms, the document groups and the number formats of a form.

CREATE TABLE ZQSysTRFormat (
    TransKey TEXT,
    MainTable TEXT,
    JoinTable TEXT,
    FilterBy TEXT,
    SortBy TEXT,
    TransTitle TEXT,
    FindRect TEXT,
    SearchStyle INTEGER,
    IsSearchFirst INTEGER,
    DisplayStyle INTEGER,
    PrintLimit INTEGER,
    PrintFrmInText INTEGER,
    SlipFomName TEXT,
    WTaxFomName TEXT,
    DocFormat TEXT,
    TaxFormat TEXT
);
CREATE INDEX IX_ZQSysTRFormat_Key ON ZQSysTRFormat (TransKey);

CREATE TABLE ZQSysTRFind (
    TransKey TEXT,
    FieldName TEXT,
    ColText TEXT,
    SortBy TEXT,
    ColWidth INTEGER,
    ColAlign INTEGER,
    LineNumber INTEGER,
    ColColor INTEGER
);
CREATE INDEX IX_ZQSysTRFind_Key ON ZQSysTRFind (TransKey, LineNumber);

CREATE TABLE ZQSysTRFom (
    TransKey TEXT,
    FormFileName TEXT
);
CREATE INDEX IX_ZQSysTRFom_Key ON ZQSysTRFom (TransKey);

CREATE TABLE ZQSysTRFomName (
    transkey TEXT,
    formfilename TEXT,
    formname TEXT
);
CREATE INDEX IX_ZQSysTRFomName_Key ON ZQSysTRFomName (transkey, formfilename);

CREATE TABLE ZQSysTRDocG (
    TransKey TEXT,
    GoupCode TEXT,
    GoupDesc TEXT,
    LineNumber INTEGER,
    WHCode TEXT,
    ShelfCode TEXT,
    IsTaxGoup INTEGER
);
CREATE INDEX IX_ZQSysTRDocG_Key ON ZQSysTRDocG (TransKey, GoupCode);

-- Company options: the single row of the company's configuration.
CREATE TABLE ZQConfigurations (
    CompanyName TEXT, ManagerName TEXT, Address TEXT, CompanyNameEng TEXT, ManagerNameEng TEXT, AddressEng TEXT,
    Telephone TEXT, Fax TEXT, TaxNumber TEXT, PriceCostRatio TEXT, HCurrencyCode TEXT, LastProcess TEXT,
    DefaultTaxRate DOUBLE PRECISION DEFAULT 7, BeginQty DOUBLE PRECISION DEFAULT 0, CASHBALANCE DOUBLE PRECISION DEFAULT 0,
    IsNotEditdoc INTEGER DEFAULT 0, SONoAddnew INTEGER DEFAULT 0, SONoEditQty INTEGER DEFAULT 0, SONoEditPrice INTEGER DEFAULT 0,
    SONoEditDiscount INTEGER DEFAULT 0, BILLNoAddnew INTEGER DEFAULT 0, BILLNoEditQty INTEGER DEFAULT 0, BILLNoEditPrice INTEGER DEFAULT 0,
    BILLNoEditDiscount INTEGER DEFAULT 0, BUYNoAddnew INTEGER DEFAULT 0, BUYNoEditQty INTEGER DEFAULT 0, BUYNoEditPrice INTEGER DEFAULT 0,
    BUYNoEditDiscount INTEGER DEFAULT 0, GRNoAddnew INTEGER DEFAULT 0, GRNoEditQty INTEGER DEFAULT 0, GRNoEditPrice INTEGER DEFAULT 0,
    YearType INTEGER DEFAULT 0, InventoryMethod INTEGER DEFAULT 0, DefaultTaxType INTEGER DEFAULT 0, DebtOverWarning INTEGER DEFAULT 0,
    StockRemain INTEGER DEFAULT 0, StockStatus INTEGER DEFAULT 0, LotStatus INTEGER DEFAULT 0, DISCOUNTMETHOD INTEGER DEFAULT 0,
    IsBehindIndex INTEGER DEFAULT 0, DefaultAccName INTEGER DEFAULT 0, DefaultApName INTEGER DEFAULT 0, DefaultArName INTEGER DEFAULT 0,
    DefaultItemName INTEGER DEFAULT 0, DefItemBillType INTEGER DEFAULT 0, DefBuyBillType INTEGER DEFAULT 0, DefaultCostType INTEGER DEFAULT 0,
    QtyPoint INTEGER DEFAULT 2, PricePoint INTEGER DEFAULT 2, CostPoint INTEGER DEFAULT 4, AmountPoint INTEGER DEFAULT 2,
    ItemAmountPoint INTEGER DEFAULT 2, PriceWarning INTEGER DEFAULT 0, BuyPriceWarning INTEGER DEFAULT 0, SalePriceLevel INTEGER DEFAULT 1,
    BillConfirm INTEGER DEFAULT 0, LogBookUse INTEGER DEFAULT 0, PrintSlip INTEGER DEFAULT 0, PrintBill INTEGER DEFAULT 0,
    CurrencySymbol INTEGER DEFAULT 0, MultiCurrency INTEGER DEFAULT 0, UseExpCost INTEGER DEFAULT 0, DetailDiscount INTEGER DEFAULT 0,
    BillDiscount INTEGER DEFAULT 0, DiscPromotion INTEGER DEFAULT 0, PricePromotion INTEGER DEFAULT 0, ServiceItem INTEGER DEFAULT 0,
    IsExDescription INTEGER DEFAULT 0, DepartSeparate INTEGER DEFAULT 0, ProjectSeparate INTEGER DEFAULT 0, AllocateSeparate INTEGER DEFAULT 0,
    AutoPostGL INTEGER DEFAULT 0, JobSeparate INTEGER DEFAULT 0, PartSeparate INTEGER DEFAULT 0, SideSeparate INTEGER DEFAULT 0,
    BranchSeparate INTEGER DEFAULT 0, SerialItem INTEGER DEFAULT 0, IsLotTracking INTEGER DEFAULT 0, IsLotNumberRequired INTEGER DEFAULT 0,
    OppositeUnit INTEGER DEFAULT 0, ExceptTax INTEGER DEFAULT 0,
    ZeroTaxRate INTEGER DEFAULT 0, ExcessStatus INTEGER DEFAULT 0, OtherIncome INTEGER DEFAULT 0, AutoBillDocGroup INTEGER DEFAULT 0,
    SODebtWarning INTEGER DEFAULT 0, BillDebtWarning INTEGER DEFAULT 0, BillDetailDesc INTEGER DEFAULT 0, BuyItemSupplier INTEGER DEFAULT 0,
    PosRepSeparate INTEGER DEFAULT 0, PayBillDuplicate INTEGER DEFAULT 0, IsEditItemName INTEGER DEFAULT 0, CreditLimitFlag INTEGER DEFAULT 0,
    IsJob INTEGER DEFAULT 1, IsBoxDuplicate INTEGER DEFAULT 0, IsPrintSumPage INTEGER DEFAULT 0, IsPrintCancel INTEGER DEFAULT 0,
    IsReceiveMoney INTEGER DEFAULT 0, IsSetWorkDate INTEGER DEFAULT 0, IsUserGroup INTEGER DEFAULT 0, IsCustGroup INTEGER DEFAULT 0,
    IsItemRemainQty INTEGER DEFAULT 0, IsShowSetDetail INTEGER DEFAULT 0, IsShowSetPrice INTEGER DEFAULT 0, CostType INTEGER DEFAULT 0,
    SaleBaseOnSO INTEGER DEFAULT 0, isprocessthread INTEGER DEFAULT 0, isreportthread INTEGER DEFAULT 0, IsSkipAddItemSuplier INTEGER DEFAULT 0,
    IsCheckService INTEGER DEFAULT 0, IsMethodCutPO INTEGER DEFAULT 0, IsNoStockReword INTEGER DEFAULT 0, IsCreateGLTrans INTEGER DEFAULT 1,
    IsGetLastDiscount INTEGER DEFAULT 1, IsDepositCash INTEGER DEFAULT 0, IsWarnDeposit INTEGER DEFAULT 0, IsLotDuplicate INTEGER DEFAULT 0,
    IsSumPo INTEGER DEFAULT 0, IsSmallChange INTEGER DEFAULT 0, Promotionmode INTEGER DEFAULT 0, IsReturnType INTEGER DEFAULT 0,
    SOItemSetDetail INTEGER DEFAULT 0, SRItemSetDetail INTEGER DEFAULT 0, BillItemSetDetail INTEGER DEFAULT 0, TRReqItemSetDetail INTEGER DEFAULT 0,
    TRItemSetDetail INTEGER DEFAULT 0, IsShowPriceStkTR INTEGER DEFAULT 0, IsShowPricePR INTEGER DEFAULT 0, SelectPrintSerial INTEGER DEFAULT 0,
    DayCallCust INTEGER DEFAULT 0, IsChkSOQtyWH INTEGER DEFAULT 0, isstockamounttype INTEGER DEFAULT 0,
    -- 2: printed goods lines leave their unit price empty. 1: the purchase order
    -- weighs each line's amount against its quantity, price and discount.
    PricePrintMode INTEGER DEFAULT 0, ExtendedCheck INTEGER DEFAULT 0
);

-- The small code tables kept by the general code master: a code, a name, the
-- user groups that may use it, and the data-transfer stamps.
CREATE TABLE ZQGeneric (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQGeneric_Code ON ZQGeneric (Code);
CREATE TABLE ZQApGroup (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQApGroup_Code ON ZQApGroup (Code);
CREATE TABLE ZQARGroup (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQARGroup_Code ON ZQARGroup (Code);
CREATE TABLE ZQItemGroup (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemGroup_Code ON ZQItemGroup (Code);
CREATE TABLE ZQAllocate (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQAllocate_Code ON ZQAllocate (Code);
CREATE TABLE ZQTransport (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQTransport_Code ON ZQTransport (Code);
CREATE TABLE ZQSaleArea (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQSaleArea_Code ON ZQSaleArea (Code);
CREATE TABLE ZQWarehouse (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQWarehouse_Code ON ZQWarehouse (Code);
CREATE TABLE ZQProject (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQProject_Code ON ZQProject (Code);
CREATE TABLE ZQJob (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQJob_Code ON ZQJob (Code);
CREATE TABLE ZQItemType (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemType_Code ON ZQItemType (Code);
CREATE TABLE ZQBank (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQBank_Code ON ZQBank (Code);
CREATE TABLE ZQBankBranch (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQBankBranch_Code ON ZQBankBranch (Code);
CREATE TABLE ZQBANKSERVICE (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQBANKSERVICE_Code ON ZQBANKSERVICE (Code);
CREATE TABLE ZQBANKACCOUNT (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQBANKACCOUNT_Code ON ZQBANKACCOUNT (Code);
CREATE TABLE ZQCreditType (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQCreditType_Code ON ZQCreditType (Code);
CREATE TABLE ZQChqStatus (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQChqStatus_Code ON ZQChqStatus (Code);
CREATE TABLE ZQIssueType (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQIssueType_Code ON ZQIssueType (Code);
CREATE TABLE ZQApType (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQApType_Code ON ZQApType (Code);
CREATE TABLE ZQCustType (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQCustType_Code ON ZQCustType (Code);
CREATE TABLE ZQDepartment (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQDepartment_Code ON ZQDepartment (Code);
CREATE TABLE ZQSide (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQSide_Code ON ZQSide (Code);
CREATE TABLE ZQItemBrand (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemBrand_Code ON ZQItemBrand (Code);
CREATE TABLE ZQItemFormat (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemFormat_Code ON ZQItemFormat (Code);
CREATE TABLE ZQBranch (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQBranch_Code ON ZQBranch (Code);
CREATE TABLE ZQPart (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQPart_Code ON ZQPart (Code);
CREATE TABLE ZQItemUnit (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemUnit_Code ON ZQItemUnit (Code);
CREATE TABLE ZQItemCategory (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemCategory_Code ON ZQItemCategory (Code);
CREATE TABLE ZQItemStatus (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemStatus_Code ON ZQItemStatus (Code);
CREATE TABLE ZQAssetsLocate (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQAssetsLocate_Code ON ZQAssetsLocate (Code);
CREATE TABLE ZQRoute (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQRoute_Code ON ZQRoute (Code);
CREATE TABLE ZQQuotationStatus (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQQuotationStatus_Code ON ZQQuotationStatus (Code);
CREATE TABLE ZQInsureType (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQInsureType_Code ON ZQInsureType (Code);
CREATE TABLE ZQUserGroup (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQUserGroup_Code ON ZQUserGroup (Code);
CREATE TABLE ZQCancelReason (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQCancelReason_Code ON ZQCancelReason (Code);
CREATE TABLE ZQItemColor (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemColor_Code ON ZQItemColor (Code);
CREATE TABLE ZQItemSize (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemSize_Code ON ZQItemSize (Code);
CREATE TABLE ZQItemstyle (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemstyle_Code ON ZQItemstyle (Code);
CREATE TABLE ZQItemPublisher (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemPublisher_Code ON ZQItemPublisher (Code);
CREATE TABLE ZQReceiveMaster (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQReceiveMaster_Code ON ZQReceiveMaster (Code);
CREATE TABLE zqregion (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserGroup TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_zqregion_Code ON zqregion (Code);
