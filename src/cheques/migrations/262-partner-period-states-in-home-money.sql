-- Each customer's and supplier's balance at a period's end (ZQARPeriodState,
-- ZQAPPeriodState), as an earlier version wrote it where the company keeps
-- foreign money: in the money of the partner's documents, so that a dollar
-- supplier's month ended at 570.00 (dollars) while its card and the payable
-- account held 20,235.00 baht, and the year end carried the dollars. The
-- debt recalculation now writes the card's figure, in home money; this
-- upgrade counts every period's states so, by the same rule. It runs with
-- the cheques' tables, the last of the documents the rule reads.
RECOUNT partner-period-states-in-home-money
