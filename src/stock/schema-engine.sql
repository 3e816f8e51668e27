-- What the stock engine keeps on the tables of other modules: the kind, the
-- cost lock and the cost of each stock line, and the last receipt of a
-- warehouse balance.
CREATE TABLE ZQAPInvoiceSub (MyType INTEGER DEFAULT 2, IsLockCost INTEGER DEFAULT 0, SumOfCost DOUBLE PRECISION);
CREATE TABLE ZQArInvoiceSub (MyType INTEGER DEFAULT 4, IsLockCost INTEGER DEFAULT 0, SumOfCost DOUBLE PRECISION);
CREATE TABLE ZQStkRefundSub (MyType INTEGER DEFAULT 7, IsLockCost INTEGER DEFAULT 0, SumOfCost DOUBLE PRECISION);
CREATE TABLE ZQStkAdjustSub (IsLockCost INTEGER DEFAULT 0, SumOfCost DOUBLE PRECISION, IsCancel INTEGER DEFAULT 0);
CREATE TABLE ZQPurchaseOrderSub (MyType INTEGER DEFAULT 30, IsLockCost INTEGER DEFAULT 0);
CREATE TABLE ZQSaleOrderSub (MyType INTEGER DEFAULT 20, IsLockCost INTEGER DEFAULT 0);
CREATE TABLE ZQPOVoidSub (MyType INTEGER DEFAULT 31, IsLockCost INTEGER DEFAULT 0);
CREATE TABLE ZQSOVoidSub (MyType INTEGER DEFAULT 22, IsLockCost INTEGER DEFAULT 0);
CREATE TABLE ZQStkWarehouse (DocDate TEXT);

