-- Queues and requests shared by the document forms and the processing daemon.

-- Stock recalculation queue: one row per item line of a saved, changed or
-- deleted document. The daemon takes the rows away once the item is done.
CREATE TABLE ProcessStock (
    RowOrder @IDENTITY@,
    ItemCode TEXT,
    DocDate TEXT,
    ProcessFlag INTEGER DEFAULT 0,
    FlowStatus INTEGER DEFAULT 1,
    ProcessType INTEGER DEFAULT 0,
    ProcessCase INTEGER DEFAULT 1
);

CREATE INDEX IX_ProcessStock_Item ON ProcessStock (ItemCode);

-- Document log: one row per saved, changed or deleted document.
CREATE TABLE doctrans (
    RowOrder @IDENTITY@,
    docno TEXT,
    docdate TEXT,
    doctype INTEGER DEFAULT 0,
    docmode INTEGER DEFAULT 1,
    isprocess INTEGER DEFAULT 0,
    docuser TEXT,
    doctimestamp TEXT
);

CREATE INDEX IX_doctrans_isprocess ON doctrans (isprocess);

-- Documents waiting for the daemon's after-save work. Kept here for now; the
-- sales module (its debit and credit notes and deposits) will own it.
CREATE TABLE processdoc (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    DocType INTEGER DEFAULT 0
);

-- Stock-balance requests: one row per request key and item list.
CREATE TABLE FunctionStock (
    RowOrder @IDENTITY@,
    SessionId TEXT,
    FunctionId INTEGER DEFAULT 101,
    ItemCode TEXT,
    IsFinish INTEGER DEFAULT 0,
    FinalDate TEXT
);

CREATE INDEX IX_FunctionStock_Session ON FunctionStock (SessionId, ItemCode);

-- The stock-balance worker's answers: stock of an item per warehouse, shelf
-- and unit at the date asked for.
CREATE TABLE FunctionStockResult (
    RowOrder @IDENTITY@,
    SessionId TEXT,
    ItemCode TEXT,
    WHCode TEXT,
    Location TEXT,
    UnitCode TEXT,
    StockQty DOUBLE PRECISION DEFAULT 0
);

CREATE INDEX IX_FunctionStockResult_Session ON FunctionStockResult (SessionId, ItemCode);

-- People who receive approval notices.
CREATE TABLE ZQMailConfig (
    RowOrder @IDENTITY@,
    UserName TEXT,
    EmailAddress TEXT,
    POApprove INTEGER DEFAULT 0,
    QuoApprove INTEGER DEFAULT 0,
    SOApprove INTEGER DEFAULT 0
);
