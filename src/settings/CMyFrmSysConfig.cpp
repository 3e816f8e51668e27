/*
 * Builds the form from a table of company fields and three tab pages, and moves the
 * ZQConfigurations row between the database and those editors. Loading fills the editors and then
 * keeps a snapshot of the stored columns in m_stored. Saving gathers the fields of the form and
 * the pages into one list, reads the row again and compares it with the snapshot before it writes.
 * The snapshot is renewed after a successful save, so the next save from the same open form is not
 * refused because of its own changes. m_conflict carries the reason for a refusal out of the unit
 * of work to the message in OnSave.
 */
#include "CMyFrmSysConfig.h"

#include "CBMergeEdit.h"
#include "CMyDlgSysConfigEditLock.h"
#include "CMyDlgSysConfigGeneral.h"
#include "CMyDlgSysConfigOption.h"
#include "CTabCtrlEx.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CMyFrmSysConfig);

namespace {
// One entry drives the layout, loading, comparing and saving of a field, so the column name must
// be right for all four. With lines set, the editor is a multi-line text box, otherwise a
// CBMergeEdit. Labels hold Thai text and are decoded as UTF-8; column names are plain Latin-1.
struct CompanyField {
    int id;
    const char* label;
    const char* column;
    bool lines;
};
const CompanyField kCompany[] = {
    {CMyFrmSysConfig::IDC_COMPANY, "COMPANYNAME_THAI$ชื่อบริษัท(Thai):", "CompanyName", false},
    {CMyFrmSysConfig::IDC_MANAGER, "MANAGER_THAI$ชื่อผู้ประกอบการ(Thai):", "ManagerName", false},
    {CMyFrmSysConfig::IDC_ADDRESS, "ADDRESS_BILLTHAI$ที่อยู่ออกบิล(Thai):", "Address", true},
    {CMyFrmSysConfig::IDC_COMPANY_ENG, "COMPANYNAME_ENG$ชื่อบริษัท(Eng):", "CompanyNameEng", false},
    {CMyFrmSysConfig::IDC_MANAGER_ENG, "MANAGER_ENG$ชื่อผู้ประกอบการ(Eng):", "ManagerNameEng", false},
    {CMyFrmSysConfig::IDC_ADDRESS_ENG, "ADDRESS_BILLENG$ที่อยู่ออกบิล(Eng):", "AddressEng", true},
};
} // namespace

CMyFrmSysConfig::CMyFrmSysConfig() : CMyBaseFormView(IDD)
{
    SetUserAuthorization(kCommand);
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("110001")));
    auto* lay = new QGridLayout(this);
    int row = 0;
    for (const CompanyField& c : kCompany) {
        lay->addWidget(new QLabel(ZQCaption(QString::fromUtf8(c.label)), this), row, 0);
        QWidget* w = nullptr;
        if (c.lines) {
            auto* t = new QPlainTextEdit(this);
            t->setMaximumHeight(60);
            w = t;
        } else {
            w = new CBMergeEdit(this, c.id);
        }
        // Registered under its id, the editor can be found again by CompanyText and
        // SetCompanyText, which know the field only by that number.
        lay->addWidget(RegisterControl(c.id, w), row++, 1, 1, 3);
    }
    m_tab = RegisterControlT(IDC_TAB, new CTabCtrlEx(this));
    lay->addWidget(m_tab, row++, 0, 1, 4);
    m_general = new CMyDlgSysConfigGeneral(m_tab);
    m_options = new CMyDlgSysConfigOption(m_tab);
    m_locks = new CMyDlgSysConfigEditLock(m_tab);
    m_tab->InsertItem(0, ZQRes(QStringLiteral("SYSCFG_TAB_GENERAL")), m_general);
    m_tab->InsertItem(1, ZQRes(QStringLiteral("SYSCFG_TAB_OPTIONS")), m_options);
    m_tab->InsertItem(2, ZQRes(QStringLiteral("SYSCFG_TAB_LOCKS")), m_locks);
    m_tab->GotoTabPage(0);
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(QStringLiteral("SAVE_DATA$บันทึกข้อมูล"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("CLOSE$ปิด"), this));
    lay->addWidget(save, row, 2);
    lay->addWidget(close, row, 3);
    // The button tells a clerk without the rights why nothing was saved; the
    // record bar and Ctrl+S are greyed for him.
    BindRecordCommand(ZQRecCmd::Save, [this] { OnSave(); },
                      [this] { return HasRight(QStringLiteral("IsEdit")) && HasRight(QStringLiteral("IsInsert")); });
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(close, &QPushButton::clicked, this, [this] { ExecuteRecordCommand(ZQRecCmd::Close); });
    WatchUserEdits(this);
}

void CMyFrmSysConfig::OnInitialUpdate() { LoadConfiguration(); }

// The name fields are field edits, the addresses plain text boxes: each is read and
// written through its own editor, so what the user sees is what is saved.
QString CMyFrmSysConfig::CompanyText(int id) const
{
    // The typed lookup makes the choice: an address id belongs to a QPlainTextEdit, gives no
    // CBMergeEdit and falls through to the dialog text.
    if (auto* f = GetDlgItemT<CBMergeEdit>(id))
        return f->GetData();
    return GetDlgItemText(id);
}

void CMyFrmSysConfig::SetCompanyText(int id, const QString& text)
{
    if (auto* f = GetDlgItemT<CBMergeEdit>(id))
        f->SetData(text);
    else
        SetDlgItemText(id, text);
}

