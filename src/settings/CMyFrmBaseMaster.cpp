/*
 * Edits one code table at a time in a grid and writes the differences back. Beside its visible
 * cells a loaded row carries two shadow values, its RowOrder key and a copy of the cells as read;
 * Change compares against them to tell new, changed, removed and untouched rows, and both Save and
 * GridChanged build on that answer. ChooseTable sets m_table and fills the grid, and a successful
 * Save empties both again. Import, the next-code key and the group picker alter the grid alone,
 * export and print read from it, and the sample data goes straight to the database.
 */
#include "CMyFrmBaseMaster.h"

#include "CBInputListWnd.h"
#include "CMyDlgImportExport.h"
#include "CMyMultiSelect.h"
#include "CZQObForm.h"
#include "CZQTableItem.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemLookups.h"
#include "ZQPrintVariables.h"
#include "ZQSampleData.h"
#include "ZQSql.h"
#include "ZQControlLayout.h"
#include "ZQXHelpers.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQUnitOfWorkRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QDateTime>
#include <functional>
#include <QGridLayout>
#include <QPushButton>

ZQ_REGISTER_VIEW(CMyFrmBaseMaster);

namespace {
struct CodeTable {
    QString table, thai, english;
};
// The code tables, in list order, with their captions (":/data/code-tables.tsv").
const QList<CodeTable>& codeTables()
{
    // The list is read once, on first use, and kept for the run. If the resource cannot be opened,
    // the list stays empty and the form offers no table.
    static const QList<CodeTable> tables = [] {
        QList<CodeTable> out;
        QFile f(QStringLiteral(":/data/code-tables.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList c = line.split(QLatin1Char('\t'));
            // The table name is later put into SQL text with arg, since a ? parameter cannot stand
            // for a table, so a name that is no identifier is dropped here. A line must have
            // exactly three parts; because it was trimmed, one with an empty last caption splits
            // into two and is skipped. The two characters \t written in the English caption become
            // a real tab.
            if (c.size() == 3 && ZQIsIdentifier(c[0]))
                out.push_back({c[0], c[1], QString(c[2]).replace(QStringLiteral("\\t"), QStringLiteral("\t"))});
        }
        return out;
    }();
    return tables;
}

constexpr int kColumns = 7;
} // namespace

// Keeps the order of codeTables, so one index serves the combo box, Tables and Caption alike.
const QStringList& CMyFrmBaseMaster::Tables()
{
    static const QStringList t = [] {
        QStringList out;
        for (const CodeTable& c : codeTables())
            out << c.table;
        return out;
    }();
    return t;
}

QString CMyFrmBaseMaster::Caption(int index)
{
    if (index < 0 || index >= codeTables().size())
        return QString();
    return ZQDlgIsEnglishText() == 1 ? codeTables().at(index).english : codeTables().at(index).thai;
}

CMyFrmBaseMaster::CMyFrmBaseMaster() : CMyBaseFormView(IDD)
{
    SetUserAuthorization(kCommand);
    // Until a table is chosen the title names the form alone.
    setWindowTitle(ZQRes(QStringLiteral("BASEMASTER_NAME")));
    auto* lay = new QGridLayout(this);
    ZQLayOut(*this, this, lay,
             {{-1, ZQCtl::Label, "BASEMASTER_SELECT", 0, 0},
              {IDC_TABLES, ZQCtl::List, "", 0, 1},
              {IDC_SAVE, ZQCtl::Button, "SAVE_F11_BUTTON", 0, 2},
              {IDC_EXAMPLES, ZQCtl::Button, "BASEMASTER_EXAMPLES", 0, 3},
              {IDC_IMPORT_EXPORT, ZQCtl::Button, "BASEMASTER_IMPORT_EXPORT", 0, 4},
              {IDC_PRINT, ZQCtl::Button, "PRINT_BTN_PRINT", 0, 5},
              {IDC_CLOSE, ZQCtl::Button, "CLOSE", 0, 6}});
    m_list = GetDlgItemT<QComboBox>(IDC_TABLES);
    for (int i = 0; i < Tables().size(); ++i)
        m_list->addItem(Caption(i));
    // Filling an empty combo box selects its first entry. This puts it back to no choice, in step
    // with the empty m_table.
    m_list->setCurrentIndex(-1);
    lay->setColumnStretch(1, 1);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 1, 0, 1, kColumns);
    m_grid->InsertColumn(COL_CODE, ZQRes(QStringLiteral("CODE")), 150, GRID_TEXT, QString(), 10);
    m_grid->InsertColumn(COL_NAME, ZQRes(QStringLiteral("NAME")), 450, GRID_TEXT, QString(), 50);
    m_grid->InsertColumn(COL_GROUP, ZQRes(QStringLiteral("SALE_GROUP")), 200, GRID_PICK, QString(), 999);
    // Shadow 0 holds the database key and is empty for a row that is not stored yet. Shadow 1
    // holds the cells as loaded. Change depends on both.
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_grid->InsertShadowColumn(1, QStringLiteral("Loaded"));
    m_grid->SetLineColor(0xFFECEC);
    // A pick in the group column opens the group chooser; PickUserGroups sets m_modified itself,
    // and only when a choice was made.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_ROW_LEFT || code == GN_CELL_COMMITTED)
            m_modified = true;
        else if (code == GN_PICK && col == COL_GROUP)
            PickUserGroups(row);
    });
    connect(m_list, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { ChooseTable(i); });
    // Save and print are the record commands of the chosen table: the bar,
    // the keys and the buttons run the same command.
    const auto tableChosen = [this] { return !m_table.isEmpty(); };
    // One of the three rights is enough to offer the command, because a save may insert, edit or
    // delete. Save then asks for the rights that the rows really need.
    BindRecordCommand(ZQRecCmd::Save, [this] { Save(); }, [this, tableChosen] {
        return tableChosen()
               && (HasRight(QStringLiteral("IsInsert")) || HasRight(QStringLiteral("IsEdit")) || HasRight(QStringLiteral("IsDelete")));
    });
    BindRecordCommand(ZQRecCmd::Print, [this] { Print(); }, tableChosen);
    const std::pair<int, std::function<void()>> actions[] = {
        {IDC_SAVE, [this] { ExecuteRecordCommand(ZQRecCmd::Save); }},
        {IDC_EXAMPLES, [this] { LoadSampleData(); }},
        {IDC_IMPORT_EXPORT, [this] { ImportExport(); }},
        {IDC_PRINT, [this] { ExecuteRecordCommand(ZQRecCmd::Print); }},
        {IDC_CLOSE, [this] { ExecuteRecordCommand(ZQRecCmd::Close); }},
    };
    for (const auto& [id, action] : actions)
        connect(GetDlgItemT<QPushButton>(id), &QPushButton::clicked, this, action);
}

