/*
 * Keeps the people of ZQSale in an on-screen list that is edited in memory and written back as a
 * whole. LoadList fills the list from the table, ChooseRow copies a row into the entry, Add puts
 * the entry back, and Save compares the list with the table before it writes it; Delete goes to
 * the table directly. The methods share m_chosen, the row being edited or -1 for a new person, and
 * m_modified, which stands for list changes not yet stored. ClearEntry ends each edit: it drops
 * the chosen row and asks ProposeCode for the next code.
 */
#include "CMyFrmSaleMaster.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "ZQXHelpers.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QHash>
#include <QTableWidget>

ZQ_REGISTER_VIEW(CMyFrmSaleMaster);

namespace {
// The mail boxes and their list columns.
const std::pair<int, int> kMail[] = {{CMyFrmSaleMaster::IDC_PO, CMyFrmSaleMaster::COL_PO},
                                     {CMyFrmSaleMaster::IDC_QUO, CMyFrmSaleMaster::COL_QUO},
                                     {CMyFrmSaleMaster::IDC_SO, CMyFrmSaleMaster::COL_SO},
                                     {CMyFrmSaleMaster::IDC_PRICE, CMyFrmSaleMaster::COL_PRICE}};
// Reads the setting on each call; a text other than "1", blank included, counts as off. Save asks
// once and uses the answer for the whole list.
bool DataTransferOn() { return CQConnectionConfig::GetValue(QStringLiteral("enableDTS")).trimmed() == QLatin1String("1"); }
} // namespace

