/*
 * Shows and saves one bank's text lines on three tabs that run the same code and differ only in
 * their kPages entry. Picking a bank runs LoadBank, which refills the grids; edits in any grid
 * raise m_linesEdited, and a load or a successful save lowers it. Command 511 and F11 both go
 * through the record command bound in the constructor, which pairs Save with the condition for
 * allowing it. Grids, tabs and kPages share one index, so a page must have the same position in
 * all three.
 */
#include "CCashFrmBankService.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "ZQBankFormShared.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CCashFrmBankService);

namespace {

// One page: its tab, its table of lines and key column, its log, and its pick list.
struct PageDef {
    const char* tab;
    const char* table;
    // Save fills this column with '.' in each new line; the text itself goes to MYDESCRIPTION.
    const char* keyColumn;
    const char* log; // nullptr: no history kept
    // Used both as the insert list of the log and as the select list of the page's table, so each
    // name must be a column of both.
    const char* logColumns;
    int width;
    const char* pickList;
    const char* nameCaption;
};
// The entries follow enum Page. The service fees have no log, so a save replaces their lines
// without keeping the previous ones.
const PageDef kPages[] = {
    {"BANK_INTEREST_PAGE", "ZQBANKINTERESTS", "ACCOUNTTYPE", "ZQINTERESTSLOG",
     "BANKCODE, ACCOUNTTYPE, INTERESTS, CREATEDATETIME, MYDESCRIPTION", 300, "SELECT Code, Name FROM ZQBANKACCOUNT",
     "Description"},
    {"BANK_CURRENCY_PAGE", "ZQBANKCURRENCY", "CURRENCYCODE", "ZQCURRENCYLOG",
     "BANKCODE, CURRENCYCODE, EXCHANGERATE, EXCHANGEDATE, MYDESCRIPTION", 200, "SELECT Code, Name FROM ZQCURRENCY",
     "Description"},
    {"BANK_SERVICE_PAGE", "ZQSERVICEFEE", "SERVICECODE", nullptr, nullptr, 250, "SELECT Code, Name FROM ZQBANKSERVICE",
     "Remark"},
};

} // namespace

CCashFrmBankService::CCashFrmBankService() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("700002$ข้อมูลธนาคาร"));
    SetUserAuthorization(20134);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(ZQRes("BANK_CODE"), this));
    m_bank = RegisterControlT(IDC_BANK, new CBMergeEdit(this, IDC_BANK));
    lay->addWidget(m_bank);
    m_tabs = RegisterControlT(IDC_TABS, new QTabWidget(this));
    lay->addWidget(m_tabs, 1);
    for (int p = 0; p < 3; ++p) {
        m_grids[p] = new CBInputListWnd(this, 5);
        m_tabs->addTab(m_grids[p], ZQRes(kPages[p].tab));
        // One flag serves the three grids because a save writes all the pages together; other
        // notifications leave it as it is.
        connect(m_grids[p], &CBInputListWnd::notify, this, [this](int code, int, int) {
            if (code == GN_CELL_CHANGED || code == GN_CELL_COMMITTED || code == GN_ROW_DELETED)
                m_linesEdited = true;
        });
    }
    // The view keeps one record, the chosen bank's lines: only Save and Close.
    BindRecordCommand(ZQRecCmd::Save, [this] { Save(); },
                      [this] { return !bank().isEmpty() && HasRight(QStringLiteral("IsEdit")); });
}

bool CCashFrmBankService::HasUnsavedChanges() const
{
    // Edits made with no bank chosen or without the IsEdit right cannot be saved, so they do not
    // count as unsaved.
    return m_linesEdited && IsRecordCommandEnabled(ZQRecCmd::Save);
}

