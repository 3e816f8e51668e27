/*
 * Edits, checks, stores and tries out the definition of a find list for one key. LoadConfig fills
 * the controls and the grid from ZQSysTRFormat and ZQSysTRFind, and SaveConfig replaces the rows
 * of that key in both tables. ReadConfig gathers the page into a ZQFindConfig, from which saving,
 * checking and testing all start. The texts typed here become parts of an SQL statement, so
 * CheckFragments examines them piece by piece and then as a whole. SaveConfig calls neither
 * IsConfigValid nor CheckFragments; its caller has to do that first.
 */
#include "CMyDlgTransFind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "CBInputListWnd.h"
#include "ZQControlLayout.h"
#include "ZQDialect.h"
#include "ZQSql.h"
#include "CExQList.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {
// Runs parallel to kEditLabels: main table, table list, filter, sort order and title. The
// constructor walks both with a fixed bound of 5, so a new edit needs an entry in each array and a
// higher bound.
const int kEdits[] = {1100, 1098, 1096, 1099, 1003};
const char* const kEditLabels[] = {"TRFIND_MAIN_TABLE$ตารางหลัก:", "TRFIND_TABLE$ตาราง:", "TRFIND_FILTER_BY$เงื่อนไข:",
                                    "TRFIND_SORT_BY$เรียงตาม:", "TRFIND_TITLE$ชื่อหน้าต่าง:"};
// Left, top, right and bottom; the labels, the defaults and the parts of the stored FindRect all
// depend on this order.
const int kRectEdits[] = {1004, 1005, 1006, 1007};
const char* const kRectLabels[] = {"TRFIND_LEFT$ซ้าย:", "TRFIND_TOP$บน:", "TRFIND_RIGHT$ขวา:", "TRFIND_BOTTOM$ล่าง:"};
const char* const kRectDefaults[] = {"20", "20", "750", "550"};

// Cuts white space at the end only; leading blanks stay, unlike with trimmed().
QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}
// A code outside 0 to 2 is shown as its number so that it survives a load and save: 7 becomes the
// text 7, which alignCode reads back as 7.
QString alignText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Left");
    case 1: return QStringLiteral("Center");
    case 2: return QStringLiteral("Right");
    default: return QString::number(code);
    }
}
// Reverses alignText. Left needs no case of its own, because any text that is neither a known word
// nor a number gives 0. The comparison is case-sensitive.
int alignCode(const QString& text)
{
    if (text == QLatin1String("Center"))
        return 1;
    if (text == QLatin1String("Right"))
        return 2;
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}
// toInt rejects group separators and would give 0, so 1,200 has to become 1200 first.
QString noCommas(QString s) { return s.remove(QLatin1Char(',')).trimmed(); }
} // namespace

CMyDlgTransFind::CMyDlgTransFind(QWidget* parent) : CMyBaseDialog(11, parent)
{
    auto* top = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    top->addLayout(form);
    for (int i = 0; i < 5; ++i) {
        form->addWidget(new QLabel(ZQCaption(QString::fromUtf8(kEditLabels[i])), this), i, 0);
        form->addWidget(RegisterControlT(kEdits[i], new QLineEdit(this)), i, 1, 1, 3);
    }
    for (int i = 0; i < 4; ++i) {
        // Two pairs share a layout row: for i = 3 the row is 5 + 1 = 6, with the label in column 2
        // and the edit in column 3.
        form->addWidget(new QLabel(ZQCaption(QString::fromUtf8(kRectLabels[i])), this), 5 + i / 2, (i % 2) * 2);
        auto* e = RegisterControlT(kRectEdits[i], new QLineEdit(QString::fromLatin1(kRectDefaults[i]), this));
        form->addWidget(e, 5 + i / 2, (i % 2) * 2 + 1);
    }
    m_search = RegisterControlT(1008, new QComboBox(this));
    m_search->addItems({ZQRes(QStringLiteral("TRFIND_SEARCH_BEGIN")), ZQRes(QStringLiteral("TRFIND_SEARCH_PART"))});
    // No choice is index -1, which ReadConfig passes on and SaveConfig stores as it is.
    m_search->setCurrentIndex(-1);
    m_display = RegisterControlT(1010, new QComboBox(this));
    m_display->addItems({ZQRes(QStringLiteral("TRFIND_DISPLAY_ALL")), ZQRes(QStringLiteral("TRFIND_DISPLAY_TOP"))});
    m_display->setCurrentIndex(-1);
    form->addWidget(new QLabel(ZQRes(QStringLiteral("TRFIND_SEARCH_STYLE")), this), 7, 0);
    form->addWidget(m_search, 7, 1);
    form->addWidget(new QLabel(ZQRes(QStringLiteral("TRFIND_DISPLAY_STYLE")), this), 7, 2);
    form->addWidget(m_display, 7, 3);
    form->addWidget(RegisterControlT(1009, new QCheckBox(ZQRes(QStringLiteral("TRFIND_SEARCH_FIRST")), this)), 8, 1);
    auto* test = RegisterControlT(1109, new QPushButton(ZQRes(QStringLiteral("TRFIND_TEST")), this));
    form->addWidget(test, 8, 3);
    connect(test, &QPushButton::clicked, this, [this] { OnTest(); });

    m_grid = new CBInputListWnd(this, 1103);
    RegisterControl(1103, m_grid);
    m_grid->InsertColumn(0, ZQRes(QStringLiteral("FIELD")), 150, GRID_PICK);
    m_grid->InsertColumn(1, ZQRes(QStringLiteral("TRFIND_COL_COLUMN")), 150, GRID_TEXT);
    m_grid->InsertColumn(2, ZQRes(QStringLiteral("TRFIND_COL_SORT")), 150, GRID_TEXT);
    m_grid->InsertColumn(3, ZQRes(QStringLiteral("WIDTH")), 50, GRID_NUMBER);
    m_grid->InsertColumn(4, ZQRes(QStringLiteral("FIND_FORMAT")), 50, GRID_LIST_LOCKED);
    // Not translated, because alignCode compares the cell with these exact words.
    for (const char* a : {"Left", "Center", "Right"})
        m_grid->AddComboData(4, QString::fromLatin1(a));
    m_grid->InsertColumn(5, ZQRes(QStringLiteral("TRFIND_COL_COLOR")), 50, GRID_NUMBER);
    m_grid->SetDeleteSelectRow(0);
    m_grid->SetLineColor(0xE8F3FF);
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) { OnGridNotify(code, col, row); });
    top->addWidget(m_grid, 1);
}

