#include "ZQChequeStatus.h"

#include "CMyDlgBillProcessNew.h"
#include "CMyDlgRecalcCheque.h"
#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQBankBookRule.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQPayableKinds.h"
#include "ZQPostingUtil.h"
#include "ZQReceiptWork.h"
#include "ZQSideMoneyLines.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace {

QString text(const char* s) { return QString::fromLatin1(s); }

// Whether an applied line takes its paper off the customer's papers on hand
// (a received cheque cleared, discounted, or cancelled while on hand or
// deposited; a card slip cashed), which gives back the open credit the paper
// held. The partners' cheque figures themselves (ChqOnHand, ChqReturn) are
// not moved by the line: they are recounted from the register once the rows
// show their new status (CMyDlgRecalcCheque::RecountPartnerFigures).
bool leavesPapersOnHand(const ZQChqStatusKind& k, int before)
{
    switch (k.reg) {
    case ZQChqRegister::Received:
        return k.status == ZQChqIn::Cleared || k.status == ZQChqIn::Discounted
            || (k.status == ZQChqIn::Cancelled && (before == ZQChqIn::OnHand || before == ZQChqIn::Deposited));
    case ZQChqRegister::Paid:
        return false;
    case ZQChqRegister::Card:
        return k.status == ZQCard::Cashed;
    }
    return false;
}

QString partnerTable(ZQChqRegister reg) { return reg == ZQChqRegister::Paid ? QStringLiteral("ZQAP") : QStringLiteral("ZQAR"); }
QString partnerColumn(ZQChqRegister reg) { return reg == ZQChqRegister::Paid ? QStringLiteral("ApCode") : QStringLiteral("ArCode"); }


// A stored line of a status document.
struct Line {
    int lineRow = 0;
    int registerRow = -1;
    QString number, bookNo, docDate;
    double amount = 0;
    double home = 0; // the face in home money (the amount where the line keeps none)
    int cancelType = 0;
    int orgStatus = 0;
    QString orgDocNo, orgDate, orgBook;
};

