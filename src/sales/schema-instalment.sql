-- The instalment schedule of a credit invoice: one row per instalment, its due
-- date and amount, the date it was paid and what is still open; PayBillStatus
-- above 0 while the instalment stands on a billing note.
CREATE TABLE ZQArInstalment (
    RowOrder @IDENTITY@,
    DocNo TEXT,
    InstalmentNo INTEGER,
    DueDate TEXT,
    Amount DOUBLE PRECISION,
    ReceiptDate TEXT,
    BalanceAmount DOUBLE PRECISION,
    PayBillStatus INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQArInstalment_DocNo ON ZQArInstalment (DocNo, InstalmentNo);
