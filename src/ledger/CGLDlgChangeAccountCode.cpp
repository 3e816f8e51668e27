/*
 * Replaces one account code by another in the columns that AccountColumns finds and in the code
 * lists of ZQAccGroup. The caller sets m_OldCode before OnInitDialog, which shows it with the
 * places that would be changed. Process checks the typed code, then runs the duplicate check and
 * ChangeEverywhere inside one ZQRunUnitOfWork call. The static methods need no dialog, but
 * ChangeEverywhere opens no unit itself and relies on its caller for that.
 */
#include "CGLDlgChangeAccountCode.h"

#include "CBStatusbarProgress.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

// The choice goes by name alone, ignoring case: a column DebitAccount counts, AccountName does
// not. For the chart table only Code counts, and the endings are not tried.
bool CGLDlgChangeAccountCode::IsAccountColumn(const QString& table, const QString& column)
{
    if (table.compare(QLatin1String("ZQChartOfAccount"), Qt::CaseInsensitive) == 0)
        return column.compare(QLatin1String("Code"), Qt::CaseInsensitive) == 0;
    return column.endsWith(QLatin1String("AccountCode"), Qt::CaseInsensitive)
        || column.endsWith(QLatin1String("Account"), Qt::CaseInsensitive);
}

std::vector<std::pair<QString, QString>> CGLDlgChangeAccountCode::AccountColumns(CQDataSource& ds)
{
    std::vector<std::pair<QString, QString>> out;
    const ZQDialect& d = ds.Dialect();
    // The names are collected and the rowset is closed before Columns is called on the same data
    // source.
    QStringList tables;
    {
        CQRowset rs(&ds);
        if (!rs.Open(d.TableListSql()))
            return out;
        for (; !rs.IsEOF(); rs.FetchRow())
            tables << rs.GetFieldValue(1);
    }
    std::sort(tables.begin(), tables.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& t : tables) {
        // Table and column names cannot be bound as parameters and are pasted into the UPDATE text
        // by ChangeEverywhere, so a name that fails the identifier check is left out here.
        if (!ZQIsIdentifier(t))
            continue;
        for (const QString& c : d.Columns(ds, t))
            if (ZQIsIdentifier(c) && IsAccountColumn(t, c))
                out.emplace_back(t, c);
    }
    return out;
}

bool CGLDlgChangeAccountCode::ChangeEverywhere(CQDataSource& ds, const QString& from, const QString& to)
{
    const auto columns = AccountColumns(ds);
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(columns.size()) + 1);
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (const auto& [table, column] : columns) {
        // Zero rows changed is no failure, since many columns will not hold the code. A negative
        // result stops the loop with earlier columns already updated, which is why the caller's
        // unit of work is needed.
        if (ds.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(table, column), {to, from}) < 0)
            return false;
        bar.StepIt();
    }
    // An account group keeps its accounts as one text of codes joined by ":".
    if (!ds.Dialect().TableExists(ds, QStringLiteral("ZQAccGroup")))
        return true;
    // The new lists are gathered first and written once the rowset is closed, so no row is updated
    // while it is still being read.
    std::vector<std::pair<QString, QString>> groups;
    {
        CQRowset rs(&ds);
        // LIKE only narrows the rows: for 1100 it also brings a group that holds just 11001. The
        // comparison of whole codes below decides.
        if (!rs.Open(QStringLiteral("SELECT Code, AccGroup FROM ZQAccGroup WHERE AccGroup LIKE ?"),
                     {QLatin1Char('%') + from + QLatin1Char('%')}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList codes = rs.GetFieldValue(2).split(QLatin1Char(':'));
            bool changed = false;
            // Only an entry equal to the old code is replaced: with 1100 becoming 1150, the text
            // 1100:11001:2000 turns into 1150:11001:2000. A group without such an entry is not
            // written at all.
            for (QString& c : codes)
                if (c.trimmed() == from) {
                    c = to;
                    changed = true;
                }
            if (changed)
                groups.emplace_back(rs.GetFieldValue(1), codes.join(QLatin1Char(':')));
        }
    }
    for (const auto& [code, list] : groups)
        if (ds.Execute(QStringLiteral("UPDATE ZQAccGroup SET AccGroup = ? WHERE Code = ?"), {list, code}) < 0)
            return false;
    return true;
}

