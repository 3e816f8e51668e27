-- Customer receipts: one header a receipt; its lines (ZQReceiptSub1) name the
-- documents it settles. A live, completely saved receipt lowers what its
-- customer owes and what each settled document has left to receive.
CREATE TABLE ZQReceipt1 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, DepartCode TEXT, SaleCode TEXT,
    SumOfInvoice DOUBLE PRECISION DEFAULT 0, SumOfDebitNote DOUBLE PRECISION DEFAULT 0,
    SumOfCreditNote DOUBLE PRECISION DEFAULT 0, SumOfEarnest DOUBLE PRECISION DEFAULT 0,
    TotalAmount DOUBLE PRECISION DEFAULT 0, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0,
    SumCashAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0, ChargeAmount DOUBLE PRECISION DEFAULT 0,
    SumBankAmount DOUBLE PRECISION DEFAULT 0, SumOfWTax DOUBLE PRECISION DEFAULT 0,
    ChangeAmount DOUBLE PRECISION DEFAULT 0, ExcessAmount1 DOUBLE PRECISION DEFAULT 0,
    ExcessAmount2 DOUBLE PRECISION DEFAULT 0, OtherIncome DOUBLE PRECISION DEFAULT 0,
    OtherExpense DOUBLE PRECISION DEFAULT 0,
    PayServiceOnly INTEGER DEFAULT 0, PrintItemOfBill INTEGER DEFAULT 0, MyDescription TEXT,
    AllocateCode TEXT, ProjectCode TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1,
    BillGroup TEXT, DEBTLIMITRETURN DOUBLE PRECISION DEFAULT 0, ExchangeProfit DOUBLE PRECISION DEFAULT 0,
    SumHomeAmount1 DOUBLE PRECISION DEFAULT 0, SumHomeAmount2 DOUBLE PRECISION DEFAULT 0,
    BeforeTaxAmount DOUBLE PRECISION DEFAULT 0, TaxAmount DOUBLE PRECISION DEFAULT 0, TaxNo TEXT,
    ConfirmCode TEXT, ConfirmDateTime TEXT, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQReceipt1_UniqueDocNo ON ZQReceipt1 (DocNo);
CREATE INDEX ZQReceipt1_ArCode ON ZQReceipt1 (ArCode, DocDate);

-- The lines of a cancelled receipt, kept apart: a cancel takes them out of
-- ZQReceiptSub1, so that they settle nothing any more.
CREATE TABLE ZQRecSubTemp (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, SaleCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    MyDescription TEXT, InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0,
    BillType INTEGER DEFAULT 0, RefNo TEXT, InvExchangeRate DOUBLE PRECISION DEFAULT 1,
    NewExchangeRate DOUBLE PRECISION DEFAULT 1, HomeAmount1 DOUBLE PRECISION DEFAULT 0,
    HomeAmount2 DOUBLE PRECISION DEFAULT 0, ExchangeProfit DOUBLE PRECISION DEFAULT 0, InvCurrency TEXT,
    RefType INTEGER DEFAULT 0, DebtLimitReturn DOUBLE PRECISION DEFAULT 0, DebtLimitRetDesc TEXT,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQRecSubTemp_DocNo ON ZQRecSubTemp (DocNo);

-- Bad-debt write-offs: a receipt without money. Its lines (ZQReceiptSub3)
-- lower what is left to receive on the documents written off.
CREATE TABLE ZQReceipt3 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, DepartCode TEXT, SaleCode TEXT,
    SumOfInvoice DOUBLE PRECISION DEFAULT 0, SumOfDebitNote DOUBLE PRECISION DEFAULT 0,
    SumOfCreditNote DOUBLE PRECISION DEFAULT 0,
    TotalAmount DOUBLE PRECISION DEFAULT 0, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, MyDescription TEXT,
    AllocateCode TEXT, ProjectCode TEXT, CurrencyCode TEXT, ExChangeRate DOUBLE PRECISION DEFAULT 1,
    BillGroup TEXT, ExchangeProfit DOUBLE PRECISION DEFAULT 0,
    SumHomeAmount1 DOUBLE PRECISION DEFAULT 0, SumHomeAmount2 DOUBLE PRECISION DEFAULT 0,
    BeforeTaxAmount DOUBLE PRECISION DEFAULT 0, TaxAmount DOUBLE PRECISION DEFAULT 0,
    ConfirmCode TEXT, ConfirmDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQReceipt3_UniqueDocNo ON ZQReceipt3 (DocNo);

CREATE TABLE ZQReceiptSub3 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, SaleCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    MyDescription TEXT, InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0,
    BillType INTEGER DEFAULT 0, RefNo TEXT, InvExchangeRate DOUBLE PRECISION DEFAULT 1,
    NewExchangeRate DOUBLE PRECISION DEFAULT 1, HomeAmount1 DOUBLE PRECISION DEFAULT 0,
    HomeAmount2 DOUBLE PRECISION DEFAULT 0, ExchangeProfit DOUBLE PRECISION DEFAULT 0, InvCurrency TEXT,
    RefType INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);