QString CMyFrmBaseMaster::UnsavedChangesQuestion() const { return QStringLiteral("Save Changes to [%1]").arg(m_table); }

// Defined here, where CZQObForm is a complete type, as the unique_ptr m_form needs that type to
// delete its form.
CMyFrmBaseMaster::~CMyFrmBaseMaster() = default;

// The question comes before m_table is cleared, because Save writes to the table named there.
void CMyFrmBaseMaster::ChooseTable(int index)
{
    if (HasUnsavedChanges()
        && ZQUi().MessageBox(this, UnsavedChangesQuestion(), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        Save();
    m_table.clear();
    if (index >= 0 && index < Tables().size()) {
        // A save above has set the list to no entry, so the chosen index is put back before
        // loading.
        m_list->setCurrentIndex(index);
        m_table = Tables().at(index);
        LoadTable();
    }
    RecordStateChanged();
}

// Without a RowOrder the row is new: Blank when code and name are both empty, Incomplete when one
// is missing, Added when both are there. With a RowOrder an empty code means Removed, even if the
// name is still filled in. A row loaded as 01, Cash and no group has the copy "01\tCash\t";
// renaming it to Bank makes it Changed, and typing Cash again makes it Unchanged.
CMyFrmBaseMaster::RowChange CMyFrmBaseMaster::Change(int r) const
{
    const QString code = m_grid->GetData(COL_CODE, r).trimmed(), name = m_grid->GetData(COL_NAME, r);
    if (m_grid->GetShadowData(0, r).trimmed().isEmpty())
        return code.isEmpty() || name.trimmed().isEmpty() ? (code.isEmpty() && name.trimmed().isEmpty() ? Blank : Incomplete)
                                                          : Added;
    if (code.isEmpty())
        return Removed;
    return m_grid->GetShadowData(1, r) != code + QLatin1Char('\t') + name + QLatin1Char('\t') + m_grid->GetData(COL_GROUP, r)
               ? Changed
               : Unchanged;
}

// An Incomplete row counts as a change, since the user has typed something that would be lost. An
// empty new row does not.
bool CMyFrmBaseMaster::GridChanged() const
{
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (Change(r) != Unchanged && Change(r) != Blank)
            return true;
    return false;
}

void CMyFrmBaseMaster::LoadTable()
{
    if (m_table.isEmpty())
        return;
    m_grid->DeleteContents();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT Code, Name, UserGroup, RowOrder FROM %1 ORDER BY Code").arg(m_table)) || rs.IsEOF())
        return;
    setWindowTitle(ZQRes(QStringLiteral("BASEMASTER_TITLE")).arg(m_table).arg(rs.GetRecordCount()));
    // The first record is already current after Open, so the loop handles it before fetching the
    // next.
    for (bool more = true; more; more = rs.FetchRow()) {
        // The count is taken before the cells are filled, so r is the line below the last record;
        // AppendRow then turns it into a record.
        const int r = m_grid->GetRecordCount();
        const QString code = rs.GetFieldValue(1), name = rs.GetFieldValue(2), group = rs.GetFieldValue(3);
        m_grid->SetData(code, COL_CODE, r);
        m_grid->SetData(name, COL_NAME, r);
        m_grid->SetData(group, COL_GROUP, r);
        m_grid->SetShadowData(rs.GetFieldValue(4), 0, r);
        // Must be built in the same way as the text in Change, with the same order and separators.
        // Otherwise freshly loaded rows would read as Changed.
        m_grid->SetShadowData(code + QLatin1Char('\t') + name + QLatin1Char('\t') + group, 1, r);
        m_grid->AppendRow();
    }
    m_modified = false;
    m_grid->Select(0, 0);
}

bool CMyFrmBaseMaster::Save()
{
    if (m_table.isEmpty())
        return false;
    // The code may hold none of these; the user-group cell joins groups with ",".
    static const QString kBad = QStringLiteral("~?,/%$#@!");
    int badRow = -1;
    // Loaded rows are checked as well as new ones, so one forbidden character in a code stops the
    // whole save before anything is written.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        for (const QChar c : m_grid->GetData(COL_CODE, r))
            if (kBad.contains(c))
                badRow = r;
    if (badRow >= 0) {
        AfxMessageBox(ZQRes(QStringLiteral("BASEMASTER_BAD_CODE")).arg(badRow));
        return false;
    }
    // A new row with a code and no name (or a name and no code) would not be
    // written: the clerk is told which, and the grid keeps it to be mended.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (Change(r) != Incomplete)
            continue;
        const bool noName = !m_grid->GetData(COL_CODE, r).trimmed().isEmpty();
        m_grid->Select(noName ? COL_NAME : COL_CODE, r);
        m_grid->setFocus(Qt::OtherFocusReason);
        AfxMessageBox(ZQRes(noName ? QStringLiteral("BASEMASTER_ROW_NO_NAME") : QStringLiteral("BASEMASTER_ROW_NO_CODE"))
                          .arg(r + 1),
                      MB_ICONEXCLAMATION);
        return false;
    }
    // The kinds of change are gathered first, so that rights are asked for just what will happen.
    // One added and two removed rows need the insert and delete rights but not the edit right.
    bool inserts = false, edits = false, deletes = false;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const RowChange c = Change(r);
        inserts |= c == Added;
        edits |= c == Changed;
        deletes |= c == Removed;
    }
    if (!RequireRights(inserts, edits, deletes))
        return false;
    // With this setting on, new and changed rows also store who wrote them and when, and have
    // isexport set to 0. The user code is cut to ten characters, and one time is taken for the
    // whole save, so its rows share the same stamp.
    const bool stamp = CQConnectionConfig::GetValue(QStringLiteral("enableDTS")).trimmed() == QLatin1String("1");
    const QString user = ZQApp().UserCode.left(10);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:00"));
    CQDataSource& ds = DataSource();
    // The first failing statement ends the loop with false. Save then returns with the grid,
    // m_table and the typed rows left as they are, so the user can try again.
    const bool ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            const QString row = m_grid->GetShadowData(0, r).trimmed();
            const QString code = m_grid->GetData(COL_CODE, r).trimmed(), name = m_grid->GetData(COL_NAME, r),
                          group = m_grid->GetData(COL_GROUP, r);
            const RowChange change = Change(r);
            // Incomplete rows were refused above, so what is passed over here is the empty new
            // row. An insert must report exactly one row.
            if (row.isEmpty()) {
                if (change != Added)
                    continue;
                const QString sql = stamp ? QStringLiteral("INSERT INTO %1 (Code, Name, UserGroup, isexport, CreatorCode, CreateDateTime) "
                                                           "VALUES (?, ?, ?, 0, ?, ?)")
                                          : QStringLiteral("INSERT INTO %1 (Code, Name, UserGroup) VALUES (?, ?, ?)");
                QVariantList p{code, name, group};
                if (stamp)
                    p << user << now;
                if (ds.Execute(sql.arg(m_table), p) != 1)
                    return false;
            } else if (code.isEmpty()) {
                // The key is RowOrder because the code cell is empty by now. A row that is already
                // gone counts as deleted; a negative result alone is a failure.
                if (ds.Execute(QStringLiteral("DELETE FROM %1 WHERE RowOrder = ?").arg(m_table), {row.toLongLong()}) < 0)
                    return false;
            } else {
                // An Unchanged row is written again with its own values but without the stamp, so
                // its last editor, edit time and isexport stay as stored.
                const bool changed = change == Changed;
                const QString sql = stamp && changed
                                        ? QStringLiteral("UPDATE %1 SET Code = ?, Name = ?, UserGroup = ?, isexport = 0, "
                                                         "LastEditorCode = ?, LastEditDateT = ? WHERE RowOrder = ?")
                                        : QStringLiteral("UPDATE %1 SET Code = ?, Name = ?, UserGroup = ? WHERE RowOrder = ?");
                QVariantList p{code, name, group};
                if (stamp && changed)
                    p << user << now;
                // The parameters follow the order of the ? marks, so the key comes last, after the
                // optional stamp values.
                p << row.toLongLong();
                if (ds.Execute(sql.arg(m_table), p) < 0)
                    return false;
            }
        }
        return true;
    });
    if (!ok)
        return false;
    AfxMessageBox(ZQRes(QStringLiteral("COMPLETE_DONE")));
    // The grid has to be emptied: rows just inserted have no RowOrder in their shadow, so a second
    // save would take them as Added and insert them again. A table must be chosen anew to go on.
    m_grid->DeleteContents();
    m_list->setCurrentIndex(-1);
    m_modified = false;
    m_table.clear();
    RecordStateChanged();
    return true;
}

