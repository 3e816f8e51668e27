-- Stock adjustments: counts corrected, packs split into other units.
CREATE TABLE ZQStkAdjust (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, MyDescription TEXT, InspectNo TEXT,
    AdjustType INTEGER DEFAULT 0, OutputTaxStatus INTEGER DEFAULT 0,
    TaxAmount DOUBLE PRECISION DEFAULT 0, TotalAmount DOUBLE PRECISION DEFAULT 0,
    SumOfExceptTax DOUBLE PRECISION DEFAULT 0, SumAmount2 DOUBLE PRECISION DEFAULT 0,
    SumAmount DOUBLE PRECISION DEFAULT 0, GLStartPosting INTEGER DEFAULT 0, isexport INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    PackingStatus INTEGER DEFAULT 0,
    @DOC_STATUS@
);

-- Lines of a stock adjustment: AdjMark 0 adds stock (MyType 10), 1 takes it away (MyType 11).
CREATE TABLE ZQStkAdjustSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, InspectNo TEXT,
    ItemCode TEXT, WHCode TEXT, ShelfCode TEXT, UnitCode TEXT,
    AdjMark INTEGER DEFAULT 0, MyType INTEGER DEFAULT 10,
    Qty DOUBLE PRECISION DEFAULT 0, AdjCost DOUBLE PRECISION DEFAULT 0, Amount DOUBLE PRECISION DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0, NetAmount DOUBLE PRECISION DEFAULT 0, ExceptTax INTEGER DEFAULT 0,
    LotNumber TEXT, LotExpireDate TEXT, LotMyDesc TEXT, IsProcess INTEGER DEFAULT 0,
    PackingRate1 DOUBLE PRECISION DEFAULT 1, PackingRate2 DOUBLE PRECISION DEFAULT 1,
    behindindex INTEGER DEFAULT 0, InspectRow TEXT, PackingStatus INTEGER DEFAULT 0, MyDescription TEXT,
    isexport INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQStkAdjustSub_DocNo ON ZQStkAdjustSub (DocNo, LineNumber);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQStkAdjust (DocNo, InspectNo, MyDescription);
