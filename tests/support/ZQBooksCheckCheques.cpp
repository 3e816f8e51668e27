// The cheques' and card slips' steps of the books check (ZQBooksCheck.h): the
// registers against their money lines and status documents, the partners'
// counters of papers on hand, and the accounts of the papers on their way to
// the bank.

#include "ZQBooksCheckDetail.h"

#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "CMyDlgRecalcCheque.h"
#include "ZQVoucherBuilder.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <span>

namespace ZQBooksCheckDetail {

// Each cheque of the registers: what is left of it, and its status by the rule
// of its status documents.
void cheques(CQDataSource& db, int digits, QStringList& broken)
{
    struct Register {
        int reg;
        const char* table;
    };
    for (const Register r : {Register{0, "ZQChqIn"}, Register{1, "ZQChqOut"}}) {
        const QString table = QLatin1String(r.table);
        if (!hasColumns(db, table, {QStringLiteral("ChqNumber"), QStringLiteral("BankCode"), QStringLiteral("Balance")})
            || !hasTable(db, r.reg ? QStringLiteral("ZQPayMoney") : QStringLiteral("ZQRecMoney")))
            continue;
        const bool branch = db.Dialect().ColumnExists(db, table, QStringLiteral("BankBranchCode"));
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT ChqNumber, COALESCE(BankCode, ''), %2, COALESCE(Amount, 0), COALESCE(Balance, 0) FROM %1 c"
                                  " WHERE ChqNumber IS NOT NULL AND EXISTS (SELECT 1 FROM %3 m WHERE m.PaymentType = 2"
                                  " AND m.RefNo = c.ChqNumber) ORDER BY ChqNumber")
                       .arg(table, branch ? QStringLiteral("COALESCE(BankBranchCode, '')") : QStringLiteral("''"),
                            r.reg ? QStringLiteral("ZQPayMoney") : QStringLiteral("ZQRecMoney")),
                   QString(), rows)) {
            cannot(db, table, broken);
            continue;
        }
        for (const QStringList& c : std::as_const(rows)) {
            double rule = 0;
            if (!CMyDlgRecalcCheque::ChequeBalance(db, r.reg, c.at(0), c.at(1), c.at(2), c.at(3).toDouble(), rule)) {
                cannot(db, QStringLiteral("cheque %1").arg(c.at(0)), broken);
                continue;
            }
            if (!ZQMoneyEqual(ZQRound(c.at(4).toDouble(), digits), ZQRound(rule, digits)))
                broken << QStringLiteral("cheque %1 (%2): left %3, by its money lines %4")
                              .arg(c.at(0), table)
                              .arg(ZQRound(c.at(4).toDouble(), digits))
                              .arg(ZQRound(rule, digits));
        }
        // The statuses by the rule of the status documents, where the cheque
        // module gives it. Only the cheques the money lines of documents name
        // are checked: a register row put in by hand has no documents.
        const CMyDlgRecalcCheque::StatusRule status = CMyDlgRecalcCheque::GetStatusRule();
        if (!status || !db.Dialect().ColumnExists(db, table, QStringLiteral("Status")))
            continue;
        const QString statusRows = QStringLiteral("SELECT ChqNumber, BankCode, COALESCE(Status, 0) FROM %1 c WHERE ChqNumber IS NOT NULL"
                                                  " AND EXISTS (SELECT 1 FROM %2 m WHERE m.PaymentType = 2 AND m.RefNo = c.ChqNumber)"
                                                  " ORDER BY ChqNumber, BankCode, RowOrder")
                                       .arg(table, r.reg ? QStringLiteral("ZQPayMoney") : QStringLiteral("ZQRecMoney"));
        const QStringList kept = snapshot(db, statusRows, digits);
        for (const QStringList& c : std::as_const(rows))
            if (!status(db, r.reg, c.at(0), c.at(1), c.at(2)))
                cannot(db, QStringLiteral("the status of cheque %1").arg(c.at(0)), broken);
        compare(kept, snapshot(db, statusRows, digits), QStringLiteral("%1 status").arg(table), broken);
    }
}

