-- Customers: the customer card and its price sheets and barcodes.

CREATE TABLE ZQAR (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name1 TEXT,
    Name2 TEXT,
    BillAddress TEXT,
    ParentCode TEXT,
    PicFileName TEXT,
    PersonType INTEGER,
    CustStatus INTEGER,
    BirthDay TEXT,
    CustAge DOUBLE PRECISION,
    MapPosition_X INTEGER,
    MapPosition_Y INTEGER,
    MapCode TEXT,
    billisdefault INTEGER,
    billrestype TEXT,
    billno TEXT,
    billmoo TEXT,
    billvillage TEXT,
    billbuilding TEXT,
    billfloor TEXT,
    billroom TEXT,
    billsoi TEXT,
    billroad TEXT,
    billsubdist TEXT,
    billdistrict TEXT,
    billprovince TEXT,
    billcountry TEXT,
    billzipcode TEXT,
    billissubdist INTEGER,
    billisdistrict INTEGER,
    WorkAddress TEXT,
    Telephone TEXT,
    EmailAddress TEXT,
    Fax TEXT,
    HomePage TEXT,
    TaxNo TEXT,
    IDCardNo TEXT,
    ActiveStatus INTEGER,
    IsMakeTrans INTEGER,
    GroupOfDebt TEXT,
    SaleAreaCode TEXT,
    SaleCode TEXT,
    GroupCode TEXT,
    TypeCode TEXT,
    HomeCurCode TEXT,
    AuthorizeAmount DOUBLE PRECISION,
    ItemDescGroup TEXT,
    DocPicRefFile1 TEXT,
    DocPicRefFile2 TEXT,
    homerestype TEXT,
    homeno TEXT,
    homemoo TEXT,
    homevillage TEXT,
    homebuilding TEXT,
    homefloor TEXT,
    homeroom TEXT,
    homesoi TEXT,
    homeroad TEXT,
    homesubdist TEXT,
    homedistrict TEXT,
    homeprovince TEXT,
    homecountry TEXT,
    homezipcode TEXT,
    homeissubdist INTEGER,
    homeisdistrict INTEGER,
    CreditMenCode TEXT,
    CreditMenCode2 TEXT,
    CreditMenCode3 TEXT,
    PressMenCode TEXT,
    PressMenCode2 TEXT,
    PressMenCode3 TEXT,
    KeepMoneyMenCode TEXT,
    KeepMoneyMenCode2 TEXT,
    KeepMoneyMenCode3 TEXT,
    DebtLimit1 DOUBLE PRECISION,
    DebtLimit2 DOUBLE PRECISION,
    DebtLimitBal DOUBLE PRECISION,
    DebtAmount DOUBLE PRECISION,
    CreditOnHand DOUBLE PRECISION,
    ChqOnHand DOUBLE PRECISION,
    ChqReturn DOUBLE PRECISION,
    EarnestAmount DOUBLE PRECISION,
    LastContactDate TEXT,
    DefaultTaxRate DOUBLE PRECISION,
    TaxType INTEGER,
    AccountCode TEXT,
    DefaultWTaxCash DOUBLE PRECISION,
    CondPayCode TEXT,
    GroupCreditCode TEXT,
    UseGroupMoney INTEGER,
    BillCredit DOUBLE PRECISION,
    TransportCredit DOUBLE PRECISION,
    PRICELEVEL DOUBLE PRECISION,
    DefDeliveryAddr TEXT,
    DefTransport TEXT,
    DefContactCode TEXT,
    PayBillByDay TEXT,
    PayBillByDate TEXT,
    PayBillByWeek DOUBLE PRECISION,
    ReceiveByDay TEXT,
    ReceiveByDate TEXT,
    ReceiveByWeek DOUBLE PRECISION,
    LastPayDate TEXT,
    Discount TEXT,
    CashDiscount TEXT,
    DetailDiscount TEXT,
    RouteStep1 TEXT,
    RouteStep2 TEXT,
    RouteStep3 TEXT,
    RouteStep4 TEXT,
    RouteStep5 TEXT,
    RouteStep6 TEXT,
    RouteStep7 TEXT,
    RouteStep8 TEXT,
    RouteStep9 TEXT,
    RouteStep10 TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQAR_Code ON ZQAR (Code);

CREATE TABLE ZQArPriceList (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    ArCode TEXT,
    ArGroupCode TEXT,
    UnitCode TEXT,
    Remark TEXT,
    FromQty DOUBLE PRECISION,
    ToQty DOUBLE PRECISION,
    PriceAmount1 DOUBLE PRECISION,
    PriceAmount2 DOUBLE PRECISION,
    PriceAmount3 DOUBLE PRECISION,
    PriceAmount4 DOUBLE PRECISION,
    PriceAmount5 DOUBLE PRECISION,
    PriceAmount6 DOUBLE PRECISION,
    PriceAmount7 DOUBLE PRECISION,
    PriceAmount8 DOUBLE PRECISION,
    PriceFormula1 TEXT,
    PriceFormula2 TEXT,
    PriceFormula3 TEXT,
    PriceFormula4 TEXT,
    PriceFormula5 TEXT,
    PriceFormula6 TEXT,
    PriceFormula7 TEXT,
    PriceFormula8 TEXT,
    LineNumber INTEGER,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQArPriceList_Item ON ZQArPriceList (ItemCode, UnitCode);

CREATE TABLE ZQArBarCodeMaster (
    RowOrder @IDENTITY@,
    ActiveStatus INTEGER,
    Barcode TEXT,
    BarcodeName TEXT,
    ArCode TEXT,
    Remark TEXT,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQArBarCodeMaster_Barcode ON ZQArBarCodeMaster (Barcode);

-- Suppliers: the supplier card, its bank accounts, and the contact persons of
-- both masters. The balances (DebtAmount, ChqOnHand, ChqReturn, EarnestAmount)
-- are kept by the documents and the balance tools, never by the card.

CREATE TABLE ZQAP (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name1 TEXT,
    Name2 TEXT,
    Address TEXT,
    PicFileName TEXT,
    TypeCode TEXT,
    GroupCode TEXT,
    ActiveStatus INTEGER,
    TaxNo TEXT,
    IDCardNo TEXT,
    PersonType INTEGER,
    Telephone TEXT,
    EmailAddress TEXT,
    Fax TEXT,
    TransportRemark TEXT,
    PaymentRemark TEXT,
    StatementRemark TEXT,
    ItemDescGroup TEXT,
    LeadTime TEXT,
    UserGroup TEXT,
    LastContactDate TEXT,
    LastPayDate TEXT,
    DetailDiscount TEXT,
    Discount TEXT,
    CASHDISCOUNT TEXT,
    DefaultTaxRate DOUBLE PRECISION,
    DefaultWTaxCash DOUBLE PRECISION,
    DebtLimit DOUBLE PRECISION,
    CreditDay DOUBLE PRECISION,
    AccountCode TEXT,
    DebtAmount DOUBLE PRECISION DEFAULT 0,
    ChqOnHand DOUBLE PRECISION DEFAULT 0,
    ChqReturn DOUBLE PRECISION DEFAULT 0,
    EarnestAmount DOUBLE PRECISION DEFAULT 0,
    DefContactCode TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    isexport INTEGER DEFAULT 0
);

CREATE TABLE ZQApBankBook (
    RowOrder @IDENTITY@,
    ApCode TEXT,
    BookNo TEXT,
    Name TEXT,
    BankCode TEXT,
    BranchCode TEXT
);

CREATE INDEX IX_ZQApBankBook_ApCode ON ZQApBankBook (ApCode);

CREATE TABLE ZQContactList (
    RowOrder @IDENTITY@,
    MyType INTEGER,
    ParentCode TEXT,
    Code TEXT,
    DefaultStatus INTEGER,
    Name TEXT,
    Address TEXT,
    PersonPosition TEXT,
    MyJob TEXT,
    Telephone TEXT,
    PictureFileName TEXT,
    CardPicFileName TEXT,
    restype TEXT,
    contactno TEXT,
    moo TEXT,
    village TEXT,
    building TEXT,
    floor TEXT,
    room TEXT,
    soi TEXT,
    road TEXT,
    subdist TEXT,
    district TEXT,
    province TEXT,
    country TEXT,
    zipcode TEXT
);

CREATE INDEX IX_ZQContactList_Parent ON ZQContactList (ParentCode, MyType, Code);

-- Delivery places of customers.

CREATE TABLE ZQDeliveryAddr (
    RowOrder @IDENTITY@,
    ArCode TEXT,
    Code TEXT,
    DefaultStatus INTEGER,
    Address TEXT,
    Transport TEXT,
    TransportRemark TEXT,
    Telephone TEXT,
    Contact TEXT,
    MyDescription TEXT,
    MapCode TEXT,
    MapPosition_X INTEGER,
    MapPosition_Y INTEGER,
    deliisdefault INTEGER DEFAULT 0,
    delirestype TEXT,
    delino TEXT,
    delimoo TEXT,
    delivillage TEXT,
    delibuilding TEXT,
    delifloor TEXT,
    deliroom TEXT,
    delisoi TEXT,
    deliroad TEXT,
    delisubdist TEXT,
    delidistrict TEXT,
    deliprovince TEXT,
    delicountry TEXT,
    delizipcode TEXT
);

CREATE INDEX IX_ZQDeliveryAddr_ArCode ON ZQDeliveryAddr (ArCode, Code);

-- Credit: the check methods, the credit-limit groups with their guarantees,
-- and the payment conditions.

CREATE TABLE ZQCreditLimit (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    CreditCheck INTEGER DEFAULT 0,
    ChqReturnCheck INTEGER DEFAULT 0,
    OverDueCheck INTEGER DEFAULT 0,
    OverDay INTEGER DEFAULT 0,
    CreditExpireCheck INTEGER DEFAULT 0,
    ExpireDay INTEGER DEFAULT 0
);

CREATE TABLE ZQArCreditGroup (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    StartDate TEXT,
    Expire_Date TEXT,
    MyDescription TEXT,
    LimitCode TEXT,
    CleanValue DOUBLE PRECISION,
    Amount DOUBLE PRECISION,
    MaxAmount DOUBLE PRECISION,
    PrintCount INTEGER DEFAULT 0
);

CREATE UNIQUE INDEX UX_ZQArCreditGroup_Code ON ZQArCreditGroup (Code);

CREATE TABLE ZQArCreditGrpDe (
    RowOrder @IDENTITY@,
    MasterCode TEXT,
    LineNumber INTEGER,
    RefDocNo TEXT,
    StartDate TEXT,
    Expire_Date TEXT,
    MyDescription TEXT,
    Amount DOUBLE PRECISION,
    InsureType TEXT
);

CREATE INDEX IX_ZQArCreditGrpDe_Master ON ZQArCreditGrpDe (MasterCode, LineNumber);

CREATE TABLE ZQConditPay (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    PrintCount INTEGER DEFAULT 0
);

CREATE UNIQUE INDEX UX_ZQConditPay_Code ON ZQConditPay (Code);

CREATE TABLE ZQConditPaySub (
    RowOrder @IDENTITY@,
    MasterCode TEXT,
    LineNumber INTEGER,
    Remark TEXT,
    StartDay TEXT,
    StopDay TEXT,
    Condition TEXT,
    Priority TEXT,
    Start TEXT,
    Stop TEXT
);

CREATE INDEX IX_ZQConditPaySub_Master ON ZQConditPaySub (MasterCode, LineNumber);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQAR (Code, Name1, BillAddress);
CREATE TEXT INDEX ON ZQAP (Code, Name1, Address);
