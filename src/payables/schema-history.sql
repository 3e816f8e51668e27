-- Receivables brought forward from before the system was used.
CREATE TABLE ZQARInvBalance (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, DepartCode TEXT, CreditDay INTEGER DEFAULT 0, DueDate TEXT,
    SaleCode TEXT, MyDescription TEXT, BillGroup TEXT, ContactCode TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    BillType INTEGER DEFAULT 1, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    AllocateCode TEXT, ProjectCode TEXT, PayBillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQARInvBalance_ArCode ON ZQARInvBalance (ArCode, DocDate);

-- Other receivables of customers.
CREATE TABLE ZQAROtherDebt (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, CreditDay INTEGER DEFAULT 0, DueDate TEXT, SaleCode TEXT,
    DepartCode TEXT, MyDescription TEXT, BillGroup TEXT, ContactCode TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    SumOfCredit DOUBLE PRECISION DEFAULT 0, SumOfDebit DOUBLE PRECISION DEFAULT 0, CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1, GLBookCode TEXT, AllocateCode TEXT, ProjectCode TEXT,
    PayBillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQAROtherDebt_ArCode ON ZQAROtherDebt (ArCode, DocDate);