// Each cheque of the registers accounted for by the money row of the document
// that took (or paid) it. Left out: a cheque typed into the register itself
// (brought forward, SaveFrom 4), a cheque its cancelled document left as
// cancelled (its money rows went with the cancel), and a cheque of a closed
// year whose document the year end removed with all its money rows.
void chequeHolders(CQDataSource& db, QStringList& broken)
{
    struct Register {
        const char* table;
        const char* money;
        const char* date;
        int cancelled;
        const char* sameCheque;
    };
    const QString closedOn = yearEndedOn(db);
    for (const Register r : {Register{"ZQChqIn", "ZQRecMoney", "ReceiveDate", 4,
                                      "m.BankCode = c.BankCode AND COALESCE(m.BankBranchCode, '') = COALESCE(c.BankBranchCode, '')"},
                             Register{"ZQChqOut", "ZQPayMoney", "PaymentDate", 2, "COALESCE(m.BookNo, '') = COALESCE(c.BookNo, '')"}}) {
        const QString table = QLatin1String(r.table);
        if (!hasColumns(db, table, {QStringLiteral("ChqNumber"), QStringLiteral("DocNo"), QStringLiteral("SaveFrom"), QStringLiteral("Status")})
            || !hasTable(db, QLatin1String(r.money)))
            continue;
        // A payment preparation keeps the money rows of the cheques it writes apart.
        QString money = QLatin1String(r.money);
        if (money == QLatin1String("ZQPayMoney") && hasTable(db, QStringLiteral("ZQPayMoney2")))
            money = QStringLiteral("(SELECT DocNo, SaveFrom, PaymentType, RefNo, BankCode, BankBranchCode, BookNo FROM ZQPayMoney"
                                   " UNION ALL SELECT DocNo, SaveFrom, PaymentType, RefNo, BankCode, BankBranchCode, BookNo"
                                   " FROM ZQPayMoney2)");
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT c.ChqNumber, COALESCE(c.DocNo, ''), COALESCE(c.SaveFrom, 0), COALESCE(c.Amount, 0),"
                                  " COALESCE(c.%4, ''), (SELECT COUNT(*) FROM %2 d WHERE d.DocNo = c.DocNo AND d.SaveFrom = c.SaveFrom)"
                                  " FROM %1 c WHERE c.ChqNumber IS NOT NULL AND COALESCE(c.SaveFrom, 0) <> 4"
                                  " AND COALESCE(c.Status, 0) <> %3 AND NOT EXISTS (SELECT 1 FROM %2 m WHERE m.PaymentType = 2"
                                  " AND m.RefNo = c.ChqNumber AND m.DocNo = c.DocNo AND m.SaveFrom = c.SaveFrom AND %5)"
                                  " ORDER BY c.ChqNumber")
                       .arg(table, money)
                       .arg(r.cancelled)
                       .arg(QLatin1String(r.date), QLatin1String(r.sameCheque)),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the holders of the cheques of %1").arg(table), broken);
            continue;
        }
        for (const QStringList& c : std::as_const(rows)) {
            const QString date = c.at(4).left(10);
            if (!closedOn.isEmpty() && c.at(5).toInt() == 0 && !date.isEmpty() && date <= closedOn.left(10))
                continue;
            broken << QStringLiteral("cheque %1 (%2, %3) of %4 kind %5: no money row of its document takes it")
                          .arg(c.at(0), table, c.at(3), c.at(1), c.at(2));
        }
    }
}

// Each partner's cheques on hand against the faces of its cheques still open
// in the register (the rule of the cheque recalculation), for the partners
// whose cheques documents' money lines name.
void chequesOnHand(CQDataSource& db, int digits, QStringList& broken)
{
    struct Register {
        int reg;
        const char* table;
        const char* partners;
        const char* partner;
        const char* money;
    };
    for (const Register r : {Register{0, "ZQChqIn", "ZQAR", "ArCode", "ZQRecMoney"}, Register{1, "ZQChqOut", "ZQAP", "ApCode", "ZQPayMoney"}}) {
        const QString table = QLatin1String(r.table), partners = QLatin1String(r.partners);
        if (!hasColumns(db, table, {QStringLiteral("ChqNumber"), QStringLiteral("Amount"), QStringLiteral("Status"), QLatin1String(r.partner)})
            || !hasColumns(db, partners, {QStringLiteral("Code"), QStringLiteral("ChqOnHand")}) || !hasTable(db, QLatin1String(r.money)))
            continue;
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT p.Code, COALESCE(p.ChqOnHand, 0) FROM %2 p WHERE EXISTS (SELECT 1 FROM %1 c JOIN %4 m ON"
                                  " m.PaymentType = 2 AND m.RefNo = c.ChqNumber WHERE c.%3 = p.Code) ORDER BY p.Code")
                       .arg(table, partners, QLatin1String(r.partner), QLatin1String(r.money)),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the cheques on hand of %1").arg(partners), broken);
            continue;
        }
        for (const QStringList& c : std::as_const(rows)) {
            double rule = 0;
            if (!CMyDlgRecalcCheque::ChequesOnHand(db, r.reg, c.at(0), rule)) {
                cannot(db, QStringLiteral("the cheques on hand of %1 %2").arg(partners, c.at(0)), broken);
                continue;
            }
            if (!ZQMoneyEqual(ZQRound(c.at(1).toDouble(), digits), ZQRound(rule, digits)))
                broken << QStringLiteral("%1 %2: cheques on hand %3, open in %4 %5")
                              .arg(partners, c.at(0))
                              .arg(ZQRound(c.at(1).toDouble(), digits))
                              .arg(table)
                              .arg(ZQRound(rule, digits));
        }
    }
}

