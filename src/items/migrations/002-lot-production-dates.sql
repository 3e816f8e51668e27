-- The lots page shows when a lot was made and how many days it keeps.
ALTER TABLE ZQLotMaster ADD COLUMN ProduceDate TEXT;
ALTER TABLE ZQLotMaster ADD COLUMN AgeDay INTEGER DEFAULT 0;
