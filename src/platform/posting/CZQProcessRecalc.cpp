// Period balances of customers and suppliers, rebuilt from their documents.

#include "CZQProcess.h"
#include "ZQTexts.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQSchema.h"

#include <QHash>
#include <span>
#include <vector>

namespace {

// How a movement's rows come to home money where the company keeps foreign
// money: a bill at its own rate; a line settling a bill by its share of the
// bill at the bill's rate (CZQProcess::SettledHome); a put-back row by the
// home amount it keeps.
// A note that lowers the bills it names: at its rate, and what its lowering
// parts of bills booked at its rate take beyond the parts alone
// (CZQProcess::NoteLoweredApart).
enum class Home { Bill, Line, Kept, Note };

// One kind of document that moves a partner's balance: the amount of its rows
// that meet the condition, dated up to the stop date, counted with the sign;
// document is the header table whose DocNo the rows carry (empty: the table itself).
struct Movement {
    const char* table;
    const char* amount;
    const char* condition;
    int sign;
    const char* document = "";
    Home home = Home::Bill;
};

// A line that settles a bill lowers the balance; one that uses up a credit
// note (BillType 2) raises it again. Deposit lines (8) settle no debt.
#define ZQ_SETTLING_AMOUNT "CASE WHEN BillType = 2 THEN -PayAmount ELSE PayAmount END"
#define ZQ_SETTLING_LINE "IsCancel = 0 AND TransState = 0 AND BillType IN (0, 1, 2, 3, 4)"

const Movement kCustomerMovements[] = {
    // A till's invoices (PosStatus above 0) were settled at the till: no
    // receipt, billing note or note takes them, so they owe nothing.
    {"ZQArInvoice", "NetDebtAmount", "BillType IN (1, 3) AND COALESCE(PosStatus, 0) = 0 AND IsCancel = 0 AND IsCompleteSave = 1", 1},
    {"ZQDebitNote1", "NetDebtAmount", "IsCancel = 0 AND IsCompleteSave = 1", 1},
    {"ZQARInvBalance", "NetDebtAmount", "COALESCE(IsCancel, 0) = 0", 1},
    {"ZQAROtherDebt", "NetDebtAmount", "COALESCE(IsCancel, 0) = 0", 1},
    // A credit note on deposits sets them against the debt, as the live balance does.
    {"ZQCreditNote", "NetDebtAmount", "IsCancel = 0 AND IsCompleteSave = 1 AND COALESCE(ReturnMoney, 0) = 0", -1, "", Home::Note},
    {"ZQReceiptSub1", ZQ_SETTLING_AMOUNT, ZQ_SETTLING_LINE, -1, "ZQReceipt1", Home::Line},
    {"ZQReceiptSub3", ZQ_SETTLING_AMOUNT, ZQ_SETTLING_LINE, -1, "ZQReceipt3", Home::Line},
    // A received cheque's cancellation puts what the cheque paid back on the bills (kept while it stands).
    {"ZQChqInCancelBill", "Amount", "1 = 1", 1, "", Home::Kept},
};

const Movement kSupplierMovements[] = {
    // Goods receipts (GRIRBillStatus 1) share the table but are never bills.
    {"ZQAPInvoice", "NetDebtAmount",
     "BillType IN (1, 3) AND COALESCE(GRIRBillStatus, 0) <> 1 AND IsCancel = 0 AND IsCompleteSave = 1", 1},
    {"ZQDebitNote2", "NetDebtAmount", "IsCancel = 0 AND IsCompleteSave = 1", 1},
    {"ZQAPInvBalance", "NetDebtAmount", "COALESCE(IsCancel, 0) = 0", 1},
    {"ZQAPOtherDebt", "NetDebtAmount", "COALESCE(IsCancel, 0) = 0", 1},
    // Goods returns (BillType 2) move no debt; return notes on deposits set them against it.
    {"ZQStkRefund", "NetDebtAmount",
     "IsCancel = 0 AND IsCompleteSave = 1 AND COALESCE(ReturnMoney, 0) = 0 AND COALESCE(BillType, 0) <> 2", -1, "", Home::Note},
    {"ZQPaymentSub", ZQ_SETTLING_AMOUNT, ZQ_SETTLING_LINE, -1, "ZQPayment", Home::Line},
    {"ZQPaymentSub2", ZQ_SETTLING_AMOUNT, ZQ_SETTLING_LINE, -1, "ZQPayment2", Home::Line},
    // A paid cheque's cancellation puts what the cheque paid back on the bills (kept while it stands).
    {"ZQChqOutCancelBill", "Amount", "1 = 1", 1, "", Home::Kept},
};

struct Period {
    int no;
    QString stop;
};

// " AND <column> ..." for the code range, its values appended to params.
QString codeRange(const QString& column, const QString& fromCode, const QString& toCode, QVariantList& params)
{
    if (fromCode.isEmpty())
        return QString();
    if (toCode.isEmpty()) {
        params << fromCode;
        return QStringLiteral(" AND %1 = ?").arg(column);
    }
    params << fromCode << toCode;
    return QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(column);
}

enum class By { Partner, Document, Currency };

// A column of the movement's table, or the fallback where it keeps none.
QString columnOr(CQDataSource& d, const Movement& m, const char* column, const char* fallback)
{
    return d.Dialect().ColumnExists(d, QLatin1String(m.table), QLatin1String(column)) ? QLatin1String(column)
                                                                                      : QLatin1String(fallback);
}

// The movement's rows in home money, one by one (each rounds on its own):
// key, currency, then what the row gives.
QString homeRows(CQDataSource& d, const Movement& m, const QString& key, const QString& money, const QString& where)
{
    switch (m.home) {
    case Home::Bill:
    case Home::Note:
        return QStringLiteral("SELECT %1, %2, %3, %4, DocNo FROM %5 WHERE %6")
            .arg(key, money, QLatin1String(m.amount), columnOr(d, m, "ExchangeRate", "1"), QLatin1String(m.table), where);
    case Home::Line:
        return QStringLiteral("SELECT %1, %2, PayAmount, %3, %4, BillType FROM %5 WHERE %6")
            .arg(key, money, columnOr(d, m, "InvBalance", "0"), columnOr(d, m, "InvExchangeRate", "1"), QLatin1String(m.table),
                 where);
    case Home::Kept:
        return QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5")
            .arg(key, money,
                 d.Dialect().ColumnExists(d, QLatin1String(m.table), QStringLiteral("HomeAmount"))
                     ? QStringLiteral("COALESCE(HomeAmount, %1)").arg(QLatin1String(m.amount))
                     : QLatin1String(m.amount),
                 QLatin1String(m.table), where);
    }
    return QString();
}

// What one row of homeRows gives, from its third column on; apart: what
// each note's lowering parts take beyond them at its rate, by number.
double homeOfRow(const Movement& m, CQRowset& rs, int digits, const QHash<QString, double>& apart)
{
    switch (m.home) {
    case Home::Bill: return CZQProcess::BillHome(rs.GetFieldValueDouble(3), rs.GetFieldValueDouble(4, 9), digits);
    case Home::Note:
        return ZQRound(CZQProcess::BillHome(rs.GetFieldValueDouble(3), rs.GetFieldValueDouble(4, 9), digits)
                           + apart.value(rs.GetFieldValue(5).trimmed()),
                       digits);
    case Home::Line: {
        const double part = CZQProcess::SettledHome(rs.GetFieldValueDouble(4), rs.GetFieldValueDouble(3), rs.GetFieldValueDouble(5, 9),
                                                    digits);
        return rs.GetFieldValueInt(6) == 2 ? -part : part;
    }
    case Home::Kept: return ZQRound(rs.GetFieldValueDouble(3), digits);
    }
    return 0.0;
}

// The money a movement's rows are in: their own CurrencyCode, or that of the
// document whose lines they are; '' where the table keeps none.
QString currencyOf(CQDataSource& d, const Movement& m)
{
    const ZQDialect& dialect = d.Dialect();
    if (*m.document)
        return dialect.ColumnExists(d, QLatin1String(m.document), QStringLiteral("CurrencyCode"))
            ? QStringLiteral("(SELECT MAX(h.CurrencyCode) FROM %1 h WHERE h.DocNo = %2.DocNo)").arg(QLatin1String(m.document), QLatin1String(m.table))
            : QStringLiteral("''");
    return dialect.ColumnExists(d, QLatin1String(m.table), QStringLiteral("CurrencyCode")) ? QStringLiteral("CurrencyCode")
                                                                                           : QStringLiteral("''");
}

// Each partner's balance by the rule, from the documents dated up to stop
// (empty: every document), of the codes in the range; By::Document: what each
// document gives, by its header table and number (table, tab, number);
// By::Currency: by partner and the money of the documents (code, tab, currency).
// home: each document in home money where the company keeps foreign money
// (the partners' kept balances); else in the documents' own money.
bool partnerBalances(CQDataSource& d, bool suppliers, const QString& stop, const QString& fromCode, const QString& toCode,
                     QHash<QString, double>& balance, By by = By::Partner, bool home = false, int digits = 2)
{
    home = home && CZQProcess::KeepsForeignMoney(d);
    QHash<QString, double> apart;
    if (home && !CZQProcess::NoteLoweredApart(d, suppliers, QString(), digits, apart))
        return false;
    const QString codeColumn = suppliers ? QStringLiteral("ApCode") : QStringLiteral("ArCode");
    const QString key = by == By::Document ? QStringLiteral("DocNo") : codeColumn;
    for (const Movement& m : suppliers ? std::span<const Movement>(kSupplierMovements) : std::span<const Movement>(kCustomerMovements)) {
        const QString prefix = by != By::Document ? QString()
                               : QLatin1String(*m.document ? m.document : m.table) + QLatin1Char('\t');
        if (!d.Dialect().TableExists(d, QLatin1String(m.table)))
            continue;
        QVariantList p;
        if (!stop.isEmpty())
            p << stop;
        const QString range = codeRange(codeColumn, fromCode, toCode, p);
        const QString money = by == By::Currency ? currencyOf(d, m) : QStringLiteral("''");
        CQRowset rs(&d);
        if (home) {
            if (!rs.Open(homeRows(d, m, key, money,
                                  QLatin1String(m.condition) + (stop.isEmpty() ? QString() : QStringLiteral(" AND DocDate <= ?")) + range),
                         p))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                balance[prefix + rs.GetFieldValue(1)
                        + (by == By::Currency ? QLatin1Char('\t') + rs.GetFieldValue(2).trimmed().toUpper() : QString())]
                    += m.sign * homeOfRow(m, rs, digits, apart);
            continue;
        }
        if (!rs.Open(QStringLiteral("SELECT x.k, x.c, SUM(x.a) FROM (SELECT %1 AS k, %7 AS c, %2 AS a FROM %3 WHERE %4%5%6) x "
                                    "GROUP BY x.k, x.c")
                         .arg(key, QLatin1String(m.amount), QLatin1String(m.table), QLatin1String(m.condition),
                              stop.isEmpty() ? QString() : QStringLiteral(" AND DocDate <= ?"), range, money),
                     p))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            balance[prefix + rs.GetFieldValue(1)
                    + (by == By::Currency ? QLatin1Char('\t') + rs.GetFieldValue(2).trimmed().toUpper() : QString())]
                += m.sign * rs.GetFieldValueDouble(3);
    }
    return true;
}

// The upgrade of states an earlier version kept in the documents' own money:
// every period of every partner recounted by the rebuild, where the company
// keeps foreign money (elsewhere the two moneys are one). A company database
// without the states' or periods' tables has nothing to recount.
bool recountStatesInHomeMoney(CQDataSource& ds, QString* error)
{
    if (!CZQProcess::KeepsForeignMoney(ds))
        return true;
    CZQProcess process(&ds);
    {
        CQRowset rs(&ds);
        if (rs.Open(QStringLiteral("SELECT AmountPoint FROM ZQConfigurations WHERE AmountPoint IS NOT NULL")) && !rs.IsEOF())
            process.SetAmountDecimals(rs.GetFieldValueInt(1));
    }
    for (const bool suppliers : {false, true}) {
        const int r = suppliers ? process.apRecalculate(QString(), QString(), 0, 1) : process.arRecalculate(QString(), QString(), 0, 1);
        if (r != kZQProcessOk && r != kZQProcessNotAvailable) {
            if (error)
                *error = process.GetLastError();
            return false;
        }
    }
    return true;
}

const bool recountRegistered = [] {
    ZQRegisterSchemaRecount(QStringLiteral("partner-period-states-in-home-money"), recountStatesInHomeMoney);
    return true;
}();

} // namespace

