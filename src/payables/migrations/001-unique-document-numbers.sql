-- One row per document number: a second document of the same number is refused.
CREATE UNIQUE INDEX ZQARInvBalance_UniqueDocNo ON ZQARInvBalance (DocNo);
CREATE UNIQUE INDEX ZQAROtherDebt_UniqueDocNo ON ZQAROtherDebt (DocNo);
CREATE UNIQUE INDEX ZQAPInvBalance_UniqueDocNo ON ZQAPInvBalance (DocNo);
CREATE UNIQUE INDEX ZQAPOtherDebt_UniqueDocNo ON ZQAPOtherDebt (DocNo);
