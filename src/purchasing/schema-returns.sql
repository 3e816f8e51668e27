-- What the supplier's return notes, credit notes and goods returns keep
-- beside the columns their balances use: one set of tables for the three,
-- told apart by the header's BillType (0 return note, 1 credit note, 2 goods
-- return to the supplier).

CREATE TABLE ZQStkRefund (
    DocNo TEXT, TaxNo TEXT, DepartCode TEXT, BillType INTEGER DEFAULT 0, TaxType INTEGER DEFAULT 0,
    TaxRate DOUBLE PRECISION DEFAULT 0, CauseType INTEGER DEFAULT 0, CauseCode TEXT, ProjectCode TEXT, AllocateCode TEXT,
    BillGroup TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, DiscountWord TEXT,
    DiscountAmount DOUBLE PRECISION DEFAULT 0, SumOfItemAmount DOUBLE PRECISION DEFAULT 0,
    SumOfExceptTax DOUBLE PRECISION DEFAULT 0, SumOfZeroTax DOUBLE PRECISION DEFAULT 0,
    SumOldAmount DOUBLE PRECISION DEFAULT 0, SumTrueAmount DOUBLE PRECISION DEFAULT 0,
    SumOfDiffAmount DOUBLE PRECISION DEFAULT 0, SumOfBeforeTax DOUBLE PRECISION DEFAULT 0,
    SumOfTaxAmount DOUBLE PRECISION DEFAULT 0, SumOfTotalTax DOUBLE PRECISION DEFAULT 0,
    SumOfWTax DOUBLE PRECISION DEFAULT 0, SumExchangeProfit DOUBLE PRECISION DEFAULT 0,
    IsCNDeposit INTEGER DEFAULT 0, GLStartPosting INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT
);

