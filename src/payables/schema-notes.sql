-- Billing notes received from suppliers: the bills a supplier asks to be paid.
-- One row per document number in each header table: a second document of the
-- same number is refused.
CREATE TABLE ZQStatement (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, DepartCode TEXT,
    SumOfInvoice DOUBLE PRECISION DEFAULT 0, SumOfDebitNote DOUBLE PRECISION DEFAULT 0,
    SumOfCreditNote DOUBLE PRECISION DEFAULT 0, TotalAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, BillGroup TEXT, CreditDay TEXT, DueDate TEXT, BillStatus INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQStatement_UniqueDocNo ON ZQStatement (DocNo);
CREATE INDEX ZQStatement_ApCode ON ZQStatement (ApCode, DocDate);

CREATE TABLE ZQStatementSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT, MyDescription TEXT,
    InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BillType INTEGER DEFAULT 0,
    PayBalance DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0,
    IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQStatementSub_DocNo ON ZQStatementSub (DocNo, LineNumber);

-- Payables written off as bad debts, and the bills each takes off.
CREATE TABLE ZQPayment2 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT, CurrencyCode TEXT,
    SumOfInvoice DOUBLE PRECISION DEFAULT 0, SumOfDebitNote DOUBLE PRECISION DEFAULT 0,
    SumOfCreditNote DOUBLE PRECISION DEFAULT 0, TotalAmount DOUBLE PRECISION DEFAULT 0,
    DiscountAmount DOUBLE PRECISION DEFAULT 0, NetAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, BillGroup TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0, SumHomeAmount1 DOUBLE PRECISION DEFAULT 0,
    SumHomeAmount2 DOUBLE PRECISION DEFAULT 0, BeforeTaxAmount DOUBLE PRECISION DEFAULT 0,
    TaxAmount DOUBLE PRECISION DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQPayment2_UniqueDocNo ON ZQPayment2 (DocNo);
CREATE INDEX ZQPayment2_ApCode ON ZQPayment2 (ApCode, DocDate);

CREATE TABLE ZQPaymentSub2 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT, MyDescription TEXT,
    InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BillType INTEGER DEFAULT 0,
    PayBillNo TEXT, InvExchangeRate DOUBLE PRECISION DEFAULT 1, NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0, HomeAmount2 DOUBLE PRECISION DEFAULT 0,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0, InvCurrency TEXT,
    IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQPaymentSub2_DocNo ON ZQPaymentSub2 (DocNo, LineNumber);

-- Hidden costs (freight, duty, insurance) spread over the lines of purchase invoices.
CREATE TABLE ZQWeightCost (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, RefDocNo TEXT, ExpDescription TEXT, WeightBy INTEGER DEFAULT 0,
    WeightAmount DOUBLE PRECISION DEFAULT 0, FROMPO TEXT, TOPO TEXT, WeightCostType INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQWeightCost_UniqueDocNo ON ZQWeightCost (DocNo);

CREATE TABLE ZQWeightCostSub (
    RowOrder @IDENTITY@,
    ExpCostNo TEXT, DocDate TEXT, RefDocNo TEXT, BuyDocNo TEXT, ExpDescription TEXT, ItemCode TEXT,
    ItemQty DOUBLE PRECISION DEFAULT 0, ItemAmount DOUBLE PRECISION DEFAULT 0, Amount DOUBLE PRECISION DEFAULT 0,
    LineNumber INTEGER DEFAULT 0, WeightCostType INTEGER DEFAULT 0, BillLineNumber INTEGER DEFAULT 0,
    BillRowOrder INTEGER DEFAULT 0
);
CREATE INDEX ZQWeightCostSub_ExpCostNo ON ZQWeightCostSub (ExpCostNo, LineNumber);
CREATE INDEX ZQWeightCostSub_Bill ON ZQWeightCostSub (BuyDocNo, BillLineNumber);

-- What the billing notes and write-offs read of the bills they take: the
-- bill's currency and rate, its tax invoice number and when it falls due.
CREATE TABLE ZQAPInvBalance (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, DueDate TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, StatementState INTEGER DEFAULT 0,
    CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1
);
CREATE TABLE ZQAPOtherDebt (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, DueDate TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, StatementState INTEGER DEFAULT 0,
    CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1
);
CREATE TABLE ZQStkRefund (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, DueDate TEXT, TaxNo TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, StatementState INTEGER DEFAULT 0,
    CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1
);
CREATE TABLE ZQDebitNote2 (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, DueDate TEXT, TaxNo TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, StatementState INTEGER DEFAULT 0,
    CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1
);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQStkRefund (DocNo, ApCode);
CREATE TEXT INDEX ON ZQDebitNote2 (DocNo, ApCode);
CREATE TEXT INDEX ON ZQWeightCost (DocNo, RefDocNo, ExpDescription);
CREATE TEXT INDEX ON ZQStatement (DocNo, ApCode);
CREATE TEXT INDEX ON ZQPayment2 (DocNo, ApCode);