bool readLines(CQDataSource& ds, const ZQChqStatusKind& k, const QString& docNo, QList<Line>& out)
{
    out.clear();
    const QString sql = QStringLiteral("SELECT RowOrder, %1, %2, BookNo, DocDate, %3, %4, OrgChqStatus, OrgStatusDocNo, "
                                       "OrgStatusDate, OrgBookNo, CASE WHEN COALESCE(HomeAmount, 0) <> 0 THEN HomeAmount ELSE %3 END"
                                       " FROM %5 WHERE DocNo = ? ORDER BY LineNumber, RowOrder")
                            .arg(ZQChqRowColumn(k.reg), ZQChqNumberColumn(k.reg), ZQChqAmountColumn(k.reg),
                                 k.cancelTyped ? QStringLiteral("CancelStatus") : QStringLiteral("0"), text(k.lineTable));
    CQRowset rs(ds);
    if (!rs.Open(sql, {docNo}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        Line l;
        l.lineRow = rs.GetFieldValueInt(1);
        bool ok = false;
        // The row key is kept as text and may carry thousands separators.
        l.registerRow = rs.GetFieldValue(2).remove(QLatin1Char(',')).trimmed().toInt(&ok);
        if (!ok)
            l.registerRow = -1;
        l.number = rs.GetFieldValue(3).trimmed();
        l.bookNo = rs.GetFieldValue(4).trimmed();
        l.docDate = rs.GetFieldValue(5).trimmed();
        l.amount = rs.GetFieldValueDouble(6);
        l.cancelType = rs.GetFieldValueInt(7);
        l.orgStatus = rs.GetFieldValueInt(8);
        l.orgDocNo = rs.GetFieldValue(9);
        l.orgDate = rs.GetFieldValue(10);
        l.orgBook = rs.GetFieldValue(11);
        l.home = rs.GetFieldValueDouble(12);
        out << l;
    }
    return true;
}

struct RegisterRow {
    bool found = false;
    int status = 0;
    QString docNo, date, book;
    // The document that received or paid the cheque (or took the card slip), and its date.
    QString originDocNo, originDate;
};

bool readRegister(CQDataSource& ds, ZQChqRegister reg, int key, RegisterRow& row)
{
    row = {};
    CQRowset rs(ds);
    const QString origin = reg == ZQChqRegister::Paid ? QStringLiteral("PaymentDate") : QStringLiteral("ReceiveDate");
    if (!rs.Open(QStringLiteral("SELECT Status, StatusDocNo, StatusDate, BookNo, DocNo, %2 FROM %1 WHERE RowOrder = ?")
                     .arg(ZQChqRegisterTable(reg), origin),
                 QVariantList{key}))
        return false;
    if (rs.IsEOF())
        return true;
    row.found = true;
    row.status = rs.GetFieldValueInt(1);
    row.docNo = rs.GetFieldValue(2).trimmed();
    row.date = rs.GetFieldValue(3).trimmed();
    row.book = rs.GetFieldValue(4).trimmed();
    row.originDocNo = rs.GetFieldValue(5).trimmed();
    row.originDate = rs.GetFieldValue(6).trimmed();
    return true;
}

// A line dated before the day its row took its present status (or, with no
// status document yet, before the day it was received or paid) would move it
// back in time: refused, naming that day and document. A cancellation too: a
// cheque cancelled before the day it cleared would take its money out of the
// bank book before it came in.
bool datedAfterItsStatus(const Line& l, const RegisterRow& r, ZQChqRefusal& refusal)
{
    const bool byDocument = !r.date.isEmpty();
    const QString since = (byDocument ? r.date : r.originDate).left(10);
    const QString by = byDocument ? r.docNo : r.originDocNo;
    if (since.isEmpty() || l.docDate.isEmpty() || l.docDate.left(10) >= since)
        return true;
    refusal = {QStringLiteral("CHQ_DATE_BEFORE_STATUS"), l.number, {since, by, l.docDate.left(10)}};
    return false;
}

bool failed(ZQChqRefusal& refusal)
{
    refusal = {QStringLiteral("Can not save"), QString()};
    return false;
}

// A cheque's cancellation takes the cheque off what the document that drew
// it (a supplier payment) or took it (a customer receipt) paid: what the
// cheque paid is owed again, on the bills that document settled (in the
// order it lists them, each up to what its line paid less what earlier
// cancellations of its cheques already put back), and on the partner. The
// cancellation's voucher gives the payable or the receivable back to the
// ledger in the same way (the cheques' account against the partners'). A
// cheque that no live payment or receipt holds (brought forward, or of
// another document) settled no bill here: nothing is put back.
struct BillSide {
    const char* table;     // what the cancellations put back, by bill
    const char* register_; // the cheques' register
    const char* document;  // the document that holds the cheque
    const char* lines;     // its lines that settle bills
    const char* number;    // the document's number on the put-back rows
    const char* partner;   // the partner's code column
    const char* partnerTable;
    QString (*billTable)(int billType);
    bool (*recount)(CQDataSource&, int billType, const QString& docNo, int digits);
};
const BillSide kPaidBills{"ZQChqOutCancelBill", "ZQChqOut", "ZQPayment", "ZQPaymentSub", "PaymentNo", "ApCode", "ZQAP",
                          ZQPayableTable, CMyDlgBillProcessNew::RecountPayable};
const BillSide kReceivedBills{"ZQChqInCancelBill", "ZQChqIn", "ZQReceipt1", "ZQReceiptSub1", "ReceiptNo", "ArCode", "ZQAR",
                              ZQReceivableTable, CMyDlgBillProcessNew::RecountReceivable};

const BillSide* billSide(const ZQChqStatusKind& k)
{
    if (k.reg == ZQChqRegister::Paid && k.status == ZQChqOut::Cancelled)
        return &kPaidBills;
    if (k.reg == ZQChqRegister::Received && k.status == ZQChqIn::Cancelled)
        return &kReceivedBills;
    return nullptr;
}

struct BillBack {
    QString invoiceNo;
    int billType = 0;
    double amount = 0;
};

bool billsBack(CQDataSource& ds, const BillSide& side, const QString& docNo, QList<BillBack>& out)
{
    out.clear();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT InvoiceNo, BillType, SUM(Amount) FROM %1 WHERE DocNo = ?"
                                " GROUP BY InvoiceNo, BillType ORDER BY InvoiceNo")
                     .arg(text(side.table)),
                 {docNo.trimmed()}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        out << BillBack{rs.GetFieldValue(1).trimmed(), rs.GetFieldValueInt(2), rs.GetFieldValueDouble(3)};
    return true;
}

bool recountBills(CQDataSource& ds, const BillSide& side, const QList<BillBack>& bills)
{
    for (const BillBack& b : bills)
        if (!side.recount(ds, b.billType, b.invoiceNo, ZQApp().AmountPoint))
            return false;
    return true;
}