// Each partner's returned cheques against the register, by the rule of the
// cheque recalculation (ChequesReturned). A customer's: a return puts the
// cheque's face on the customer's returned cheques, and only its re-deposit,
// its cancellation or the return's own undo takes it off. A supplier's (its
// cancelled cheques): a cancellation of paid cheques puts each face on it
// while it stands (a payment's own cancel moves no counter); asked only of
// suppliers the register holds cheques of.
void partnersReturnedCheques(CQDataSource& db, int digits, QStringList& broken)
{
    struct Kind {
        int reg;
        const char* partners;
        const char* table;
        const char* partner;
        const char* asked; // the partners asked, as SQL over p
        const char* what;
    };
    const Kind kinds[] = {
        {0, "ZQAR", "ZQChqIn", "ArCode", "1 = 1", "returned"},
        {1, "ZQAP", "ZQChqOut", "ApCode", "EXISTS (SELECT 1 FROM ZQChqOut c WHERE c.ApCode = p.Code)", "cancelled"},
    };
    for (const Kind& k : kinds) {
        const QString partners = QLatin1String(k.partners), table = QLatin1String(k.table);
        if (!hasColumns(db, table, {QLatin1String(k.partner), QStringLiteral("Amount"), QStringLiteral("Status"), QStringLiteral("StatusDocNo")})
            || !hasColumns(db, partners, {QStringLiteral("Code"), QStringLiteral("ChqReturn")})
            || (k.reg == 1 && !hasTable(db, QStringLiteral("ZQChqOutCancel"))))
            continue;
        QList<QStringList> rows;
        if (!query(db,
                   QStringLiteral("SELECT p.Code, COALESCE(p.ChqReturn, 0) FROM %1 p WHERE %2 ORDER BY p.Code")
                       .arg(partners, QLatin1String(k.asked)),
                   QString(), rows)) {
            cannot(db, QStringLiteral("the %1 cheques of %2").arg(QLatin1String(k.what), partners), broken);
            continue;
        }
        for (const QStringList& r : std::as_const(rows)) {
            double rule = 0;
            if (!CMyDlgRecalcCheque::ChequesReturned(db, k.reg, r.at(0), rule)) {
                cannot(db, QStringLiteral("the %1 cheques of %2 %3").arg(QLatin1String(k.what), partners, r.at(0)), broken);
                continue;
            }
            const double kept = ZQRound(r.at(1).toDouble(), digits), counted = ZQRound(rule, digits);
            if (!ZQMoneyEqual(kept, counted))
                broken << QStringLiteral("%1 %2: %3 cheques %4, %3 in %5 %6")
                              .arg(partners, r.at(0), QLatin1String(k.what))
                              .arg(kept)
                              .arg(table)
                              .arg(counted);
        }
    }
}

