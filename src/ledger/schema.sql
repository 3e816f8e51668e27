-- General ledger: vouchers, their cheque lines, accounting periods, period
-- balances, the chart of accounts, posting formats and the posting queue.

-- Voucher header, keyed by DocNo + BookCode + Source.
CREATE TABLE ZQTrans (
    DocNo TEXT, BookCode TEXT, Source INTEGER DEFAULT 0, DocDate TEXT,
    RefDocNo TEXT, RefDate TEXT,
    Amount DOUBLE PRECISION DEFAULT 0, FAmount DOUBLE PRECISION DEFAULT 0,
    FCurrency TEXT, FExchangeRate DOUBLE PRECISION DEFAULT 1,
    MyDescription TEXT, TransType INTEGER DEFAULT 0, RecurName TEXT,
    IsConfirm INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0,
    TaxCount INTEGER DEFAULT 0, CheqCount INTEGER DEFAULT 0,
    BatchNo TEXT DEFAULT 'GLNULL', IsManualKey INTEGER DEFAULT 0, PrintCount INTEGER DEFAULT 0
);
CREATE INDEX ZQTrans_Key ON ZQTrans (DocNo, BookCode, Source);
CREATE INDEX ZQTrans_Batch ON ZQTrans (BatchNo);

-- Voucher lines.
CREATE TABLE ZQTransSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, BookCode TEXT, Source INTEGER DEFAULT 0, DocDate TEXT,
    AccountCode TEXT, ExtDescription TEXT,
    DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT, JobCode TEXT,
    BranchCode TEXT, PartCode TEXT, SideCode TEXT,
    Debit DOUBLE PRECISION DEFAULT 0, Credit DOUBLE PRECISION DEFAULT 0,
    FDebit DOUBLE PRECISION DEFAULT 0, FCredit DOUBLE PRECISION DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0, IsManualKey INTEGER DEFAULT 0,
    LineNumber INTEGER DEFAULT 0, BatchNo TEXT DEFAULT 'GLNULL'
);
CREATE INDEX ZQTransSub_Key ON ZQTransSub (DocNo, BookCode, Source);
CREATE INDEX ZQTransSub_Posted ON ZQTransSub (IsConfirm, DocDate, AccountCode);
-- Sums of one balance key (account, period) read from the index alone.
CREATE INDEX ZQTransSub_Account ON ZQTransSub (AccountCode, DocDate, IsConfirm, Debit, Credit);
CREATE INDEX ZQTransSub_Batch ON ZQTransSub (BatchNo);

-- Cheque lines of a voucher.
CREATE TABLE ZQGLChq (
    DocNo TEXT, BookCode TEXT, Source INTEGER DEFAULT 0, DocDate TEXT,
    BankCode TEXT, Chqno TEXT, Duedate TEXT, Amount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, BookNo TEXT, ChqType INTEGER DEFAULT 0
);
CREATE INDEX ZQGLChq_Key ON ZQGLChq (DocNo, BookCode, Source);

-- Accounting periods: Status 1 open, 0 closed; period 0 holds the brought-forward entries.
CREATE TABLE ZQPeriod (
    RowOrder @IDENTITY@,
    PeriodNo INTEGER, StartDate TEXT, StopDate TEXT, Status INTEGER DEFAULT 1,
    NetProfitLoss DOUBLE PRECISION DEFAULT 0, SummProfitLoss DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQPeriod_Dates ON ZQPeriod (StartDate, StopDate);

-- Debit and credit totals of the posted voucher lines per period, account and
-- switched-on analysis dimensions (null for a dimension that is off or empty).
CREATE TABLE ZQPeriodBalance (
    PeriodNo INTEGER, AccountCode TEXT, StartDate TEXT, StopDate TEXT,
    AllocateCode TEXT, BranchCode TEXT, DepartCode TEXT, JobCode TEXT,
    PartCode TEXT, ProjectCode TEXT, SideCode TEXT,
    Debit DOUBLE PRECISION DEFAULT 0, Credit DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQPeriodBalance_Key ON ZQPeriodBalance (PeriodNo, AccountCode);

-- Chart of accounts.
CREATE TABLE ZQChartOfAccount (
    Code TEXT PRIMARY KEY, Name1 TEXT, Name2 TEXT,
    AccountGroup INTEGER DEFAULT 1, AccLevel INTEGER DEFAULT 1,
    IsHeader INTEGER DEFAULT 0, IsGLAccess INTEGER DEFAULT 1,
    DepartSeparate INTEGER DEFAULT 0, ProjectSeparate INTEGER DEFAULT 0, AllocateSeparate INTEGER DEFAULT 0,
    JobSeparate INTEGER DEFAULT 0, PartSeparate INTEGER DEFAULT 0, SideSeparate INTEGER DEFAULT 0,
    BranchSeparate INTEGER DEFAULT 0
);

-- Posting formats: one row per format, its account lines, and the posting conditions.
CREATE TABLE ZQGLFormat (
    Code TEXT PRIMARY KEY, Name TEXT, FormatGroup INTEGER DEFAULT 0, GLBookCode TEXT,
    GLDescription TEXT, RecurName TEXT, IsDefault INTEGER DEFAULT 0
);
CREATE TABLE ZQGLFormatSub (
    RowOrder @IDENTITY@,
    Code TEXT, LineNumber INTEGER DEFAULT 0, AccountCode TEXT, IsDebit INTEGER DEFAULT 0,
    Condition INTEGER DEFAULT 0
);
CREATE INDEX ZQGLFormatSub_Code ON ZQGLFormatSub (Code, LineNumber);
CREATE TABLE ZQGLCondition (
    FormatGroup INTEGER, InventoryMethod INTEGER DEFAULT 2, LineNumber INTEGER DEFAULT 0, Name TEXT
);

-- Documents waiting for their voucher; one row per document number and source.
CREATE TABLE ZQGLPostque (
    DocNo TEXT, Source INTEGER, DocDate TEXT, CreateDateTime TEXT, GLGroup INTEGER
);
CREATE INDEX ZQGLPostque_Key ON ZQGLPostque (DocNo, Source);
