-- The record of each day a lot moved (ZQLOTMASTERPERIOD), which the lot
-- dialogs read, was first written by the lots' recount: a company's lots of
-- before have none. Made from the lots' rows, by the recount's own rule
-- (ZQSideLots::LotDaysStatement over every lot).
DELETE FROM ZQLOTMASTERPERIOD;
INSERT INTO ZQLOTMASTERPERIOD (ItemCode, LotNumber, DocDate, MyDescription, ExpireDate)
SELECT d.ItemCode, d.LotNumber, d.DocDate,
       (SELECT MAX(m.MyDescription) FROM ZQLotMaster m WHERE m.ItemCode = d.ItemCode AND m.LotNumber = d.LotNumber),
       (SELECT MIN(m.ExpireDate) FROM ZQLotMaster m WHERE m.ItemCode = d.ItemCode AND m.LotNumber = d.LotNumber)
FROM (SELECT ItemCode, LotNumber, DocDate FROM ZQLotMaster
      UNION SELECT ItemCode, LotNumber, DocDate FROM ZQLotOut) d
WHERE d.DocDate IS NOT NULL AND COALESCE(d.ItemCode, '') <> '' AND COALESCE(d.LotNumber, '') <> ''
  AND EXISTS (SELECT 1 FROM ZQLotMaster m WHERE m.ItemCode = d.ItemCode AND m.LotNumber = d.LotNumber);
