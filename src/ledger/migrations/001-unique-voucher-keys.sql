-- One voucher per document, book and source: a second one is refused.
CREATE UNIQUE INDEX ZQTrans_UniqueKey ON ZQTrans (DocNo, BookCode, Source);
