/*
 * Edits the account groups as a whole: LoadGroups copies ZQAccGroup to the grid, the clerk changes
 * the grid, and OnOK checks it and puts its rows in place of the table's. Until then the edits
 * live in the grid alone, so groups added to the table meanwhile must be shown there too, as
 * OnLoadTemplate does. Grid columns 0, 1 and 2 stand for Code, Name and AccGroup throughout, and
 * picked accounts reach column 2 through OnPickAccount and AddAccount.
 */
#include "CGLDlgAccountGroup.h"

#include "CQAccountList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLedgerMasterGrid.h"
#include "ZQLedgerTemplates.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QGridLayout>
#include <QPushButton>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CGLDlgAccountGroup);

CGLDlgAccountGroup::CGLDlgAccountGroup(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("100010$กลุ่มบัญชี"));
    auto* lay = new QGridLayout(this);
    m_grid = RegisterControlT(IDC_GRID, ZQMakeMasterGrid(this, {QStringLiteral("GROUPCODE"), QStringLiteral("GROUP_NAME"),
                                                                QStringLiteral("ACCOUNTCODE")},
                                                         {100, 220, 300}));
    lay->addWidget(m_grid, 0, 0, 1, 4);
    auto* pick = RegisterControlT(1312, new QPushButton(QStringLiteral("ACCOUNTCODE$รหัสบัญชี"), this));
    auto* example = RegisterControlT(IDC_TEMPLATE, new QPushButton(QStringLiteral("EXAMPLE$ตัวอย่าง"), this));
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("OK$ตกลง"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    lay->addWidget(pick, 1, 0);
    lay->addWidget(example, 1, 1);
    lay->addWidget(ok, 1, 2);
    lay->addWidget(cancel, 1, 3);
    // currentRow is -1 while no cell is current; OnPickAccount returns on that before it opens the
    // list.
    connect(pick, &QPushButton::clicked, this, [this] { OnPickAccount(m_grid->currentRow()); });
    connect(example, &QPushButton::clicked, this, [this] { OnLoadTemplate(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(680, 420);
}

bool CGLDlgAccountGroup::OnInitDialog()
{
    LoadGroups();
    return true;
}

void CGLDlgAccountGroup::LoadGroups()
{
    // setRowCount drops the rows after the first and clearContents empties the one left; the
    // headings stay, which clear() would remove too.
    m_grid->setRowCount(1);
    m_grid->clearContents();
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT Code, Name, AccGroup FROM ZQAccGroup ORDER BY Code")))
        for (; !rs.IsEOF(); rs.FetchRow())
            ZQAddGridRow(m_grid, {rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(), rs.GetFieldValue(3).trimmed()});
}

void CGLDlgAccountGroup::AddAccount(int row, const QString& code)
{
    if (row < 0 || row >= m_grid->rowCount() || code.trimmed().isEmpty())
        return;
    const QString now = ZQGridText(m_grid, row, 2);
    // The first code stands alone and later ones follow a colon: "1101" and then 1102 give
    // "1101:1102".
    ZQSetGridText(m_grid, row, 2, now.isEmpty() ? code.trimmed() : now + QLatin1Char(':') + code.trimmed());
}

void CGLDlgAccountGroup::OnPickAccount(int row)
{
    if (row < 0)
        return;
    // What the clerk typed after the last ":" starts the list there, unless it already is an account.
    QStringList codes = ZQGridText(m_grid, row, 2).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QString typed = codes.isEmpty() ? QString() : codes.last().trimmed();
    if (!typed.isEmpty()) {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT Code FROM ZQChartOfAccount WHERE Code = ?"), {typed}) && !rs.IsEOF())
            typed.clear();
    }
    CQAccountList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetCodePrefix(typed);
    // A cancelled list returns before the cell is changed, so the typed part stays.
    if (!list.Browse(QStringLiteral("GLChartOfAccountConfig")))
        return;
    // The typed part gives way to the picked code: with "1101:12" and 1205 picked, "12" is removed
    // and AddAccount makes "1101:1205". If the last code already was an account, typed is empty
    // here and the pick is only appended.
    if (!typed.isEmpty()) {
        codes.removeLast();
        ZQSetGridText(m_grid, row, 2, codes.join(QLatin1Char(':')));
    }
    AddAccount(row, list.PickedCode());
}

bool CGLDlgAccountGroup::OnLoadTemplate()
{
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("USE_TEMPLATE_YESNO")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    std::unique_ptr<CQDataSource> sample = ZQChooseTemplateDatabase(this);
    if (!sample)
        return false;
    // The new groups go to the table at once, so Cancel does not take them back.
    CQDataSource& ds = DataSource();
    const QStringList columns{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("AccGroup")};
    long copied = 0;
    // Groups the company has already keep what it gave them.
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
        copied = 0;
        return ZQCopyNewTemplateRows(*sample, QStringLiteral("ZQAccGroup"), ds, QStringLiteral("ZQAccGroup"), columns,
                                     {QStringLiteral("Code")}, {}, true, copied);
    });
    // The template is disconnected before ok is looked at, so a failed copy closes it too.
    sample->Disconnect();
    if (!ok)
        return false;
    // The copied groups join the grid, so that OK keeps them; rows being typed stay as they are.
    QSet<QString> shown;
    // Codes are compared in upper case, so a group typed as "a1" counts as the table's "A1" and no
    // second row is added for it.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        shown.insert(ZQGridText(m_grid, r, 0).toUpper());
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT Code, Name, AccGroup FROM ZQAccGroup ORDER BY Code")))
        for (; !rs.IsEOF(); rs.FetchRow())
            if (!shown.contains(rs.GetFieldValue(1).trimmed().toUpper()))
                ZQAddGridRow(m_grid, {rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(), rs.GetFieldValue(3).trimmed()});
    return true;
}

void CGLDlgAccountGroup::OnOK()
{
    // Every group needs its own code: a row of accounts without one is refused too.
    if (ZQRepeatedGridCode(m_grid, true) >= 0) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ID_REPEAT_CHECKAGENT")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    CQDataSource& ds = DataSource();
    const QStringList columns{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("AccGroup")};
    // The column list follows the order of the grid columns. If the unit of work fails, the dialog
    // stays open with the rows as typed; the base OnOK runs only after the table is stored.
    if (!ZQRunUnitOfWorkOrTell(this, ds, [&] { return ZQReplaceTableFromGrid(ds, QStringLiteral("ZQAccGroup"), columns, m_grid); }))
        return;
    CMyBaseDialog::OnOK();
}