// Without a stored row the editors keep what they show. The snapshot is taken all the same and
// records that there was none, so a row added later by another user counts as a change.
void CMyFrmSysConfig::LoadConfiguration()
{
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations")) && !rs.IsEOF()) {
        for (const CompanyField& c : kCompany)
            SetCompanyText(c.id, rs.GetFieldValue(QString::fromLatin1(c.column)));
        m_general->LoadGeneral(rs);
        m_options->LoadOptions(rs);
        m_locks->LoadLocks(rs);
    }
    // The snapshot needs the pages already loaded, because ReadStored asks them which columns they
    // write. The edited mark is dropped last, so that values put in by the load do not count as
    // the user's edits.
    RememberStored();
    SetEdited(false);
}

QHash<QString, QString> CMyFrmSysConfig::ReadStored(bool* hasRow)
{
    // The columns the form writes, taken from what a save would write now.
    CMakeSQLScript s;
    // This script is not executed. The pages fill it only to give their column names; the values
    // put into the result come from the database row.
    m_general->SaveGeneral(s);
    m_options->SaveOptions(s);
    m_locks->SaveLocks(s);
    QHash<QString, QString> out;
    CQRowset rs(DataSource());
    *hasRow = rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations")) && !rs.IsEOF();
    // A failed query and an empty table look the same to the caller: no row and an empty hash.
    if (!*hasRow)
        return out;
    for (const CompanyField& c : kCompany)
        out.insert(QString::fromLatin1(c.column), rs.GetFieldValue(QString::fromLatin1(c.column)));
    for (const auto& f : s.Fields())
        out.insert(f.name, rs.GetFieldValue(f.name));
    return out;
}

void CMyFrmSysConfig::RememberStored() { m_stored = ReadStored(&m_storedRow); }

// Compares the row as it is now with the snapshot. A row that has appeared or gone counts as a
// change, as does one differing value: CompanyName "A" in the snapshot and "B" now gives true.
bool CMyFrmSysConfig::StoredChanged()
{
    bool row = false;
    const QHash<QString, QString> now = ReadStored(&row);
    if (row != m_storedRow)
        return true;
    // The column list is taken anew from the pages on each call and may differ from that of the
    // snapshot. A column found on one side only is passed over, since there is nothing to compare
    // it with.
    for (auto it = now.begin(); it != now.end(); ++it)
        if (m_stored.contains(it.key()) && m_stored.value(it.key()) != it.value())
            return true;
    return false;
}

bool CMyFrmSysConfig::SaveConfiguration()
{
    // The field list belongs to the form and outlives this call, so what an earlier, perhaps
    // refused, save left in it has to go first.
    ClearFieldDataTemp();
    for (const CompanyField& c : kCompany)
        AddFieldForSave(QString::fromLatin1(c.column), CompanyText(c.id));
    AddFieldForSave(QStringLiteral("IsNotEditdoc"), 0);
    m_general->SaveGeneral(FieldList());
    m_options->SaveOptions(FieldList());
    m_locks->SaveLocks(FieldList());

    // Another user's save since this form read the row is not overwritten.
    m_conflict = StoredChanged();
    if (m_conflict)
        return false;
    CQRowset rs(DataSource());
    QString oldName;
    bool hasRow = false;
    // The name is read from the database, not from the screen, because the update below finds the
    // row by it. With "A" stored and "B" typed, the condition must look for "A" while the field
    // list writes "B".
    if (rs.Open(QStringLiteral("SELECT CompanyName FROM ZQConfigurations")) && !rs.IsEOF()) {
        hasRow = true;
        oldName = rs.GetFieldValue(1);
    }
    rs.Close();
    if (!hasRow)
        return InsertDB(QStringLiteral("ZQConfigurations")) == 1;
    // COALESCE lets a NULL name be compared as empty text. Any count other than 1 is reported as a
    // failure, which also fails the unit of work around it.
    return UpdateDB(QStringLiteral("ZQConfigurations"), QStringLiteral("COALESCE(CompanyName, '') = ?"), {oldName}) == 1;
}

// Both rights are asked for, whether the row will be updated or inserted. The first check that
// fails shows its message and ends the save before anything is written.
bool CMyFrmSysConfig::OnSave()
{
    if (!HasRight(QStringLiteral("IsEdit"))) {
        AfxMessageBox(ZQRes(QStringLiteral("SYSCFG_NO_EDIT_RIGHT")));
        return false;
    }
    if (!HasRight(QStringLiteral("IsInsert"))) {
        AfxMessageBox(ZQRes(QStringLiteral("SYSCFG_NO_INSERT_RIGHT")));
        return false;
    }
    if (CompanyText(IDC_COMPANY).trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("PLEASE_SET_COMPANY")));
        GotoDlgCtrl(IDC_COMPANY);
        return false;
    }
    // SaveConfiguration sets this flag only when it gets as far as the comparison. Without the
    // reset, a failure before that point could show the conflict message of an earlier attempt.
    m_conflict = false;
    const bool ok = ZQRunUnitOfWork(DataSource(), [this] { return SaveConfiguration(); });
    if (!ok) {
        AfxMessageBox(ZQRes(m_conflict ? QStringLiteral("CONFIG_CHANGED_BY_OTHER") : QStringLiteral("SAVE_NOT_COMPLETE")));
        return false;
    }
    RememberStored();
    SetEdited(false);
    AddUserLogBook(QStringLiteral("Change system config"), 0, LOGBOOK_NEW, kCommand, QString(), QStringLiteral("System config"), 1);
    AfxMessageBox(ZQRes(QStringLiteral("COMPLETE_DONE")));
    ZQApp().ReadCompanySettings();
    return true;
}
