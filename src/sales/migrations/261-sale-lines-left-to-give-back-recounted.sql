-- What is left to give back of each sale line (CNQty), as an earlier version
-- left it: a sale changed after credit notes took goods back of it wrote its
-- lines open to give back all they sold again, so that a line of 2 mugs of
-- which 2 came back was open to 2 more (CNQty above what is left of it), and
-- a later note on it could take it below nothing. A changed sale now counts
-- the figure from the live credit notes naming each line; this upgrade
-- counts every sale line so, by the same rule.
RECOUNT sale-lines-left-to-give-back
