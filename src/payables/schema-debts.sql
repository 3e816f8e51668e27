-- Debts entered outside the buying and selling documents: those brought
-- forward when the books were opened, and other debts kept with their own
-- voucher lines. Later documents settle them through BillBalance (unpaid),
-- PayBillAmount (not yet on a billing note) and, for customers, BillTemporary.

CREATE TABLE ZQAPInvBalance (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, DepartCode TEXT, CreditDay INTEGER DEFAULT 0, DueDate TEXT,
    MyDescription TEXT, BillGroup TEXT, ContactCode TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillType INTEGER DEFAULT 1, CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1, AllocateCode TEXT, ProjectCode TEXT,
    StatementState INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    ConfirmCode TEXT, ConfirmDateTime TEXT, CancelCode TEXT, CancelDateTime TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQAPInvBalance_ApCode ON ZQAPInvBalance (ApCode, DocDate);

CREATE TABLE ZQARInvBalance (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, DepartCode TEXT, CreditDay INTEGER DEFAULT 0, DueDate TEXT,
    SaleCode TEXT, MyDescription TEXT, BillGroup TEXT, ContactCode TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    BillType INTEGER DEFAULT 1, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    AllocateCode TEXT, ProjectCode TEXT, PayBillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    ConfirmCode TEXT, ConfirmDateTime TEXT, CancelCode TEXT, CancelDateTime TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQARInvBalance_ArCode ON ZQARInvBalance (ArCode, DocDate);

-- SumOfWTax keeps the total of the document's withholding-tax rows, for its print.
CREATE TABLE ZQAPOtherDebt (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, CreditDay INTEGER DEFAULT 0, DueDate TEXT, DepartCode TEXT,
    MyDescription TEXT, BillGroup TEXT, ContactCode TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, SumOfCredit DOUBLE PRECISION DEFAULT 0,
    SumOfDebit DOUBLE PRECISION DEFAULT 0, SumOfWTax DOUBLE PRECISION DEFAULT 0, CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1, GLBookCode TEXT, AllocateCode TEXT, ProjectCode TEXT,
    StatementState INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    ConfirmCode TEXT, ConfirmDateTime TEXT, CancelCode TEXT, CancelDateTime TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQAPOtherDebt_ApCode ON ZQAPOtherDebt (ApCode, DocDate);

CREATE TABLE ZQAROtherDebt (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, CreditDay INTEGER DEFAULT 0, DueDate TEXT, SaleCode TEXT,
    DepartCode TEXT, MyDescription TEXT, BillGroup TEXT, ContactCode TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    SumOfCredit DOUBLE PRECISION DEFAULT 0, SumOfDebit DOUBLE PRECISION DEFAULT 0,
    SumOfWTax DOUBLE PRECISION DEFAULT 0, CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1, GLBookCode TEXT, AllocateCode TEXT, ProjectCode TEXT,
    PayBillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    ConfirmCode TEXT, ConfirmDateTime TEXT, CancelCode TEXT, CancelDateTime TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQAROtherDebt_ArCode ON ZQAROtherDebt (ArCode, DocDate);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQAPInvBalance (DocNo, ApCode);
CREATE TEXT INDEX ON ZQAPOtherDebt (DocNo, ApCode);
CREATE TEXT INDEX ON ZQARInvBalance (DocNo, ArCode);
CREATE TEXT INDEX ON ZQAROtherDebt (DocNo, ArCode);
