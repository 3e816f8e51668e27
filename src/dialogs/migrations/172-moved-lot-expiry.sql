-- A lot moved to another place under its own number was written there
-- without its expiry date when the clerk left the date field of the transfer
-- empty: the same lot then expired on one day at one place and never at the
-- other, and the lot lists put it last. Such rows take the expiry (and
-- description) the lot came in with, as a transfer now writes them, and the
-- record of the lot's days follows.
UPDATE ZQLotMaster SET
    ExpireDate = CASE WHEN COALESCE(ExpireDate, '') <> '' THEN ExpireDate ELSE
        (SELECT MIN(o.ExpireDate) FROM ZQLotMaster o WHERE o.ItemCode = ZQLotMaster.ItemCode
            AND o.LotNumber = ZQLotMaster.LotNumber AND o.TransType <> 10 AND COALESCE(o.ExpireDate, '') <> '') END,
    MyDescription = CASE WHEN COALESCE(MyDescription, '') <> '' THEN MyDescription ELSE
        (SELECT MAX(o.MyDescription) FROM ZQLotMaster o WHERE o.ItemCode = ZQLotMaster.ItemCode
            AND o.LotNumber = ZQLotMaster.LotNumber AND o.TransType <> 10 AND COALESCE(o.MyDescription, '') <> '') END
WHERE TransType = 10 AND (COALESCE(ExpireDate, '') = '' OR COALESCE(MyDescription, '') = '');
UPDATE ZQLOTMASTERPERIOD SET ExpireDate =
    (SELECT MIN(m.ExpireDate) FROM ZQLotMaster m WHERE m.ItemCode = ZQLOTMASTERPERIOD.ItemCode
        AND m.LotNumber = ZQLOTMASTERPERIOD.LotNumber AND COALESCE(m.ExpireDate, '') <> '')
WHERE COALESCE(ExpireDate, '') = ''
  AND EXISTS (SELECT 1 FROM ZQLotMaster m WHERE m.ItemCode = ZQLOTMASTERPERIOD.ItemCode
        AND m.LotNumber = ZQLOTMASTERPERIOD.LotNumber AND COALESCE(m.ExpireDate, '') <> '');