// A bill's balance in its own money and its own rate (1 for a bill in home
// money, or where the company keeps no foreign money), as it stands before
// this cancellation puts anything back.
bool billAtItsRate(CQDataSource& ds, const BillSide& side, const QString& invoiceNo, int billType, double& balance, double& rate)
{
    balance = 0.0;
    rate = 1.0;
    const QString table = side.billTable(billType);
    if (table.isEmpty())
        return true;
    const bool rated = ZQApp().IsMultiCurrency == 1 && ds.Dialect().ColumnExists(ds, table, QStringLiteral("ExchangeRate"));
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT COALESCE(MAX(BillBalance), 0), %2 FROM %1 WHERE DocNo = ?")
                     .arg(table, rated ? QStringLiteral("MAX(CASE WHEN COALESCE(ExchangeRate, 0) <= 0 THEN 1 ELSE ExchangeRate END)")
                                       : QStringLiteral("1")),
                 {invoiceNo}))
        return false;
    if (rs.IsEOF())
        return true;
    balance = rs.GetFieldValueDouble(1);
    rate = rs.GetFieldValueDouble(2, 9);
    if (rate <= 0.0)
        rate = 1.0;
    return true;
}

// Each cheque's face (in home money) is taken off what the document's money
// paid of its bills in home money (the lines' amounts at the document's
// rate), in the order it lists them; the part of a bill it covers puts back
// the same part of what the line paid in the bill's own money. What that
// puts on the bill is worth at the bill's own rate (as a part of a bill
// settles at it: the balance after less the balance before, each at the
// rate) is what the partner's account owes again; against the part of the
// face it is the exchange result the document booked on it.
bool putBillsBack(CQDataSource& ds, const BillSide& side, const QString& docNo, const QList<Line>& lines, QList<BillBack>& touched)
{
    const int digits = ZQApp().AmountPoint;
    const QString table = text(side.table), number = text(side.number), partner = text(side.partner);
    // What this cancellation has put back on each bill so far, in its own money.
    QHash<QString, double> putBack;
    for (const Line& l : lines) {
        QString holder, code, currency;
        {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT c.DocNo, p.%1, COALESCE(p.CurrencyCode, '') FROM %2 c JOIN %3 p"
                                        " ON p.DocNo = c.DocNo AND COALESCE(p.IsCancel, 0) = 0 WHERE c.RowOrder = ? AND c.SaveFrom = 2")
                             .arg(partner, text(side.register_), text(side.document)),
                         QVariantList{l.registerRow}))
                return false;
            if (rs.IsEOF())
                continue;
            holder = rs.GetFieldValue(1).trimmed();
            code = rs.GetFieldValue(2).trimmed();
            currency = rs.GetFieldValue(3).trimmed();
        }
        struct Paid {
            QString invoiceNo;
            int billType;
            double left;     // in the bill's own money
            double leftHome; // in home money, at the document's rate
        };
        QList<Paid> paid;
        {
            // A line's home amount at the document's rate; a line that keeps
            // none was paid in home money.
            const QString earlier = QStringLiteral("COALESCE((SELECT SUM(b.%2) FROM %1 b WHERE b.%3 = s.DocNo AND b.InvoiceNo = s.InvoiceNo"
                                                   " AND b.BillType = s.BillType), 0)");
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT s.InvoiceNo, s.BillType, SUM(s.PayAmount) - %2,"
                                        " SUM(CASE WHEN COALESCE(s.HomeAmount2, 0) <> 0 THEN s.HomeAmount2 ELSE s.PayAmount END) - %3,"
                                        " MIN(s.LineNumber) FROM %1 s WHERE s.DocNo = ?"
                                        " AND s.TransState = 0 AND COALESCE(s.IsCancel, 0) = 0 AND s.BillType IN (0, 1, 3, 4)"
                                        " GROUP BY s.DocNo, s.InvoiceNo, s.BillType ORDER BY 5, 1")
                             .arg(text(side.lines), earlier.arg(table, QStringLiteral("Amount"), number),
                                  earlier.arg(table, QStringLiteral("ChqHome"), number)),
                         QVariantList{holder}))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow())
                paid << Paid{rs.GetFieldValue(1).trimmed(), rs.GetFieldValueInt(2), ZQRound(rs.GetFieldValueDouble(3), digits),
                             ZQRound(rs.GetFieldValueDouble(4), digits)};
        }
        double left = ZQRound(l.home, digits);
        int line = 0;
        for (const Paid& p : std::as_const(paid)) {
            if (p.left <= 0.0 || p.leftHome <= 0.0)
                continue;
            const double face = ZQRound(std::min(left, p.leftHome), digits);
            if (face <= 0.0)
                continue;
            const double back = face >= p.leftHome ? p.left : ZQRound(p.left * face / p.leftHome, digits);
            double balance = 0.0, rate = 1.0;
            if (!billAtItsRate(ds, side, p.invoiceNo, p.billType, balance, rate))
                return false;
            const QString key = QString::number(p.billType) + QLatin1Char('\t') + p.invoiceNo;
            const double after = ZQRound(balance + putBack.value(key) + back, digits);
            const double home = rate == 1.0 ? back : ZQSettledAtRate(after, back, rate, digits);
            putBack[key] += back;
            if (ds.Execute(QStringLiteral("INSERT INTO %1 (DocNo, DocDate, ChqRowOrder, %2, %3, InvoiceNo,"
                                          " BillType, Amount, HomeAmount, ChqHome, CurrencyCode, LineNumber)"
                                          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(table, number, partner),
                           {docNo.trimmed(), l.docDate, l.registerRow, holder, code, p.invoiceNo, p.billType, back, home, face,
                            currency, line++})
                != 1)
                return false;
            touched << BillBack{p.invoiceNo, p.billType, back};
            left = ZQRound(left - face, digits);
            if (left <= 0.0)
                break;
        }
    }
    return true;
}

