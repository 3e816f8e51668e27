-- Financial statements: the account groups that statement formulas name, and
-- the four sums a statement keeps for another to read back.

-- Account groups: a named account argument (codes, ranges, lists).
CREATE TABLE ZQAccGroup (
    Code TEXT, Name TEXT, AccGroup TEXT
);
CREATE INDEX ZQAccGroup_Code ON ZQAccGroup (Code);

-- Sums saved by one statement for another.
CREATE TABLE ZQConfigurations (
    FSCurSum1 DOUBLE PRECISION, FSCurSum2 DOUBLE PRECISION, FSCurSum3 DOUBLE PRECISION, FSCurSum4 DOUBLE PRECISION
);