CREATE TABLE ZQStkRefundSub (
    DocNo TEXT, CauseType INTEGER DEFAULT 0, StockProcess INTEGER DEFAULT 0, IsProcess INTEGER DEFAULT 0,
    IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQStkRefundSub_DocNo ON ZQStkRefundSub (DocNo, LineNumber);
CREATE INDEX ZQStkRefundSub_Invoice ON ZQStkRefundSub (InvoiceNo, RefLineNumber);

CREATE TABLE ZQInvStkRefund (
    StkRefundNo TEXT, InvoiceDisc TEXT, OldAmount DOUBLE PRECISION DEFAULT 0, TrueAmount DOUBLE PRECISION DEFAULT 0,
    InvExchangeRate DOUBLE PRECISION DEFAULT 1, NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0, HomeAmount2 DOUBLE PRECISION DEFAULT 0, ExchangeProfit DOUBLE PRECISION DEFAULT 0,
    SumOfItemAmount DOUBLE PRECISION DEFAULT 0, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    ZeroTaxAmount DOUBLE PRECISION DEFAULT 0, ExceptTaxAmount DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQInvStkRefund_Note ON ZQInvStkRefund (StkRefundNo);

-- The supplier's debit notes: goods or a price added to purchases already invoiced.
CREATE TABLE ZQDebitNote2 (
    DocNo TEXT, TaxNo TEXT, DepartCode TEXT, TaxType INTEGER DEFAULT 0, TaxRate DOUBLE PRECISION DEFAULT 0,
    CauseType INTEGER DEFAULT 0, CauseCode TEXT, CreditDay INTEGER DEFAULT 0, ProjectCode TEXT, AllocateCode TEXT,
    BillGroup TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, DiscountWord TEXT,
    DiscountAmount DOUBLE PRECISION DEFAULT 0, SumOldAmount DOUBLE PRECISION DEFAULT 0, SumTrueAmount DOUBLE PRECISION DEFAULT 0,
    SumOfItemAmount DOUBLE PRECISION DEFAULT 0, SumOfExceptTax DOUBLE PRECISION DEFAULT 0, SumOfZeroTax DOUBLE PRECISION DEFAULT 0,
    SumOfBeforeTax DOUBLE PRECISION DEFAULT 0, SumOfTaxAmount DOUBLE PRECISION DEFAULT 0,
    SumOfTotalTax DOUBLE PRECISION DEFAULT 0, SumOfWTax DOUBLE PRECISION DEFAULT 0, GLStartPosting INTEGER DEFAULT 0,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT
);

CREATE TABLE ZQDebitNoteSub2 (
    RowOrder @IDENTITY@,
    DocNo TEXT, TaxNo TEXT, TaxType INTEGER DEFAULT 0, CauseType INTEGER DEFAULT 0, DocDate TEXT, ApCode TEXT,
    ItemCode TEXT, ItemName TEXT, InvoiceNo TEXT, RefLineNumber INTEGER DEFAULT 0,
    WHCode TEXT, ShelfCode TEXT, UnitCode TEXT,
    TempQty DOUBLE PRECISION DEFAULT 0, DiscQty DOUBLE PRECISION DEFAULT 0, StockProcess INTEGER DEFAULT 0,
    Price DOUBLE PRECISION DEFAULT 0, DiscountWord TEXT, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    Amount DOUBLE PRECISION DEFAULT 0, NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0,
    BillQty DOUBLE PRECISION DEFAULT 0, ItemType INTEGER DEFAULT 0, ExceptTax INTEGER DEFAULT 0,
    OppositeQty DOUBLE PRECISION DEFAULT 0, OppositeUnit TEXT,
    BarCode TEXT, CategoryCode TEXT, GroupCode TEXT, BrandCode TEXT, TypeCode TEXT, FormatCode TEXT,
    ColorCode TEXT, SizeCode TEXT, StyleCode TEXT,
    MyDescription TEXT, ProjectCode TEXT, AllocateCode TEXT, DepartCode TEXT,
    CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, TaxRate DOUBLE PRECISION DEFAULT 0,
    LotNumber TEXT, LotExpireDate TEXT, LotMyDesc TEXT,
    PackingRate1 DOUBLE PRECISION DEFAULT 1, PackingRate2 DOUBLE PRECISION DEFAULT 1,
    behindindex INTEGER, IsProcess INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0,
    SumOfCost DOUBLE PRECISION DEFAULT 0, IsLockCost INTEGER DEFAULT 0, MyType INTEGER DEFAULT 3,
    TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQDebitNoteSub2_DocNo ON ZQDebitNoteSub2 (DocNo, LineNumber);
CREATE INDEX ZQDebitNoteSub2_Item ON ZQDebitNoteSub2 (ItemCode, DocDate);

CREATE TABLE ZQInvDebitNote2 (
    RowOrder @IDENTITY@, DebitNoteNo TEXT, DocDate TEXT, ApCode TEXT, ReturnStatus INTEGER DEFAULT 0,
    InvoiceNo TEXT, InvoiceDisc TEXT, BillType INTEGER DEFAULT 0,
    OldAmount DOUBLE PRECISION DEFAULT 0, DiffAmount DOUBLE PRECISION DEFAULT 0, TrueAmount DOUBLE PRECISION DEFAULT 0,
    InvExchangeRate DOUBLE PRECISION DEFAULT 1, NewExchangeRate DOUBLE PRECISION DEFAULT 1,
    HomeAmount1 DOUBLE PRECISION DEFAULT 0, HomeAmount2 DOUBLE PRECISION DEFAULT 0, ExchangeProfit DOUBLE PRECISION DEFAULT 0,
    SumOfItemAmount DOUBLE PRECISION DEFAULT 0, DiscountAmount DOUBLE PRECISION DEFAULT 0,
    ZeroTaxAmount DOUBLE PRECISION DEFAULT 0, ExceptTaxAmount DOUBLE PRECISION DEFAULT 0,
    IsCancel INTEGER DEFAULT 0, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQInvDebitNote2_Note ON ZQInvDebitNote2 (DebitNoteNo);
CREATE INDEX ZQInvDebitNote2_Invoice ON ZQInvDebitNote2 (InvoiceNo);
