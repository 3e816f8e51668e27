-- A document's serial rows are found unit by unit while it is saved.
CREATE INDEX ZQSerialTrans_DocUnit ON ZQSerialTrans (DocNo, SaveFrom, CtrlNo);
