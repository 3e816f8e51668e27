/*
 * Keeps one bank-book record through a single field table: the constructor lays out a control for
 * each row of kFields, and OnClearData, OnLoadData and OnSaveData walk the same rows, so the
 * screen and the columns stay in step. OnLoadData clears the form before it fills the fields and
 * the contact grid. Saving and deleting each have a Confirm step that returns 0 to refuse and an
 * On step that writes. Updates and deletes go by CurrentKey(), the number the book was loaded
 * under, because the number on screen may have been retyped.
 */
#include "CCASHFrmBankBookNew.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CCASHDlgChangeBookNo.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQBankBookNumber.h"
#include "ZQBankBookRule.h"
#include "ZQBankFormShared.h"
#include "ZQBankLookups.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQMoneyChecks.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ZQ_REGISTER_VIEW(CCASHFrmBankBookNew);

namespace {

// Text becomes a plain QLineEdit, the other three a CBMergeEdit. Money rows are shown but left out
// of the field loop in OnSaveData.
enum Kind { Text, Combo, Account, Money };
// col is the label's grid column and the control sits at col + 1. table is read for Combo rows
// only and is null for the rest.
struct FieldDef {
    int id;
    Kind kind;
    const char* label;
    const char* column;
    const char* table; // code list
    int row, col;
};
using B = CCASHFrmBankBookNew;
// Labels use grid columns 0 and 2, controls 1 and 3: IDC_BANK at row 1, col 2 has its label in
// column 2 and its combo in column 3. A row added here is created, cleared, loaded and saved by
// the loops, so its column must exist in ZQBankBook.
const FieldDef kFields[] = {
    {B::IDC_BOOKNO, Text, "BANK_ACCNO", "BookNo", nullptr, 0, 0},
    {B::IDC_NAME, Text, "BANK_BOOK_NAME", "Name", nullptr, 0, 2},
    {B::IDC_ACCOUNTTYPE, Combo, "ACC_TYPE", "AccountType", "ZQBANKACCOUNT", 1, 0},
    {B::IDC_BANK, Combo, "BANK", "BankCode", "ZQBANK", 1, 2},
    {B::IDC_BRANCH, Combo, "BRANCE_BNK", "BranchCode", "ZQBANKBRANCH", 2, 0},
    {B::IDC_ACCOUNT, Account, "Chart_Of_Account", "AccountCode", nullptr, 2, 2},
    {B::IDC_BALANCE, Money, "BALANCE", "Balance", nullptr, 3, 0},
};
struct ColumnDef {
    const char* key;
    int width;
    const char* column;
};
// Array order is grid order: loadContacts writes grid column c from entry c.
const ColumnDef kContactColumns[] = {{"CODE_CONTACT", 70, "CODE"},    {"DESCRIPTIONNAME", 100, "NAME"},
                                     {"POSITION", 70, "PERSONPOSITION"}, {"Address", 200, "ADDRESS"},
                                     {"Tel", 70, "TELEPHONE"}};

} // namespace

CCASHFrmBankBookNew::CCASHFrmBankBookNew() : CMyBaseDBFormView(IDD)
{
    SetFormTitle(QStringLiteral("70004$กำหนดสมุดบัญชีเงินฝากธนาคาร"));
    SetConfigKey(QStringLiteral("BankBookNewConfig"));
    SetHelpKey(QStringLiteral("BANKBOOK_HELP"));
    SetUserAuthorization(33275);
    SetMainTable(QStringLiteral("ZQBankBook"));
    SetKeyField(QStringLiteral("BookNo"));
    auto* lay = new QGridLayout(this);
    for (const FieldDef& f : kFields) {
        lay->addWidget(new QLabel(ZQRes(f.label), this), f.row, f.col);
        // The cast gives both branches of the conditional the type QWidget*; QLineEdit* and
        // CBMergeEdit* alone have no common type.
        QWidget* w = f.kind == Text ? static_cast<QWidget*>(new QLineEdit(this)) : new CBMergeEdit(this, f.id);
        lay->addWidget(RegisterControl(f.id, w), f.row, f.col + 1);
    }
    auto* change = RegisterControlT(IDC_CHANGE_NO, new QPushButton(ZQRes("CHANGE_BANKBOOK"), this));
    lay->addWidget(change, 3, 3);
    connect(change, &QPushButton::clicked, this, [this] { ChangeBookNo(); });
    lay->addWidget(new QLabel(ZQRes("NAME_CONTACT"), this), 4, 0);
    m_contacts = RegisterControlT(IDC_CONTACTS, new CBInputListWnd(this, IDC_CONTACTS));
    lay->addWidget(m_contacts, 5, 0, 1, 4);
    lay->setRowStretch(5, 1);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
}

