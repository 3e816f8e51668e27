-- Supplier payments: one header a payment; its lines (ZQPaymentSub) name the
-- documents it pays. A live, completely saved payment lowers what is owed to
-- its supplier and what each paid document has left to pay (BillBalance).
CREATE TABLE ZQPayment (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT, CurrencyCode TEXT,
    SumOfInvoice DOUBLE PRECISION DEFAULT 0, SumOfDebitNote DOUBLE PRECISION DEFAULT 0,
    SumOfCreditNote DOUBLE PRECISION DEFAULT 0, SumOfEarnest DOUBLE PRECISION DEFAULT 0,
    TotalAmount DOUBLE PRECISION DEFAULT 0, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0,
    SumCashAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0,
    PettyCashAmount DOUBLE PRECISION DEFAULT 0, SumBankAmount DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0, ChargeAmount DOUBLE PRECISION DEFAULT 0,
    SumOfWTax DOUBLE PRECISION DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, BillGroup TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0,
    SumHomeAmount1 DOUBLE PRECISION DEFAULT 0, SumHomeAmount2 DOUBLE PRECISION DEFAULT 0,
    HomeAmountInv DOUBLE PRECISION DEFAULT 0, HomeAmountDebt DOUBLE PRECISION DEFAULT 0,
    HomeAmountCrd DOUBLE PRECISION DEFAULT 0,
    BeforeTaxAmount DOUBLE PRECISION DEFAULT 0, TaxAmount DOUBLE PRECISION DEFAULT 0, TaxNo TEXT,
    SumOfDeposit1 DOUBLE PRECISION DEFAULT 0, SumOfDeposit2 DOUBLE PRECISION DEFAULT 0,
    ConfirmCode TEXT, ConfirmDateTime TEXT, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQPayment_UniqueDocNo ON ZQPayment (DocNo);
CREATE INDEX ZQPayment_ApCode ON ZQPayment (ApCode, DocDate);

-- PayBillNo: the prepared payment (RefType 1) a line was taken from.
CREATE TABLE ZQPaymentSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT, MyDescription TEXT,
    InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BillType INTEGER DEFAULT 0,
    PayBillNo TEXT, InvExchangeRate DOUBLE PRECISION DEFAULT 1, NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0, HomeAmount2 DOUBLE PRECISION DEFAULT 0,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0, InvCurrency TEXT, RefType INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQPaymentSub_DocNo ON ZQPaymentSub (DocNo);
CREATE INDEX ZQPaymentSub_PayBillNo ON ZQPaymentSub (PayBillNo);

-- The lines of a cancelled payment or preparation, kept apart: a cancel takes
-- them out of the line table, so that they pay nothing any more.
CREATE TABLE ZQPaySubTemp (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT, MyDescription TEXT,
    InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BillType INTEGER DEFAULT 0,
    PayBillNo TEXT, InvExchangeRate DOUBLE PRECISION DEFAULT 1, NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0, HomeAmount2 DOUBLE PRECISION DEFAULT 0,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0, InvCurrency TEXT, RefType INTEGER DEFAULT 0,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQPaySubTemp_DocNo ON ZQPaySubTemp (DocNo);

-- Payment preparations: the documents of one supplier to be paid and the
-- money that will pay them, ahead of the payment. They move no balance.
-- BillStatus 1 while a payment that took the preparation over stands.
CREATE TABLE ZQPaymentTemp (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT, CurrencyCode TEXT,
    SumOfInvoice DOUBLE PRECISION DEFAULT 0, SumOfDebitNote DOUBLE PRECISION DEFAULT 0,
    SumOfCreditNote DOUBLE PRECISION DEFAULT 0, SumOfEarnest DOUBLE PRECISION DEFAULT 0,
    TotalAmount DOUBLE PRECISION DEFAULT 0, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0,
    SumCashAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0,
    PettyCashAmount DOUBLE PRECISION DEFAULT 0, SumBankAmount DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0, ChargeAmount DOUBLE PRECISION DEFAULT 0,
    SumOfWTax DOUBLE PRECISION DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, BillGroup TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0,
    SumHomeAmount1 DOUBLE PRECISION DEFAULT 0, SumHomeAmount2 DOUBLE PRECISION DEFAULT 0,
    HomeAmountInv DOUBLE PRECISION DEFAULT 0, HomeAmountDebt DOUBLE PRECISION DEFAULT 0,
    HomeAmountCrd DOUBLE PRECISION DEFAULT 0,
    BeforeTaxAmount DOUBLE PRECISION DEFAULT 0, TaxAmount DOUBLE PRECISION DEFAULT 0, TaxNo TEXT,
    SumOfDeposit1 DOUBLE PRECISION DEFAULT 0, SumOfDeposit2 DOUBLE PRECISION DEFAULT 0,
    BillStatus INTEGER DEFAULT 0,
    ConfirmCode TEXT, ConfirmDateTime TEXT, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQPaymentTemp_UniqueDocNo ON ZQPaymentTemp (DocNo);
CREATE INDEX ZQPaymentTemp_ApCode ON ZQPaymentTemp (ApCode, DocDate);

CREATE TABLE ZQPaymentTempSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT, MyDescription TEXT,
    InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0, BillType INTEGER DEFAULT 0,
    PayBillNo TEXT, InvExchangeRate DOUBLE PRECISION DEFAULT 1, NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0, HomeAmount2 DOUBLE PRECISION DEFAULT 0,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0, InvCurrency TEXT,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQPaymentTempSub_DocNo ON ZQPaymentTempSub (DocNo);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQPayment (DocNo, ApCode);
CREATE TEXT INDEX ON ZQPaymentTemp (DocNo, ApCode);
