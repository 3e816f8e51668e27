-- Tables of the ledger tools: the debts carried forward at the year end, and the re-posting results.
-- What customers and suppliers owe per accounting period, brought forward at the year end.
CREATE TABLE ZQARDebtTable (
    PeriodNo INTEGER, ArCode TEXT, DebtAmount DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQARDebtTable_Key ON ZQARDebtTable (ArCode, PeriodNo);
CREATE TABLE ZQAPDebtTable (
    PeriodNo INTEGER, ApCode TEXT, DebtAmount DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQAPDebtTable_Key ON ZQAPDebtTable (ApCode, PeriodNo);

-- The result of every document a re-posting run posted again, or could not.
CREATE TABLE ZQGLRepostLog (
    RowOrder @IDENTITY@,
    RunTime TEXT, UserCode TEXT, RowNo INTEGER, DocNo TEXT, Posted INTEGER DEFAULT 0, Detail TEXT
);
CREATE INDEX ZQGLRepostLog_Doc ON ZQGLRepostLog (DocNo);