// Fills the selected row from the one above it, with the code advanced by XHighRunning and the
// name copied; the group is left alone. Row 0 has nothing above it and gives false. The line for
// new rows is allowed: with three records, row 3 takes its values from row 2 and becomes the
// fourth record.
bool CMyFrmBaseMaster::NextCode()
{
    const int row = m_grid->GetSelectRow();
    if (row <= 0 || row > m_grid->GetRecordCount())
        return false;
    QString code = m_grid->GetData(COL_CODE, row - 1).trimmed();
    if (!XHighRunning(code)) {
        AfxMessageBox(ZQRes(QStringLiteral("BASEMASTER_CANNOT_RUN")));
        return false;
    }
    m_grid->SetData(code, COL_CODE, row);
    m_grid->SetData(m_grid->GetData(COL_NAME, row - 1), COL_NAME, row);
    if (row == m_grid->GetRecordCount()) // the new-row line becomes a row
        m_grid->AppendRow();
    m_modified = true;
    return true;
}

// The chosen codes replace the cell, joined by commas: A and B give "A,B". Leaving the chooser
// without a choice keeps the old text, and a confirmed but empty result empties the cell.
void CMyFrmBaseMaster::PickUserGroups(int row)
{
    CMyMultiSelect pick(this);
    pick.SetTitle(ZQRes(QStringLiteral("GROUP_ACC")));
    pick.AddColumn(QStringLiteral("ZQUserGroup.Code AS Code"), QStringLiteral("GROUPCODE"), 100);
    pick.AddColumn(QStringLiteral("ZQUserGroup.Name AS Name"), QStringLiteral("ITEMNAME"), 400);
    pick.SetTable(QStringLiteral("ZQUserGroup"), QStringLiteral("Code"));
    pick.SetExFilter(QStringLiteral("ZQUserGroup.Code IS NOT NULL"));
    CQRowset rs(DataSource());
    if (!pick.Browse(rs))
        return;
    QStringList codes;
    for (bool more = rs.IsOpen() && !rs.IsEOF(); more; more = rs.FetchRow())
        codes << rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    m_grid->SetData(codes.join(QLatin1Char(',')), COL_GROUP, row);
    m_modified = true;
}

