-- The kept lines of a cancelled payment and of a cancelled preparation share
-- one table: each row names the header table of the document it was kept
-- for, so that equal numbers of the two keep their own lines.
ALTER TABLE ZQPaySubTemp ADD COLUMN KeptFrom TEXT;
