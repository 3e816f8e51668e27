-- Every document's rows are found by their number: save, load, cancel and delete read them so.
CREATE INDEX ZQPaymentSub_DocNoLookup ON ZQPaymentSub (DocNo);
CREATE INDEX ZQPaymentSub2_DocNoLookup ON ZQPaymentSub2 (DocNo);
CREATE INDEX ZQStatementSub_DocNoLookup ON ZQStatementSub (DocNo);
