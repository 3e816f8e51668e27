-- Balances of customers and suppliers at the end of each period (what they
-- owe or are owed), rebuilt from their documents by the posting engine.

CREATE TABLE ZQARPeriodState (
    PeriodNo INTEGER NOT NULL, ArCode TEXT NOT NULL, EndAmount DOUBLE PRECISION DEFAULT 0,
    PRIMARY KEY (PeriodNo, ArCode)
);

CREATE TABLE ZQAPPeriodState (
    PeriodNo INTEGER NOT NULL, ApCode TEXT NOT NULL, EndAmount DOUBLE PRECISION DEFAULT 0,
    PRIMARY KEY (PeriodNo, ApCode)
);
