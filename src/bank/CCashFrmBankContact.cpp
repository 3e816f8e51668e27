/*
 * Edits the contacts of one bank branch, stored as a header row in ZQBankConHD and child rows in
 * ZQBANKCONTACT, both found by bank and branch codes. Loading a record reaches OnLoadData, which
 * fills the two combos and the grid and keeps the codes it read in m_loadedBank and
 * m_loadedBranch. Stored rows are removed by those two members, while the combos give the codes
 * that new rows get. The two pairs differ as soon as the user picks another branch, and saving
 * depends on that difference.
 */
#include "CCashFrmBankContact.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "ZQBankFormShared.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>

ZQ_REGISTER_VIEW(CCashFrmBankContact);

namespace {

// One grid column: its caption key, its width and cell kind, and the field of ZQBANKCONTACT shown
// in it.
struct ColumnDef {
    const char* key; // nullptr: the default flag, captioned "A"
    int width, kind;
    const char* column;
};
// The order must match enum Col, since columns are inserted by position and OnLoadData reads
// kColumns[col] for ColCode to ColTel. ColPosition is 3, for instance, and entry 3 names
// PERSONPOSITION. Were entries 3 and 4 swapped alone, the address would load into ColPosition and
// a save would write it to PERSONPOSITION.
const ColumnDef kColumns[] = {{nullptr, 5, GRID_CHECK, "DEFAULTSTATUS"},  {"CODE_CONTACT", 70, GRID_TEXT, "CODE"},
                              {"DESCRIPTIONNAME", 100, GRID_TEXT, "NAME"}, {"POSITION", 70, GRID_TEXT, "PERSONPOSITION"},
                              {"Address", 200, GRID_TEXT, "ADDRESS"},      {"Tel", 70, GRID_TEXT, "TELEPHONE"}};

} // namespace

CCashFrmBankContact::CCashFrmBankContact() : CMyBaseDBFormView(IDD)
{
    SetFormTitle(QStringLiteral("740008$ผู้ติดต่อธนาคาร"));
    SetConfigKey(QStringLiteral("CashFrmBankContactConfig"));
    SetHelpKey(QStringLiteral("CashFrmBankContact_HELP"));
    SetUserAuthorization(20144);
    // The framework's record is the header row alone; the contacts lie outside it and are read and
    // written by this class.
    SetMainTable(QStringLiteral("ZQBankConHD"));
    SetKeyField(QStringLiteral("RowOrder"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(new QLabel(ZQRes("BANK"), this), 0, 0);
    lay->addWidget(RegisterControlT(IDC_BANK, new CBMergeEdit(this, IDC_BANK)), 0, 1);
    lay->addWidget(new QLabel(ZQRes("BRANCE_BNK"), this), 0, 2);
    lay->addWidget(RegisterControlT(IDC_BRANCH, new CBMergeEdit(this, IDC_BRANCH)), 0, 3);
    lay->addWidget(new QLabel(ZQRes("NAME_CONTACT"), this), 1, 0);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 2, 0, 1, 4);
    lay->setRowStretch(2, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CCashFrmBankContact::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    GetDlgItemT<CBMergeEdit>(IDC_BANK)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQBANK ORDER BY Code"));
    GetDlgItemT<CBMergeEdit>(IDC_BRANCH)->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQBANKBRANCH ORDER BY Code"));
    m_grid->SetDataSource(ds);
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->InsertColumn(c, kColumns[c].key ? ZQRes(kColumns[c].key) : QStringLiteral("A"), kColumns[c].width, kColumns[c].kind);
    ZQBankFitColumns(m_grid, [](int) {
        QList<int> w;
        for (const ColumnDef& c : kColumns)
            w << c.width;
        return w;
    });
    m_grid->SetLineColor(14675967);
    // Comes last because it empties the grid, which has its columns by now, and puts the focus on
    // the bank.
    OnClearData();
}

// Trimmed like the codes kept from a load; otherwise padding alone would make OnSaveData see a
// changed branch.
QString CCashFrmBankContact::code(int id) const { return GetDlgItemT<CBMergeEdit>(id)->GetComboData().trimmed(); }

int CCashFrmBankContact::OnRecFind2(CQRowset& rs, const QString& extraFilter)
{
    // A named local and not a temporary, so that it lives until the base search has returned.
    ZQBankAmountDecimals amounts;
    return CMyBaseDBFormView::OnRecFind2(rs, extraFilter);
}

// Back to no record loaded: with both kept codes empty, ConfirmDeleteData refuses and OnSaveData
// treats the branch chosen as a new one.
void CCashFrmBankContact::OnClearData()
{
    m_loadedBank.clear();
    m_loadedBranch.clear();
    for (int id : {IDC_BANK, IDC_BRANCH})
        GetDlgItemT<CBMergeEdit>(id)->ClearData();
    if (m_grid)
        m_grid->DeleteContents();
    GotoDlgCtrl(IDC_BANK);
}

// Finds the header's RowOrder by the two codes and leaves the loading to LoadRecord. A failed
// query and a branch without a header both give 0.
int CCashFrmBankContact::LoadBranch(const QString& bank, const QString& branch)
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT RowOrder FROM ZQBankConHD WHERE BankCode = ? AND BranchCode = ?"), {bank, branch})
        || rs.IsEOF())
        return 0;
    return LoadRecord(rs.GetFieldValue(1).trimmed());
}

