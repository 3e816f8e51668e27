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