void CMyDlgTransFind::ClearConfig()
{
    // The rectangle goes back to its defaults and not to blanks; LoadConfig relies on this for
    // parts that are absent from FindRect.
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(kRectEdits[i], QString::fromLatin1(kRectDefaults[i]));
    for (int id : kEdits)
        SetDlgItemText(id, QString());
    m_grid->DeleteContents();
}

void CMyDlgTransFind::LoadConfig(const QString& key)
{
    ClearConfig();
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT * FROM ZQSysTRFormat WHERE TransKey = ?"), {key}) && !rs.IsEOF()) {
        SetDlgItemText(1096, rs.GetFieldValue("FilterBy"));
        SetDlgItemText(1099, rs.GetFieldValue("SortBy"));
        SetDlgItemText(1098, rs.GetFieldValue("JoinTable"));
        SetDlgItemText(1003, rs.GetFieldValue("TransTitle"));
        SetDlgItemText(1100, rs.GetFieldValue("MainTable"));
        // A stored style outside the list, such as 5 with two entries, shows as no choice, and the
        // next save writes -1 in its place.
        const int ss = rs.GetFieldValueInt("SearchStyle");
        m_search->setCurrentIndex(ss >= 0 && ss < m_search->count() ? ss : -1);
        const int ds = rs.GetFieldValueInt("DisplayStyle");
        m_display->setCurrentIndex(ds >= 0 && ds < m_display->count() ? ds : -1);
        CheckDlgButton(1009, rs.GetFieldValueInt("IsSearchFirst") == 1);
        // left, top, right and bottom, each followed by a tab; a part without its tab keeps the default
        const QString rect = rs.GetFieldValue("FindRect");
        int from = 0;
        for (int i = 0; i < 4; ++i) {
            // With 10, 20 and 300 each followed by a tab, left, top and right are set; the fourth
            // search finds no tab, so bottom stays at 550.
            const int tab = rect.indexOf(QLatin1Char('\t'), from);
            if (tab < 0)
                break;
            SetDlgItemText(kRectEdits[i], rect.mid(from, tab - from));
            from = tab + 1;
        }
    }
    CQRowset fr(DataSource());
    if (fr.Open(QStringLiteral("SELECT FieldName, ColText, SortBy, ColWidth, ColAlign, ColColor FROM ZQSysTRFind "
                               "WHERE TransKey = ? ORDER BY LineNumber"),
                {key})) {
        for (bool more = !fr.IsEOF(); more; more = fr.FetchRow()) {
            const int r = m_grid->AppendRow();
            m_grid->SetData(fr.GetFieldValue(1), 0, r);
            m_grid->SetData(fr.GetFieldValue(2), 1, r);
            m_grid->SetData(fr.GetFieldValue(3), 2, r);
            m_grid->SetData(fr.GetFieldValue(4), 3, r);
            m_grid->SetData(alignText(fr.GetFieldValueInt(5)), 4, r);
            m_grid->SetData(noCommas(fr.GetFieldValue(6)), 5, r);
        }
    }
}

