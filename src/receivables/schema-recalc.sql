-- Lines of receipts, temporary receipts and billing notes: what they settle
-- (InvoiceNo, with the kind of document settled in BillType) and how much.

CREATE TABLE ZQReceiptSub1 (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    BillType INTEGER DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BalanceAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQReceiptSub1_Invoice ON ZQReceiptSub1 (InvoiceNo);

CREATE TABLE ZQReceiptSub2 (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    BillType INTEGER DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BalanceAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQReceiptSub2_Invoice ON ZQReceiptSub2 (InvoiceNo);

CREATE TABLE ZQReceiptSub3 (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    BillType INTEGER DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BalanceAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQReceiptSub3_Invoice ON ZQReceiptSub3 (InvoiceNo);

CREATE TABLE ZQPaybillSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    BillType INTEGER DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BalanceAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQPaybillSub_Invoice ON ZQPaybillSub (InvoiceNo);