void CCashFrmBankService::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    m_bank->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQBANK ORDER BY Code"));
    m_bank->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_SELCHANGE)
            LoadBank();
        return false;
    });
    for (int p = 0; p < 3; ++p) {
        CBInputListWnd* g = m_grids[p];
        g->SetDataSource(ds);
        g->InsertColumn(0, ZQRes("BANK_DATA_DETAIL"), kPages[p].width, GRID_PICK);
        // The page's caption fills %1: the service page gets "Code,Code,50^Remark,Name,150".
        g->AddComboData(0, QStringLiteral("Code,Code,50^%1,Name,150").arg(QLatin1String(kPages[p].nameCaption)));
        g->AddComboData(0, QString::fromLatin1(kPages[p].pickList));
        g->AddComboData(0, QStringLiteral("Code"));
        g->SetLineColor(15921894);
        ZQBankFitColumns(g, [width = kPages[p].width](int) { return QList<int>{width}; });
    }
}

QString CCashFrmBankService::bank() const { return m_bank->GetComboData().trimmed(); }

void CCashFrmBankService::LoadBank()
{
    const QString b = bank();
    for (int p = 0; p < 3; ++p) {
        CBInputListWnd* g = m_grids[p];
        // Emptied before the bank code is tested, so that choosing no bank blanks the pages
        // instead of leaving the previous bank's lines.
        g->DeleteContents();
        CQRowset rs(DataSource());
        if (b.isEmpty()
            || !rs.Open(QStringLiteral("SELECT MYDESCRIPTION FROM %1 WHERE BANKCODE = ? ORDER BY RowOrder").arg(QLatin1String(kPages[p].table)), {b}))
            continue;
        ZQBankLoadProgress progress(rs.GetRecordCount());
        for (int row = 0; !rs.IsEOF(); rs.FetchRow(), ++row) {
            g->SetData(rs.GetFieldValue(1), 0, row);
            g->AppendRow();
            progress.StepIt();
        }
    }
    // Filling the grids can itself raise change notifications, so the flag is lowered only after
    // the last page. The state is announced afterwards because the Save command's condition
    // depends on the bank just chosen.
    m_linesEdited = false;
    RecordStateChanged();
}

bool CCashFrmBankService::Save()
{
    const QString b = bank();
    if (b.isEmpty())
        return false;
    CQDataSource& ds = DataSource();
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
        for (int p = 0; p < 3; ++p) {
            const PageDef& d = kPages[p];
            const QString table = QString::fromLatin1(d.table);
            // The log copy reads the lines still in the table, so it must run before the delete
            // below. For page 0 it copies the bank's rows from ZQBANKINTERESTS to ZQINTERESTSLOG,
            // whatever the user changed; a page with a null log goes straight to the delete.
            if (d.log
                && ds.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE BANKCODE = ?")
                                  .arg(QLatin1String(d.log), QLatin1String(d.logColumns), table),
                              {b})
                    < 0)
                return false;
            if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE BANKCODE = ?").arg(table), {b}) < 0)
                return false;
            CBInputListWnd* g = m_grids[p];
            // Lines are inserted in grid order, and a result other than one row ends the save with
            // false.
            for (int row = 0; row < g->GetRecordCount(); ++row)
                if (ds.Execute(QStringLiteral("INSERT INTO %1 (BANKCODE, %2, MYDESCRIPTION) VALUES (?, '.', ?)")
                                   .arg(table, QLatin1String(d.keyColumn)),
                               {b, g->GetData(0, row)})
                    != 1)
                    return false;
        }
        return true;
    });
    // After a failure the flag stays up, since the grids still hold edits that are not stored.
    if (ok) {
        m_linesEdited = false;
        ZQUi().MessageBox(this, ZQRes("COMPLETE_SAVE"), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    }
    return ok;
}

bool CCashFrmBankService::OnCommand(int id)
{
    // True means the id was recognised, not that the save succeeded.
    if (id != CMD_SAVE)
        return false;
    ExecuteRecordCommand(ZQRecCmd::Save);
    return true;
}

void CCashFrmBankService::keyPressEvent(QKeyEvent* e)
{
    // F11 ends here; other keys go on to the base class.
    if (e->key() == Qt::Key_F11) {
        ExecuteRecordCommand(ZQRecCmd::Save);
        return;
    }
    CMyBaseFormView::keyPressEvent(e);
}
