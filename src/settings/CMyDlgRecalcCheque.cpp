/*
 * Rebuilds cheque balances and statuses for one register, received or paid, from the rows stored
 * in the database. OnStart hands Walk to ZQRunRecalc, which runs it with a progress bar and
 * reports whether it succeeded. Walk repairs missing codes on document lines, reads the chosen
 * cheques into memory, recalculates them one by one and finally recounts the partners' figures.
 * Every step returns false when a statement fails, and that result travels up to end the run. The
 * register choice in m_Register steers the tables and keys used at each step.
 */
#include "CMyDlgRecalcCheque.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQChequeFigures.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"
#include "ZQRecalcSupport.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QHash>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <vector>

ZQ_REGISTER_VIEW(CMyDlgRecalcCheque);

namespace {

// The status-document line tables, whose lines keep the cheque's bank.
constexpr const char* kInTables[] = {"ZQChqInDeposSub", "ZQChqInPassSub", "ZQChqInRetSub",
                                     "ZQChqInCancelSub", "ZQChqInSaleSub", "ZQChqInDepo2Sub"};
// RecalcChequeOut matches these lines by supplier as well as by cheque number when it fills in a
// bank.
constexpr const char* kOutTables[] = {"ZQChqOutPassSub", "ZQChqOutCancelSub"};

// One pointer for the whole process, shared by all instances of the dialog. While it is null, the
// status step is skipped and counts as success.
CMyDlgRecalcCheque::StatusRule g_statusRule = nullptr;

// Lines whose customer or branch code is missing are repaired from these
// (the return lines are not).
constexpr const char* kInRepairTables[] = {"ZQChqInDeposSub", "ZQChqInPassSub", "ZQChqInCancelSub", "ZQChqInDepo2Sub",
                                           "ZQChqInSaleSub"};

// Balances are stored with six decimals.
constexpr int kBalanceDigits = 6;

// A cheque's bank branch may be stored empty or null: both mean none.
QString nullAsEmpty(const QString& column) { return QStringLiteral("COALESCE(%1, '')").arg(column); }

// Qt keeps override cursors on a stack, so each one set must be restored exactly once. The
// destructor does this on every way out of the scope.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

CMyDlgRecalcCheque::CMyDlgRecalcCheque(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("RECALC_CHQ$คำนวณยอดเช็คใหม่"));
    auto* lay = new QGridLayout(this);
    auto* in = RegisterControlT(IDC_CHQ_IN, new QRadioButton(QStringLiteral("MST_CHQIN$เช็ครับ"), this));
    auto* out = RegisterControlT(IDC_CHQ_OUT, new QRadioButton(QStringLiteral("MST_CHQOUT$เช็คจ่าย"), this));
    lay->addWidget(in, 0, 0);
    lay->addWidget(out, 0, 1);
    lay->addWidget(RegisterControlT(IDC_FROM_LABEL, new QLabel(QStringLiteral("START_CHQNO$จากเช็คเลขที่:"), this)), 1, 0);
    m_fromChq = RegisterControlT(IDC_FROM_CHQ, new CBMergeEdit(this, IDC_FROM_CHQ));
    lay->addWidget(m_fromChq, 1, 1);
    lay->addWidget(RegisterControlT(IDC_TO_LABEL, new QLabel(QStringLiteral("STOP_CHQNO$ถึงเช็คเลขที่:"), this)), 2, 0);
    m_toChq = RegisterControlT(IDC_TO_CHQ, new CBMergeEdit(this, IDC_TO_CHQ));
    lay->addWidget(m_toChq, 2, 1);
    lay->addWidget(RegisterControlT(IDC_CONDITION, new QLabel(this)), 3, 0, 1, 2);
    lay->addWidget(RegisterControlT(IDC_STATUS, new QLabel(this)), 4, 0, 1, 2);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 5, 0, 1, 2);
    auto* start = RegisterControlT(IDC_START, new QPushButton(ZQRes(QStringLiteral("BEGIN_PROCESS")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    start->setDefault(true);
    lay->addWidget(start, 6, 0);
    lay->addWidget(cancel, 6, 1);
    // The clicked signal comes from the user's action and not from setChecked, so preselecting a
    // button in OnInitDialog does not write m_Register.
    connect(in, &QRadioButton::clicked, this, [this] { m_Register = 0; });
    connect(out, &QRadioButton::clicked, this, [this] { m_Register = 1; });
    connect(start, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

int CMyDlgRecalcCheque::DoModal()
{
    if (!ZQRecalcDataSource())
        return IDCANCEL_CODE;
    return CMyBaseDialog::DoModal();
}

bool CMyDlgRecalcCheque::OnInitDialog()
{
    m_ds = ZQRecalcDataSource();
    // A caller that wants the paid register sets m_Register before the dialog is initialised. Any
    // value other than 1 is treated as received, here and in the rest of the run.
    GetDlgItemT<QRadioButton>(m_Register == 1 ? IDC_CHQ_OUT : IDC_CHQ_IN)->setChecked(true);
    for (CBMergeEdit* f : {m_fromChq, m_toChq}) {
        f->InitialLink(0, m_ds, QString(), QStringLiteral("Code"), QString());
        f->SetNotifyHandler([this](CBMergeEdit* field, int code) {
            // Returning false marks the notification as not handled here; only the lookup request
            // is taken over.
            if (code != FN_LOOKUP)
                return false;
            Lookup(field);
            return true;
        });
    }
    return true;
}

void CMyDlgRecalcCheque::Lookup(CBMergeEdit* field)
{
    if (!m_ds)
        return;
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(m_ds);
    // The register is read at the moment of the lookup, so the list follows the radio button last
    // clicked. The same rowset is read afterwards for the number of the chosen cheque.
    if (!list.Browse2(rs, m_Register == 1 ? QStringLiteral("CQFrmCheqOutConfig") : QStringLiteral("CQFrmCheqInConfig"),
                      QString()))
        return;
    field->SetData(rs.GetFieldValue(QStringLiteral("ChqNumber")).trimmed());
    field->setFocus();
    // With the whole text selected, typing replaces the looked-up number.
    if (field->lineEdit())
        field->lineEdit()->selectAll();
}

void CMyDlgRecalcCheque::OnStart()
{
    // The source is fetched again for each run. Walk receives it as a parameter while the two
    // cheque methods read m_ds, so both must stand for the same connection, or their statements
    // would fall outside the unit of work.
    m_ds = ZQRecalcDataSource();
    if (!m_ds)
        return;
    WaitCursor wait;
    SetDlgItemText(IDC_STATUS, ZQRes("STATUS_STARTING"));
    // Start stays disabled while the run lasts, so a second click cannot begin another run inside
    // it.
    EnableControl(IDC_START, false);
    const bool done = ZQRunRecalc(this, *m_ds, m_progress, [this](CBStatusbarProgress& bar) { return Walk(*m_ds, bar); });
    EnableControl(IDC_START, true);
    SetDlgItemText(IDC_STATUS,
                   done ? ZQRes("PROCESS_CHEQUE_FINISH") : ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")));
}

bool CMyDlgRecalcCheque::RepairLines(CQDataSource& ds)
{
    // A line names its cheque by number, book and amount; a missing code is
    // taken from the register row it names.
    bool ok = true;
    // Fills one column of one line table where it is NULL; an empty string counts as filled. The
    // amounts may differ by less than half a hundredth: a line of 100.00 matches a register amount
    // of 100.004 but not 100.01. Of several matching register rows the lowest RowOrder supplies
    // the code. The EXISTS part keeps lines without a match out of the update.
    const auto fill = [&](const QString& table, const QString& column, const QString& registerTable) {
        const QString sql = QStringLiteral(
            "UPDATE %1 SET %2 = (SELECT c.%2 FROM %3 c WHERE c.ChqNumber = %1.ChqNumber AND c.BookNo = %1.BookNo "
            "AND ABS(c.Amount - %1.ChqAmount) < 0.005 AND c.%2 IS NOT NULL ORDER BY c.RowOrder LIMIT 1) "
            "WHERE %2 IS NULL AND EXISTS (SELECT 1 FROM %3 c WHERE c.ChqNumber = %1.ChqNumber AND c.BookNo = %1.BookNo "
            "AND ABS(c.Amount - %1.ChqAmount) < 0.005 AND c.%2 IS NOT NULL)")
                                .arg(table, column, registerTable);
        // Execute stands before the && so that the remaining repairs still run after a failure,
        // while ok keeps the failure for the caller.
        ok = ds.Execute(sql) >= 0 && ok;
    };
    // The paid side runs four statements, two columns on two tables; the received side runs ten,
    // two columns on five tables.
    if (m_Register == 1) {
        for (const char* column : {"ApCode", "BankBranchCode"})
            for (const char* table : kOutTables)
                fill(QLatin1String(table), QLatin1String(column), QStringLiteral("ZQChqOut"));
    } else {
        for (const char* column : {"ArCode", "BankBranchCode"})
            for (const char* table : kInRepairTables)
                fill(QLatin1String(table), QLatin1String(column), QStringLiteral("ZQChqIn"));
    }
    return ok;
}

bool CMyDlgRecalcCheque::Walk(CQDataSource& ds, CBStatusbarProgress& bar)
{
    const QString from = m_fromChq->GetData().trimmed(), to = m_toChq->GetData().trimmed();
    QString where = QStringLiteral("ChqNumber IS NOT NULL");
    QVariantList params;
    const QString condition = ZQRes(QStringLiteral("CONDITION")) + QLatin1Char(' ') + ZQRes(QStringLiteral("START_CHQNO")) +
                              QLatin1Char(' ') + from;
    // Two numbers select a range with both ends included, and a first number alone selects just
    // that cheque number. With both fields empty, every register row that has a number is taken.
    if (!from.isEmpty() && !to.isEmpty()) {
        SetDlgItemText(IDC_CONDITION, condition + QLatin1Char(' ') + ZQRes(QStringLiteral("STOP_CHQNO")) + QLatin1Char(' ') + to);
        where += QStringLiteral(" AND ChqNumber BETWEEN ? AND ?");
        params << from << to;
    } else if (!from.isEmpty()) {
        SetDlgItemText(IDC_CONDITION, condition);
        where += QStringLiteral(" AND ChqNumber = ?");
        params << from;
    }
    // A QProgressBar with the range 0 to 0 shows a busy animation, so the bars start with 0 to 1
    // and keep it when no cheque is found.
    bar.SetRange(0, 1);
    m_progress->setRange(0, 1);

    // The repairs cover every line, whatever the range.
    if (!RepairLines(ds))
        return false;

    struct Cheque {
        QString number, bank, branch, partner;
        double amount;
    };
    // All cheques are read into memory and the rowset is closed at the end of the block, before
    // the first update. The loop below therefore never changes the register while a query is still
    // reading it.
    std::vector<Cheque> cheques;
    {
        const bool paid = m_Register == 1;
        CQRowset rs(ds);
        const QString sql = paid ? QStringLiteral("SELECT ChqNumber, BankCode, BankBranchCode, Amount, ApCode FROM ZQChqOut "
                                                  "WHERE %1 ORDER BY PaymentDate, ChqNumber")
                                 : QStringLiteral("SELECT ChqNumber, BankCode, BankBranchCode, Amount, ArCode FROM ZQChqIn "
                                                  "WHERE %1 ORDER BY ReceiveDate, ChqNumber");
        if (!rs.Open(sql.arg(where), params))
            return false;
        // The struct order differs from the select order: field 5, the customer or supplier code,
        // goes before field 4, the amount, which is read with the program's number of amount
        // decimals.
        for (; !rs.IsEOF(); rs.FetchRow())
            cheques.push_back({rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(), rs.GetFieldValue(3).trimmed(),
                               rs.GetFieldValue(5).trimmed(), rs.GetFieldValueDouble(4, ZQApp().AmountPoint)});
    }
    if (!cheques.empty()) {
        bar.SetRange(0, int(cheques.size()));
        m_progress->setRange(0, int(cheques.size()));
    }
    for (const Cheque& c : cheques) {
        SetDlgItemText(IDC_STATUS, ZQRes("CHQ_NO_STATUS").arg(c.number));
        const bool ok = m_Register == 1 ? RecalcChequeOut(c.number, c.bank, c.branch, c.amount, c.partner)
                                        : RecalcChequeIn(c.number, c.bank, c.branch, c.amount, c.partner);
        // The first failing cheque ends the run, and the partner figures are not recounted.
        if (!ok)
            return false;
        bar.StepIt();
        m_progress->setValue(bar.GetPos());
    }
    // The cheques on hand and the returned cheques of every customer
    // (supplier), whatever the range: a figure is the partner's whole, and a
    // partner whose cheques are all gone keeps none.
    return RecountPartnerFigures(ds, m_Register, {});
}

namespace {

// The cheque amount less what the money lines took from it.
bool chequeBalance(CQDataSource& ds, const QString& sql, const QVariantList& keys, double amount, double& balance)
{
    CQRowset rs(ds);
    if (!rs.Open(sql, keys))
        return false;
    // No row counts as nothing used, just like the zero that COALESCE gives when no money line
    // matches.
    const double used = rs.IsEOF() ? 0.0 : rs.GetFieldValueDouble(1);
    // A cheque of 1500.00 used for 1000.00 and 250.50 keeps 249.50. Rounding removes the tiny
    // remainders of binary fractions: 0.3 less 0.1 would otherwise be stored as
    // 0.19999999999999998. The result is not held at zero, so lines that took more than the amount
    // give a negative balance.
    balance = ZQRound(amount - used, kBalanceDigits);
    return true;
}

} // namespace

bool CMyDlgRecalcCheque::ChequeBalance(CQDataSource& ds, int reg, const QString& chqNumber, const QString& bankCode,
                                       const QString& branchCode, double amount, double& balance)
{
    // The output has a defined value even when the query fails: it is then the full amount, and
    // callers must go by the return value.
    balance = amount;
    if (reg == 1)
        return chequeBalance(ds,
                             QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQPayMoney WHERE PaymentType = 2 AND RefNo = ? "
                                            "AND BankCode = ?"),
                             {chqNumber, bankCode}, amount, balance);
    // A received cheque is identified by number, bank and branch, a paid one by number and bank
    // alone. An empty branch code also finds lines whose branch is NULL.
    return chequeBalance(ds,
                         QStringLiteral("SELECT COALESCE(SUM(PayAmount), 0) FROM ZQRecMoney WHERE PaymentType = 2 AND RefNo = ? "
                                        "AND BankCode = ? AND ") + nullAsEmpty(QStringLiteral("BankBranchCode")) + QStringLiteral(" = ?"),
                         {chqNumber, bankCode, branchCode}, amount, balance);
}

bool CMyDlgRecalcCheque::ChequesOnHand(CQDataSource& ds, int reg, const QString& partner, double& faces)
{
    return ZQChequeFigures::OnHand(ds, reg, partner, faces);
}

bool CMyDlgRecalcCheque::ChequesReturned(CQDataSource& ds, int reg, const QString& partner, double& faces)
{
    return ZQChequeFigures::Returned(ds, reg, partner, faces);
}

bool CMyDlgRecalcCheque::RecountPartnerFigures(CQDataSource& ds, int reg, const QStringList& partners)
{
    return ZQChequeFigures::RecountPartners(ds, reg, partners);
}

bool CMyDlgRecalcCheque::RecalcChequeIn(const QString& chqNumber, const QString& bankCode, const QString& branchCode,
                                        double amount, const QString&)
{
    // The method needs the source that OnInitDialog or OnStart sets; called before either of them,
    // it reports failure.
    if (!m_ds)
        return false;
    CQDataSource& ds = *m_ds;
    const QVariantList keys{chqNumber, bankCode, branchCode};
    double balance = amount;
    if (!ChequeBalance(ds, 0, chqNumber, bankCode, branchCode, amount, balance))
        return false;
    // This is the key ChequeBalance used for the money lines, so the balance goes to the register
    // rows it was summed for. The two conditions must be changed together.
    const QString registerRow =
        QStringLiteral("ChqNumber = ? AND BankCode = ? AND ") + nullAsEmpty(QStringLiteral("BankBranchCode")) + QStringLiteral(" = ?");
    // Placeholders are filled from left to right, so the balance comes before the keys.
    if (ds.Execute(QStringLiteral("UPDATE ZQChqIn SET Balance = ? WHERE ") + registerRow, QVariantList{balance} + keys) < 0)
        return false;
    // Only lines without a bank are filled; a bank already on a line is kept.
    for (const char* table : kInTables)
        if (ds.Execute(QStringLiteral("UPDATE %1 SET Bankcode = ? WHERE ChqNumber = ? AND Bankcode IS NULL").arg(QLatin1String(table)),
                       {bankCode, chqNumber}) < 0)
            return false;
    // The status rule comes last, so it finds the balance and the banks of this cheque already
    // written.
    return !g_statusRule || g_statusRule(ds, 0, chqNumber, bankCode, branchCode);
}

bool CMyDlgRecalcCheque::RecalcChequeOut(const QString& chqNumber, const QString& bankCode, const QString&, double amount,
                                         const QString& apCode)
{
    if (!m_ds)
        return false;
    CQDataSource& ds = *m_ds;
    const QVariantList keys{chqNumber, bankCode};
    double balance = amount;
    // The branch is passed empty because the paid rule does not look at it.
    if (!ChequeBalance(ds, 1, chqNumber, bankCode, QString(), amount, balance))
        return false;
    for (const char* table : kOutTables)
        if (ds.Execute(QStringLiteral("UPDATE %1 SET Bankcode = ? WHERE ChqNumber = ? AND Bankcode IS NULL AND ApCode = ?")
                           .arg(QLatin1String(table)),
                       {bankCode, chqNumber, apCode}) < 0)
            return false;
    if (ds.Execute(QStringLiteral("UPDATE ZQChqOut SET Balance = ? WHERE ChqNumber = ? AND BankCode = ?"), QVariantList{balance} + keys) < 0)
        return false;
    return !g_statusRule || g_statusRule(ds, 1, chqNumber, bankCode, QString());
}

// Passing null switches the status step off. The pointer is read anew for each cheque, so a change
// also reaches a dialog that is already open.
void CMyDlgRecalcCheque::SetStatusRule(StatusRule rule) { g_statusRule = rule; }

// Lets a caller keep the present rule and put it back after replacing it for a while.
CMyDlgRecalcCheque::StatusRule CMyDlgRecalcCheque::GetStatusRule() { return g_statusRule; }
