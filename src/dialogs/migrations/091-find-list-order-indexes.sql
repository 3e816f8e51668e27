-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQSerialMaster_ReceiveDateCtrlNoCaseNo ON ZQSerialMaster (ReceiveDate, CtrlNo, CaseNo);