void CCASHFrmBankBookNew::OnInitialUpdate()
{
    CMyBaseDBFormView::OnInitialUpdate();
    CQDataSource* ds = &DataSource();
    for (const FieldDef& f : kFields) {
        auto* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (!e)
            continue;
        // The table name is put into the SQL text because a parameter can stand only for a value;
        // it comes from the constants in kFields.
        if (f.kind == Combo)
            e->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM %1 ORDER BY Code").arg(QLatin1String(f.table)));
        else if (f.kind == Account) {
            e->InitialLink(0, ds, QStringLiteral("ZQChartOfAccount"), QStringLiteral("Code"), QStringLiteral("Name1"));
            // The lookup is answered with true whether or not an account was picked; without a
            // pick the field keeps what it held.
            e->SetNotifyHandler([this](CBMergeEdit* field, int code) {
                if (code != FN_LOOKUP)
                    return false;
                QString account, name;
                if (ZQPickPostingAccount(this, QString(), account, name)) {
                    field->SetData(account);
                    field->setFocus();
                    field->lineEdit()->selectAll();
                }
                return true;
            });
        }
        else if (f.kind == Money) {
            e->InitialNumber(0, ZQApp().AmountPoint);
            // For display only. Enabling it would not make a typed balance save, since OnSaveData
            // passes over Money rows.
            e->setEnabled(false);
        }
    }
    m_contacts->SetDataSource(ds);
    for (int c = 0; c < int(std::size(kContactColumns)); ++c)
        m_contacts->InsertColumn(c, ZQRes(kContactColumns[c].key), kContactColumns[c].width, GRID_TEXT_LOCKED);
    m_contacts->ModifyStyle(0, GRID_NO_APPEND);
    ZQBankFitColumns(m_contacts, [](int) {
        QList<int> w;
        for (const ColumnDef& c : kContactColumns)
            w << c.width;
        return w;
    });
    m_contacts->SetLineColor(14675967);
    OnClearData();
}

int CCASHFrmBankBookNew::OnRecFind2(CQRowset& rs, const QString& extraFilter)
{
    // A named local lives until the base call has returned; an unnamed temporary would be gone
    // before the list is built.
    ZQBankAmountDecimals amounts;
    return CMyBaseDBFormView::OnRecFind2(rs, extraFilter);
}

QString CCASHFrmBankBookNew::code(int id) const { return ZQBankFieldCode(*this, id); }

void CCASHFrmBankBookNew::OnClearData()
{
    for (const FieldDef& f : kFields)
        SetDlgItemText(f.id, QString());
    // The grid pointer is tested because the constructor sets it only after the other fields
    // exist.
    if (m_contacts)
        m_contacts->DeleteContents();
    // Lifts the lock OnLoadData may have left on the number. It comes before the focus call
    // because a disabled widget does not take focus.
    EnableControl(IDC_BOOKNO, true);
    GotoDlgCtrl(IDC_BOOKNO);
}

void CCASHFrmBankBookNew::OnLoadData(CQRowset& rs)
{
    // Clearing first removes the previous book's contacts, which would otherwise stay when the row
    // read has no number.
    OnClearData();
    const QString no = rs.GetFieldValue("BookNo").trimmed();
    SetDlgItemText(IDC_BOOKNO, no);
    // A number transfer money lines name is changed only through the change dialog.
    EnableControl(IDC_BOOKNO, !IsMoneyRefUsed(DataSource(), no));
    for (const FieldDef& f : kFields) {
        if (f.id == IDC_BOOKNO)
            continue;
        if (f.kind == Combo)
            GetDlgItemT<CBMergeEdit>(f.id)->SetComboData(rs.GetFieldValue(f.column).trimmed());
        else if (f.kind == Money)
            GetDlgItemT<CBMergeEdit>(f.id)->SetData(rs.GetFieldValueDouble(QStringLiteral("Balance"), ZQApp().AmountPoint));
        else
            SetDlgItemText(f.id, rs.GetFieldValue(f.column).trimmed());
    }
    if (!no.isEmpty())
        loadContacts(rs.GetFieldValue("BankCode").trimmed(), rs.GetFieldValue("BranchCode").trimmed());
}

// Both codes are needed to name a branch. With either one empty, or when the query fails, the grid
// stays empty because it was cleared first.
void CCASHFrmBankBookNew::loadContacts(const QString& bank, const QString& branch)
{
    m_contacts->DeleteContents();
    CQRowset rs(DataSource());
    if (bank.isEmpty() || branch.isEmpty()
        || !rs.Open(QStringLiteral("SELECT * FROM ZQBANKCONTACT WHERE BankCode = ? AND BranchCode = ? ORDER BY RowOrder"),
                    {bank, branch}))
        return;
    ZQBankLoadProgress progress(rs.GetRecordCount());
    // row advances with each fetch, so the first contact goes to grid row 0 and the third to row
    // 2.
    for (int row = 0; !rs.IsEOF(); rs.FetchRow(), ++row) {
        for (int c = 0; c < int(std::size(kContactColumns)); ++c)
            m_contacts->SetData(rs.GetFieldValue(kContactColumns[c].column), c, row);
        m_contacts->AppendRow();
        progress.StepIt();
    }
}