// Taking a cancellation back gives its cheques what they paid again: refused
// while a bill it put back has since been paid (or credited) again, which the
// cheque would then pay a second time.
bool billsStillOwed(CQDataSource& ds, const BillSide& side, const QString& docNo, ZQChqRefusal& refusal)
{
    QList<BillBack> bills;
    if (!billsBack(ds, side, docNo, bills))
        return failed(refusal);
    for (const BillBack& b : std::as_const(bills)) {
        const QString table = side.billTable(b.billType);
        if (table.isEmpty())
            continue;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COALESCE(MAX(BillBalance), 0) FROM %1 WHERE DocNo = ?").arg(table), {b.invoiceNo}))
            return failed(refusal);
        if (ZQRound(rs.GetFieldValueDouble(1) - b.amount, ZQApp().AmountPoint) < 0.0) {
            refusal = {&side == &kPaidBills ? QStringLiteral("CHQOUT_CANCEL_BILL_PAID_AGAIN") : QStringLiteral("CHQIN_CANCEL_BILL_PAID_AGAIN"),
                       b.invoiceNo};
            return false;
        }
    }
    return true;
}

bool lockRows(CQDataSource& ds, const ZQChqStatusKind& k, const QList<Line>& lines)
{
    QStringList keys;
    for (const Line& l : lines)
        if (l.registerRow >= 0)
            keys << QString::number(l.registerRow);
    return keys.isEmpty() || ZQLockRows(ds, ZQChqRegisterTable(k.reg), QStringLiteral("RowOrder"), keys);
}

// Every stored line's row shows what the document gave it (a row no longer in
// the register is not asked).
bool stillHeld(CQDataSource& ds, const ZQChqStatusKind& k, const QString& docNo, const QList<Line>& lines,
               ZQChqRefusal& refusal)
{
    for (const Line& l : lines) {
        RegisterRow r;
        if (!readRegister(ds, k.reg, l.registerRow, r))
            return failed(refusal);
        if (r.found && (r.status != k.status || r.docNo.compare(docNo.trimmed(), Qt::CaseInsensitive) != 0)) {
            refusal = {QStringLiteral("CANNOT_EDIT_REFERENCE"), l.number};
            return false;
        }
    }
    return true;
}

bool apply(CQDataSource& ds, const ZQChqStatusKind& k, const QString& docNo, const QList<Line>& lines,
           ZQChqRefusal& refusal)
{
    const QString reg = ZQChqRegisterTable(k.reg);
    QSet<int> seen;
    for (const Line& l : lines) {
        if (l.registerRow < 0 || seen.contains(l.registerRow)) {
            refusal = {l.registerRow < 0 ? QStringLiteral("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND") : QStringLiteral("Chq duplicate"),
                       l.number};
            return false;
        }
        seen.insert(l.registerRow);
        RegisterRow r;
        if (!readRegister(ds, k.reg, l.registerRow, r))
            return failed(refusal);
        if (!r.found || !ZQChqTakenStatuses(k, l.cancelType).contains(r.status)) {
            refusal = {QStringLiteral("MSG_ERR_CHQ_CREDITCARD_NOT_FOUND"), l.number};
            return false;
        }
        if (!datedAfterItsStatus(l, r, refusal))
            return false;
        // What the row showed, kept on the line for the way back.
        if (ds.Execute(QStringLiteral("UPDATE %1 SET OrgChqStatus = ?, OrgStatusDocNo = ?, OrgStatusDate = ?, OrgBookNo = ? "
                                      "WHERE RowOrder = ?")
                           .arg(text(k.lineTable)),
                       {r.status, r.docNo, r.date, r.book, l.lineRow})
                != 1
            || ds.Execute(QStringLiteral("UPDATE %1 SET Status = ?, StatusDocNo = ?, StatusDate = ?, BookNo = ? WHERE RowOrder = ?")
                              .arg(reg),
                          {k.status, docNo.trimmed(), l.docDate, l.bookNo, l.registerRow})
                != 1
            || !ZQWriteChqStatusLog(ds, k.reg, l.registerRow))
            return failed(refusal);
    }
    return true;
}