// Each customer's card slips on hand against the slips of the card register
// not cashed that documents' money lines took: only the cashing takes a slip
// off the counter, a cancelled slip stays on it (a slip typed into the
// register alone has no document and moves no counter).
void cardSlipsOnHand(CQDataSource& db, int digits, QStringList& broken)
{
    if (!hasColumns(db, QStringLiteral("ZQCreditCard"), {QStringLiteral("CreditCardNo"), QStringLiteral("Amount"), QStringLiteral("Status"),
                                                          QStringLiteral("ArCode"), QStringLiteral("SaveFrom")})
        || !hasColumns(db, QStringLiteral("ZQAR"), {QStringLiteral("Code"), QStringLiteral("CreditOnHand")})
        || !hasTable(db, QStringLiteral("ZQRecMoney")))
        return;
    // A slip held by the money row of its document.
    const QString held = QStringLiteral("EXISTS (SELECT 1 FROM ZQRecMoney m WHERE m.PaymentType = 1 AND m.RefNo = c.CreditCardNo"
                                        " AND m.DocNo = c.DocNo AND m.SaveFrom = c.SaveFrom)");
    QList<QStringList> rows;
    if (!query(db,
               QStringLiteral("SELECT p.Code, COALESCE(p.CreditOnHand, 0), (SELECT COALESCE(SUM(c.Amount), 0) FROM ZQCreditCard c"
                              " WHERE c.ArCode = p.Code AND COALESCE(c.Status, 0) <> 1 AND %1) FROM ZQAR p WHERE EXISTS (SELECT 1 FROM"
                              " ZQCreditCard c WHERE c.ArCode = p.Code AND %1) ORDER BY p.Code")
                   .arg(held),
               QString(), rows)) {
        cannot(db, QStringLiteral("the card slips on hand"), broken);
        return;
    }
    for (const QStringList& c : std::as_const(rows))
        if (!ZQMoneyEqual(ZQRound(c.at(1).toDouble(), digits), ZQRound(c.at(2).toDouble(), digits)))
            broken << QStringLiteral("ZQAR %1: card slips on hand %2, not cashed in ZQCreditCard %3")
                          .arg(c.at(0))
                          .arg(ZQRound(c.at(1).toDouble(), digits))
                          .arg(ZQRound(c.at(2).toDouble(), digits));
}

// The accounts of the papers waiting to reach the bank (the card slips'
// account, the received cheques' account, the paid cheques' account) against
// the register's open papers: each document that takes (pays) a cheque or a
// slip puts its face on the account, and the status documents take it off
// when it leaves (cashed, cleared, discounted, cancelled), by the accounts
// their posting formats name for that (the slips' or cheques' amount on a
// cash-in, clearing or discounting, the cheques not in the bank on a
// cancellation). So the account holds, over every stored voucher, the faces
// of the open papers that a live document's money row holds (card slips not
// cashed nor cancelled; received cheques on hand or handed to the bank; paid
// cheques issued), less the papers no document's money row holds (typed
// into the register alone, brought forward: their faces stand on the account
// only through the opening balances) that a status document has since taken
// off it. A company that typed its opening trial balance on a journal has those
// faces on the vouchers too: the account then holds, besides, the faces of
// every paper typed into the register. Where foreign money is kept, the register keeps each paper's face in
// its own money with its rate, and the vouchers take it at that rate: each
// paper counts at its face times its rate, to the satang. Left undefined
// while documents wait in the posting queue for their vouchers.
namespace {

struct PaperKind {
    const char* name;
    const char* table;
    const char* number;
    int paymentType;     // the money rows' payment type of the paper
    const char* open;    // the register statuses of a paper still open
    const char* formats; // the formats (group and condition) that take the paper off, as SQL
    bool credit;         // the account is a liability
};
const PaperKind kPaperKinds[] = {
    {"card slips", "ZQCreditCard", "CreditCardNo", 1, "0",
     "(g.FormatGroup = 23 AND f.Condition = 2 AND f.IsDebit = 1) OR (g.FormatGroup = 28 AND f.Condition = 2 AND f.IsDebit = 1)", false},
    {"received cheques", "ZQChqIn", "ChqNumber", 2, "0, 1",
     "(g.FormatGroup IN (16, 27) AND f.Condition = 2 AND f.IsDebit = 1) OR (g.FormatGroup = 18 AND f.Condition = 7 AND f.IsDebit = 1)",
     false},
    {"paid cheques", "ZQChqOut", "ChqNumber", 2, "0",
     "(g.FormatGroup = 20 AND f.Condition = 2 AND f.IsDebit = 0) OR (g.FormatGroup = 22 AND f.Condition = 7 AND f.IsDebit = 0)", true},
};

} // namespace

