-- The lines' index by account and day gave way to the one by account, day
-- and codes (ZQTransSub_Balance, made by the schema), which serves every
-- read it served: one index less to write on every voucher line.
DROP INDEX IF EXISTS ZQTransSub_Account;
