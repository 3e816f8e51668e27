-- Issue requests: what a department asks the store to issue. The issues that
-- take a request line name it by RefNo and RefLineNumber; RemainQty is what
-- the line has still open, recounted from those issue lines, and BillStatus
-- of the request follows (0 nothing issued, 2 partly, 1 fully).
CREATE TABLE ZQStkIssue2 (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    IssueType TEXT,
    DayOfUse INTEGER DEFAULT 0,
    DueDate TEXT,
    DepartCode TEXT,
    AllocateCode TEXT,
    ProjectCode TEXT,
    PersonCode TEXT,
    MyDescription TEXT,
    ArCode TEXT,
    BillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX UX_ZQStkIssue2_DocNo ON ZQStkIssue2 (DocNo);

CREATE TABLE ZQStkIssueSub2 (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    IssueType TEXT,
    ItemCode TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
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
    ColorCode TEXT,
    SizeCode TEXT,
    StyleCode TEXT,
    ItemSetCode TEXT,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX IX_ZQStkIssueSub2_DocNo ON ZQStkIssueSub2 (DocNo, LineNumber);

-- An issue line names the request line it took.
CREATE TABLE ZQStkIssueSub (RefNo TEXT, RefLineNumber INTEGER DEFAULT 0);
CREATE INDEX IX_ZQStkIssueSub_Ref ON ZQStkIssueSub (RefNo, RefLineNumber);

-- Issue returns: goods an issue gave out coming back to stock. A return line
-- names the issue line it returns by IssueRefNo and RefLineNumber; the issue
-- line's RetQty is what may still come back, recounted from those return
-- lines, and the issue's BillRetStatus follows (0 nothing returned, 1 part, 2 all).
CREATE TABLE ZQStkIssueRet (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    IssueRefNo TEXT,
    DocDate TEXT,
    DepartCode TEXT,
    AllocateCode TEXT,
    ProjectCode TEXT,
    MyDescription TEXT,
    PersonCode TEXT,
    GLStartPosting INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    CancelCode TEXT,
    CancelDateTime TEXT,
    isexport INTEGER DEFAULT 0,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX UX_ZQStkIssueRet_DocNo ON ZQStkIssueRet (DocNo);

CREATE TABLE ZQStkIssRetSub (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    PersonCode TEXT,
    ItemCode TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    ReturnCost DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    HomeAmount DOUBLE PRECISION DEFAULT 0,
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
    IssueRefNo TEXT,
    RefLineNumber INTEGER DEFAULT 0,
    TaxRate INTEGER DEFAULT 0,
    PackingRate1 DOUBLE PRECISION DEFAULT 1,
    PackingRate2 DOUBLE PRECISION DEFAULT 1,
    BehindIndex INTEGER,
    IsProcess INTEGER DEFAULT 1,
    IsCancel INTEGER DEFAULT 0,
    MyType INTEGER DEFAULT 9,
    IsLockCost INTEGER DEFAULT 0,
    SumOfCost DOUBLE PRECISION DEFAULT 0,
    isexport INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX IX_ZQStkIssRetSub_DocNo ON ZQStkIssRetSub (DocNo, LineNumber);
CREATE INDEX IX_ZQStkIssRetSub_Issue ON ZQStkIssRetSub (IssueRefNo, RefLineNumber);
CREATE INDEX IX_ZQStkIssRetSub_Item ON ZQStkIssRetSub (ItemCode, DocNo, LineNumber);
-- The stock engine reads an item's lines from the day of its kept state, and
-- those numbered above the ones it costed (see schema-engine.sql).
CREATE INDEX IX_ZQStkIssRetSub_ItemDate ON ZQStkIssRetSub (ItemCode, DocDate);
CREATE INDEX IX_ZQStkIssRetSub_ItemRowDay ON ZQStkIssRetSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQStkIssRetSub_DocItemRow ON ZQStkIssRetSub (DocNo, ItemCode, RowOrder);
CREATE TABLE ZQStkIssue (BillRetStatus INTEGER DEFAULT 0);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQStkIssue2 (DocNo, DepartCode, PersonCode, MyDescription);
CREATE TEXT INDEX ON ZQStkIssueRet (DocNo, IssueRefNo, DepartCode, MyDescription);