bool restore(CQDataSource& ds, const ZQChqStatusKind& k, const QList<Line>& lines, ZQChqRefusal& refusal)
{
    for (const Line& l : lines)
        if (ds.Execute(QStringLiteral("UPDATE %1 SET Status = ?, StatusDocNo = ?, StatusDate = ?, BookNo = ? WHERE RowOrder = ?")
                           .arg(ZQChqRegisterTable(k.reg)),
                       {l.orgStatus, l.orgDocNo, l.orgDate, l.orgBook, l.registerRow})
                < 0
            || !ZQWriteChqStatusLog(ds, k.reg, l.registerRow))
            return failed(refusal);
    return true;
}

// The customers or suppliers of the lines' register rows, locked before
// their figures are read (a card slip's customer keeps no cheque figure).
bool lockPartners(CQDataSource& ds, const ZQChqStatusKind& k, const QList<Line>& lines, QStringList& partners)
{
    partners.clear();
    if (k.reg == ZQChqRegister::Card)
        return true;
    QStringList rows;
    for (const Line& l : lines)
        if (l.registerRow >= 0 && !rows.contains(QString::number(l.registerRow)))
            rows << QString::number(l.registerRow);
    if (rows.isEmpty())
        return true;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE RowOrder IN (%3) AND %1 IS NOT NULL")
                     .arg(partnerColumn(k.reg), ZQChqRegisterTable(k.reg), rows.join(QLatin1Char(',')))))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow())
        if (!rs.GetFieldValue(1).trimmed().isEmpty())
            partners << rs.GetFieldValue(1);
    rs.Close();
    return partners.isEmpty() || ZQLockRows(ds, partnerTable(k.reg), QStringLiteral("Code"), partners);
}

// The partners' cheques on hand and returned (cancelled) cheques recounted
// from the register as its rows now stand, by the rule of the cheque
// recalculation, so that no road of a document (save, save again, delete,
// a cancellation undone) can leave them apart from the register.
bool recountPartners(CQDataSource& ds, const ZQChqStatusKind& k, const QStringList& partners)
{
    return partners.isEmpty() || CMyDlgRecalcCheque::RecountPartnerFigures(ds, k.reg == ZQChqRegister::Paid ? 1 : 0, partners);
}

// The balance moves of one stored status document: the bank-book rule's
// moves of its lines, then the partners' by the rule above.
bool documentMoves(CQDataSource& ds, const ZQChqStatusKind& k, const QString& docNo, QList<ZQBalanceMove>& moves)
{
    if (!ZQBankDocumentMoves(ds, text(k.lineTable), docNo, moves))
        return false;
    QList<Line> lines;
    if (!readLines(ds, k, docNo, lines))
        return false;
    const QString ptable = partnerTable(k.reg);
    for (const Line& l : lines) {
        if (!leavesPapersOnHand(k, l.orgStatus) || l.amount == 0.0)
            continue;
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT p.Code FROM %1 r JOIN %2 p ON p.Code = r.%3 WHERE r.RowOrder = ?")
                         .arg(ZQChqRegisterTable(k.reg), ptable, partnerColumn(k.reg)),
                     QVariantList{l.registerRow}))
            return false;
        // No partner found: no partner moves.
        if (rs.IsEOF())
            continue;
        const QString code = rs.GetFieldValue(1);
        // Only customers have an open credit to give back: what the paper
        // held from its document's save, whatever the line or the option
        // says now (a paper typed into the register alone held none).
        double held = 0.0;
        if (k.reg != ZQChqRegister::Paid && !ZQSideMoneyLines::CreditHeldBy(ds, k.reg == ZQChqRegister::Card, l.registerRow, held))
            return false;
        if (k.reg == ZQChqRegister::Card)
            moves.append({ptable, QStringLiteral("Code"), QStringLiteral("CreditOnHand"), code, -l.amount, false});
        if (held > 0.0)
            moves.append({ptable, QStringLiteral("Code"), QStringLiteral("DebtLimitBal"), code, held, false});
    }
    const BillSide* side = billSide(k);
    if (!side)
        return true;
    // The partner is owed again what the cancelled cheques paid of its bills
    // (in home money, as the bills' shares at their rates, where the company
    // keeps foreign money).
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT %1, SUM(%3) FROM %2 WHERE DocNo = ? GROUP BY %1")
                     .arg(text(side->partner), text(side->table),
                          CZQProcess::KeepsForeignMoney(ds) ? QStringLiteral("COALESCE(HomeAmount, Amount)") : QStringLiteral("Amount")),
                 {docNo.trimmed()}))
        return false;
    // A customer's credit left follows the debt, as the receipt that settled
    // the bills gave it back: what is owed again is taken off it again.
    const bool customers = side == &kReceivedBills;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        moves.append({text(side->partnerTable), QStringLiteral("Code"), QStringLiteral("DebtAmount"), rs.GetFieldValue(1),
                      rs.GetFieldValueDouble(2), false});
        if (customers)
            moves.append({text(side->partnerTable), QStringLiteral("Code"), QStringLiteral("DebtLimitBal"), rs.GetFieldValue(1),
                          -rs.GetFieldValueDouble(2), false});
    }
    return true;
}