CGLDlgChangeAccountCode::CGLDlgChangeAccountCode(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("CHANGE_CODE_CHARTOFACCOUNT$เปลี่ยนรหัสผังบัญชี"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(2000, new QLabel(QStringLiteral("FROM_CODE$จากรหัส"), this)), 0, 0);
    auto* old = RegisterControlT(IDC_OLD, new QLineEdit(this));
    old->setReadOnly(true);
    lay->addWidget(old, 0, 1);
    lay->addWidget(RegisterControlT(2003, new QLabel(QStringLiteral("CHANGE_TO$เปลี่ยนเป็น"), this)), 1, 0);
    auto* typed = RegisterControlT(IDC_NEW, new QLineEdit(this));
    typed->setMaxLength(20);
    lay->addWidget(typed, 1, 1);
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({ZQRes(QStringLiteral("TABLE")), ZQRes(QStringLiteral("FIELD"))});
    m_list->setColumnWidth(0, 300);
    lay->addWidget(m_list, 2, 0, 1, 2);
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("PROCESS$คำนวณ"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("IDCANCEL"), this));
    lay->addWidget(process, 3, 0);
    lay->addWidget(cancel, 3, 1);
    // After a refusal or a failure Process returns false and the dialog stays open for another
    // code.
    connect(process, &QPushButton::clicked, this, [this] {
        if (Process())
            OnOK();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(640, 420);
}

bool CGLDlgChangeAccountCode::OnInitDialog()
{
    SetDlgItemText(IDC_OLD, m_OldCode);
    SetDlgItemText(IDC_NEW, QString());
    m_NewCode.clear();
    m_list->clear();
    CQDataSource& ds = DataSource();
    if (ds.IsConnect()) {
        for (const auto& [table, column] : AccountColumns(ds))
            new QTreeWidgetItem(m_list, {table, column});
        if (ds.Dialect().TableExists(ds, QStringLiteral("ZQAccGroup")))
            new QTreeWidgetItem(m_list, {QStringLiteral("ZQAccGroup"), QStringLiteral("AccGroup")});
    }
    return true;
}

bool CGLDlgChangeAccountCode::Process()
{
    const QString from = m_OldCode.trimmed();
    const QString to = GetDlgItemText(IDC_NEW).trimmed().toUpper();
    if (from.isEmpty())
        return false;
    if (to.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_INSERT_NEW_CODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // An unchanged code ends here quietly; the check inside the unit would find the account itself
    // and report it as a duplicate.
    if (to == from)
        return false;
    CQDataSource& ds = DataSource();
    // The new code is checked again inside the unit, under the write lock, so
    // that an account saved meanwhile on another workstation is not merged.
    if (!ds.IsConnect())
        return false;
    // Set inside the unit and read after it, this separates a code already in use from a failed
    // statement, as both make the unit return false.
    bool taken = false;
    const bool ok = ZQRunUnitOfWork(ds, [&]() {
        CQRowset rs(&ds);
        // The typed code is in capitals by now, so the stored one is raised as well: an account
        // ab10 in the chart stops a change to AB10.
        if (!rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE UPPER(Code) = ?"), {to}))
            return false;
        taken = !rs.IsEOF();
        return !taken && ChangeEverywhere(ds, from, to);
    });
    if (!ok) {
        // A code already in the chart is told as a question; either answer changes nothing.
        if (taken)
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_DATA_REPEATED")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION);
        else
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("SAVE_NOT_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    m_NewCode = to;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("CHANGE_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}