// Tests only that the required parts are present; whether they are usable SQL is for
// CheckFragments to decide.
bool CMyDlgTransFind::IsConfigValid() const
{
    const QString table = GetDlgItemText(1098).trimmed();
    if (GetDlgItemText(1099).trimmed().isEmpty() || table.isEmpty() || GetDlgItemText(1003).trimmed().isEmpty()
        || GetDlgItemText(1100).trimmed().isEmpty())
        return false;
    // A comma means several tables. Without a condition to join them, the query would return every
    // combination of their rows.
    if (table.contains(QLatin1Char(',')) && GetDlgItemText(1096).trimmed().isEmpty())
        return false;
    // One row with a field name is enough; a grid of blank field cells counts as having no
    // columns.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(0, r).trimmed().isEmpty())
            return true;
    return false;
}

// Clears the rectangle and the column list before filling them, so a reused cfg collects nothing
// twice.
void CMyDlgTransFind::ReadConfig(ZQFindConfig& cfg) const
{
    cfg.mainTable = GetDlgItemText(1100).trimmed();
    cfg.joinTable = rtrim(GetDlgItemText(1098));
    cfg.filterBy = rtrim(GetDlgItemText(1096));
    cfg.sortBy = rtrim(GetDlgItemText(1099));
    cfg.title = rtrim(GetDlgItemText(1003));
    cfg.findRect.clear();
    // The tab also follows the last part, because LoadConfig accepts a part only when it finds the
    // tab behind it.
    for (int id : kRectEdits)
        cfg.findRect += GetDlgItemText(id).trimmed() + QLatin1Char('\t');
    cfg.searchStyle = m_search->currentIndex();
    cfg.displayStyle = m_display->currentIndex();
    cfg.isSearchFirst = IsDlgButtonChecked(1009) ? 1 : 0;
    cfg.columns.clear();
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        ZQFindColumn c;
        c.field = rtrim(m_grid->GetData(0, r));
        // Rows without a field are dropped, so an index into cfg.columns can be lower than the
        // grid row it came from.
        if (c.field.isEmpty())
            continue;
        c.caption = m_grid->GetData(1, r);
        c.sortBy = rtrim(m_grid->GetData(2, r));
        // Text that is blank or not a number gives 0, here and for the colour.
        c.width = noCommas(m_grid->GetData(3, r)).toInt();
        c.align = alignCode(m_grid->GetData(4, r));
        c.color = noCommas(m_grid->GetData(5, r)).toInt();
        cfg.columns << c;
    }
}

// Stops at the first refusal and returns with the error text passed to that check. The filter and
// the sort of a column may be empty and are then skipped; the main sort order is checked in any
// case.
bool CMyDlgTransFind::CheckFragments(QString* error)
{
    ZQFindConfig cfg;
    ReadConfig(cfg);
    ZQFindSqlCheck check(DataSource());
    if (!check.CheckTable(cfg.mainTable, error) || !check.CheckFromList(cfg.joinTable, error))
        return false;
    if (!cfg.filterBy.isEmpty() && !check.CheckExpression(cfg.filterBy, error))
        return false;
    if (!check.CheckExpression(cfg.sortBy, error))
        return false;
    for (const ZQFindColumn& c : cfg.columns) {
        if (!check.CheckExpression(c.expression(), error))
            return false;
        if (!c.sortBy.isEmpty() && !check.CheckExpression(c.sortBy, error))
            return false;
    }
    // the whole statement as the find lists will build it
    ZQFindQuery q;
    // Only success matters here: q is local and is thrown away, so a caller that wants to run the
    // query must build its own.
    return CExQList::BuildFindQuery(DataSource(), cfg, QString(), QString(), -1, false, q, error);
}

// Replaces everything stored for the key. The new ZQSysTRFormat row carries no DocFormat or
// TaxFormat, so CMyDlgTransDocGroup::SaveConfig has to follow for the same key. No transaction is
// opened here; after false, the deletes may already have been carried out, and rolling back is up
// to the caller.
bool CMyDlgTransFind::SaveConfig(const QString& key)
{
    ZQFindConfig cfg;
    ReadConfig(cfg);
    CQDataSource& ds = DataSource();
    if (ds.Execute(QStringLiteral("DELETE FROM ZQSysTRFormat WHERE TransKey = ?"), {key}) < 0
        || ds.Execute(QStringLiteral("DELETE FROM ZQSysTRFind WHERE TransKey = ?"), {key}) < 0)
        return false;
    if (ds.Execute(QStringLiteral("INSERT INTO ZQSysTRFormat (TransKey, MainTable, JoinTable, FilterBy, SortBy, TransTitle, "
                                  "FindRect, SearchStyle, DisplayStyle, IsSearchFirst) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {key, cfg.mainTable, cfg.joinTable, cfg.filterBy, cfg.sortBy, cfg.title, cfg.findRect, cfg.searchStyle,
                    cfg.displayStyle, cfg.isSearchFirst})
        != 1)
        return false;
    // Walks the grid and not cfg.columns because LineNumber is the grid row. Skipped blank rows
    // leave gaps in the numbers, which the ORDER BY in LoadConfig tolerates.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString field = rtrim(m_grid->GetData(0, r));
        if (field.isEmpty())
            continue;
        if (ds.Execute(QStringLiteral("INSERT INTO ZQSysTRFind (TransKey, FieldName, ColText, SortBy, ColWidth, ColColor, "
                                      "ColAlign, LineNumber) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {key, field, rtrim(m_grid->GetData(1, r)), rtrim(m_grid->GetData(2, r)),
                        noCommas(m_grid->GetData(3, r)).toInt(), noCommas(m_grid->GetData(5, r)).toInt(),
                        alignCode(m_grid->GetData(4, r)), r})
            != 1)
            return false;
    }
    return true;
}