// A line of a status document as the recount sees it.
struct CountedLine {
    int status = 0;
    QString docNo, date, book;
    int orgStatus = 0;
    QString orgDocNo;
};

bool recountRow(CQDataSource& ds, ZQChqRegister reg, int rowOrder, int current, const QString& ownDoc, const QString& statusDoc,
                const QString& number, const QString& bank, const QString& branch)
{
    QList<CountedLine> lines;
    const bool received = reg == ZQChqRegister::Received;
    for (const ZQChqStatusKind& k : ZQChqStatusKinds()) {
        if (k.reg != reg)
            continue;
        // A line without the row key names its cheque by number, bank and branch.
        QString legacy = QStringLiteral("COALESCE(%1, '') = '' AND ChqNumber = ? AND Bankcode = ?").arg(ZQChqRowColumn(reg));
        QVariantList params{QString::number(rowOrder), number, bank};
        if (received) {
            legacy += QStringLiteral(" AND COALESCE(BankBranchCode, '') = ?");
            params << branch;
        }
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, BookNo, OrgChqStatus, OrgStatusDocNo FROM %1 "
                                    "WHERE REPLACE(COALESCE(%2, ''), ',', '') = ? OR (%3)")
                         .arg(text(k.lineTable), ZQChqRowColumn(reg), legacy),
                     params))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            lines << CountedLine{k.status,
                                 rs.GetFieldValue(1).trimmed(),
                                 rs.GetFieldValue(2).trimmed(),
                                 rs.GetFieldValue(3).trimmed(),
                                 rs.GetFieldValueInt(4),
                                 rs.GetFieldValue(5).trimmed()};
    }
    // A line is taken over by a later one that kept its status and document.
    const CountedLine* head = nullptr;
    for (const CountedLine& l : std::as_const(lines)) {
        bool taken = false;
        for (const CountedLine& m : std::as_const(lines))
            if (&m != &l && !m.orgDocNo.isEmpty() && m.orgStatus == l.status
                && m.orgDocNo.compare(l.docNo, Qt::CaseInsensitive) == 0)
                taken = true;
        if (taken)
            continue;
        // Lines that no line took over (kept without their history): the latest, the higher status on one date.
        if (!head || l.date > head->date || (l.date == head->date && l.status > head->status))
            head = &l;
    }
    const QString table = ZQChqRegisterTable(reg);
    if (!head) {
        // Named by no status document: back to its first status, unless that
        // is its own, or it was cancelled with the document that brought it
        // (brought by a document, cancelled, and by no status document): back
        // on hand it could be deposited or cleared against money the cancel
        // took back.
        const bool cancelledWithItsDocument = !ownDoc.isEmpty() && statusDoc.isEmpty()
            && current == (reg == ZQChqRegister::Received ? int(ZQChqIn::Cancelled) : reg == ZQChqRegister::Paid ? int(ZQChqOut::Cancelled) : -1);
        return ZQChqStatusOfOwn(reg, current) || cancelledWithItsDocument
            || ds.Execute(QStringLiteral("UPDATE %1 SET Status = 0 WHERE RowOrder = ?").arg(table), {rowOrder}) >= 0;
    }
    return ds.Execute(QStringLiteral("UPDATE %1 SET Status = ?, StatusDocNo = ?, StatusDate = ?, BookNo = ? WHERE RowOrder = ?").arg(table),
                      {head->status, head->docNo, head->date, head->book, rowOrder})
        >= 0;
}

bool registerEffects()
{
    CMyDlgRecalcCheque::SetStatusRule([](CQDataSource& ds, int reg, const QString& number, const QString& bank, const QString& branch) {
        return ZQChqRecountStatus(ds, reg == 1 ? ZQChqRegister::Paid : ZQChqRegister::Received, number, bank, branch);
    });
    for (const ZQChqStatusKind& k : ZQChqStatusKinds()) {
        const ZQChqStatusKind* kind = &k;
        CZQProcess::RegisterDocumentEffect(
            text(k.lineTable),
            ZQDocumentEffect{[kind](CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves) {
                                 return documentMoves(ds, *kind, docNo, moves);
                             },
                             {}});
    }
    return true;
}

const bool registered = registerEffects();

} // namespace

