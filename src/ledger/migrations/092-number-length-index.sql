-- The journal without a number format raises the longest, highest voucher
-- number: an index by length and number gives it from its top instead of
-- sorting every voucher number.
CREATE INDEX ZQTrans_DocNoLength ON ZQTrans (LENGTH(DocNo), DocNo);
