-- Held sales orders and reservations: a copy of the header and of the lines
-- kept under a hold number until it is recalled or cancelled. The sales order
-- form writes the rest of the document's columns.
CREATE TABLE ZQRecurTemp (
    DocNo TEXT,
    DocDate TEXT,
    ArCode TEXT,
    RecurName TEXT,
    MyType INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT
);
CREATE INDEX ZQRecurTemp_Hold ON ZQRecurTemp (DocNo, RecurName);

CREATE TABLE ZQRecurTempSub (
    DocNo TEXT,
    RecurName TEXT,
    MyType INTEGER DEFAULT 0,
    LineNumber INTEGER
);
CREATE INDEX ZQRecurTempSub_Hold ON ZQRecurTempSub (DocNo, RecurName);
