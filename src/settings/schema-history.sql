-- Shelves of the warehouses.
CREATE TABLE ZQShelf (
    RowOrder @IDENTITY@,
    Code TEXT, Name TEXT, WHCode TEXT, isexport INTEGER DEFAULT 0
);
CREATE INDEX ZQShelf_Code ON ZQShelf (Code);
-- The company's mail settings for the approval notices: the SMTP server, the
-- POP3 server and the sender address.
CREATE TABLE ZQConfigurations (
    MailSMTP TEXT,
    MailPOP3 TEXT,
    MailFrom TEXT
);