QString CMyDlgTransFind::ChooseField()
{
    // The columns of the main table, checked against the schema, in capitals.
    const QString table = GetDlgItemText(1100).trimmed();
    // The name has to be a plain identifier before it goes to the schema calls; otherwise the null
    // result tells OnGridNotify that there is no field.
    if (table.isEmpty() || !ZQIsIdentifier(table))
        return QString();
    CQDataSource& ds = DataSource();
    QStringList names;
    // Must be paired with TRACEERR_ON below, so no return may be placed between them. A missing
    // table or connection just leaves the list of names empty.
    TRACEERR_OFF;
    if (ds.IsConnect() && ds.Dialect().TableExists(ds, table))
        for (const QString& c : ds.Dialect().Columns(ds, table))
            names << c.toUpper();
    TRACEERR_ON;
    return ZQPickName(this, names, 200);
}

void CMyDlgTransFind::OnGridNotify(int code, int col, int row)
{
    if (code == GN_PICK && col == 0 && row >= 0) {
        const QString field = ChooseField();
        // A null result, as for a blank main table, leaves the cell with the text it had.
        if (!field.isNull())
            m_grid->SetData(field, 0, row);
        return;
    }
    if (code == GN_ROW_LEFT) {
        // defaults of the line just left
        const int r = row - 1;
        if (r < 0 || r >= m_grid->GetRecordCount())
            return;
        // Only empty cells are filled. A line with just CODE typed as its field gets CODE as
        // caption and sort, width 100 and Left; the colour stays blank and is read as 0.
        const QString field = m_grid->GetData(0, r);
        if (m_grid->GetData(1, r).isEmpty())
            m_grid->SetData(field, 1, r);
        if (m_grid->GetData(2, r).isEmpty())
            m_grid->SetData(field, 2, r);
        if (m_grid->GetData(3, r).isEmpty())
            m_grid->SetData(QStringLiteral("100"), 3, r);
        if (m_grid->GetData(4, r).isEmpty())
            m_grid->SetData(QStringLiteral("Left"), 4, r);
    }
}

// Runs the definition as it stands on the page, without saving it. A missing table list, title,
// sort order or column ends the test silently, while a missing filter, a refused statement and a
// failed query each show a message.
void CMyDlgTransFind::OnTest()
{
    ZQFindConfig cfg;
    ReadConfig(cfg);
    if (cfg.joinTable.isEmpty() || cfg.title.isEmpty() || cfg.sortBy.isEmpty())
        return;
    if (cfg.joinTable.contains(QLatin1Char(',')) && cfg.filterBy.isEmpty()) {
        AfxMessageBox(ZQRes(QStringLiteral("TRCFG_FILTER_REQUIRED")));
        return;
    }
    if (cfg.columns.isEmpty())
        return;
    QString error;
    ZQFindQuery q;
    // CheckFragments keeps its built query to itself, so the statement is built again into the q
    // that OpenFind runs. The order matters: the second build is reached only when all fragments
    // have passed.
    if (!CheckFragments(&error) || !CExQList::BuildFindQuery(DataSource(), cfg, QString(), QString(), -1, false, q, &error)) {
        AfxMessageBox(ZQRes(QStringLiteral("TRCFG_FIND_REFUSED")) + QStringLiteral("\n\n") + error);
        return;
    }
    CQRowset rs(DataSource());
    if (!CExQList::OpenFind(rs, q)) {
        AfxMessageBox(ZQRes(QStringLiteral("TRCFG_FIND_FAILED")));
        return;
    }
    // Filled from the rowset opened above, with the columns in the order of the grid and the
    // window placed by the typed rectangle.
    CExQListDlg dlg(this, false);
    dlg.setWindowTitle(cfg.title);
    dlg.setGeometry(cfg.rect());
    dlg.Fill(rs, cfg.columns, 1);
    ZQUi().DoModal(&dlg);
}