// Returns 1 to go on, or 0 after telling the user and moving to the field concerned. Only the
// number and the name are required; a number already in use is found later, in OnSaveData.
int CCASHFrmBankBookNew::ConfirmSaveData()
{
    auto tell = [this](const char* key, int id) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(id);
        return 0;
    };
    if (code(IDC_BOOKNO).isEmpty())
        return tell("MSG_888", IDC_BOOKNO);
    if (code(IDC_NAME).isEmpty())
        return tell("MSG_889", IDC_NAME);
    return 1;
}

bool CCASHFrmBankBookNew::OnSaveData()
{
    CQDataSource& ds = DataSource();
    const QString no = code(IDC_BOOKNO);
    ClearFieldDataTemp();
    for (const FieldDef& f : kFields)
        if (f.kind != Money)
            AddFieldForSave(QString::fromLatin1(f.column), code(f.id));
    // The number is looked up for a new book or a changed number only; on a plain edit the count
    // would include the book's own row and refuse it. The comparison ignores case, so "ab-1"
    // retyped as "AB-1" counts as unchanged. A query that fails stops the save as well.
    if (IsNewRecord() || no.compare(CurrentKey(), Qt::CaseInsensitive) != 0) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT COUNT(*) FROM ZQBankBook WHERE BookNo = ?"), {no}) || rs.IsEOF()
            || rs.GetFieldValueInt(1) > 0) {
            FailSave(ZQRes("NEW_BOOK_NO_DUPLICATE"));
            return false;
        }
    }
    if (IsNewRecord()) {
        // A new book holds what is already recorded against its number.
        double balance = 0;
        // Without a computed balance the insert is given up, so no book starts from an unknown
        // amount.
        if (!ZQBankBookBalance(ds, no, ZQApp().AmountPoint, balance))
            return false;
        AddFieldForSave(QStringLiteral("Balance"), balance, ZQApp().AmountPoint);
        return InsertDB(QStringLiteral("ZQBankBook")) == 1;
    }
    // The balance is the documents' to move: an edit leaves it as it stands.
    return UpdateDB(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo = ?"), {CurrentKey()}) == 1;
}

// Refuses a book that is not stored, then one with a balance, then one still in use. The question
// comes last, so it is asked only when the delete can go ahead.
int CCASHFrmBankBookNew::ConfirmDeleteData()
{
    auto tell = [this](const char* key) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return 0;
    };
    if (IsNewRecord() || CurrentKey().isEmpty())
        return tell("MSG_890");
    // The balance is read again from the table, not from the form, which may have been open while
    // documents moved it.
    const QString balance = OLEDBGetTableData(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("Balance"),
                                              CurrentKey());
    if (!ZQMoneyEqual(MoneyValue(balance, 4), 0.0, 2))
        return tell("MSG_891");
    // Anything but 0 blocks the delete, a negative result included.
    if (ZQBankBookUses(DataSource(), CurrentKey()) != 0)
        return tell("BANKBOOK_IN_USE");
    return ZQUi().MessageBox(this, ZQRes("DELETE_MSG"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

bool CCASHFrmBankBookNew::OnDeleteData()
{
    // The book loaded, not a number typed over it.
    return DataSource().Execute(QStringLiteral("DELETE FROM ZQBankBook WHERE BookNo = ?"), {CurrentKey()}) == 1;
}

int CCASHFrmBankBookNew::ChangeBookNo()
{
    // A new record has no key yet, so the typed number is used: a stored book's number can be
    // entered on a blank form and changed from there.
    const QString no = IsNewRecord() ? code(IDC_BOOKNO) : CurrentKey();
    auto tell = [this](const char* key) {
        ZQUi().MessageBox(this, ZQRes(key), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_BOOKNO);
        return 0;
    };
    if (!CanEdit()) {
        ShowNoRight();
        return 0;
    }
    if (no.isEmpty())
        return tell("BOOK_NO_EMPTY");
    // An existence test: the book number is looked up by itself, and an empty answer means there
    // is no such row.
    if (OLEDBGetTableData(QStringLiteral("ZQBankBook"), QStringLiteral("BookNo"), QStringLiteral("BookNo"), no).isEmpty())
        return tell("BOOK_NO_NOT_FOUND");
    CCASHDlgChangeBookNo dlg(no, this);
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return 0;
    // The form must move to the new number, since the old one no longer names a row and a later
    // update or delete by it would find nothing.
    LoadRecord(dlg.NewBookNo());
    return 1;
}
