-- A customer's receivable balance at the end of each accounting period.
CREATE TABLE ZQARPeriodState (
    PeriodNo INTEGER, ArCode TEXT, EndAmount DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQARPeriodState_Key ON ZQARPeriodState (ArCode, PeriodNo);