void paperAccounts(CQDataSource& db, int digits, QStringList& broken)
{
    if (!vouchersStored(db))
        return;
    const bool foreign = keepsForeignMoney(db);
    for (const PaperKind& k : kPaperKinds) {
        const QString table = QLatin1String(k.table);
        const QString money = k.credit ? QStringLiteral("ZQPayMoney") : QStringLiteral("ZQRecMoney");
        if (!hasColumns(db, table, {QLatin1String(k.number), QStringLiteral("Amount"), QStringLiteral("Status"), QStringLiteral("SaveFrom"),
                                    QStringLiteral("DocNo"), QStringLiteral("StatusDocNo")})
            || !hasTable(db, money))
            continue;
        QList<QStringList> accounts;
        if (!query(db,
                   QStringLiteral("SELECT DISTINCT f.AccountCode FROM ZQGLFormatSub f JOIN ZQGLFormat g ON g.Code = f.Code"
                                  " WHERE COALESCE(f.AccountCode, '') <> '' AND (%1) ORDER BY f.AccountCode")
                       .arg(QLatin1String(k.formats)),
                   QString(), accounts)) {
            cannot(db, QStringLiteral("the accounts of the %1").arg(QLatin1String(k.name)), broken);
            continue;
        }
        if (accounts.isEmpty())
            continue;
        QStringList marks;
        QVariantList params;
        for (const QStringList& a : std::as_const(accounts)) {
            marks << QStringLiteral("?");
            params << a.at(0).trimmed();
        }
        CQRowset rs(&db);
        if (!rs.Open(QStringLiteral("SELECT COALESCE(SUM(COALESCE(Debit, 0) - COALESCE(Credit, 0)), 0) FROM ZQTransSub WHERE AccountCode IN (%1)")
                         .arg(marks.join(u',')),
                     params)
            || rs.IsEOF()) {
            cannot(db, QStringLiteral("the accounts of the %1").arg(QLatin1String(k.name)), broken);
            continue;
        }
        const double held = ZQRound((k.credit ? -1.0 : 1.0) * rs.GetFieldValueDouble(1), digits);
        rs.Close();
        // Open papers held by their documents' money rows; brought-forward
        // papers a status document took off.
        const QString holder = QStringLiteral("EXISTS (SELECT 1 FROM %1 m WHERE m.PaymentType = %2 AND m.RefNo = c.%3 AND m.DocNo = c.DocNo"
                                            " AND m.SaveFrom = c.SaveFrom)")
                                 .arg(money)
                                 .arg(k.paymentType)
                                 .arg(QLatin1String(k.number));
        const bool rated = foreign && hasColumns(db, table, {QStringLiteral("ExchangeRate")});
        if (!rs.Open(QStringLiteral("SELECT c.Amount, %4, CASE WHEN COALESCE(c.Status, 0) IN (%2) AND %3 THEN 1 ELSE 0 END,"
                                    " CASE WHEN NOT %3 AND COALESCE(c.Status, 0) NOT IN (%2) AND COALESCE(c.StatusDocNo, '') <> ''"
                                    " THEN 1 ELSE 0 END, CASE WHEN NOT %3 AND c.SaveFrom = 4 THEN 1 ELSE 0 END FROM %1 c")
                         .arg(table, QLatin1String(k.open), holder, rated ? QStringLiteral("COALESCE(c.ExchangeRate, 0)") : QStringLiteral("1")))) {
            cannot(db, QStringLiteral("the open %1").arg(QLatin1String(k.name)), broken);
            continue;
        }
        // Each paper's face in home money: in its own money at its rate (none: 1).
        double open = 0.0, brought = 0.0, typed = 0.0;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const double rate = rs.GetFieldValueDouble(2) > 0 ? rs.GetFieldValueDouble(2) : 1.0;
            const double home = ZQRound(rs.GetFieldValueDouble(1) * rate, digits);
            if (rs.GetFieldValueInt(3) == 1)
                open += home;
            else if (rs.GetFieldValueInt(4) == 1)
                brought += home;
            if (rs.GetFieldValueInt(5) == 1)
                typed += home;
        }
        open = ZQRound(open, digits);
        brought = ZQRound(brought, digits);
        typed = ZQRound(typed, digits);
        QStringList names;
        for (const QStringList& a : std::as_const(accounts))
            names << a.at(0).trimmed();
        if (!ZQMoneyEqual(held, ZQRound(open - brought, digits)) && !ZQMoneyEqual(held, ZQRound(open - brought + typed, digits)))
            broken << QStringLiteral("the %1 accounts %2 hold %3 over the vouchers, the register's open %1 %4 (less %5 brought forward"
                                     " and taken off since; %6 more where the opening journal carries the %7 typed into the register)")
                          .arg(QLatin1String(k.name), names.join(QStringLiteral(", ")))
                          .arg(held)
                          .arg(open)
                          .arg(brought)
                          .arg(typed)
                          .arg(QLatin1String(k.name));
    }
}

} // namespace ZQBooksCheckDetail