bool CZQProcess::KeepsForeignMoney(CQDataSource& db) { return ZQCompanySetting(db, QStringLiteral("MultiCurrency")) == 1; }

double CZQProcess::BillHome(double amount, double rate, int digits)
{
    return ZQRound(amount * (rate > 0 ? rate : 1.0), digits);
}

double CZQProcess::SettledHome(double balance, double part, double rate, int digits)
{
    return ZQSettledAtRate(balance, part, rate > 0 ? rate : 1.0, digits);
}

bool CZQProcess::NoteLoweredApart(CQDataSource& db, bool suppliers, const QString& noteNo, int digits, QHash<QString, double>& apart)
{
    apart.clear();
    const QString lines = suppliers ? QStringLiteral("ZQInvStkRefund") : QStringLiteral("ZQInvCreditNote");
    const QString notes = suppliers ? QStringLiteral("ZQStkRefund") : QStringLiteral("ZQCreditNote");
    const QString bills = suppliers ? QStringLiteral("ZQAPInvoice") : QStringLiteral("ZQArInvoice");
    const ZQDialect& dialect = db.Dialect();
    if (!dialect.TableExists(db, lines) || !dialect.ColumnExists(db, lines, QStringLiteral("OldAmount"))
        || !dialect.ColumnExists(db, notes, QStringLiteral("ExchangeRate")))
        return true;
    CQRowset rs(&db);
    QVariantList p;
    if (!noteNo.isEmpty())
        p << noteNo;
    // The bill's balance before the part is what the bill owed when the note
    // was saved (BillBalance); a line an earlier version saved keeps only the
    // amount it was billed at (OldAmount).
    const QString before = dialect.ColumnExists(db, lines, QStringLiteral("BillBalance"))
        ? QStringLiteral("COALESCE(l.BillBalance, l.OldAmount, 0)")
        : QStringLiteral("COALESCE(l.OldAmount, 0)");
    if (!rs.Open(QStringLiteral("SELECT l.CreditNoteNo, %6, COALESCE(l.DiffAmount, 0), h.ExchangeRate, b.ExchangeRate FROM %1 l"
                                " JOIN %2 h ON h.DocNo = l.CreditNoteNo JOIN %3 b ON b.DocNo = l.InvoiceNo"
                                " WHERE l.ReturnStatus = 1 AND COALESCE(l.ReturnMoney, 0) = 0 AND COALESCE(l.IsCancel, 0) = 0"
                                " AND COALESCE(l.TransState, 0) = 0 AND COALESCE(l.BillType, 0) IN %4 AND COALESCE(b.IsCancel, 0) = 0"
                                " AND h.ExchangeRate > 0 AND COALESCE(b.ExchangeRate, 0) > 0%5")
                     .arg(lines, notes, bills, suppliers ? QStringLiteral("(0, 3)") : QStringLiteral("(0)"),
                          noteNo.isEmpty() ? QString() : QStringLiteral(" AND l.CreditNoteNo = ?"), before),
                 p))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double old = ZQRound(rs.GetFieldValueDouble(2), digits), part = ZQRound(rs.GetFieldValueDouble(3), digits);
        apart[rs.GetFieldValue(1).trimmed()] += NotePartApart(old, part, rs.GetFieldValueDouble(5, 9), rs.GetFieldValueDouble(4, 9), digits);
    }
    return true;
}

