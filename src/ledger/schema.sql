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
-- Sums of one balance key (account, period, codes) read from the index alone;
-- its order (account, day, then the codes) is the order in which a rebuild of
-- the period balances groups the lines, whichever dimensions are on.
CREATE INDEX ZQTransSub_Balance ON ZQTransSub (AccountCode, DocDate, DepartCode, ProjectCode, AllocateCode, JobCode,
    BranchCode, PartCode, SideCode, IsConfirm, Debit, Credit);
CREATE INDEX ZQTransSub_Batch ON ZQTransSub (BatchNo);
-- A posted line that leaves (deleted, or moved to another voucher, date,
-- account or code, or no longer confirmed) leaves its key to the period
-- balances' record of each voucher (ZQPeriodBalanceDoc), so that the
-- balances it was summed into are summed again.
CREATE LEAVING ROW TRIGGER ZQTransSub_Leaving ON ZQTransSub (DocNo, BookCode, Source, DocDate, AccountCode,
    AllocateCode, BranchCode, DepartCode, JobCode, PartCode, ProjectCode, SideCode, IsConfirm)
WHEN OLD.IsConfirm = 1
DO INSERT INTO ZQPeriodBalanceDoc (DocNo, BookCode, Source, DocDate, AccountCode, AllocateCode, BranchCode,
    DepartCode, JobCode, PartCode, ProjectCode, SideCode) VALUES (OLD.DocNo, OLD.BookCode, OLD.Source, OLD.DocDate,
    OLD.AccountCode, OLD.AllocateCode, OLD.BranchCode, OLD.DepartCode, OLD.JobCode, OLD.PartCode, OLD.ProjectCode,
    OLD.SideCode);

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
-- Each save puts in a row of its own (RowOrder), so that a pass that posted
-- the rows it read takes out those rows and not one a later save put in.
CREATE TABLE ZQGLPostque (
    RowOrder @IDENTITY@,
    DocNo TEXT, Source INTEGER, DocDate TEXT, CreateDateTime TEXT, GLGroup INTEGER
);
CREATE INDEX ZQGLPostque_Key ON ZQGLPostque (DocNo, Source);

-- Journal books: the books a voucher is written in, with the voucher title.
CREATE TABLE ZQGLBook (
    RowOrder @IDENTITY@,
    Code TEXT, Name TEXT, TitleName TEXT
);
CREATE INDEX ZQGLBook_Code ON ZQGLBook (Code);

-- Posting batches and their events (1 posted, 2 undone).
CREATE TABLE ZQPostTrans (
    BatchNo TEXT PRIMARY KEY, WorkStation TEXT, MyDescription TEXT, BatchDate TEXT,
    TransCount INTEGER DEFAULT 0, TaxCount INTEGER DEFAULT 0, ChqCount INTEGER DEFAULT 0,
    BatchOwner TEXT, BatchCheck1 TEXT, BatchCheck2 TEXT, BatchApprove TEXT, BatchStatus INTEGER DEFAULT 1
);
CREATE TABLE ZQPostHistory (
    BatchNo TEXT, WorkStation TEXT, EventDate TEXT, EventType INTEGER DEFAULT 1
);
CREATE INDEX ZQPostHistory_Batch ON ZQPostHistory (BatchNo);

-- Period closes and their events.
CREATE TABLE ZQClosePeriod (
    BatchNo TEXT PRIMARY KEY, WorkStation TEXT, MyDescription TEXT, BatchDate TEXT,
    BatchOwner TEXT, BatchCheck1 TEXT, BatchCheck2 TEXT, BatchApprove TEXT,
    BatchStatus INTEGER DEFAULT 1, TransCount INTEGER DEFAULT 2
);
CREATE TABLE ZQCLSPDHISTORY (
    BatchNo TEXT, WorkStation TEXT, EventDate TEXT, EventType INTEGER DEFAULT 1
);

-- The codes of a dimension an account allows: "_ALL" or a comma-separated list
-- (SeparateType 0 department, 1 project, 2 allocation, 3 side, 4 part, 5 branch, 6 job).
CREATE TABLE ZQAccSeparate (
    SeparateType INTEGER, AccountCode TEXT, SeparateCode TEXT
);
CREATE INDEX ZQAccSeparate_Account ON ZQAccSeparate (AccountCode, SeparateType);

-- Balances of closed years per year code, account and dimensions, in the order written.
CREATE TABLE ZQYearPeriodBal (
    RowOrder @IDENTITY@,
    YearCode TEXT, AccountCode TEXT, StartDate TEXT, StopDate TEXT,
    AllocateCode TEXT, BranchCode TEXT, DepartCode TEXT, JobCode TEXT,
    PartCode TEXT, ProjectCode TEXT, SideCode TEXT,
    Debit DOUBLE PRECISION DEFAULT 0, Credit DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQYearPeriodBal_Key ON ZQYearPeriodBal (YearCode, AccountCode);

-- The sales bills a year end cleared with their lines (cash sales and bills
-- settled in the closed year), one row a bill with its customer and the new
-- year's first day: a note naming one later is told why it cannot.
CREATE TABLE ZQArClearedBill (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, OpenDate TEXT
);
CREATE INDEX ZQArClearedBill_DocNo ON ZQArClearedBill (DocNo);

-- Budget lines.
CREATE TABLE ZQGLBudget (
    RowOrder @IDENTITY@,
    Code TEXT, Name TEXT, AccountCode TEXT,
    DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT, JobCode TEXT, BranchCode TEXT, PartCode TEXT, SideCode TEXT,
    StartDate TEXT, StopDate TEXT, Amount DOUBLE PRECISION DEFAULT 0, Status INTEGER DEFAULT 1, Remark TEXT
);
CREATE INDEX ZQGLBudget_Account ON ZQGLBudget (AccountCode);

-- Template posting formats of the perpetual method (the periodic ones are the
-- templates loaded into ZQGLFormat).
CREATE TABLE ZQGLFormat2 (
    Code TEXT PRIMARY KEY, Name TEXT, FormatGroup INTEGER DEFAULT 0, GLBookCode TEXT,
    GLDescription TEXT, RecurName TEXT, IsDefault INTEGER DEFAULT 0
);
CREATE TABLE ZQGLFormatSub2 (
    RowOrder @IDENTITY@,
    Code TEXT, LineNumber INTEGER DEFAULT 0, AccountCode TEXT, IsDebit INTEGER DEFAULT 0,
    Condition INTEGER DEFAULT 0
);
