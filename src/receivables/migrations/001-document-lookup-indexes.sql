-- Every document's rows are found by their number: save, load, cancel and delete read them so.
CREATE INDEX ZQPaybillSub_DocNoLookup ON ZQPaybillSub (DocNo);
CREATE INDEX ZQReceiptSub2_DocNoLookup ON ZQReceiptSub2 (DocNo);
CREATE INDEX ZQReceiptSub3_DocNoLookup ON ZQReceiptSub3 (DocNo);
