-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQStkBalance_DateNo ON ZQStkBalance (DocDate, DocNo);
CREATE INDEX ZQStkIssue2_DateNo ON ZQStkIssue2 (DocDate, DocNo);
CREATE INDEX ZQStkTransfer2_DateNo ON ZQStkTransfer2 (DocDate, DocNo);
CREATE INDEX ZQStkTransfer_DateNo ON ZQStkTransfer (DocDate, DocNo);
CREATE INDEX ZQStkInspect_DateNo ON ZQStkInspect (DocDate, DocNo);
CREATE INDEX ZQStkAdjust_DateNo ON ZQStkAdjust (DocDate, DocNo);
CREATE INDEX ZQStkIssueRet_DateNo ON ZQStkIssueRet (DocDate, DocNo);
