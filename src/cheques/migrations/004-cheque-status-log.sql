-- The history of a cheque's status: one row each time a register form saves
-- the cheque and each time a status document gives it a status or takes it
-- back, with who did it and when.
CREATE TABLE ZQChqStatusLog (
    RowOrder @IDENTITY@,
    CHQTYPE INTEGER DEFAULT 0,
    CHQNUMBER TEXT,
    BANKCODE TEXT,
    BANKBRANCHCODE TEXT,
    STATUSCODE TEXT,
    CREATORCODE TEXT,
    CREATEDATETIME TEXT,
    ChqRowOrder INTEGER,
    ChqStatus INTEGER,
    StatusDocNo TEXT
);
CREATE INDEX ZQChqStatusLog_Row ON ZQChqStatusLog (CHQTYPE, ChqRowOrder);
