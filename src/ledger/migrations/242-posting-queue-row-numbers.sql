-- Each row of the posting queue gets a number of its own, so that the
-- queue's pass takes out exactly the rows it posted: the rows stored before
-- they had one are numbered in the order they were queued.
CREATE TABLE ZQGLPostque_Numbered (
    RowOrder @IDENTITY@,
    DocNo TEXT, Source INTEGER, DocDate TEXT, CreateDateTime TEXT, GLGroup INTEGER
);
INSERT INTO ZQGLPostque_Numbered (DocNo, Source, DocDate, CreateDateTime, GLGroup)
    SELECT DocNo, Source, DocDate, CreateDateTime, GLGroup FROM ZQGLPostque ORDER BY CreateDateTime, Source, DocNo;
DROP TABLE ZQGLPostque;
ALTER TABLE ZQGLPostque_Numbered RENAME TO ZQGLPostque;
CREATE INDEX ZQGLPostque_Key ON ZQGLPostque (DocNo, Source);