CMyFrmSaleMaster::CMyFrmSaleMaster() : CMyBaseFormView(IDD)
{
    SetUserAuthorization(kCommand);
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("110017")));
    auto* lay = new QGridLayout(this);
    const struct {
        int id;
        const char* label;
    } fields[] = {{IDC_CODE, "EMPCODE$รหัสพนักงาน:"}, {IDC_NAME, "EMPNAME$ชื่อพนักงาน:"}, {IDC_USERID, "LOGON_USER$User ID:"},
                  {IDC_ADDRESS, "COMPANYADDRESS$ที่อยู่:"}, {IDC_TEL, "Tel$โทรศัพท์:"}, {IDC_EMAIL, "SALEMASTER_EMAIL$อีเมล:"},
                  {IDC_DEPART, "DEPART$แผนก:"}, {IDC_GROUP, "GROUP_ACC$กลุ่มพนักงาน:"}, {IDC_STATUS, "SALE_STATUS$สถานะพนักงาน"}};
    // Nine fields go into two blocks of five rows, each block taking a label column and a field
    // column. The eighth field, the group, has n = 7: row 7 % 5 = 2 and column (7 / 5) * 2 = 2, so
    // its label stands in column 2 and its field in column 3.
    int n = 0;
    for (const auto& f : fields) {
        const int row = n % 5, col = (n / 5) * 2;
        ++n;
        lay->addWidget(new QLabel(ZQCaption(QString::fromUtf8(f.label)), this), row, col);
        QWidget* field = f.id == IDC_CODE ? static_cast<QWidget*>(new CBRunningEdit(this)) : new CBMergeEdit(this, f.id);
        lay->addWidget(RegisterControl(f.id, field), row, col + 1);
    }
    const struct {
        int id;
        const char* text;
    } boxes[] = {{IDC_PO, "MAIL_APPROVE_PR"}, {IDC_QUO, "MAIL_APPROVE_QUOTATION"},
                 {IDC_SO, "MAIL_APPROVE_SO"}, {IDC_PRICE, "MAIL_PRICE_CHANGE"}};
    int b = 0;
    for (const auto& x : boxes) {
        auto* box = RegisterControlT(x.id, new QCheckBox(ZQRes(QString::fromLatin1(x.text)), this));
        lay->addWidget(box, b++, 4);
        // The id is copied because the lambda outlives the loop variable. QCheckBox::clicked is
        // used because Qt does not emit it for setChecked, so it stands for a click and not for a
        // state set by program.
        const int id = x.id;
        connect(box, &QCheckBox::clicked, this, [this, id] { SetMailFlag(id); });
    }
    auto* add = RegisterControlT(IDC_ADD, new QPushButton(ZQRes(QStringLiteral("SALEMASTER_ADD")), this));
    auto* save = RegisterControlT(IDC_SAVE, new QPushButton(ZQRes(QStringLiteral("SALEMASTER_SAVE")), this));
    auto* del = RegisterControlT(IDC_DELETE, new QPushButton(ZQRes(QStringLiteral("SALEMASTER_DELETE")), this));
    lay->addWidget(add, 4, 4);
    lay->addWidget(save, 5, 4);
    lay->addWidget(del, 5, 3);

    m_list = RegisterControlT(IDC_LIST, new QTableWidget(0, COL_COUNT, this));
    lay->addWidget(m_list, 6, 0, 1, 5);
    // Captions: text keys, "KEY$Thai" captions, or the one-letter marks shown as they stand.
    const char* const caps[] = {"S", "ALLCODE", "EMPNAME", "SALEMASTER_COL_USERID$รหัสผู้ใช้", "Address", "Tel",
                                "SALEMASTER_COL_EMAIL$อีเมล", "P", "Q", "S", "U", "DEPARTCODE",
                                "SALEMASTER_COL_GROUP$กลุ่มผู้ใช้", "S"};
    // Both arrays are read by list column up to COL_COUNT, so a new column needs an entry at the
    // same place in each of them and in the statement and shownPerson below.
    const int widths[] = {0, 50, 150, 50, 130, 80, 100, 30, 30, 30, 30, 80, 80, 30};
    QStringList headers;
    for (int c = 0; c < COL_COUNT; ++c)
        headers << (qstrlen(caps[c]) == 1 ? QString::fromLatin1(caps[c]) : ZQCaption(QString::fromUtf8(caps[c])));
    m_list->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < COL_COUNT; ++c)
        m_list->setColumnWidth(c, widths[c]);
    // Column 0 holds no data. It is kept, hidden, so that the list columns start at 1 like the
    // rowset fields, which lets shownPerson use one number for both.
    m_list->setColumnHidden(0, true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(true);
    m_list->verticalHeader()->hide();

    // The code proposes the next code after the highest stored one; the
    // clerk may type another.
    CodeField()->OnInit(this, 0);
    CodeField()->SetOption(&DataSource(), QStringLiteral("ZQSale"), QString(), {}, QStringLiteral("Code"));
    Field(IDC_DEPART)->InitialLink(0, &DataSource(), QStringLiteral("ZQDepartment"), QStringLiteral("Code"), QStringLiteral("Name"));
    Field(IDC_GROUP)->InitialLink(0, &DataSource(), QStringLiteral("ZQUserGroup"), QStringLiteral("Code"), QStringLiteral("Name"));
    Field(IDC_STATUS)->InitialCombo(0, {ZQRes(QStringLiteral("ACTIVE")), ZQRes(QStringLiteral("INACTIVE"))},
                                    QStringLiteral("Description,X,150"));
    // Index 0 is the active entry and 1 the inactive one. ChooseRow and Add rely on this order
    // when they turn the mark "A" into an index and back.
    Field(IDC_STATUS)->SetComboData(0);

    // New, Save and Delete are the record commands: the bar, the window
    // menu, the keys and the buttons run the same command.
    BindRecordCommand(ZQRecCmd::New, [this] { ClearEntry(ClearNew); });
    // Either right is enough to offer Save, because which one is needed depends on the list. Save
    // works that out and asks for exactly those rights.
    BindRecordCommand(ZQRecCmd::Save, [this] { Save(); }, [this] {
        return HasRight(QStringLiteral("IsInsert")) || HasRight(QStringLiteral("IsEdit"));
    });
    BindRecordCommand(ZQRecCmd::Delete, [this] { Delete(); },
                      [this] { return m_chosen >= 0 && HasRight(QStringLiteral("IsDelete")); });
    connect(add, &QPushButton::clicked, this, [this] { Add(); });
    connect(save, &QPushButton::clicked, this, [this] { ExecuteRecordCommand(ZQRecCmd::Save); });
    connect(del, &QPushButton::clicked, this, [this] { ExecuteRecordCommand(ZQRecCmd::Delete); });
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) { ChooseRow(row); });
    // The list must be filled before a code is proposed, since ProposeCode skips the codes it
    // finds in the rows.
    LoadList();
    ProposeCode();
}

