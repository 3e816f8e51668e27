#include "CMyDlgUserOption.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQPassword.h"
#include "ZQSecurityData.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

CMyDlgUserOption::CMyDlgUserOption(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* lay = new QGridLayout(this);
    m_list = RegisterControlT(IDC_LIST, new QTableWidget(0, 3, this));
    lay->addWidget(m_list, 0, 0, 1, 4);
    lay->addWidget(RegisterControl(-1, new QLabel(QStringLiteral("CODE_DEBTLIMIT$รหัสอนุมัติวงเงิน:"), this)), 1, 0);
    auto* code = RegisterControlT(IDC_CODE, new QLineEdit(this));
    code->setEchoMode(QLineEdit::Password);
    lay->addWidget(code, 1, 1);
    lay->addWidget(RegisterControl(IDC_ALL, new QPushButton(QStringLiteral("ITEM_ALL$ได้ทั้งหมด"), this)), 1, 2);
    lay->addWidget(RegisterControl(IDC_NONE, new QPushButton(QStringLiteral("NOT_ITEM_ALL$ไม่ได้ทั้งหมด"), this)), 1, 3);

    m_list->setHorizontalHeaderLabels({QStringLiteral("S"), ZQRes(QStringLiteral("OPTION_TEXT")), ZQRes(QStringLiteral("FIELD"))});
    m_list->setColumnWidth(0, 30);
    m_list->setColumnWidth(1, 300);
    m_list->setColumnHidden(2, true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    const auto& lines = ZQUserOptionLines();
    for (int n = 0; n < lines.size(); ++n) {
        m_list->insertRow(n);
        auto* box = new QTableWidgetItem;
        box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        box->setCheckState(Qt::Unchecked);
        m_list->setItem(n, 0, box);
        m_list->setItem(n, 1, new QTableWidgetItem(QStringLiteral("%1) ").arg(n + 1) + ZQRes(QString::fromLatin1(lines[n].key))));
        m_list->setItem(n, 2, new QTableWidgetItem(QString::fromLatin1(lines[n].column)));
    }
    // Ticking a single line is a change the form must not drop silently.
    connect(m_list, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!m_loading && it->column() == 0 && m_changed)
            m_changed(true);
    });
    connect(code, &QLineEdit::textEdited, this, [this] {
        if (m_changed)
            m_changed(true);
    });
    connect(GetDlgItemT<QPushButton>(IDC_ALL), &QPushButton::clicked, this, [this] {
        SetAll(true);
        if (m_changed)
            m_changed(true);
    });
    connect(GetDlgItemT<QPushButton>(IDC_NONE), &QPushButton::clicked, this, [this] {
        SetAll(false);
        SetDlgItemText(IDC_CODE, QString());
        if (m_changed)
            m_changed(true);
    });
    ResetOptions();
}

void CMyDlgUserOption::SetAll(bool on)
{
    m_loading = true;
    for (int r = 0; r < m_list->rowCount(); ++r)
        m_list->item(r, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_loading = false;
}

bool CMyDlgUserOption::IsLineChecked(int row) const
{
    const QTableWidgetItem* it = m_list->item(row, 0);
    return it && it->checkState() == Qt::Checked;
}

void CMyDlgUserOption::ClickLine(int row, bool checked)
{
    if (QTableWidgetItem* it = m_list->item(row, 0))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool CMyDlgUserOption::NeedsApprovalCode() const
{
    return IsLineChecked(9) && GetDlgItemText(IDC_CODE).trimmed().isEmpty();
}

void CMyDlgUserOption::LoadUserOptions(const QString& userCode)
{
    CQDataSource& ds = ZQApp().UsersDatabase();
    if (!ds.IsConnect())
        return;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQUSER WHERE Code = ?"), {userCode}) || rs.IsEOF())
        return;
    m_loading = true;
    for (int r = 0; r < m_list->rowCount(); ++r)
        m_list->item(r, 0)->setCheckState(rs.GetFieldValueInt(m_list->item(r, 2)->text()) == 1 ? Qt::Checked
                                                                                                  : Qt::Unchecked);
    m_loading = false;
    SetDlgItemText(IDC_CODE, rs.GetFieldValue(QStringLiteral("DEBTPASSWORD")).trimmed().isEmpty() ? QString() : MaskText());
}

bool CMyDlgUserOption::SaveUserOptions(const QString& userCode)
{
    CQDataSource& ds = ZQApp().UsersDatabase();
    QStringList sets;
    QVariantList params;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        sets << m_list->item(r, 2)->text() + QStringLiteral(" = ?");
        params << (IsLineChecked(r) ? 1 : 0);
    }
    const QString typed = GetDlgItemText(IDC_CODE).trimmed();
    if (typed == MaskText()) {
        // The stored code stays; one kept in clear by an older installation becomes a hash.
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT DEBTPASSWORD FROM ZQUSER WHERE Code = ?"), {userCode}) && !rs.IsEOF()) {
            const QString stored = rs.GetFieldValue(1).trimmed();
            if (!stored.isEmpty() && !ZQIsPasswordHash(stored)) {
                sets << QStringLiteral("DEBTPASSWORD = ?");
                params << ZQPasswordHash(stored);
            }
        }
    } else {
        sets << QStringLiteral("DEBTPASSWORD = ?");
        params << ZQApprovalCodeToStore(typed);
    }
    params << userCode;
    return ds.Execute(QStringLiteral("UPDATE ZQUSER SET %1 WHERE Code = ?").arg(sets.join(QStringLiteral(", "))), params) == 1;
}

void CMyDlgUserOption::ResetOptions()
{
    SetAll(false);
    SetDlgItemText(IDC_CODE, QString());
    if (m_changed)
        m_changed(false);
}
