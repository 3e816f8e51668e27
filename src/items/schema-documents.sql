-- Item documents: finished-goods receipts (also written by set building and
-- breaking) and production formulas.

CREATE TABLE ZQFinishGoods (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepartCode TEXT,
    AllocateCode TEXT,
    ProjectCode TEXT,
    SumOfAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT,
    PersonCode TEXT,
    GLTransData TEXT DEFAULT '0',
    GLFormat TEXT,
    GLStartPosting INTEGER DEFAULT 0,
    IsCompleteSave INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0,
    IsPostGL INTEGER DEFAULT 0,
    PrintCount INTEGER DEFAULT 0,
    RecurName TEXT,
    ItemSetCode TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    CancelCode TEXT,
    CancelDateTime TEXT,
    RowVersion INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);

CREATE UNIQUE INDEX UX_ZQFinishGoods_DocNo ON ZQFinishGoods (DocNo);

-- MyType 1: the lines move stock in as finished goods.
CREATE TABLE ZQFinishGoodsSub (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    ItemCode TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    Cost DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    OppositeQty DOUBLE PRECISION DEFAULT 0,
    OppositeUnit TEXT,
    BarCode TEXT,
    DepartCode TEXT,
    AllocateCode TEXT,
    ProjectCode TEXT,
    MyDescription TEXT,
    CategoryCode TEXT,
    GroupCode TEXT,
    BrandCode TEXT,
    TypeCode TEXT,
    FormatCode TEXT,
    LotNumber TEXT,
    LotExpireDate TEXT,
    LotMyDesc TEXT,
    Colorcode TEXT,
    SizeCode TEXT,
    StyleCode TEXT,
    TaxRate INTEGER DEFAULT 0,
    PackingRate1 DOUBLE PRECISION DEFAULT 1,
    PackingRate2 DOUBLE PRECISION DEFAULT 1,
    BehindIndex INTEGER,
    IsProcess INTEGER DEFAULT 1,
    LineNumber INTEGER DEFAULT 0,
    TransState INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0,
    MyType INTEGER DEFAULT 1,
    IsLockCost INTEGER DEFAULT 0,
    SumOfCost DOUBLE PRECISION DEFAULT 0,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQFinishGoodsSub_DocNo ON ZQFinishGoodsSub (DocNo, LineNumber);

CREATE TABLE ZQFormula (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    ItemCode TEXT,
    MyDescription TEXT,
    IsConfirm INTEGER DEFAULT 0,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    RecurName TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    isexport INTEGER DEFAULT 0
);

CREATE UNIQUE INDEX UX_ZQFormula_Code ON ZQFormula (Code);

CREATE TABLE ZQFormulaSub (
    RowOrder @IDENTITY@,
    Code TEXT,
    ItemCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQFormulaSub_Code ON ZQFormulaSub (Code);

-- Stock issues and their lines stay here for now; the stock module will own them.
-- Stock issues: here the issue side of set building and breaking writes them;
-- MyType 8 marks their lines as stock going out.
CREATE TABLE ZQStkIssue (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepartCode TEXT,
    AllocateCode TEXT,
    ProjectCode TEXT,
    DueDate TEXT,
    IssueType TEXT,
    DayOfUse INTEGER DEFAULT 0,
    PersonCode TEXT,
    ArCode TEXT,
    MyDescription TEXT,
    SumOfAmount DOUBLE PRECISION DEFAULT 0,
    GLTransData TEXT DEFAULT '0',
    GLFormat TEXT,
    GLStartPosting INTEGER DEFAULT 0,
    IsCompleteSave INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0,
    IsPostGL INTEGER DEFAULT 0,
    PrintCount INTEGER DEFAULT 0,
    RecurName TEXT,
    ItemSetCode TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    CancelCode TEXT,
    CancelDateTime TEXT,
    RowVersion INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);

CREATE UNIQUE INDEX UX_ZQStkIssue_DocNo ON ZQStkIssue (DocNo);

CREATE TABLE ZQStkIssueSub (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    IssueType TEXT,
    PersonCode TEXT,
    ItemCode TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    RetQty DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    OppositeQty DOUBLE PRECISION DEFAULT 0,
    OppositeUnit TEXT,
    BarCode TEXT,
    DepartCode TEXT,
    AllocateCode TEXT,
    ProjectCode TEXT,
    MyDescription TEXT,
    CategoryCode TEXT,
    GroupCode TEXT,
    BrandCode TEXT,
    TypeCode TEXT,
    FormatCode TEXT,
    LotNumber TEXT,
    Colorcode TEXT,
    SizeCode TEXT,
    StyleCode TEXT,
    ItemSetCode TEXT,
    TaxRate INTEGER DEFAULT 0,
    PackingRate1 DOUBLE PRECISION DEFAULT 1,
    PackingRate2 DOUBLE PRECISION DEFAULT 1,
    BehindIndex INTEGER,
    IsProcess INTEGER DEFAULT 1,
    LineNumber INTEGER DEFAULT 0,
    TransState INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0,
    MyType INTEGER DEFAULT 8,
    IsLockCost INTEGER DEFAULT 0,
    SumOfCost DOUBLE PRECISION DEFAULT 0,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQStkIssueSub_DocNo ON ZQStkIssueSub (DocNo, LineNumber);

-- Goods-receipt inspections: what arrived from a supplier and how much of it
-- was perfect, bad or broken. A record of its own: it moves no stock.
CREATE TABLE ZQGoodsRecCheck (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    ApCode TEXT,
    MyDescription TEXT,
    ServiceRemark TEXT,
    BillGroup TEXT,
    PrintCount INTEGER DEFAULT 0,
    RecurName TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    isexport INTEGER DEFAULT 0
);

CREATE UNIQUE INDEX UX_ZQGoodsRecCheck_DocNo ON ZQGoodsRecCheck (DocNo);

CREATE TABLE ZQGoodsRecChkSub (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    ApCode TEXT,
    DocDate TEXT,
    ItemCode TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    PerfectQty DOUBLE PRECISION DEFAULT 0,
    BadQty DOUBLE PRECISION DEFAULT 0,
    BrokenQty DOUBLE PRECISION DEFAULT 0,
    OppositeQty DOUBLE PRECISION DEFAULT 0,
    OppositeUnit TEXT,
    PORefNo TEXT,
    MyDescription TEXT,
    CategoryCode TEXT,
    GroupCode TEXT,
    BrandCode TEXT,
    TypeCode TEXT,
    FormatCode TEXT,
    Colorcode TEXT,
    SizeCode TEXT,
    StyleCode TEXT,
    LineNumber INTEGER DEFAULT 0,
    isexport INTEGER DEFAULT 0
);

CREATE INDEX IX_ZQGoodsRecChkSub_DocNo ON ZQGoodsRecChkSub (DocNo, LineNumber);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQGoodsRecCheck (DocNo, ApCode, MyDescription);
CREATE TEXT INDEX ON ZQStkIssue (DocNo, DepartCode, PersonCode, MyDescription);
CREATE TEXT INDEX ON ZQFinishGoods (DocNo, ItemSetCode, MyDescription);