CBMergeEdit* CMyFrmSaleMaster::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

CBRunningEdit* CMyFrmSaleMaster::CodeField() const { return GetDlgItemT<CBRunningEdit>(IDC_CODE); }

// A cell without an item reads as empty text, so callers can compare cells without testing for
// null.
QString CMyFrmSaleMaster::Cell(int row, int col) const
{
    const QTableWidgetItem* it = m_list->item(row, col);
    return it ? it->text() : QString();
}

void CMyFrmSaleMaster::SetCell(int row, int col, const QString& text)
{
    if (QTableWidgetItem* it = m_list->item(row, col))
        it->setText(text);
    else
        m_list->setItem(row, col, new QTableWidgetItem(text));
}

namespace {
// The order of these columns is the order of the COL_ values: Code is field 1 and ActiveStatus
// field 13. LoadList and Save both read through this statement, so what is shown and what is
// compared with the table cannot drift apart.
const char* const kSaleColumns = "SELECT Code, Name, UserID, Address, Telephone, EmailAddress, POApprove, QuoApprove, "
                                 "SOApprove, InformPrice, DepartCode, UserGroup, ActiveStatus FROM ZQSale ORDER BY Code";
// A stored person as the list shows him, by list column (the columns of the
// statement above, in list order).
QStringList shownPerson(CQRowset& rs)
{
    using F = CMyFrmSaleMaster;
    QStringList out(F::COL_COUNT);
    for (int c = F::COL_CODE; c <= F::COL_EMAIL; ++c)
        out[c] = rs.GetFieldValue(c);
    // A stored 1 becomes "Y" and anything else a blank; the status below works the same way with
    // "A". Save turns the marks back into 1 and 0, so a stored null or other number is written
    // back as 0.
    for (int c = F::COL_PO; c <= F::COL_PRICE; ++c)
        out[c] = rs.GetFieldValue(c).trimmed() == QLatin1String("1") ? QStringLiteral("Y") : QString();
    out[F::COL_DEPART] = rs.GetFieldValue(11);
    out[F::COL_GROUP] = rs.GetFieldValue(12);
    out[F::COL_STATUS] = rs.GetFieldValue(13).trimmed() == QLatin1String("1") ? QStringLiteral("A") : QString();
    return out;
}
} // namespace

// An empty result or a failing query returns before the rows are removed, so the list stays as it
// stands. That is why ClearEntry empties the list itself before it calls this for ClearNew.
void CMyFrmSaleMaster::LoadList()
{
    CQRowset rs(DataSource());
    if (!rs.Open(QString::fromLatin1(kSaleColumns)) || rs.IsEOF())
        return;
    m_list->setRowCount(0);
    // Open already stands on the first row, so the body runs once before FetchRow moves on;
    // fetching first would lose the first person.
    for (bool more = true; more; more = rs.FetchRow()) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        const QStringList shown = shownPerson(rs);
        for (int c = 0; c < COL_COUNT; ++c)
            SetCell(r, c, shown.at(c));
    }
    m_modified = false;
}

// Fills the entry from the list and not from the table, so changes put into the list but not yet
// saved are shown. From here on Add overwrites this row instead of appending one.
void CMyFrmSaleMaster::ChooseRow(int row)
{
    if (row < 0 || row >= m_list->rowCount())
        return;
    m_chosen = row;
    CodeField()->SetData(Cell(row, COL_CODE));
    const std::pair<int, int> texts[] = {{IDC_NAME, COL_NAME},   {IDC_USERID, COL_USERID},
                                         {IDC_ADDRESS, COL_ADDRESS}, {IDC_TEL, COL_TEL}, {IDC_EMAIL, COL_EMAIL},
                                         {IDC_DEPART, COL_DEPART}, {IDC_GROUP, COL_GROUP}};
    for (const auto& [id, col] : texts)
        Field(id)->SetData(Cell(row, col));
    Field(IDC_STATUS)->SetComboData(Cell(row, COL_STATUS).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 0 : 1);
    for (const auto& [id, col] : kMail)
        CheckDlgButton(id, Cell(row, col) == QLatin1String("Y"));
    // A code that documents or balances refer to is locked, because changing it here would leave
    // them naming a person under the old code. ClearEntry opens the field again.
    EnableControl(IDC_CODE, !IsCodeUsed(Cell(row, COL_CODE)));
    // Delete is offered only while a row is chosen, so its state has to be worked out anew
    // whenever m_chosen changes.
    RecordStateChanged();
}