double CZQProcess::NotePartApart(double before, double part, double billRate, double noteRate, int digits)
{
    if (part <= 0 || before < part || (billRate == 1.0 && noteRate == 1.0))
        return 0.0;
    return ZQRound(ZQSettledAtRate(before, part, billRate > 0 ? billRate : noteRate, digits) - ZQRound(part * noteRate, digits), digits);
}

double CZQProcess::NoteHome(CQDataSource& db, bool suppliers, const QString& noteNo, double net, double rate, int digits)
{
    if (!KeepsForeignMoney(db))
        return net;
    QHash<QString, double> apart;
    NoteLoweredApart(db, suppliers, noteNo, digits, apart);
    return ZQRound(BillHome(net, rate, digits) + apart.value(noteNo.trimmed()), digits);
}

double CZQProcess::PartnerHome(CQDataSource& db, double amount, double rate, int digits)
{
    return KeepsForeignMoney(db) ? BillHome(amount, rate, digits) : amount;
}

double CZQProcess::PartnerSettledHome(CQDataSource& db, double balance, double part, double rate, int digits)
{
    return KeepsForeignMoney(db) ? SettledHome(balance, part, rate, digits) : part;
}

bool CZQProcess::PartnerBalances(CQDataSource& db, bool suppliers, QHash<QString, double>& balance, int digits)
{
    balance.clear();
    return partnerBalances(db, suppliers, QString(), QString(), QString(), balance, By::Partner, true, digits);
}

