-- The small code tables edited in the code-table grid dialogs: credit-note
-- causes, debtor groups, item account groups, map pictures and currencies.
-- Each row is identified by RowOrder and carries the data-transfer stamps.

CREATE TABLE ZQCNMaster (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    Remark TEXT,
    DocType TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQCNMaster_Code ON ZQCNMaster (Code);

CREATE TABLE ZQArDebtGroup (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    PaymentBy TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQArDebtGroup_Code ON ZQArDebtGroup (Code);

CREATE TABLE ZQItemAccGroup (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    ItemAccount TEXT,
    CostAccount TEXT,
    RevenueAccount TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQItemAccGroup_Code ON ZQItemAccGroup (Code);

CREATE TABLE ZQMap (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    FileName TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQMap_Code ON ZQMap (Code);

-- Currencies: the home currency of the company is one of these codes.
CREATE TABLE ZQCurrency (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    DispWording TEXT,
    dispwording2 TEXT,
    fullstopword TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1,
    ExchangeDate TEXT,
    Symbol TEXT,
    isexport INTEGER DEFAULT 0,
    CreatorCode TEXT,
    CreateDateTime TEXT,
    LastEditorCode TEXT,
    LastEditDateT TEXT
);
CREATE INDEX IX_ZQCurrency_Code ON ZQCurrency (Code);
