-- Every document's rows are found by their number: save, load, cancel and delete read them so.
CREATE INDEX ZQChqIn_DocNoLookup ON ZQChqIn (DocNo);
CREATE INDEX ZQChqOut_DocNoLookup ON ZQChqOut (DocNo);
CREATE INDEX ZQChqInCancelSub_DocNoLookup ON ZQChqInCancelSub (DocNo);
CREATE INDEX ZQChqInDepo2Sub_DocNoLookup ON ZQChqInDepo2Sub (DocNo);
CREATE INDEX ZQChqInDeposSub_DocNoLookup ON ZQChqInDeposSub (DocNo);
CREATE INDEX ZQChqInPassSub_DocNoLookup ON ZQChqInPassSub (DocNo);
CREATE INDEX ZQChqInRetSub_DocNoLookup ON ZQChqInRetSub (DocNo);
CREATE INDEX ZQChqInSaleSub_DocNoLookup ON ZQChqInSaleSub (DocNo);
CREATE INDEX ZQChqOutCancelSub_DocNoLookup ON ZQChqOutCancelSub (DocNo);
CREATE INDEX ZQChqOutPassSub_DocNoLookup ON ZQChqOutPassSub (DocNo);
