-- Employees and salespersons: who they are, the user code they log on with,
-- which approval and price notices they receive by mail.
CREATE TABLE ZQSale (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    UserID TEXT,
    Address TEXT,
    Telephone TEXT,
    EmailAddress TEXT,
    POApprove INTEGER DEFAULT 0,
    QuoApprove INTEGER DEFAULT 0,
    SOApprove INTEGER DEFAULT 0,
    InformPrice INTEGER DEFAULT 0,
    DepartCode TEXT,
    UserGroup TEXT,
    ActiveStatus INTEGER DEFAULT 1,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQSale_Code ON ZQSale (Code);
CREATE INDEX IX_ZQSale_UserID ON ZQSale (UserID);

-- Storage places (shelves) of the warehouses.
CREATE TABLE ZQShelf (
    RowOrder @IDENTITY@,
    Code TEXT,
    Name TEXT,
    WHCode TEXT,
    isexport INTEGER DEFAULT 0
);
CREATE INDEX IX_ZQShelf_Code ON ZQShelf (Code, WHCode);
