-- Supplier deposits and their returns, supplier credit and debit notes with the
-- credit lines that settle purchase invoices, and the cancellation documents
-- of remaining order lines (purchase and sales orders).

CREATE TABLE ZQAPDepositSpecial (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, MyDescription TEXT,
    NetAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    SaleCode TEXT, DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT, CreditDay INTEGER DEFAULT 0, DueDate TEXT,
    BillGroup TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, TotalAmount DOUBLE PRECISION DEFAULT 0,
    SumCashAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0,
    SumBankAmount DOUBLE PRECISION DEFAULT 0, PettyCashAmount DOUBLE PRECISION DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    SumOfWTax DOUBLE PRECISION DEFAULT 0, CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);

CREATE TABLE ZQAPReturnDepSpecial (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, EarnestNo TEXT,
    NetAmount DOUBLE PRECISION DEFAULT 0,
    SaleCode TEXT, DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT, MyDescription TEXT, BillGroup TEXT,
    CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, EarnestAmount DOUBLE PRECISION DEFAULT 0,
    EarnestBalance DOUBLE PRECISION DEFAULT 0, TotalAmount DOUBLE PRECISION DEFAULT 0,
    BillBalance DOUBLE PRECISION DEFAULT 0, SumCashAmount DOUBLE PRECISION DEFAULT 0,
    SumChqAmount DOUBLE PRECISION DEFAULT 0, SumBankAmount DOUBLE PRECISION DEFAULT 0,
    PettyCashAmount DOUBLE PRECISION DEFAULT 0, ChangeAmount DOUBLE PRECISION DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    SumOfWTax DOUBLE PRECISION DEFAULT 0, CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE INDEX ZQAPReturnDepSpecial_Earnest ON ZQAPReturnDepSpecial (EarnestNo);

CREATE TABLE ZQStkRefund (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, DueDate TEXT, MyDescription TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, StatementState INTEGER DEFAULT 0,
    ReturnStatus INTEGER DEFAULT 0, ReturnMoney INTEGER DEFAULT 0, @DOC_STATUS@
);

CREATE TABLE ZQDebitNote2 (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ApCode TEXT, DueDate TEXT, MyDescription TEXT,
    NetDebtAmount DOUBLE PRECISION DEFAULT 0, BillBalance DOUBLE PRECISION DEFAULT 0,
    PayBillAmount DOUBLE PRECISION DEFAULT 0, StatementState INTEGER DEFAULT 0,
    ReturnStatus INTEGER DEFAULT 0, ReturnMoney INTEGER DEFAULT 0, @DOC_STATUS@
);

-- A supplier credit note's amount laid against one bill.
CREATE TABLE ZQInvStkRefund (
    RowOrder @IDENTITY@, CreditNoteNo TEXT, DocDate TEXT, ApCode TEXT, InvoiceNo TEXT,
    BillType INTEGER DEFAULT 0, DiffAmount DOUBLE PRECISION DEFAULT 0,
    ReturnStatus INTEGER DEFAULT 0, ReturnMoney INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQInvStkRefund_Invoice ON ZQInvStkRefund (InvoiceNo);

-- One cancellation number is given once.
CREATE TABLE ZQPOVoid (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, TotalAmount DOUBLE PRECISION DEFAULT 0, Remark TEXT,
    VoidReasonCode TEXT, CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQPOVoid_DocNo ON ZQPOVoid (DocNo);

CREATE TABLE ZQPOVoidSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT,
    CategoryCode TEXT, GroupCode TEXT, BrandCode TEXT, TypeCode TEXT, FormatCode TEXT,
    Price DOUBLE PRECISION DEFAULT 0, WHCode TEXT, ShelfCode TEXT, RefLineNumber INTEGER DEFAULT 0, UnitCode TEXT,
    ApCode TEXT, PONo TEXT, PODate TEXT, PODueDate TEXT, ItemCode TEXT, MyDescription TEXT,
    Amount DOUBLE PRECISION DEFAULT 0, Qty DOUBLE PRECISION DEFAULT 0, VoidQty DOUBLE PRECISION DEFAULT 0,
    VoidAmount DOUBLE PRECISION DEFAULT 0, CancelAll INTEGER DEFAULT 0, TaxRate DOUBLE PRECISION DEFAULT 0,
    PackingRate1 DOUBLE PRECISION DEFAULT 1, PackingRate2 DOUBLE PRECISION DEFAULT 1, behindindex INTEGER,
    IsProcess INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0, @LINE_STATUS@
);
CREATE INDEX ZQPOVoidSub_Order ON ZQPOVoidSub (PONo, RefLineNumber);

CREATE TABLE ZQSOVoid (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, TotalAmount DOUBLE PRECISION DEFAULT 0, Remark TEXT,
    VoidReasonCode TEXT, CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    @DOC_STATUS@
);
CREATE UNIQUE INDEX ZQSOVoid_DocNo ON ZQSOVoid (DocNo);

CREATE TABLE ZQSOVoidSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT,
    CategoryCode TEXT, GroupCode TEXT, BrandCode TEXT, TypeCode TEXT, FormatCode TEXT,
    Price DOUBLE PRECISION DEFAULT 0, WHCode TEXT, ShelfCode TEXT, RefLineNumber INTEGER DEFAULT 0, UnitCode TEXT,
    ArCode TEXT, SONo TEXT, SODate TEXT, SODueDate TEXT, ItemCode TEXT, MyDescription TEXT,
    Amount DOUBLE PRECISION DEFAULT 0, Qty DOUBLE PRECISION DEFAULT 0, VoidQty DOUBLE PRECISION DEFAULT 0,
    VoidAmount DOUBLE PRECISION DEFAULT 0, CancelAll INTEGER DEFAULT 0, TaxRate DOUBLE PRECISION DEFAULT 0,
    PackingRate1 DOUBLE PRECISION DEFAULT 1, PackingRate2 DOUBLE PRECISION DEFAULT 1, behindindex INTEGER,
    IsProcess INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0, @LINE_STATUS@
);
CREATE INDEX ZQSOVoidSub_Order ON ZQSOVoidSub (SONo, RefLineNumber);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQPOVoid (DocNo, Remark);
CREATE TEXT INDEX ON ZQAPDepositSpecial (DocNo, ApCode);
CREATE TEXT INDEX ON ZQAPReturnDepSpecial (DocNo, ApCode, EarnestNo);
CREATE TEXT INDEX ON ZQSOVoid (DocNo, Remark);
