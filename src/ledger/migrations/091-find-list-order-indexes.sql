-- The vouchers' find list opens on its first rows by date and number: an index
-- on that order lets the engine read them first instead of sorting every voucher.
CREATE INDEX ZQTrans_DateNo ON ZQTrans (DocDate, DocNo);