void CCashFrmBankContact::OnLoadData(CQRowset& rs)
{
    // Must come before the loaded codes are set, as it empties them; it also removes the rows of
    // the record shown before.
    OnClearData();
    m_loadedBank = rs.GetFieldValue("BankCode").trimmed();
    m_loadedBranch = rs.GetFieldValue("BranchCode").trimmed();
    GetDlgItemT<CBMergeEdit>(IDC_BANK)->SetComboData(m_loadedBank);
    GetDlgItemT<CBMergeEdit>(IDC_BRANCH)->SetComboData(m_loadedBranch);
    CQRowset c(DataSource());
    if (!c.Open(QStringLiteral("SELECT * FROM ZQBANKCONTACT WHERE BankCode = ? AND BranchCode = ? ORDER BY RowOrder"),
                {m_loadedBank, m_loadedBranch}))
        return;
    ZQBankLoadProgress progress(c.GetRecordCount());
    for (int row = 0; !c.IsEOF(); c.FetchRow(), ++row) {
        // A stored 1 becomes the text TRUE and any other value FALSE; OnSaveData turns the text
        // back into 1 or 0.
        m_grid->SetData(c.GetFieldValueInt(QStringLiteral("DEFAULTSTATUS")) == 1 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                        ColDefault, row);
        for (int col = ColCode; col <= ColTel; ++col)
            m_grid->SetData(c.GetFieldValue(kColumns[col].column), col, row);
        m_grid->AppendRow();
        progress.StepIt();
    }
}

int CCashFrmBankContact::ConfirmSaveData()
{
    // Tells the reason, moves the focus to the field concerned and yields 0, so that each check
    // can return its result directly.
    auto tell = [this](const char* key, int id) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(id);
        return 0;
    };
    if (code(IDC_BANK).isEmpty())
        return tell("CONTACT_SAVE_NOBANK", IDC_BANK);
    if (code(IDC_BRANCH).isEmpty())
        return tell("CONTACT_SAVE_NOBRANCH", IDC_BRANCH);
    return 1;
}

bool CCashFrmBankContact::OnSaveData()
{
    CQDataSource& ds = DataSource();
    const QString bank = code(IDC_BANK), branch = code(IDC_BRANCH);
    // A new record has empty loaded codes, so it counts as moved too, and that is how its header
    // gets inserted. When the branch is unchanged the header is left alone and keeps its RowOrder.
    const bool moved = bank != m_loadedBank || branch != m_loadedBranch;
    if (moved) {
        // The branch chosen may be another record's: then nothing is changed.
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQBankConHD WHERE BankCode = ? AND BranchCode = ?"), {bank, branch})
            || rs.IsEOF())
            return false;
        if (rs.GetFieldValueInt(1) > 0) {
            FailSave(ZQRes("CONTACT_BRANCH_TAKEN"));
            return false;
        }
        rs.Close();
        // The old header is deleted and a new one inserted. For a new record the delete normally
        // finds no row, which is no failure: only a negative result is, while the insert must add
        // exactly one row.
        if (ds.Execute(QStringLiteral("DELETE FROM ZQBankConHD WHERE BankCode = ? AND BranchCode = ?"), {m_loadedBank, m_loadedBranch}) < 0
            || ds.Execute(QStringLiteral("INSERT INTO ZQBankConHD (BankCode, BranchCode) VALUES (?, ?)"), {bank, branch}) != 1)
            return false;
    }
    // Removal goes by the loaded branch, insertion by the chosen one. Moving contacts from branch
    // 005 to 006 deletes the rows under 005 and inserts the grid's rows under 006; deleting by the
    // combos would leave the old rows behind.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQBANKCONTACT WHERE BankCode = ? AND BranchCode = ?"), {m_loadedBank, m_loadedBranch}) < 0)
        return false;
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString contact = m_grid->GetData(ColCode, row).trimmed();
        // A row without a contact code, such as the blank one a load appends at the end, is not
        // stored.
        if (contact.isEmpty())
            continue;
        const int isDefault = m_grid->GetData(ColDefault, row).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ? 1 : 0;
        if (ds.Execute(QStringLiteral("INSERT INTO ZQBANKCONTACT (BOOKNO, BankCode, BranchCode, CODE, NAME, ADDRESS, TELEPHONE,"
                                      " PERSONPOSITION, DEFAULTSTATUS) VALUES ('.', ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {bank, branch, contact, m_grid->GetData(ColName, row).trimmed(), m_grid->GetData(ColAddress, row).trimmed(),
                        m_grid->GetData(ColTel, row).trimmed(), m_grid->GetData(ColPosition, row).trimmed(), isDefault})
            != 1)
            return false;
    }
    // The loaded codes change only after the commit. Set earlier, they would name an unsaved
    // branch after a rollback, and the next save or delete would miss the rows still stored under
    // the old one.
    ds.AfterCommit([this, bank, branch] {
        m_loadedBank = bank;
        m_loadedBranch = branch;
    });
    return true;
}

int CCashFrmBankContact::ConfirmDeleteData()
{
    auto tell = [this](const char* key, int id) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(id);
        return 0;
    };
    // Tests the loaded codes and not the combos: a branch merely picked has no loaded record
    // behind it to delete.
    if (m_loadedBank.isEmpty())
        return tell("CONTACT_DELETE_NOBANK", IDC_BANK);
    if (m_loadedBranch.isEmpty())
        return tell("CONTACT_DELETE_NOBRANCH", IDC_BRANCH);
    return 1;
}

bool CCashFrmBankContact::OnDeleteData()
{
    // The branch loaded, not one chosen over it.
    CQDataSource& ds = DataSource();
    // A branch without contacts still deletes well, as zero rows is not a failure; the contacts
    // are tried only once the header's statement has succeeded.
    return ds.Execute(QStringLiteral("DELETE FROM ZQBankConHD WHERE BankCode = ? AND BranchCode = ?"), {m_loadedBank, m_loadedBranch}) >= 0
        && ds.Execute(QStringLiteral("DELETE FROM ZQBANKCONTACT WHERE BankCode = ? AND BranchCode = ?"), {m_loadedBank, m_loadedBranch}) >= 0;
}
