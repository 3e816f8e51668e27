#include "CGLDlgChangeAccountCode.h"

#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

const std::vector<std::pair<const char*, const char*>>& CGLDlgChangeAccountCode::AccountColumns()
{
    // The dimension rows follow the account too, so that it keeps the codes it allows.
    static const std::vector<std::pair<const char*, const char*>> columns{
        {"ZQChartOfAccount", "Code"},     {"ZQTransSub", "AccountCode"},    {"ZQPeriodBalance", "AccountCode"},
        {"ZQYearPeriodBal", "AccountCode"}, {"ZQGLBudget", "AccountCode"},  {"ZQGLFormatSub", "AccountCode"},
        {"ZQAccSeparate", "AccountCode"}, {"ZQAR", "AccountCode"},          {"ZQAP", "AccountCode"},
        {"ZQBankBook", "AccountCode"},    {"ZQBankIncome", "AccountCode"},  {"ZQBankExpense", "AccountCode"},
        {"ZQCashBankIn", "AccountCode"},  {"ZQCashBankOut", "AccountCode"}, {"ZQAssetsType", "DrAccountCode"},
        {"ZQAssetsType", "CrAccountCode"}, {"ZQItemAccGroup", "ItemAccount"}, {"ZQItemAccGroup", "CostAccount"},
        {"ZQItemAccGroup", "RevenueAccount"},
    };
    return columns;
}

CGLDlgChangeAccountCode::CGLDlgChangeAccountCode(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("CHANGE_CODE"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("OLD_CODE")), this), 0, 0);
    auto* old = RegisterControlT(IDC_OLD, new QLineEdit(this));
    old->setReadOnly(true);
    lay->addWidget(old, 0, 1);
    lay->addWidget(new QLabel(ZQRes(QStringLiteral("NEW_CODE")), this), 1, 0);
    auto* typed = RegisterControlT(IDC_NEW, new QLineEdit(this));
    typed->setMaxLength(20);
    lay->addWidget(typed, 1, 1);
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("BEGIN_PROCESS"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("IDCANCEL"), this));
    lay->addWidget(process, 2, 0);
    lay->addWidget(cancel, 2, 1);
    connect(process, &QPushButton::clicked, this, [this] {
        if (Process())
            OnOK();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

bool CGLDlgChangeAccountCode::OnInitDialog()
{
    SetDlgItemText(IDC_OLD, m_OldCode);
    SetDlgItemText(IDC_NEW, QString());
    m_NewCode.clear();
    return true;
}

bool CGLDlgChangeAccountCode::Process()
{
    const QString from = m_OldCode.trimmed();
    const QString to = GetDlgItemText(IDC_NEW).trimmed().toUpper();
    if (from.isEmpty() || to.isEmpty() || to == from)
        return false;
    CQDataSource& ds = DataSource();
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE UPPER(Code) = ?"), {to}) || !rs.IsEOF()) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_DATA_REPEATED")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
            return false;
        }
    }
    const ZQDialect& d = ds.Dialect();
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&]() {
        for (const auto& [table, column] : AccountColumns()) {
            const QString t = QString::fromLatin1(table), c = QString::fromLatin1(column);
            if (!d.TableExists(ds, t) || !d.ColumnExists(ds, t, c))
                continue;
            if (ds.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t, c), {to, from}) < 0)
                return false;
        }
        return true;
    });
    if (!ok)
        return false;
    m_NewCode = to;
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("CHANGE_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    return true;
}
