-- Lines of the cheque status documents: which cheque each names (number, book,
-- amount, bank and branch) and on what date; the register's status follows
-- the latest of them. ChqRowOrder names the register row; OrgChqStatus,
-- OrgStatusDocNo, OrgStatusDate and OrgBookNo keep what the register row
-- showed before the line moved it, so that taking the line back restores it.
-- NetAmount is what reaches the bank book, ChqAmount the face amount.

CREATE TABLE ZQChqInDeposSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqNumber TEXT, BookNo TEXT, ChqAmount DOUBLE PRECISION DEFAULT 0,
    Bankcode TEXT, BankBranchCode TEXT, ArCode TEXT, LineNumber INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0,
    ChqRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, OrgChqStatus INTEGER DEFAULT 0,
    OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT, TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQChqInDeposSub_Chq ON ZQChqInDeposSub (ChqNumber);

CREATE TABLE ZQChqInPassSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqNumber TEXT, BookNo TEXT, ChqAmount DOUBLE PRECISION DEFAULT 0,
    Bankcode TEXT, BankBranchCode TEXT, ArCode TEXT, LineNumber INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0,
    ChqRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, OrgChqStatus INTEGER DEFAULT 0,
    OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT, TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQChqInPassSub_Chq ON ZQChqInPassSub (ChqNumber);

CREATE TABLE ZQChqInRetSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqNumber TEXT, BookNo TEXT, ChqAmount DOUBLE PRECISION DEFAULT 0,
    Bankcode TEXT, BankBranchCode TEXT, ArCode TEXT, LineNumber INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0,
    ChqRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, OrgChqStatus INTEGER DEFAULT 0,
    OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT, TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQChqInRetSub_Chq ON ZQChqInRetSub (ChqNumber);

CREATE TABLE ZQChqInCancelSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqNumber TEXT, BookNo TEXT, ChqAmount DOUBLE PRECISION DEFAULT 0,
    Bankcode TEXT, BankBranchCode TEXT, ArCode TEXT, LineNumber INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0,
    ChqRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, OrgChqStatus INTEGER DEFAULT 0,
    OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT, TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0, CancelStatus INTEGER DEFAULT 0
);
CREATE INDEX ZQChqInCancelSub_Chq ON ZQChqInCancelSub (ChqNumber);

CREATE TABLE ZQChqInSaleSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqNumber TEXT, BookNo TEXT, ChqAmount DOUBLE PRECISION DEFAULT 0,
    Bankcode TEXT, BankBranchCode TEXT, ArCode TEXT, LineNumber INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0,
    ChqRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, OrgChqStatus INTEGER DEFAULT 0,
    OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT, TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQChqInSaleSub_Chq ON ZQChqInSaleSub (ChqNumber);

CREATE TABLE ZQChqInDepo2Sub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqNumber TEXT, BookNo TEXT, ChqAmount DOUBLE PRECISION DEFAULT 0,
    Bankcode TEXT, BankBranchCode TEXT, ArCode TEXT, LineNumber INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0,
    ChqRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, OrgChqStatus INTEGER DEFAULT 0,
    OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT, TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQChqInDepo2Sub_Chq ON ZQChqInDepo2Sub (ChqNumber);

CREATE TABLE ZQChqOutPassSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqNumber TEXT, BookNo TEXT, ChqAmount DOUBLE PRECISION DEFAULT 0,
    Bankcode TEXT, BankBranchCode TEXT, ApCode TEXT, LineNumber INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0,
    ChqRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, OrgChqStatus INTEGER DEFAULT 0,
    OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT, TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQChqOutPassSub_Chq ON ZQChqOutPassSub (ChqNumber);

CREATE TABLE ZQChqOutCancelSub (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqNumber TEXT, BookNo TEXT, ChqAmount DOUBLE PRECISION DEFAULT 0,
    Bankcode TEXT, BankBranchCode TEXT, ApCode TEXT, CANCELSTATUS INTEGER DEFAULT 0, LineNumber INTEGER DEFAULT 0,
    NetAmount DOUBLE PRECISION DEFAULT 0, HomeAmount DOUBLE PRECISION DEFAULT 0, Expend DOUBLE PRECISION DEFAULT 0,
    ChqRowOrder TEXT, CurrencyCode TEXT, ExchangeRate DOUBLE PRECISION DEFAULT 1, OrgChqStatus INTEGER DEFAULT 0,
    OrgStatusDocNo TEXT, OrgStatusDate TEXT, OrgBookNo TEXT, TransState INTEGER DEFAULT 0, IsCancel INTEGER DEFAULT 0
);
CREATE INDEX ZQChqOutCancelSub_Chq ON ZQChqOutCancelSub (ChqNumber);

-- What a paid cheque's cancellation puts back on each bill that the supplier
-- payment drawing the cheque settled: the cheque no longer pays them, so the
-- supplier is owed the amount again on that bill. Kept while the cancellation
-- stands (its number in DocNo). Amount is in the bill's own money, HomeAmount
-- the same at the bill's own rate (what the payable owes again), ChqHome the
-- part of the cheque's face (home money) that paid it.
CREATE TABLE ZQChqOutCancelBill (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqRowOrder INTEGER, PaymentNo TEXT, ApCode TEXT,
    InvoiceNo TEXT, BillType INTEGER DEFAULT 0, Amount DOUBLE PRECISION DEFAULT 0, CurrencyCode TEXT, LineNumber INTEGER DEFAULT 0,
    HomeAmount DOUBLE PRECISION DEFAULT 0, ChqHome DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQChqOutCancelBill_Doc ON ZQChqOutCancelBill (DocNo);
CREATE INDEX ZQChqOutCancelBill_Bill ON ZQChqOutCancelBill (InvoiceNo, BillType);

-- The same for a received cheque's cancellation: what the cheque paid of each
-- bill that the customer receipt taking it settled is owed again by the
-- customer while the cancellation stands, with the same three amounts.
CREATE TABLE ZQChqInCancelBill (
    RowOrder @IDENTITY@, DocNo TEXT, DocDate TEXT, ChqRowOrder INTEGER, ReceiptNo TEXT, ArCode TEXT,
    InvoiceNo TEXT, BillType INTEGER DEFAULT 0, Amount DOUBLE PRECISION DEFAULT 0, CurrencyCode TEXT, LineNumber INTEGER DEFAULT 0,
    HomeAmount DOUBLE PRECISION DEFAULT 0, ChqHome DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQChqInCancelBill_Doc ON ZQChqInCancelBill (DocNo);
CREATE INDEX ZQChqInCancelBill_Bill ON ZQChqInCancelBill (InvoiceNo, BillType);
