-- The user log book: one row per action of a user on a document or a setting.
CREATE TABLE ZQUserLogBook (
    RowOrder @IDENTITY@,
    LogDateTime TEXT,
    UserCode TEXT,
    MenuText TEXT,
    ActionType INTEGER,
    MenuID INTEGER,
    DocDate TEXT,
    DocNo TEXT,
    LineCount INTEGER,
    ComputerName TEXT
);
CREATE INDEX ZQUserLogBook_DocNo ON ZQUserLogBook (DocNo);
