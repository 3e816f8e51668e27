-- One row per document number: a second document of the same number is refused.
CREATE UNIQUE INDEX ZQStkAdjust_UniqueDocNo ON ZQStkAdjust (DocNo);