bool CMyFrmSaleMaster::IsCodeUsed(const QString& code)
{
    // Each entry gives a table, the column that names the person and an extra condition. With
    // nullptr any row counts; otherwise cancelled documents, and for some tables incompletely
    // saved ones, do not hold the code.
    static const char* const kUses[][3] = {
        {"ZQArInvoice", "SaleCode", "IsCompleteSave = 1 AND IsCancel = 0"},
        {"ZQSaleOrder", "SaleCode", "IsCancel = 0 AND IsCompleteSave = 1"},
        {"ZQQuotation", "SaleCode", "IsCancel = 0"},
        {"ZQARDeposit", "SaleCode", "IsCancel = 0"},
        {"ZQCreditNote", "SaleCode", "IsCancel = 0 AND IsCompleteSave = 1"},
        {"ZQDebitNote1", "SaleCode", "IsCancel = 0 AND IsCompleteSave = 1"},
        {"ZQStkRequest", "WorkMan", "IsCancel = 0"},
        {"ZQReqConfirm", "ConfirmName", nullptr},
        {"ZQAR", "SaleCode", nullptr},
        {"ZQARINVBALANCE", "SaleCode", nullptr},
        {"ZQAROtherDebt", "SaleCode", nullptr},
        {"ZQPaybill", "SaleCode", nullptr},
        {"ZQReceipt2", "SaleCode", nullptr},
        {"ZQReceipt1", "SaleCode", nullptr},
        {"ZQReceipt3", "SaleCode", nullptr},
        {"ZQChqIn", "SaleCode", nullptr},
        {"ZQCreditCard", "SaleCode", nullptr},
        {"ZQOtherExpense2", "PersonCode", nullptr},
        {"ZQStkIssue2", "PersonCode", nullptr},
        {"ZQStkIssue", "PersonCode", nullptr},
        {"ZQStkIssueRet", "PersonCode", nullptr},
    };
    if (code.trimmed().isEmpty())
        return false;
    CQDataSource& ds = DataSource();
    bool used = false;
    // Error tracing is off only while the tables are tried. The loop leaves with break, not
    // return, so that TRACEERR_ON below is reached on every path.
    TRACEERR_OFF;
    for (const auto& u : kUses) {
        const QString table = QString::fromLatin1(u[0]);
        // A table that is not there (or a failing query) names nobody.
        if (!ds.Dialect().TableExists(ds, table))
            continue;
        // Table and column come from the list above, while the code is bound as a parameter. For
        // quotations the statement run is SELECT 1 FROM ZQQuotation WHERE SaleCode = ? AND
        // IsCancel = 0 LIMIT 1; one row is enough to answer.
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, QString::fromLatin1(u[1]));
        if (u[2])
            sql += QStringLiteral(" AND ") + QString::fromLatin1(u[2]);
        CQRowset rs(ds);
        if (rs.Open(sql + QStringLiteral(" LIMIT 1"), {code}) && !rs.IsEOF()) {
            used = true;
            break;
        }
    }
    TRACEERR_ON;
    return used;
}