bool CZQProcess::PartnerStatesAt(CQDataSource& db, bool suppliers, const QString& stop, QHash<QString, double>& balance, int digits)
{
    balance.clear();
    return partnerBalances(db, suppliers, ZQPostingDate(stop).isEmpty() ? stop : ZQPostingDate(stop), QString(), QString(), balance,
                           By::Partner, true, digits);
}

bool CZQProcess::PartnerDocumentBalances(CQDataSource& db, bool suppliers, QHash<QString, double>& byDocument)
{
    byDocument.clear();
    return partnerBalances(db, suppliers, QString(), QString(), QString(), byDocument, By::Document);
}

bool CZQProcess::PartnerBalancesByCurrency(CQDataSource& db, bool suppliers, const QString& stop, QHash<QString, double>& byCurrency)
{
    byCurrency.clear();
    return partnerBalances(db, suppliers, ZQPostingDate(stop).isEmpty() ? stop : ZQPostingDate(stop), QString(), QString(),
                           byCurrency, By::Currency);
}

int CZQProcess::arRecalculate(const QString& fromCode, const QString& toCode, int periodNo, int flag)
{
    return RecalculatePartners(false, fromCode, toCode, periodNo, flag);
}

int CZQProcess::apRecalculate(const QString& fromCode, const QString& toCode, int periodNo, int flag)
{
    return RecalculatePartners(true, fromCode, toCode, periodNo, flag);
}

