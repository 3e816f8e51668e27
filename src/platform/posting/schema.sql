-- Bookkeeping of the posting engine itself.

-- The effect each applied document row has on a balance row, so that applying
-- again replaces it and taking it back happens once: EffectKind names the
-- balance table, EffectKey the document row, TargetKey the balance row.
CREATE TABLE ZQProcessEffect (
    EffectKind TEXT NOT NULL, EffectKey TEXT NOT NULL, TargetKey TEXT,
    Amount DOUBLE PRECISION DEFAULT 0, DocNo TEXT, CreateDateTime TEXT,
    PRIMARY KEY (EffectKind, EffectKey)
);

-- The period-balance keys a voucher's posted lines may still be summed into
-- though the lines no longer hold them: the database writes a row for each
-- posted line deleted, or changed in its voucher, date, account, codes or
-- confirmation, with the line as it was (the trigger beside ZQTransSub, with
-- DocDate and no PeriodNo); when the voucher's balances are next brought up to
-- date those keys are summed again with its lines' own, and its rows go.
-- Rows of earlier versions name their period (PeriodNo) and no date.
-- Codes are as the lines held them (null for none).
CREATE TABLE ZQPeriodBalanceDoc (
    DocNo TEXT, BookCode TEXT, Source INTEGER, PeriodNo INTEGER, AccountCode TEXT,
    AllocateCode TEXT, BranchCode TEXT, DepartCode TEXT, JobCode TEXT,
    PartCode TEXT, ProjectCode TEXT, SideCode TEXT, DocDate TEXT
);
CREATE INDEX ZQPeriodBalanceDoc_Voucher ON ZQPeriodBalanceDoc (DocNo, BookCode, Source);
CREATE INDEX ZQPeriodBalanceDoc_Period ON ZQPeriodBalanceDoc (PeriodNo);

-- Periods whose balances earlier versions rebuilt without recording their
-- vouchers' keys: the next voucher change sums such a period whole once.
CREATE TABLE ZQPeriodBalanceStale (
    PeriodNo INTEGER PRIMARY KEY
);