// Checks the whole entry before it touches the list, so a refused entry leaves the rows and
// m_modified unchanged. Nothing reaches the table until Save.
bool CMyFrmSaleMaster::Add()
{
    const QString code = CodeField()->GetData().trimmed();
    const QString email = Field(IDC_EMAIL)->GetData().trimmed();
    if (code.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SALEMASTER_NO_CODE")));
        GotoDlgCtrl(IDC_CODE);
        return false;
    }
    if (Field(IDC_NAME)->GetData().trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SALEMASTER_NO_NAME")));
        GotoDlgCtrl(IDC_NAME);
        return false;
    }
    if (Field(IDC_USERID)->GetData().trimmed().isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("SALEMASTER_NO_USERID")));
        GotoDlgCtrl(IDC_NAME);
        return false;
    }
    // The address may be left empty; when given, the only test is that it holds an "@".
    if (!email.isEmpty() && !email.contains(QLatin1Char('@'))) {
        AfxMessageBox(ZQRes(QStringLiteral("SALEMASTER_BAD_EMAIL")));
        GotoDlgCtrl(IDC_EMAIL);
        return false;
    }
    // Finds the first row with the same code, compared exactly, letter case included. With row 2
    // chosen, a match at row 2 is the person himself and passes, while a match at row 0 is
    // refused; for a new person row is -1, so any match is refused.
    int found = -1;
    for (int r = 0; r < m_list->rowCount() && found < 0; ++r)
        if (Cell(r, COL_CODE) == code)
            found = r;
    int row = m_chosen;
    const bool append = row < 0;
    // A code the list already holds for another person is refused.
    if (found >= 0 && found != row) {
        AfxMessageBox(ZQRes(QStringLiteral("MSG_DATA_REPEATED")));
        GotoDlgCtrl(IDC_CODE);
        return false;
    }
    m_modified = true;
    // Only a new row takes its mail flags from the boxes here. For a row already in the list
    // SetMailFlag writes them at the moment a box is clicked.
    if (append) {
        row = m_list->rowCount();
        m_list->insertRow(row);
        SetCell(row, 0, QString());
        for (const auto& [id, col] : kMail)
            SetCell(row, col, IsDlgButtonChecked(id) ? QStringLiteral("Y") : QString());
    }
    SetCell(row, COL_CODE, code);
    SetCell(row, COL_NAME, Field(IDC_NAME)->GetData());
    SetCell(row, COL_USERID, Field(IDC_USERID)->GetData());
    SetCell(row, COL_ADDRESS, Field(IDC_ADDRESS)->GetData());
    SetCell(row, COL_TEL, Field(IDC_TEL)->GetData());
    SetCell(row, COL_EMAIL, email);
    SetCell(row, COL_DEPART, Field(IDC_DEPART)->GetData().trimmed());
    SetCell(row, COL_GROUP, Field(IDC_GROUP)->GetData().trimmed());
    SetCell(row, COL_STATUS, Field(IDC_STATUS)->GetComboIndex() == 0 ? QStringLiteral("A") : QString());
    // Comes last because it empties the fields read above and resets m_chosen. The path depends on
    // append, which was fixed before row was given the new row's number.
    ClearEntry(append ? ClearAddAppended : ClearAddUpdated);
    return true;
}

// The path decides what survives. Both Add paths empty department and group, while F5, Delete and
// New leave them; the mail boxes are cleared for F5, Delete and an appended person. Only New
// resets the status and reads the list again.
void CMyFrmSaleMaster::ClearEntry(ClearPath path)
{
    CodeField()->ClearData();
    for (int id : {int(IDC_NAME), int(IDC_USERID), int(IDC_ADDRESS), int(IDC_TEL), int(IDC_EMAIL)})
        Field(id)->SetData(QString());
    if (path == ClearAddUpdated || path == ClearAddAppended) {
        Field(IDC_DEPART)->SetData(QString());
        Field(IDC_GROUP)->SetData(QString());
    }
    if (path == ClearF5 || path == ClearAddAppended || path == ClearDelete)
        for (const auto& [id, col] : kMail)
            CheckDlgButton(id, false);
    if (path == ClearNew) {
        Field(IDC_STATUS)->SetComboData(0);
        m_list->setRowCount(0);
        LoadList();
    }
    EnableControl(IDC_CODE, true);
    // With no row chosen the next Add appends. This stands before RecordStateChanged, which would
    // otherwise still find a row to delete.
    m_chosen = -1;
    // The next person starts from the next free code.
    ProposeCode();
    GotoDlgCtrl(IDC_CODE);
    RecordStateChanged();
}

