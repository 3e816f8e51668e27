-- Sales credit and debit notes, the credit lines that settle invoices, and
-- customer deposits with their returns: the columns their balances are
-- recomputed from and written to.

CREATE TABLE ZQArInvoice (
    DocNo TEXT, PayBillStatus INTEGER DEFAULT 0
);

CREATE TABLE ZQCreditNote (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, DueDate TEXT, MyDescription TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    PayBillStatus INTEGER DEFAULT 0, ReturnStatus INTEGER DEFAULT 0, ReturnMoney INTEGER DEFAULT 0,
    @DOC_STATUS@
);

CREATE TABLE ZQDebitNote1 (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, DueDate TEXT, MyDescription TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    PayBillStatus INTEGER DEFAULT 0, ReturnStatus INTEGER DEFAULT 0, ReturnMoney INTEGER DEFAULT 0,
    @DOC_STATUS@
);

-- A credit note's amount laid against one bill.
CREATE TABLE ZQInvCreditNote (
    RowOrder @IDENTITY@, CreditNoteNo TEXT, DocDate TEXT, ArCode TEXT, InvoiceNo TEXT,
    BillType INTEGER DEFAULT 0, DiffAmount DOUBLE PRECISION DEFAULT 0,
    ReturnStatus INTEGER DEFAULT 0, ReturnMoney INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQInvCreditNote_Invoice ON ZQInvCreditNote (InvoiceNo);

CREATE TABLE ZQArDepositSpecial (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, MyDescription TEXT,
    NetAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    @DOC_STATUS@
);

CREATE TABLE ZQReturnDepSpecial (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ArCode TEXT, EarnestNO TEXT,
    NetAmount DOUBLE PRECISION DEFAULT 0, @DOC_STATUS@
);
CREATE INDEX ZQReturnDepSpecial_Earnest ON ZQReturnDepSpecial (EarnestNO);
