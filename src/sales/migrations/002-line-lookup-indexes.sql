-- A goods line is found by document, item and line number (the serials of a line take its values).
CREATE INDEX ZQArInvoiceSub_DocItemLine ON ZQArInvoiceSub (DocNo, ItemCode, LineNumber);