// Starts from what the running field proposes and steps past codes already in the list. If it
// proposes 005 while unsaved rows hold 005 and 006, two steps lead to 007. When the field has no
// proposal, it is left as it is.
void CMyFrmSaleMaster::ProposeCode()
{
    CBRunningEdit* field = CodeField();
    if (!field->RunningAgain())
        return;
    // People put into the list and not yet saved keep their codes too.
    QString code = field->GetData().trimmed();
    // Each pass tries one code against all rows and moves on by one. Add keeps the listed codes
    // distinct, so as many steps as there are rows are enough to get past them, and the bound
    // keeps the loop finite.
    for (int guard = 0; guard < m_list->rowCount(); ++guard) {
        bool listed = false;
        for (int r = 0; r < m_list->rowCount() && !listed; ++r)
            listed = Cell(r, COL_CODE).trimmed() == code;
        if (!listed)
            break;
        // When the code cannot be raised further, the field keeps the last one tried, and Add
        // still refuses it if another row holds it.
        if (!XHighRunning(code))
            return;
        field->SetData(code);
    }
}

// New reloads the list from the table: the record command asks about
// unsaved entries first.
void CMyFrmSaleMaster::New() { ExecuteRecordCommand(ZQRecCmd::New); }

// Writes the box's state into every selected row at once, so one click can set the flag for
// several people. An id that is not a mail box does nothing, and without a selection the list
// stays unmodified.
void CMyFrmSaleMaster::SetMailFlag(int boxId)
{
    int col = -1;
    for (const auto& [id, c] : kMail)
        if (id == boxId)
            col = c;
    if (col < 0)
        return;
    // A cleared flag is a single space here but an empty text when loaded. Save compares trimmed
    // texts and tests only for "Y", so both mean off.
    const QString mark = IsDlgButtonChecked(boxId) ? QStringLiteral("Y") : QStringLiteral(" ");
    for (const QModelIndex& i : m_list->selectionModel()->selectedRows()) {
        SetCell(i.row(), col, mark);
        m_modified = true;
    }
}

// Works in two passes: the first compares the list with the table to learn which rights are
// needed, the second writes. The rights are settled before the unit of work starts, so a refusal
// writes nothing.
bool CMyFrmSaleMaster::Save()
{
    const int rows = m_list->rowCount();
    const bool stamp = DataTransferOn();
    CQDataSource& ds = DataSource();
    // A person not stored is added; a stored one shown otherwise than stored is changed.
    QHash<QString, QStringList> stored;
    {
        CQRowset rs(ds);
        if (rs.Open(QString::fromLatin1(kSaleColumns)))
            for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
                stored.insert(rs.GetFieldValue(1), shownPerson(rs));
    }
    bool inserts = false, edits = false;
    for (int r = 0; r < rows; ++r) {
        const auto it = stored.constFind(Cell(r, COL_CODE));
        if (it == stored.constEnd()) {
            inserts = true;
            continue;
        }
        // One differing cell anywhere is enough to need the edit right. Outer blanks are ignored,
        // so padded stored values do not count as changes.
        for (int c = COL_CODE; c < COL_COUNT; ++c)
            edits |= Cell(r, c).trimmed() != it->at(c).trimmed();
    }
    if (!RequireRights(inserts, edits, false))
        return false;
    // Every row is written, changed or not. Returning false from the body reports the failure, and
    // the list then keeps its unsaved entries because LoadList is not reached.
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
        for (int r = 0; r < rows; ++r) {
            CMakeSQLScript s;
            s.AddFieldForSave(QStringLiteral("Name"), Cell(r, COL_NAME));
            s.AddFieldForSave(QStringLiteral("UserID"), Cell(r, COL_USERID));
            s.AddFieldForSave(QStringLiteral("Address"), Cell(r, COL_ADDRESS));
            s.AddFieldForSave(QStringLiteral("Telephone"), Cell(r, COL_TEL));
            s.AddFieldForSave(QStringLiteral("EmailAddress"), Cell(r, COL_EMAIL));
            const char* const flags[] = {"POApprove", "QuoApprove", "SOApprove", "InformPrice"};
            // The names follow the list columns from COL_PO on: k = 2 writes SOApprove from COL_PO
            // + 2, which is COL_SO.
            for (int k = 0; k < 4; ++k)
                s.AddFieldForSave(QString::fromLatin1(flags[k]), Cell(r, COL_PO + k) == QLatin1String("Y") ? 1 : 0);
            s.AddFieldForSave(QStringLiteral("DepartCode"), Cell(r, COL_DEPART));
            s.AddFieldForSave(QStringLiteral("UserGroup"), Cell(r, COL_GROUP));
            s.AddFieldForSave(QStringLiteral("ActiveStatus"), Cell(r, COL_STATUS) == QLatin1String("A") ? 1 : 0);
            if (stamp)
                s.AddFieldForSave(QStringLiteral("isexport"), 0);
            const long n = s.UpdateDB(ds, QStringLiteral("ZQSale"), QStringLiteral("Code = ?"), {Cell(r, COL_CODE)});
            if (n < 0)
                return false;
            // No row found under the code means a new person. The same script is reused for the
            // insert, and Code is added only now because the update merely searches by it.
            if (n == 0) {
                s.AddFieldForSave(QStringLiteral("Code"), Cell(r, COL_CODE));
                if (s.InsertDB(ds, QStringLiteral("ZQSale")) != 1)
                    return false;
            }
        }
        return true;
    });
    if (!ok)
        return false;
    if (rows > 0)
        AfxMessageBox(ZQRes(QStringLiteral("SAVE_COMPLETE")));
    // Reading back puts new people in code order and, when rows were read, marks the list as
    // unmodified.
    LoadList();
    return true;
}