const QList<ZQChqStatusKind>& ZQChqStatusKinds()
{
    using R = ZQChqRegister;
    static const QList<ZQChqStatusKind> kinds = {
        {"ZQChqInDeposit", "ZQChqInDeposSub", R::Received, ZQChqIn::Deposited, 0, 0, -1, false},
        {"ZQChqInPass", "ZQChqInPassSub", R::Received, ZQChqIn::Cleared, 11, 11, 16, false},
        {"ZQChqInReturn", "ZQChqInRetSub", R::Received, ZQChqIn::Returned, 24, 14, 17, false},
        {"ZQChqInDeposit2", "ZQChqInDepo2Sub", R::Received, ZQChqIn::Redeposited, 32, 28, 19, false},
        {"ZQChqInCancel", "ZQChqInCancelSub", R::Received, ZQChqIn::Cancelled, 25, 15, 18, true},
        {"ZQChqInSale", "ZQChqInSaleSub", R::Received, ZQChqIn::Discounted, 29, 17, 27, false},
        {"ZQChqOutPass", "ZQChqOutPassSub", R::Paid, ZQChqOut::Cleared, 12, 18, 20, false},
        {"ZQChqOutCancel", "ZQChqOutCancelSub", R::Paid, ZQChqOut::Cancelled, 27, 19, 22, true},
        {"ZQCreditPass", "ZQCreditPassSub", R::Card, ZQCard::Cashed, 13, 12, 23, false},
        {"ZQCreditCancel", "ZQCreditCancelSub", R::Card, ZQCard::Cancelled, 28, 25, 28, false},
    };
    return kinds;
}

