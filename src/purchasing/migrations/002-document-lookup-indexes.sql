-- Every document's rows are found by their number: save, load, cancel and delete read them so.
CREATE INDEX ZQPOVoidSub_DocNoLookup ON ZQPOVoidSub (DocNo);
CREATE INDEX ZQSOVoidSub_DocNoLookup ON ZQSOVoidSub (DocNo);
-- A goods line is found by document, item and line number (the serials of a line take its values).
CREATE INDEX ZQStkRefundSub_DocItemLine ON ZQStkRefundSub (DocNo, ItemCode, LineNumber);
CREATE INDEX ZQAPInvoiceSub_DocItemLine ON ZQAPInvoiceSub (DocNo, ItemCode, LineNumber);
