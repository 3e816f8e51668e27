-- Bookkeeping of the posting engine itself.

-- The effect each applied document row has on a balance row, so that applying
-- again replaces it and taking it back happens once: EffectKind names the
-- balance table, EffectKey the document row, TargetKey the balance row.
CREATE TABLE ZQProcessEffect (
    EffectKind TEXT NOT NULL, EffectKey TEXT NOT NULL, TargetKey TEXT,
    Amount DOUBLE PRECISION DEFAULT 0, DocNo TEXT, CreateDateTime TEXT,
    PRIMARY KEY (EffectKind, EffectKey)
);

-- The period-balance keys each voucher's posted lines were last summed into:
-- when a voucher changes, its earlier keys are recomputed with its new ones.
-- Codes are as the lines hold them (null for none).
CREATE TABLE ZQPeriodBalanceDoc (
    DocNo TEXT, BookCode TEXT, Source INTEGER, PeriodNo INTEGER, AccountCode TEXT,
    AllocateCode TEXT, BranchCode TEXT, DepartCode TEXT, JobCode TEXT,
    PartCode TEXT, ProjectCode TEXT, SideCode TEXT
);
CREATE INDEX ZQPeriodBalanceDoc_Voucher ON ZQPeriodBalanceDoc (DocNo, BookCode, Source);
CREATE INDEX ZQPeriodBalanceDoc_Period ON ZQPeriodBalanceDoc (PeriodNo);

-- Periods whose balances were rebuilt since their vouchers' keys were last
-- recorded above: the next voucher change sums such a period whole once.
CREATE TABLE ZQPeriodBalanceStale (
    PeriodNo INTEGER PRIMARY KEY
);
