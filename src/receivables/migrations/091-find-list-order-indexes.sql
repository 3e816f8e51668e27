-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQPaybill_DateNo ON ZQPaybill (DocDate, DocNo);
CREATE INDEX ZQReceipt2_DateNo ON ZQReceipt2 (DocDate, DocNo);
CREATE INDEX ZQReceipt1_DateNo ON ZQReceipt1 (DocDate, DocNo);
CREATE INDEX ZQReceipt3_DateNo ON ZQReceipt3 (DocDate, DocNo);
