-- Opening stock balances: the goods, quantities and costs a company brings in
-- when it starts. The lines come into stock as MyType 0 at their amount.
CREATE TABLE ZQStkBalance (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, DepartCode TEXT, SumOfAmount DOUBLE PRECISION DEFAULT 0, MyDescription TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT, isexport INTEGER DEFAULT 0,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQStkBalance_DocNo ON ZQStkBalance (DocNo);

CREATE TABLE ZQStkBalanceSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, DepartCode TEXT,
    ItemCode TEXT, WHCode TEXT, ShelfCode TEXT, UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0, Cost DOUBLE PRECISION DEFAULT 0, Amount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, OppositeQty DOUBLE PRECISION DEFAULT 0, OppositeUnit TEXT, BarCode TEXT,
    LotNumber TEXT, LotExpireDate TEXT, LotMyDesc TEXT,
    CategoryCode TEXT, GroupCode TEXT, BrandCode TEXT, TypeCode TEXT, FormatCode TEXT,
    ColorCode TEXT, SizeCode TEXT, StyleCode TEXT,
    TaxRate INTEGER DEFAULT 0, PackingRate1 DOUBLE PRECISION DEFAULT 1, PackingRate2 DOUBLE PRECISION DEFAULT 1,
    behindindex INTEGER, IsProcess INTEGER DEFAULT 0, MyType INTEGER DEFAULT 0, isexport INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQStkBalanceSub_DocNo ON ZQStkBalanceSub (DocNo, LineNumber);
CREATE INDEX ZQStkBalanceSub_Item ON ZQStkBalanceSub (ItemCode, DocDate);
-- The stock engine's read of the lines numbered above those it costed (see schema-engine.sql).
CREATE INDEX IX_ZQStkBalanceSub_ItemRowDay ON ZQStkBalanceSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQStkBalanceSub_DocItemRow ON ZQStkBalanceSub (DocNo, ItemCode, RowOrder);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQStkBalance (DocNo, DepartCode, MyDescription);
