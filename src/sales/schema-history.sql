-- Invoices made by a point of sale are kept apart from the invoices of the
-- sales forms (PosStatus other than 0).
CREATE TABLE ZQArInvoice (
    PosStatus INTEGER DEFAULT 0
);

-- Credit notes to customers: the header, one row a document.
CREATE TABLE ZQCreditNote (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, DueDate TEXT, TaxType INTEGER DEFAULT 0, CauseType INTEGER DEFAULT 0,
    ArCode TEXT, TaxNo TEXT, DepartCode TEXT, SaleCode TEXT, UserGroup TEXT,
    TaxRate DOUBLE PRECISION DEFAULT 0, MyDescription TEXT, CurrencyCode TEXT, SaleAreaCode TEXT,
    ExChangeRate DOUBLE PRECISION DEFAULT 1, AllocateCode TEXT, ProjectCode TEXT, BillGroup TEXT,
    CauseCode TEXT, DiscountWord TEXT, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    SumOldAmount DOUBLE PRECISION DEFAULT 0, SumTrueAmount DOUBLE PRECISION DEFAULT 0,
    SumOfBeforeTax DOUBLE PRECISION DEFAULT 0, SumOfTaxAmount DOUBLE PRECISION DEFAULT 0,
    SumOfTotalTax DOUBLE PRECISION DEFAULT 0, SumOfExceptTax DOUBLE PRECISION DEFAULT 0,
    SumOfZeroTax DOUBLE PRECISION DEFAULT 0, NetDebtAmount DOUBLE PRECISION DEFAULT 0,
    SumOfItemAmount DOUBLE PRECISION DEFAULT 0, IsPos INTEGER DEFAULT 0,
    ReturnMoney INTEGER DEFAULT 0, ReturnStatus INTEGER DEFAULT 0, DebtLimitState INTEGER DEFAULT 0,
    ReturnCash INTEGER DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    SumCashAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0, SumBankAmount DOUBLE PRECISION DEFAULT 0,
    ChargeAmount DOUBLE PRECISION DEFAULT 0, ChangeAmount DOUBLE PRECISION DEFAULT 0,
    IsCNDeposit INTEGER DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    PayBillStatus INTEGER DEFAULT 0, GLStartPosting INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQCreditNote_ArCode ON ZQCreditNote (ArCode, DocDate);

-- The invoices a credit note corrects, one row an invoice.
CREATE TABLE ZQInvCreditNote (
    RowOrder @IDENTITY@,
    CreditNoteNo TEXT, DocDate TEXT, ArCode TEXT, ReturnMoney INTEGER DEFAULT 0, ReturnStatus INTEGER DEFAULT 0,
    InvoiceNo TEXT, BillType INTEGER DEFAULT 0, InvoiceDisc TEXT,
    OldAmount DOUBLE PRECISION DEFAULT 0, TrueAmount DOUBLE PRECISION DEFAULT 0, DiffAmount DOUBLE PRECISION DEFAULT 0,
    InvExchangeRate DOUBLE PRECISION DEFAULT 1, NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0, HomeAmount2 DOUBLE PRECISION DEFAULT 0,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0, SumOfItemAmount DOUBLE PRECISION DEFAULT 0,
    DiscountAmount DOUBLE PRECISION DEFAULT 0, ZeroTaxAmount DOUBLE PRECISION DEFAULT 0,
    ExceptTaxAmount DOUBLE PRECISION DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQInvCreditNote_Invoice ON ZQInvCreditNote (ArCode, InvoiceNo);

-- Debit notes to customers: the header, one row a document.
CREATE TABLE ZQDebitNote1 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, CreditDay INTEGER DEFAULT 0, DueDate TEXT, TaxType INTEGER DEFAULT 0,
    CauseType INTEGER DEFAULT 0, ArCode TEXT, TaxNo TEXT, DepartCode TEXT, SaleCode TEXT, UserGroup TEXT,
    TaxRate DOUBLE PRECISION DEFAULT 0, MyDescription TEXT, CurrencyCode TEXT,
    ExchangeRate DOUBLE PRECISION DEFAULT 1, AllocateCode TEXT, ProjectCode TEXT, BillGroup TEXT,
    CauseCode TEXT, DiscountWord TEXT, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    SumOldAmount DOUBLE PRECISION DEFAULT 0, SumTrueAmount DOUBLE PRECISION DEFAULT 0,
    SumOfBeforeTax DOUBLE PRECISION DEFAULT 0, SumOfTaxAmount DOUBLE PRECISION DEFAULT 0,
    SumOfTotalTax DOUBLE PRECISION DEFAULT 0, SumOfExceptTax DOUBLE PRECISION DEFAULT 0,
    SumOfZeroTax DOUBLE PRECISION DEFAULT 0, NetDebtAmount DOUBLE PRECISION DEFAULT 0,
    SumOfItemAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, BillTemporary DOUBLE PRECISION DEFAULT 0,
    PayBillStatus INTEGER DEFAULT 0, GLStartPosting INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQDebitNote1_ArCode ON ZQDebitNote1 (ArCode, DocDate);

-- The invoices a debit note adds to, one row an invoice.
CREATE TABLE ZQInvDebitNote1 (
    RowOrder @IDENTITY@,
    DebitNoteNo TEXT, DocDate TEXT, ArCode TEXT, ReturnStatus INTEGER DEFAULT 0,
    InvoiceNo TEXT, InvoiceDisc TEXT,
    OldAmount DOUBLE PRECISION DEFAULT 0, TrueAmount DOUBLE PRECISION DEFAULT 0, DiffAmount DOUBLE PRECISION DEFAULT 0,
    InvExchangeRate DOUBLE PRECISION DEFAULT 1, NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0, HomeAmount2 DOUBLE PRECISION DEFAULT 0,
    ExchangeProfit DOUBLE PRECISION DEFAULT 0, SumOfItemAmount DOUBLE PRECISION DEFAULT 0,
    DiscountAmount DOUBLE PRECISION DEFAULT 0, ZeroTaxAmount DOUBLE PRECISION DEFAULT 0,
    ExceptTaxAmount DOUBLE PRECISION DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQInvDebitNote1_Invoice ON ZQInvDebitNote1 (ArCode, InvoiceNo);