// Deletes in the table at once, without waiting for Save; other unsaved rows stay in the list as
// they are.
bool CMyFrmSaleMaster::Delete()
{
    if (m_chosen < 0 || m_chosen >= m_list->rowCount())
        return false;
    if (!RequireRights(false, false, true))
        return false;
    const QString code = Cell(m_chosen, COL_CODE), name = Cell(m_chosen, COL_NAME);
    if (AfxMessageBox(ZQRes(QStringLiteral("SALEMASTER_DELETE_QUESTION")).arg(code, name), MB_YESNO)
        != IDYES)
        return false;
    CQDataSource& ds = DataSource();
    // Zero deleted rows also count as success, so a person added to the list but never saved can
    // be removed the same way.
    if (!ZQRunUnitOfWorkOrTell(this, ds, [&] { return ds.Execute(QStringLiteral("DELETE FROM ZQSale WHERE Code = ?"), {code}) >= 0; },
                               QStringLiteral("DELETE_NOT_COMPLETE")))
        return false;
    // The row must go before ClearEntry, which resets m_chosen and lets ProposeCode look through
    // the remaining codes.
    m_list->removeRow(m_chosen);
    ClearEntry(ClearDelete);
    return true;
}

// Takes only New, Save and Delete. Any other id, known to the framework or not, returns false so
// that the caller can handle it.
bool CMyFrmSaleMaster::OnRecordCommand(int id)
{
    ZQRecCmd cmd;
    if (!ZQRecordCommandOf(quint32(id), cmd) || (cmd != ZQRecCmd::New && cmd != ZQRecCmd::Save && cmd != ZQRecCmd::Delete))
        return false;
    return ExecuteRecordCommand(cmd);
}

// Insert and F5 act on the entry directly, F11 runs the Save record command, and F12 reads the
// table again once unsaved changes may be dropped. PageDown is swallowed without effect. Other
// keys go to the base class and return before accept, which leaves the event's fate to it.
void CMyFrmSaleMaster::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Insert:
        Add();
        break;
    case Qt::Key_F11:
        ExecuteRecordCommand(ZQRecCmd::Save);
        break;
    case Qt::Key_F5:
        ClearEntry(ClearF5);
        break;
    case Qt::Key_F12:
        if (ConfirmDropChanges())
            LoadList();
        break;
    case Qt::Key_PageUp:
        GotoDlgCtrl(IDC_CODE);
        break;
    case Qt::Key_PageDown:
        break;
    default:
        CMyBaseFormView::keyPressEvent(e);
        return;
    }
    e->accept();
}
