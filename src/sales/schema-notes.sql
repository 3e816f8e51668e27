-- The goods lines of customer credit and debit notes, and what the notes'
-- headers and invoice lines keep beside the columns their balances use.

CREATE TABLE ZQCreditNote (
    DocNo TEXT, ExChangeRate DOUBLE PRECISION DEFAULT 1
);

CREATE TABLE ZQCreditNoteSub (
    RowOrder @IDENTITY@,
    DocNo TEXT, TaxNo TEXT, TaxType INTEGER DEFAULT 0, CauseType INTEGER DEFAULT 0, DocDate TEXT,
    ArCode TEXT, SaleCode TEXT, UserGroup TEXT,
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
    CurrencyCode TEXT, ExChangeRate DOUBLE PRECISION DEFAULT 1, TaxRate DOUBLE PRECISION DEFAULT 0,
    LotNumber TEXT, LotExpireDate TEXT, LotMyDesc TEXT,
    PackingRate1 DOUBLE PRECISION DEFAULT 1, PackingRate2 DOUBLE PRECISION DEFAULT 1,
    IsPos INTEGER DEFAULT 0, behindindex INTEGER, IsProcess INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0,
    SumOfCost DOUBLE PRECISION DEFAULT 0, IsLockCost INTEGER DEFAULT 0, MyType INTEGER DEFAULT 5,
    TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQCreditNoteSub_DocNo ON ZQCreditNoteSub (DocNo, LineNumber);
CREATE INDEX ZQCreditNoteSub_Invoice ON ZQCreditNoteSub (InvoiceNo, RefLineNumber);
CREATE INDEX ZQCreditNoteSub_Item ON ZQCreditNoteSub (ItemCode, DocDate);

CREATE TABLE ZQInvCreditNote (
    CreditNoteNo TEXT, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQInvCreditNote_Note ON ZQInvCreditNote (CreditNoteNo);

CREATE TABLE ZQDebitNoteSub1 (
    RowOrder @IDENTITY@,
    DocNo TEXT, TaxNo TEXT, TaxType INTEGER DEFAULT 0, CauseType INTEGER DEFAULT 0, DocDate TEXT,
    ArCode TEXT, SaleCode TEXT, UserGroup TEXT,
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
    CurrencyCode TEXT, ExChangeRate DOUBLE PRECISION DEFAULT 1, TaxRate DOUBLE PRECISION DEFAULT 0,
    LotNumber TEXT,
    PackingRate1 DOUBLE PRECISION DEFAULT 1, PackingRate2 DOUBLE PRECISION DEFAULT 1,
    behindindex INTEGER, IsProcess INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0,
    SumOfCost DOUBLE PRECISION DEFAULT 0, IsLockCost INTEGER DEFAULT 0, MyType INTEGER DEFAULT 6,
    TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQDebitNoteSub1_DocNo ON ZQDebitNoteSub1 (DocNo, LineNumber);
CREATE INDEX ZQDebitNoteSub1_Item ON ZQDebitNoteSub1 (ItemCode, DocDate);

CREATE TABLE ZQInvDebitNote1 (
    DebitNoteNo TEXT, TransState INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQInvDebitNote1_Note ON ZQInvDebitNote1 (DebitNoteNo);