-- The engine reads an item's lines of every table, those of a document saved
-- after the item's kept state from that day on; the document's line keys come
-- after the date, so that a lookup of a document's line served by this index
-- is still served whole.
CREATE INDEX IX_ZQAPInvoiceSub_ItemDateDoc ON ZQAPInvoiceSub (ItemCode, DocDate, DocNo, LineNumber);
CREATE INDEX IX_ZQArInvoiceSub_ItemDateDoc ON ZQArInvoiceSub (ItemCode, DocDate, DocNo, LineNumber);
CREATE INDEX IX_ZQStkRefundSub_ItemDateDoc ON ZQStkRefundSub (ItemCode, DocDate, DocNo, LineNumber);
-- Of the documents saved since an item's last costing the engine reads the
-- item's lines numbered above those costed and dated from the day of that
-- costing, of every table of stock lines: on a busy day the lines of one
-- item are many, the new ones few, and lines numbered later may be dated
-- earlier (back-dated documents, history brought in); the day is read in the
-- index, no line of an earlier day is fetched. (Only for reads that say they
-- take lines above nothing, as the engine's does: a lookup of a document's
-- lines keeps its own index.) The tables the stock module makes after this
-- file have theirs beside them; the indexes of the number alone, which they
-- replace, go (migrations/010).
CREATE INDEX IX_ZQArInvoiceSub_ItemRowDay ON ZQArInvoiceSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQAPInvoiceSub_ItemRowDay ON ZQAPInvoiceSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQStkRefundSub_ItemRowDay ON ZQStkRefundSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQStkAdjustSub_ItemRowDay ON ZQStkAdjustSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQStkIssueSub_ItemRowDay ON ZQStkIssueSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQFinishGoodsSub_ItemRowDay ON ZQFinishGoodsSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQCreditNoteSub_ItemRowDay ON ZQCreditNoteSub (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQDebitNoteSub1_ItemRowDay ON ZQDebitNoteSub1 (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
CREATE INDEX IX_ZQDebitNoteSub2_ItemRowDay ON ZQDebitNoteSub2 (ItemCode, RowOrder, DocDate) WHERE RowOrder > 0;
-- Of each line read so, the engine looks up the lowest number of its item's
-- lines in its document at or below those costed: the index by document,
-- item and number finds it in one step, where one by document and item (or
-- by line) goes through every line of the item in the document on the
-- server (a 100-line invoice of one item: 10,000 steps for its 100 lines).
-- Where a document's line is also looked up by item and line number, that
-- number ends the index, so that such a look-up reads it whole in either (the
-- sales lines have theirs, which also serves their look-ups by document).
CREATE INDEX IX_ZQAPInvoiceSub_DocItemRow ON ZQAPInvoiceSub (DocNo, ItemCode, RowOrder, LineNumber);
CREATE INDEX IX_ZQStkRefundSub_DocItemRow ON ZQStkRefundSub (DocNo, ItemCode, RowOrder, LineNumber);
CREATE INDEX IX_ZQFinishGoodsSub_DocItemRow ON ZQFinishGoodsSub (DocNo, ItemCode, RowOrder);
CREATE INDEX IX_ZQStkIssueSub_DocItemRow ON ZQStkIssueSub (DocNo, ItemCode, RowOrder);
CREATE INDEX IX_ZQStkAdjustSub_DocItemRow ON ZQStkAdjustSub (DocNo, ItemCode, RowOrder);
CREATE INDEX IX_ZQCreditNoteSub_DocItemRow ON ZQCreditNoteSub (DocNo, ItemCode, RowOrder);
CREATE INDEX IX_ZQDebitNoteSub1_DocItemRow ON ZQDebitNoteSub1 (DocNo, ItemCode, RowOrder);
CREATE INDEX IX_ZQDebitNoteSub2_DocItemRow ON ZQDebitNoteSub2 (DocNo, ItemCode, RowOrder);
-- A document saved after an item's kept state reads only the item's lines from that day.
CREATE INDEX IX_ZQStkAdjustSub_ItemDate ON ZQStkAdjustSub (ItemCode, DocDate);
CREATE INDEX IX_ZQStkIssueSub_ItemDate ON ZQStkIssueSub (ItemCode, DocDate);
CREATE INDEX IX_ZQFinishGoodsSub_ItemDate ON ZQFinishGoodsSub (ItemCode, DocDate);
CREATE INDEX IX_ZQPurchaseOrderSub_Item ON ZQPurchaseOrderSub (ItemCode, DocDate);
CREATE INDEX IX_ZQSaleOrderSub_Item ON ZQSaleOrderSub (ItemCode, DocDate);
CREATE INDEX IX_ZQPOVoidSub_Item ON ZQPOVoidSub (ItemCode, DocDate);
CREATE INDEX IX_ZQSOVoidSub_Item ON ZQSOVoidSub (ItemCode, DocDate);
-- Of an item's order lines the engine reads only those still open, and marks
-- only those waiting for the document flow: an item's costing does not read
-- through every order it was ever on.
CREATE INDEX IX_ZQPurchaseOrderSub_ItemOpen ON ZQPurchaseOrderSub (ItemCode) WHERE RemainQty <> 0;
CREATE INDEX IX_ZQSaleOrderSub_ItemOpen ON ZQSaleOrderSub (ItemCode) WHERE RemainQty <> 0;
CREATE INDEX IX_ZQPurchaseOrderSub_ItemFlow ON ZQPurchaseOrderSub (ItemCode) WHERE IsProcess = 0 OR IsProcess IS NULL;
CREATE INDEX IX_ZQSaleOrderSub_ItemFlow ON ZQSaleOrderSub (ItemCode) WHERE IsProcess = 0 OR IsProcess IS NULL;
CREATE INDEX IX_ZQPOVoidSub_ItemFlow ON ZQPOVoidSub (ItemCode) WHERE IsProcess = 0 OR IsProcess IS NULL;
CREATE INDEX IX_ZQSOVoidSub_ItemFlow ON ZQSOVoidSub (ItemCode) WHERE IsProcess = 0 OR IsProcess IS NULL;

-- The states of an averaged item at the start of a day, kept every few dozen
-- movements (for each day one row of the item's totals, IsPlace 0, and one per
-- warehouse and shelf), so that a document replays only what follows the
-- latest state at or before its day.
CREATE TABLE ZQStkCheckpoint (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    CheckDate TEXT,
    IsPlace INTEGER DEFAULT 0,
    WHCode TEXT,
    ShelfCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    AverageCost DOUBLE PRECISION DEFAULT 0,
    LastReceipt TEXT
);
CREATE INDEX IX_ZQStkCheckpoint_ItemDate ON ZQStkCheckpoint (ItemCode, CheckDate);

-- The opening state of an averaged item that a year end brought into the
-- new year, at the start of OpenDate (the new year's first day), in the rows
-- of a kept state (IsPlace 0 the item's totals and average, 1 one a
-- warehouse and shelf): every replay of the item starts from it and reads
-- nothing dated before it, so that the closed year's documents may go.
CREATE TABLE ZQStkOpening (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    OpenDate TEXT,
    IsPlace INTEGER DEFAULT 0,
    WHCode TEXT,
    ShelfCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    AverageCost DOUBLE PRECISION DEFAULT 0,
    LastReceipt TEXT
);
CREATE INDEX IX_ZQStkOpening_Item ON ZQStkOpening (ItemCode);

-- What the bills a year end cleared took out of (or brought into) the stock
-- of an item it brought into the new year: one row a bill, day, warehouse
-- and shelf, the quantity in the stock unit (out negative), with the opening
-- day the clearing wrote. The stock at a day before the opening is the lines
-- left up to the day and these; a return naming such a bill is told why its
-- lines are gone.
CREATE TABLE ZQStkCleared (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    DocNo TEXT,
    DocDate TEXT,
    WHCode TEXT,
    ShelfCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    OpenDate TEXT
);
CREATE INDEX IX_ZQStkCleared_Item ON ZQStkCleared (ItemCode, DocDate);
CREATE INDEX IX_ZQStkCleared_DocNo ON ZQStkCleared (DocNo);
-- The openings an earlier version's year end wrote without keeping what its
-- cleared bills moved, found by the upgrade: the log-on that upgrades the
-- company keeps that in ZQStkCleared and takes the row off.
CREATE TABLE ZQStkOpeningUntraced (
    ItemCode TEXT,
    OpenDate TEXT
);

-- A receipt of sets names the issue of the components that built them: the
-- engine gives the sets the issue's cost.
CREATE TABLE ZQFinishGoods (BuildIssueNo TEXT);

-- The state of an averaged item after the last movement costed, one row an
-- item (IsPlace 0): its totals, the place of that movement in the order
-- (DocDate, BehindIndex, Source, LastDocNo, LineRow), the count of movements
-- since the last state kept at a day's start, and in Detail (JSON) its
-- balances by warehouse and shelf, for each source with lines on that day
-- the RowOrder at or below which every line of the day was costed and the
-- highest ones costed above it, and the place of the day's last movement
-- that moved the value other than at the average. A new document whose
-- lines all come after that movement, or take stock out after that place,
-- is costed from it, reading only its own lines. (WHCode, ShelfCode,
-- LastReceipt: of an earlier form of rows, read as no state.)
CREATE TABLE ZQStkRunState (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    IsPlace INTEGER DEFAULT 0,
    WHCode TEXT,
    ShelfCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0,
    AverageCost DOUBLE PRECISION DEFAULT 0,
    LastReceipt TEXT,
    DocDate TEXT,
    Since INTEGER,
    BehindIndex BIGINT,
    Source INTEGER,
    LastDocNo TEXT,
    LineRow BIGINT,
    Detail TEXT
);
CREATE INDEX IX_ZQStkRunState_Item ON ZQStkRunState (ItemCode);
