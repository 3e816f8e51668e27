-- Stock counts: what a count sheet listed and what was counted. A count
-- line's difference (counted less booked, in its unit) is taken into a stock
-- adjustment once; AdjustStatus 1 marks a line taken or closed by its result,
-- and a count none of whose lines waits is closed (IsConfirm 1).
CREATE TABLE ZQStkInspect (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, InspectBy INTEGER DEFAULT 0, MyDescription TEXT, ResultDesc TEXT,
    isexport INTEGER DEFAULT 0, CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    ConfirmCode TEXT, ConfirmDateTime TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQStkInspect_DocNo ON ZQStkInspect (DocNo);

CREATE TABLE ZQStkInspectSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, InspectBy INTEGER DEFAULT 0,
    ItemCode TEXT, WHCode TEXT, ShelfCode TEXT, UnitCode TEXT,
    StkQty DOUBLE PRECISION DEFAULT 0, InspectQty DOUBLE PRECISION DEFAULT 0, DiffQty DOUBLE PRECISION DEFAULT 0,
    AdjustStatus INTEGER DEFAULT 0, InspectDesc TEXT, ConfirmCode TEXT, ConfirmDateTime TEXT,
    isexport INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQStkInspectSub_DocNo ON ZQStkInspectSub (DocNo, AdjustStatus);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQStkInspect (DocNo, MyDescription);