-- Billing notes: the documents presented to a customer for payment. A line
-- lowers what its document has left to bill (PayBillAmount); PAYBALANCE is
-- what of the line is still to be received.
CREATE TABLE ZQPaybill (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, SaleCode TEXT, DepartCode TEXT,
    SumOfInvoice DOUBLE PRECISION DEFAULT 0, SumOfDebitNote DOUBLE PRECISION DEFAULT 0,
    SumOfCreditNote DOUBLE PRECISION DEFAULT 0, TotalAmount DOUBLE PRECISION DEFAULT 0,
    MyDescription TEXT, BillGroup TEXT, CreditDay TEXT, DueDate TEXT,
    BillTemporary DOUBLE PRECISION DEFAULT 0, BillStatus INTEGER DEFAULT 0, IsPrintAuto INTEGER DEFAULT 0,
    ConfirmCode TEXT, ConfirmDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQPaybill_UniqueDocNo ON ZQPaybill (DocNo);
CREATE INDEX ZQPaybill_ArCode ON ZQPaybill (ArCode, DocDate);

CREATE TABLE ZQPaybillSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, SaleCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    MyDescription TEXT, InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0,
    BillType INTEGER DEFAULT 0, PAYBALANCE DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);

-- Temporary receipts: money a customer handed over before the receipt is
-- made. A line reserves what it names of its document (the document's
-- BillTemporary); a receipt or write-off that takes the lines over marks the
-- temporary receipt taken (BillStatus 1).
CREATE TABLE ZQReceipt2 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, DepartCode TEXT, SaleCode TEXT,
    SumOfInvoice DOUBLE PRECISION DEFAULT 0, SumOfDebitNote DOUBLE PRECISION DEFAULT 0,
    SumOfCreditNote DOUBLE PRECISION DEFAULT 0,
    TotalAmount DOUBLE PRECISION DEFAULT 0, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, MyDescription TEXT,
    AllocateCode TEXT, ProjectCode TEXT, CurrencyCode TEXT, ExChangeRate DOUBLE PRECISION DEFAULT 1,
    BillGroup TEXT, ExchangeProfit DOUBLE PRECISION DEFAULT 0, SumHomeAmount DOUBLE PRECISION DEFAULT 0,
    BillStatus INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQReceipt2_UniqueDocNo ON ZQReceipt2 (DocNo);
CREATE INDEX ZQReceipt2_ArCode ON ZQReceipt2 (ArCode, DocDate);

-- The temporary receipt's lines; PaybillNo names the billing note a line came through.
CREATE TABLE ZQReceiptSub2 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, ArCode TEXT, SaleCode TEXT, InvoiceNo TEXT, InvoiceDate TEXT,
    MyDescription TEXT, InvBalance DOUBLE PRECISION DEFAULT 0, PayAmount DOUBLE PRECISION DEFAULT 0,
    BillType INTEGER DEFAULT 0, PaybillNo TEXT, InvExchangeRate DOUBLE PRECISION DEFAULT 1,
    NewExchangeRate DOUBLE PRECISION DEFAULT 1, HomeAmount1 DOUBLE PRECISION DEFAULT 0,
    HomeAmount2 DOUBLE PRECISION DEFAULT 0, ExchangeProfit DOUBLE PRECISION DEFAULT 0, InvCurrency TEXT,
    IsCancel INTEGER DEFAULT 0,
    @LINE_STATUS@
);
CREATE INDEX ZQReceiptSub2_PaybillNo ON ZQReceiptSub2 (PaybillNo);

-- The invoice items a receipt pays, printed with it (RecType 0: a receipt's).
CREATE TABLE ZQRecBillItemSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, SaleCode TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT,
    InvoiceNo TEXT, ItemCode TEXT, ItemName TEXT, UnitCode TEXT,
    Qty DOUBLE PRECISION DEFAULT 0, Price DOUBLE PRECISION DEFAULT 0, DiscountWord TEXT,
    Amount DOUBLE PRECISION DEFAULT 0, TaxType INTEGER DEFAULT 0, NetAmount DOUBLE PRECISION DEFAULT 0,
    IncTaxAmount DOUBLE PRECISION DEFAULT 0, RecType INTEGER DEFAULT 0, RefLineNumber INTEGER DEFAULT 0,
    LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQRecBillItemSub_DocNo ON ZQRecBillItemSub (DocNo, RecType);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQPaybill (DocNo, ArCode);
CREATE TEXT INDEX ON ZQReceipt2 (DocNo, ArCode);
CREATE TEXT INDEX ON ZQReceipt1 (DocNo, ArCode);
CREATE TEXT INDEX ON ZQReceipt3 (DocNo, ArCode);