bool CMyFrmBaseMaster::ImportExport()
{
    CMyDlgImportExport dlg(this);
    if (dlg.DoModal() != IDOK || dlg.FileName().trimmed().isEmpty())
        return false;
    // Choice 1 exports; other values import.
    return dlg.Choice() == 1 ? ExportTo(dlg.FileName()) : ImportFrom(dlg.FileName());
}

// Writes code and name as tab-separated UTF-8 from the grid as it stands, unsaved edits included.
// The group column is not written, so it cannot come back through an import.
bool CMyFrmBaseMaster::ExportTo(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QByteArray out = "CODE\tNAME\n";
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        out += (m_grid->GetData(COL_CODE, r) + QLatin1Char('\t') + m_grid->GetData(COL_NAME, r)).toUtf8() + '\n';
    return f.write(out) == out.size();
}

// Replaces the grid but not the stored table. No RowOrder is set on the new rows, so a later Save
// treats them as Added and inserts them; it does not update or delete what the table already
// holds.
bool CMyFrmBaseMaster::ImportFrom(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        AfxMessageBox(ZQRes(QStringLiteral("READ_TEXT_FILE_ERROR")));
        return false;
    }
    // The grid is emptied only after the file has opened, so an unreadable file leaves the rows in
    // place.
    m_grid->DeleteContents();
    f.readLine(); // the first line is the header, whatever it holds
    while (!f.atEnd()) {
        QString line = QString::fromUtf8(f.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // The first tab splits the line, and later tabs stay in the name: 01, tab, Cash, tab, X
        // gives the code 01 and a name that contains a tab. A line without a tab is skipped.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const int r = m_grid->GetRecordCount();
        m_grid->SetData(line.left(tab), COL_CODE, r);
        m_grid->SetData(line.mid(tab + 1), COL_NAME, r);
        m_grid->AppendRow();
    }
    m_modified = true;
    return true;
}

