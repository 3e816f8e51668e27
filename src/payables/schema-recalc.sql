-- Brought-forward and other debts of customers and suppliers, and the lines of
-- supplier payments and statements that settle payable bills.

CREATE TABLE ZQARInvBalance (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, DueDate TEXT, BillType INTEGER DEFAULT 0,
    MyDescription TEXT, NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    PayBillStatus INTEGER DEFAULT 0, @DOC_STATUS@
);

CREATE TABLE ZQAROtherDebt (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, DueDate TEXT, MyDescription TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    PayBillStatus INTEGER DEFAULT 0, @DOC_STATUS@
);

CREATE TABLE ZQAPInvBalance (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, DueDate TEXT, BillType INTEGER DEFAULT 0,
    MyDescription TEXT, NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, StatementState INTEGER DEFAULT 0, @DOC_STATUS@
);

CREATE TABLE ZQAPOtherDebt (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, DueDate TEXT, MyDescription TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, StatementState INTEGER DEFAULT 0, @DOC_STATUS@
);

CREATE TABLE ZQPaymentSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    BillType INTEGER DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BalanceAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQPaymentSub_Invoice ON ZQPaymentSub (InvoiceNo);

CREATE TABLE ZQPaymentSub2 (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    BillType INTEGER DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BalanceAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQPaymentSub2_Invoice ON ZQPaymentSub2 (InvoiceNo);

CREATE TABLE ZQStatementSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    BillType INTEGER DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BalanceAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQStatementSub_Invoice ON ZQStatementSub (InvoiceNo);
