-- A find list opens on its first rows in the order of its settings: an index
-- on that order lets the engine read them first instead of sorting every row.
CREATE INDEX ZQItem_ShortName ON ZQItem (ShortName);
CREATE INDEX ZQGoodsRecCheck_DateNo ON ZQGoodsRecCheck (DocDate, DocNo);
CREATE INDEX ZQStkIssue_DateNo ON ZQStkIssue (DocDate, DocNo);
CREATE INDEX ZQFinishGoods_DateNo ON ZQFinishGoods (DocDate, DocNo);