// Returns the page count of the preview, or 0 when there is no table, no form or no row. The form
// is kept in m_form because the callbacks below reach it through this.
int CMyFrmBaseMaster::Print()
{
    if (m_table.isEmpty())
        return 0;
    m_form = std::make_unique<CZQObForm>();
    if (!m_form->LoadOrReport(ZQApp().GetFomFolder() + QStringLiteral("/mstfom.wfm")))
        return 0;
    const int rows = m_grid->GetRecordCount();
    // A list of no codes prints no page: the clerk is told so and no preview opens.
    if (rows <= 0) {
        m_pages = 0;
        AfxMessageBox(ZQRes(QStringLiteral("PRINT_NO_ROWS")), MB_ICONINFORMATION);
        return 0;
    }
    const int perPage = m_form->GetItemPerPage();
    // Rounds up: 21 rows at 10 a page give (21 + 9) / 10 = 3 pages. A form that reports no rows
    // per page counts as one page, which also avoids a division by zero.
    int pages = perPage > 0 ? (rows + perPage - 1) / perPage : 1;
    m_form->AddDocProperty(pages, 0, rows);
    const QString caption = m_list->currentText();
    const QMap<QString, QString> company = ZQCompanyDetails(DataSource());
    CZQObForm::Callbacks cb;
    // The caption and company details are captured by value, so the callback does not depend on
    // the locals of Print. TRANS_NAME gives the caption of the chosen table, names starting with #
    // go to ZQOwnerVariable, and the rest are looked up with the company details.
    cb.text = [this, caption, company](const QString& variable, int) {
        return m_form->FieldText(variable, [&](const QString& name) {
            QString value;
            if (name == QLatin1String("TRANS_NAME"))
                return caption;
            if (name.startsWith(QLatin1Char('#')))
                ZQOwnerVariable(name, QString(), value);
            else
                ZQCommonPrintVariable(company, name, value);
            return value;
        });
    };
    // The rows come from the grid and not from the database, so the print shows edits that have
    // not been saved.
    cb.table = [this](CZQTableItem* item, const QString&) {
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            item->InsertData(QStringLiteral("CODE"), m_grid->GetData(COL_CODE, r));
            item->InsertData(QStringLiteral("NAME"), m_grid->GetData(COL_NAME, r));
            item->AddNewRow();
        }
        return true;
    };
    cb.document = [](int) { return true; };
    m_pages = m_form->PrintPreview(this, cb);
    return m_pages;
}

