-- Every document's rows are found by their number: save, load, cancel and delete read them so.
CREATE INDEX doctrans_DocNoLookup ON doctrans (DocNo);
CREATE INDEX processdoc_DocNoLookup ON processdoc (DocNo);