const ZQChqStatusKind* ZQChqStatusKindOf(const QString& table)
{
    for (const ZQChqStatusKind& k : ZQChqStatusKinds())
        if (table.compare(text(k.lineTable), Qt::CaseInsensitive) == 0
            || table.compare(text(k.headerTable), Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QString ZQChqRegisterTable(ZQChqRegister reg)
{
    switch (reg) {
    case ZQChqRegister::Received:
        return QStringLiteral("ZQChqIn");
    case ZQChqRegister::Paid:
        return QStringLiteral("ZQChqOut");
    case ZQChqRegister::Card:
        break;
    }
    return QStringLiteral("ZQCreditCard");
}

QString ZQChqRowColumn(ZQChqRegister reg)
{
    return reg == ZQChqRegister::Card ? QStringLiteral("CreditRowOrder") : QStringLiteral("ChqRowOrder");
}

QString ZQChqAmountColumn(ZQChqRegister reg)
{
    return reg == ZQChqRegister::Card ? QStringLiteral("CreditAmount") : QStringLiteral("ChqAmount");
}

QString ZQChqNumberColumn(ZQChqRegister reg)
{
    return reg == ZQChqRegister::Card ? QStringLiteral("CreditNumber") : QStringLiteral("ChqNumber");
}

QList<int> ZQChqTakenStatuses(const ZQChqStatusKind& k, int cancelType)
{
    switch (k.reg) {
    case ZQChqRegister::Received:
        switch (k.status) {
        case ZQChqIn::Deposited:
            // Only cheques on hand: a returned cheque goes to the bank again by
            // the re-deposit, which takes it out of the customer's returned
            // cheques; a deposit and a clearing would count it off the
            // cheques on hand a second time.
            return {ZQChqIn::OnHand};
        case ZQChqIn::Cleared:
            return {ZQChqIn::OnHand, ZQChqIn::Deposited};
        case ZQChqIn::Returned:
            return {ZQChqIn::Cleared, ZQChqIn::Redeposited};
        case ZQChqIn::Redeposited:
            return {ZQChqIn::Returned};
        case ZQChqIn::Discounted:
            return {ZQChqIn::OnHand};
        case ZQChqIn::Cancelled: {
            static const int byType[] = {ZQChqIn::OnHand, ZQChqIn::Cleared, ZQChqIn::Deposited, ZQChqIn::Redeposited,
                                         ZQChqIn::Returned};
            if (cancelType < 0 || cancelType > 4)
                return {};
            return {byType[cancelType]};
        }
        default:
            return {};
        }
    case ZQChqRegister::Paid:
        if (k.status == ZQChqOut::Cleared)
            return {ZQChqOut::Issued};
        return {cancelType == 1 ? ZQChqOut::Cleared : ZQChqOut::Issued};
    case ZQChqRegister::Card:
        return {ZQCard::NotCashed};
    }
    return {};
}

bool ZQChqStatusStillHeld(CQDataSource& ds, const ZQChqStatusKind& kind, const QString& docNo, ZQChqRefusal& refusal)
{
    QList<Line> lines;
    if (!readLines(ds, kind, docNo, lines))
        return failed(refusal);
    const BillSide* side = billSide(kind);
    return stillHeld(ds, kind, docNo, lines, refusal) && (!side || billsStillOwed(ds, *side, docNo, refusal));
}

bool ZQChqStatusProcess(CQDataSource& ds, const ZQChqStatusKind& kind, const QString& docNo, int sign, ZQChqRefusal& refusal)
{
    refusal = {};
    ZQRegisterChequeEffects();
    QList<Line> lines;
    QStringList partners;
    if (!readLines(ds, kind, docNo, lines) || !lockRows(ds, kind, lines) || !lockPartners(ds, kind, lines, partners))
        return failed(refusal);
    if (lines.isEmpty())
        return true;
    CZQProcess process(&ds);
    const BillSide* side = billSide(kind);
    QList<BillBack> touched;
    if (sign > 0) {
        if (!apply(ds, kind, docNo, lines, refusal) || (side && !putBillsBack(ds, *side, docNo, lines, touched)))
            return refusal.key.isEmpty() ? failed(refusal) : false;
        return (process.ProcessDocument(text(kind.lineTable), docNo, 1) == kZQProcessOk && (!side || recountBills(ds, *side, touched))
                && recountPartners(ds, kind, partners))
            || failed(refusal);
    }
    if (!stillHeld(ds, kind, docNo, lines, refusal) || (side && !billsStillOwed(ds, *side, docNo, refusal)))
        return false;
    // The moves are read from the lines as they stand, before the rows are restored.
    if (process.ProcessDocument(text(kind.lineTable), docNo, -1) != kZQProcessOk)
        return failed(refusal);
    if (side
        && (!billsBack(ds, *side, docNo, touched)
            || ds.Execute(QStringLiteral("DELETE FROM %1 WHERE DocNo = ?").arg(text(side->table)), {docNo.trimmed()}) < 0
            || !recountBills(ds, *side, touched)))
        return failed(refusal);
    return restore(ds, kind, lines, refusal) && (recountPartners(ds, kind, partners) || failed(refusal));
}

bool ZQWriteChqStatusLog(CQDataSource& ds, ZQChqRegister reg, int rowOrder)
{
    if (reg == ZQChqRegister::Card)
        return true;
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // A row no longer in the register (an undo after its delete) leaves no history.
    return ds.Execute(QStringLiteral("INSERT INTO ZQChqStatusLog (CHQTYPE, CHQNUMBER, BANKCODE, BANKBRANCHCODE, STATUSCODE, "
                                     "CREATORCODE, CREATEDATETIME, ChqRowOrder, ChqStatus, StatusDocNo) "
                                     "SELECT ?, ChqNumber, BankCode, BankBranchCode, ExtendStatus, ?, ?, RowOrder, Status, "
                                     "StatusDocNo FROM %1 WHERE RowOrder = ?")
                          .arg(ZQChqRegisterTable(reg)),
                      {reg == ZQChqRegister::Paid ? 1 : 0, ZQApp().UserCode.left(10), now, rowOrder})
        >= 0;
}

bool ZQChqStatusOfOwn(ZQChqRegister reg, int status)
{
    switch (reg) {
    case ZQChqRegister::Received: return status == ZQChqIn::OnHand || status == ZQChqIn::Deposited;
    case ZQChqRegister::Paid: return status == ZQChqOut::Issued || status == ZQChqOut::Prepared;
    case ZQChqRegister::Card: return status == ZQCard::NotCashed;
    }
    return false;
}

bool ZQChqRecountStatus(CQDataSource& ds, ZQChqRegister reg, const QString& number, const QString& bank, const QString& branch)
{
    QString where = QStringLiteral("ChqNumber = ? AND BankCode = ?");
    QVariantList params{number, bank};
    if (reg == ZQChqRegister::Received) {
        where += QStringLiteral(" AND COALESCE(BankBranchCode, '') = ?");
        params << branch;
    }
    struct Row {
        int row, status;
        QString doc, statusDoc;
    };
    QList<Row> rows;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT RowOrder, Status, DocNo, StatusDocNo FROM %1 WHERE %2").arg(ZQChqRegisterTable(reg), where), params))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            rows << Row{rs.GetFieldValueInt(1), rs.GetFieldValueInt(2), rs.GetFieldValue(3).trimmed(), rs.GetFieldValue(4).trimmed()};
    }
    for (const Row& r : std::as_const(rows))
        if (!recountRow(ds, reg, r.row, r.status, r.doc, r.statusDoc, number, bank, branch))
            return false;
    return true;
}

void ZQRegisterChequeEffects()
{
    (void)registered;
    for (const ZQChqStatusKind& k : ZQChqStatusKinds())
        if (!CZQProcess::HasDocumentEffect(text(k.lineTable))) {
            registerEffects();
            return;
        }
}
