-- Bank and cash: the company's bank books and petty-cash funds with their running balances.

CREATE TABLE ZQBankBook (
    BookNo TEXT PRIMARY KEY, Name TEXT, AccountType TEXT, BankCode TEXT, BranchCode TEXT,
    AccountCode TEXT, Balance DOUBLE PRECISION DEFAULT 0
);

CREATE TABLE ZQPettyCash (
    RowOrder @IDENTITY@,
    Code TEXT, Name TEXT, Amount DOUBLE PRECISION DEFAULT 0, BeginAmount DOUBLE PRECISION DEFAULT 0,
    Balance DOUBLE PRECISION DEFAULT 0
);
CREATE INDEX ZQPettyCash_Code ON ZQPettyCash (Code);

-- Bank and cash movements: one header row each, no lines. A live row moves its
-- book's balance (see the bank-book rule of the bank module); a cancelled one
-- no longer does. The transfer moves two books.
CREATE TABLE ZQCashBankIn (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, BookNo TEXT, Amount DOUBLE PRECISION DEFAULT 0,
    AccountCode TEXT, GLBookCode TEXT, DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT,
    MyDescription TEXT, IsBankBalance INTEGER DEFAULT 0,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    IsCancel INTEGER DEFAULT 0, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQCashBankIn_UniqueDocNo ON ZQCashBankIn (DocNo);
CREATE INDEX ZQCashBankIn_Book ON ZQCashBankIn (BookNo);

CREATE TABLE ZQCashBankOut (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, BookNo TEXT, Amount DOUBLE PRECISION DEFAULT 0,
    AccountCode TEXT, GLBookCode TEXT, DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT,
    MyDescription TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    IsCancel INTEGER DEFAULT 0, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQCashBankOut_UniqueDocNo ON ZQCashBankOut (DocNo);
CREATE INDEX ZQCashBankOut_Book ON ZQCashBankOut (BookNo);

CREATE TABLE ZQBankExpense (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, BookNo TEXT, Amount DOUBLE PRECISION DEFAULT 0,
    AccountCode TEXT, GLBookCode TEXT, DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT,
    MyDescription TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    IsCancel INTEGER DEFAULT 0, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQBankExpense_UniqueDocNo ON ZQBankExpense (DocNo);
CREATE INDEX ZQBankExpense_Book ON ZQBankExpense (BookNo);

CREATE TABLE ZQBankIncome (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, BookNo TEXT, Amount DOUBLE PRECISION DEFAULT 0,
    AccountCode TEXT, GLBookCode TEXT, DepartCode TEXT, ProjectCode TEXT, AllocateCode TEXT,
    MyDescription TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    IsCancel INTEGER DEFAULT 0, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQBankIncome_UniqueDocNo ON ZQBankIncome (DocNo);
CREATE INDEX ZQBankIncome_Book ON ZQBankIncome (BookNo);

CREATE TABLE ZQBankTransfer (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, FromBook TEXT, ToBook TEXT, Amount DOUBLE PRECISION DEFAULT 0,
    GLBookCode TEXT, MyDescription TEXT, RecurName TEXT,
    GLFormat TEXT, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    IsCancel INTEGER DEFAULT 0, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQBankTransfer_UniqueDocNo ON ZQBankTransfer (DocNo);
CREATE INDEX ZQBankTransfer_From ON ZQBankTransfer (FromBook);
CREATE INDEX ZQBankTransfer_To ON ZQBankTransfer (ToBook);

-- Contact persons of the bank branches the company deals with: one header per
-- bank and branch, its contacts beneath it.
CREATE TABLE ZQBankConHD (
    RowOrder @IDENTITY@,
    BankCode TEXT, BranchCode TEXT
);
CREATE UNIQUE INDEX ZQBankConHD_Branch ON ZQBankConHD (BankCode, BranchCode);

CREATE TABLE ZQBANKCONTACT (
    RowOrder @IDENTITY@,
    BOOKNO TEXT DEFAULT '.', BankCode TEXT, BranchCode TEXT, CODE TEXT, NAME TEXT, ADDRESS TEXT, TELEPHONE TEXT,
    PERSONPOSITION TEXT, DEFAULTSTATUS INTEGER DEFAULT 0
);
CREATE INDEX ZQBANKCONTACT_Branch ON ZQBANKCONTACT (BankCode, BranchCode);

-- Other income: the voucher's own ledger lines (ZQTransSub, source 19) with
-- output tax, withholding tax and the money received (SaveFrom 3).
CREATE TABLE ZQOtherIncome (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT, BillGroup TEXT, GLBookCode TEXT,
    ArCode TEXT, MyDescription TEXT,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumofDebit DOUBLE PRECISION DEFAULT 0, SumofCredit DOUBLE PRECISION DEFAULT 0,
    PettyCashAmount DOUBLE PRECISION DEFAULT 0, SumOfWTax DOUBLE PRECISION DEFAULT 0,
    SumCashAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0, SumBankAmount DOUBLE PRECISION DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    GLFormat TEXT, GLTransData TEXT DEFAULT '1', IsPostGL INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    IsCancel INTEGER DEFAULT 0, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQOtherIncome_UniqueDocNo ON ZQOtherIncome (DocNo);

-- Other expenses: the voucher's own ledger lines (ZQTransSub, source 20) with
-- input tax, withholding tax and the money paid (SaveFrom 3); it may settle an
-- advance payment request (RefDocNo).
CREATE TABLE ZQOtherExpense (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT, BillGroup TEXT, GLBookCode TEXT,
    ApCode TEXT, RefDocNo TEXT, MyDescription TEXT,
    NetAmount DOUBLE PRECISION DEFAULT 0, SumofDebit DOUBLE PRECISION DEFAULT 0, SumofCredit DOUBLE PRECISION DEFAULT 0,
    PettyCashAmount DOUBLE PRECISION DEFAULT 0, SumOfWTax DOUBLE PRECISION DEFAULT 0,
    SumCashAmount DOUBLE PRECISION DEFAULT 0, SumChqAmount DOUBLE PRECISION DEFAULT 0,
    SumCreditAmount DOUBLE PRECISION DEFAULT 0, SumBankAmount DOUBLE PRECISION DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    GLFormat TEXT, GLTransData TEXT DEFAULT '1', IsPostGL INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    IsCancel INTEGER DEFAULT 0, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQOtherExpense_UniqueDocNo ON ZQOtherExpense (DocNo);

-- Advance payment requests: money paid in advance to a person, open
-- (BillStatus 0) until an other expenses voucher settles it (1).
CREATE TABLE ZQOtherExpense2 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT, ApCode TEXT, MyDescription TEXT,
    SumofAmount DOUBLE PRECISION DEFAULT 0, PersonCode TEXT, GLFormat TEXT,
    PettyCashAmount DOUBLE PRECISION DEFAULT 0, SumCashAmount DOUBLE PRECISION DEFAULT 0,
    SumChqAmount DOUBLE PRECISION DEFAULT 0, SumBankAmount DOUBLE PRECISION DEFAULT 0,
    ExcessAmount1 DOUBLE PRECISION DEFAULT 0, ExcessAmount2 DOUBLE PRECISION DEFAULT 0,
    OtherIncome DOUBLE PRECISION DEFAULT 0, OtherExpense DOUBLE PRECISION DEFAULT 0,
    BillStatus INTEGER DEFAULT 0, GLTransData TEXT DEFAULT '0', IsPostGL INTEGER DEFAULT 0,
    IsConfirm INTEGER DEFAULT 0, ConfirmCode TEXT, ConfirmDateTime TEXT,
    IsCancel INTEGER DEFAULT 0, CancelCode TEXT, CancelDateTime TEXT,
    CreatorCode TEXT, CreateDateTime TEXT, LastEditorCode TEXT, LastEditDateT TEXT,
    RecurName TEXT, PrintCount INTEGER DEFAULT 0, RowVersion INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ZQOtherExpense2_UniqueDocNo ON ZQOtherExpense2 (DocNo);
CREATE TABLE ZQOtherExpSub2 (
    RowOrder @IDENTITY@,
    DocNo TEXT, DocDate TEXT, DepartCode TEXT, AllocateCode TEXT, ProjectCode TEXT, ApCode TEXT,
    MyDescription TEXT, Amount DOUBLE PRECISION DEFAULT 0, LineNumber INTEGER DEFAULT 0
);
CREATE INDEX ZQOtherExpSub2_Doc ON ZQOtherExpSub2 (DocNo);

-- What the company knows of each bank, as lines of text: interest rates,
-- exchange rates and service fees; each save keeps the previous interest and
-- exchange-rate lines in the logs.
CREATE TABLE ZQBANKINTERESTS (
    RowOrder @IDENTITY@,
    BANKCODE TEXT, ACCOUNTTYPE TEXT, INTERESTS DOUBLE PRECISION DEFAULT 0, CREATEDATETIME TEXT, MYDESCRIPTION TEXT
);
CREATE INDEX ZQBANKINTERESTS_Bank ON ZQBANKINTERESTS (BANKCODE);
CREATE TABLE ZQINTERESTSLOG (
    RowOrder @IDENTITY@,
    BANKCODE TEXT, ACCOUNTTYPE TEXT, INTERESTS DOUBLE PRECISION DEFAULT 0, CREATEDATETIME TEXT, MYDESCRIPTION TEXT
);
CREATE TABLE ZQBANKCURRENCY (
    RowOrder @IDENTITY@,
    BANKCODE TEXT, CURRENCYCODE TEXT, EXCHANGERATE DOUBLE PRECISION DEFAULT 0, EXCHANGEDATE TEXT, MYDESCRIPTION TEXT
);
CREATE INDEX ZQBANKCURRENCY_Bank ON ZQBANKCURRENCY (BANKCODE);
CREATE TABLE ZQCURRENCYLOG (
    RowOrder @IDENTITY@,
    BANKCODE TEXT, CURRENCYCODE TEXT, EXCHANGERATE DOUBLE PRECISION DEFAULT 0, EXCHANGEDATE TEXT, MYDESCRIPTION TEXT
);
CREATE TABLE ZQSERVICEFEE (
    RowOrder @IDENTITY@,
    BANKCODE TEXT, SERVICECODE TEXT, SERVICEFEE DOUBLE PRECISION DEFAULT 0, MYDESCRIPTION TEXT
);
CREATE INDEX ZQSERVICEFEE_Bank ON ZQSERVICEFEE (BANKCODE);

-- The text columns that the find lists search anywhere in their text, each served
-- by a text index of its own (see the schema applier), kept with the rows.
CREATE TEXT INDEX ON ZQOtherIncome (DocNo, ArCode);
CREATE TEXT INDEX ON ZQOtherExpense (DocNo, ApCode);
CREATE TEXT INDEX ON ZQOtherExpense2 (DocNo, ApCode);
CREATE TEXT INDEX ON ZQCashBankIn (DocNo, BookNo);
CREATE TEXT INDEX ON ZQCashBankOut (DocNo, BookNo);
CREATE TEXT INDEX ON ZQBankExpense (DocNo, BookNo);
CREATE TEXT INDEX ON ZQBankIncome (DocNo, BookNo);
CREATE TEXT INDEX ON ZQBankTransfer (DocNo, FromBook, ToBook, MyDescription);
