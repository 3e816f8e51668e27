-- Stock transfers: goods moved from one warehouse and shelf to another. Each
-- line (ZQStkTransfSub) leaves two stock movements (ZQStkTransfSub3): MyType
-- 13 out of the source at the running cost, MyType 12 into the destination at
-- the cost that left. A line taken from a transfer request names its line by
-- RefNo and RefLineNumber.
CREATE TABLE ZQStkTransfer (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepartCode TEXT,
    SumOfQty DOUBLE PRECISION DEFAULT 0,
    SumOfAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    ConfirmCode TEXT,
    ConfirmDateTime TEXT,
    CancelCode TEXT,
    CancelDateTime TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX UX_ZQStkTransfer_DocNo ON ZQStkTransfer (DocNo);

CREATE TABLE ZQStkTransfSub (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepartCode TEXT,
    ItemCode TEXT,
    FromWH TEXT,
    FromShelf TEXT,
    ToWH TEXT,
    ToShelf TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    SumOfCost DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    OppositeQty DOUBLE PRECISION DEFAULT 0,
    OppositeUnit TEXT,
    BarCode TEXT,
    MyDescription TEXT,
    CategoryCode TEXT,
    GroupCode TEXT,
    BrandCode TEXT,
    TypeCode TEXT,
    FormatCode TEXT,
    RefNo TEXT,
    RefLineNumber INTEGER DEFAULT 0,
    LotOutNumber TEXT,
    LotInNumber TEXT,
    LotExpireDate TEXT,
    LotMyDesc TEXT,
    Colorcode TEXT,
    SizeCode TEXT,
    StyleCode TEXT,
    BehindIndex INTEGER,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX IX_ZQStkTransfSub_DocNo ON ZQStkTransfSub (DocNo, LineNumber);
CREATE INDEX IX_ZQStkTransfSub_Ref ON ZQStkTransfSub (RefNo, RefLineNumber);

CREATE TABLE ZQStkTransfSub3 (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepartCode TEXT,
    MyType INTEGER DEFAULT 13,
    ItemCode TEXT,
    MyDescription TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    FromWHCode TEXT,
    FromShelfCode TEXT,
    RefTRLinenum INTEGER DEFAULT 0,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    SumOfCost DOUBLE PRECISION,
    LotNumber TEXT,
    LotExpireDate TEXT,
    LotMyDesc TEXT,
    TaxRate INTEGER DEFAULT 0,
    PackingRate1 DOUBLE PRECISION DEFAULT 1,
    PackingRate2 DOUBLE PRECISION DEFAULT 1,
    isprocess INTEGER DEFAULT 1,
    BehindIndex INTEGER,
    IsLockCost INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX IX_ZQStkTransfSub3_DocNo ON ZQStkTransfSub3 (DocNo, LineNumber);
CREATE INDEX IX_ZQStkTransfSub3_Item ON ZQStkTransfSub3 (ItemCode, DocDate);
-- The stock engine's read of the lines numbered above those it costed (see schema-engine.sql).
CREATE INDEX IX_ZQStkTransfSub3_ItemRowDay ON ZQStkTransfSub3 (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQStkTransfSub3_DocItemRow ON ZQStkTransfSub3 (DocNo, ItemCode, RowOrder);

-- Transfer requests: what a department asks to be moved. RemainQty of a line
-- is what is still to move, recounted from the transfer lines that name it;
-- BillStatus 0 nothing moved, 1 part, 2 all (IsConfirm 1 once anything moved).
CREATE TABLE ZQStkTransfer2 (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepartCode TEXT,
    SumOfQty DOUBLE PRECISION DEFAULT 0,
    SumOfAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT,
    BillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX UX_ZQStkTransfer2_DocNo ON ZQStkTransfer2 (DocNo);

CREATE TABLE ZQStkTransfSub2 (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocDate TEXT,
    DepartCode TEXT,
    ItemCode TEXT,
    FromWH TEXT,
    FromShelf TEXT,
    ToWH TEXT,
    ToShelf TEXT,
    UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    SumOfCost DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    OppositeQty DOUBLE PRECISION DEFAULT 0,
    OppositeUnit TEXT,
    BarCode TEXT,
    MyDescription TEXT,
    CategoryCode TEXT,
    GroupCode TEXT,
    BrandCode TEXT,
    TypeCode TEXT,
    FormatCode TEXT,
    Colorcode TEXT,
    SizeCode TEXT,
    StyleCode TEXT,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX IX_ZQStkTransfSub2_DocNo ON ZQStkTransfSub2 (DocNo, LineNumber);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQStkTransfer2 (DocNo, MyDescription);
CREATE TEXT INDEX ON ZQStkTransfer (DocNo, MyDescription);