int CZQProcess::RecalculatePartners(bool suppliers, const QString& fromCodeIn, const QString& toCodeIn, int periodNo,
                                    int flag)
{
    m_error.clear();
    CQDataSource* db = ds();
    if (!db || !db->IsConnect())
        return Fail(ZQRes(QStringLiteral("ENGINE_NO_DATABASE")));
    const QString states = suppliers ? QStringLiteral("ZQAPPeriodState") : QStringLiteral("ZQARPeriodState");
    const QString master = suppliers ? QStringLiteral("ZQAP") : QStringLiteral("ZQAR");
    const QString codeColumn = suppliers ? QStringLiteral("ApCode") : QStringLiteral("ArCode");
    for (const QString& t : {states, master, QStringLiteral("ZQPeriod")})
        if (!db->Dialect().TableExists(*db, t)) {
            m_error = ZQRes(QStringLiteral("ENGINE_TABLE_NOT_AVAILABLE")).arg(t);
            return kZQProcessNotAvailable;
        }
    const QString fromCode = fromCodeIn.trimmed(), toCode = toCodeIn.trimmed();

    return Run([&](CQDataSource& d) {
        std::vector<Period> periods;
        {
            CQRowset rs(&d);
            QVariantList p;
            QString where = QStringLiteral("StopDate IS NOT NULL");
            if (periodNo > 0) {
                where += flag == 1 ? QStringLiteral(" AND PeriodNo >= ?") : QStringLiteral(" AND PeriodNo = ?");
                p << periodNo;
            }
            if (!rs.Open(QStringLiteral("SELECT PeriodNo, StopDate FROM ZQPeriod WHERE %1 ORDER BY PeriodNo").arg(where), p))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                periods.push_back({rs.GetFieldValueInt(1), ZQPostingDate(rs.GetFieldValue(2))});
        }
        QStringList codes;
        {
            CQRowset rs(&d);
            QVariantList p;
            const QString range = codeRange(QStringLiteral("Code"), fromCode, toCode, p);
            if (!rs.Open(QStringLiteral("SELECT DISTINCT Code FROM %1 WHERE Code IS NOT NULL%2 ORDER BY Code").arg(master, range),
                         p))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                codes << rs.GetFieldValue(1);
        }
        int done = 0;
        for (const Period& period : periods) {
            QHash<QString, double> balance;
            // Each partner's state at a period's end is what its card would
            // hold on that day: home money where the company keeps foreign
            // money, so that the state, the card and the control account are
            // one figure (the year end lists and carries it so).
            if (!partnerBalances(d, suppliers, period.stop, fromCode, toCode, balance, By::Partner, true, m_digits))
                return false;
            QVariantList p{period.no};
            const QString range = codeRange(codeColumn, fromCode, toCode, p);
            if (d.Execute(QStringLiteral("DELETE FROM %1 WHERE PeriodNo = ?%2").arg(states, range), p) < 0)
                return false;
            for (const QString& code : codes)
                if (d.Execute(QStringLiteral("INSERT INTO %1 (PeriodNo, %2, EndAmount) VALUES (?, ?, ?)").arg(states, codeColumn),
                              {period.no, code, ZQRound(balance.value(code), m_digits)})
                    != 1)
                    return false;
            if (m_progress)
                m_progress(++done, int(periods.size()));
        }
        return true;
    });
}
