-- The balances of years are kept in the order they were written: the rows
-- stored before they had an order number are numbered in their stored order.
CREATE TABLE ZQYearPeriodBal_Ordered (
    RowOrder @IDENTITY@,
    YearCode TEXT, AccountCode TEXT, StartDate TEXT, StopDate TEXT,
    AllocateCode TEXT, BranchCode TEXT, DepartCode TEXT, JobCode TEXT,
    PartCode TEXT, ProjectCode TEXT, SideCode TEXT,
    Debit DOUBLE PRECISION DEFAULT 0, Credit DOUBLE PRECISION DEFAULT 0
);
INSERT INTO ZQYearPeriodBal_Ordered (YearCode, AccountCode, StartDate, StopDate, AllocateCode, BranchCode, DepartCode,
    JobCode, PartCode, ProjectCode, SideCode, Debit, Credit)
    SELECT YearCode, AccountCode, StartDate, StopDate, AllocateCode, BranchCode, DepartCode, JobCode, PartCode,
           ProjectCode, SideCode, Debit, Credit FROM ZQYearPeriodBal ORDER BY RowOrder;
DROP TABLE ZQYearPeriodBal;
ALTER TABLE ZQYearPeriodBal_Ordered RENAME TO ZQYearPeriodBal;
CREATE INDEX ZQYearPeriodBal_Key ON ZQYearPeriodBal (YearCode, AccountCode);