bool CMyFrmBaseMaster::LoadSampleData()
{
    // Only a user confirmed by his code and approval code may load the examples.
    std::unique_ptr<QWidget> w(ZQViewFactory::Create(QStringLiteral("CDlgEnterUser")));
    auto* verify = qobject_cast<CBaseDialog*>(w.get());
    if (!verify) {
        AfxMessageBox(ZQRes(QStringLiteral("SECURITY_ADMIN_ONLY")), MB_ICONSTOP);
        return false;
    }
    verify->DoModal();
    // The answer is read from the property, not from the result of DoModal. A dialog without that
    // property reads as 0 and is refused.
    if (verify->property("m_bVerified").toInt() == 0)
        return false;
    if (AfxMessageBox(ZQRes(QStringLiteral("USE_DATAEXAMPLE_DELETEOLEDTA")), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // From here to restoreOverrideCursor there is no early return. Adding one would leave the wait
    // cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The example database is made from the shipped sample when the data folder lacks it.
    const QString folder = ZQApp().GetDataFolder();
    const QString path = ZQEnsureExampleData(folder);
    std::unique_ptr<CQDataSource> sample = OpenSampleDataSource(path, folder);
    bool ok = false;
    if (sample) {
        CQDataSource& ds = DataSource();
        // Tables the example database does not hold are passed over.
        QStringList present;
        TRACEERR_OFF;
        for (const QString& t : Tables())
            if (sample->Dialect().TableExists(*sample, t))
                present << t;
        TRACEERR_ON;
        // The tables are copied in one unit of work on the form's own database. A negative count
        // stops it, while a table with no rows to copy passes. Without a sample database ok stays
        // false.
        ok = ZQRunUnitOfWorkOrTell(this, ds, [&] {
            for (const QString& t : present)
                if (InsertData(*sample, t, QString(), {}, &ds) < 0)
                    return false;
            return true;
        });
    }
    QApplication::restoreOverrideCursor();
    return ok;
}

// F11 runs the same bound command as the save button. Other keys go to the base class and return
// before accept, so the base class decides whether the event is used up.
void CMyFrmBaseMaster::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F2:
        NextCode();
        break;
    case Qt::Key_F5:
        LoadSampleData();
        break;
    case Qt::Key_F11:
        ExecuteRecordCommand(ZQRecCmd::Save);
        break;
    default:
        CMyBaseFormView::keyPressEvent(e);
        return;
    }
    e->accept();
}
