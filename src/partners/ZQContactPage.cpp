/*
 * Keeps the contact persons of one card in a grid, with two picture windows that follow the
 * selected row. LoadRows fills the grid from ZQContactList and keeps each row's RowOrder, name of
 * pictures and, if wanted, address parts in hidden columns; SaveRows uses that RowOrder to choose
 * between insert, update and delete. Grid and picture events pass through SelectRow and
 * PictureChanged, which copy file names between the windows and the hidden columns. A hidden field
 * holds the default contact's code and is kept in step with the ticked row.
 */
#include "ZQContactPage.h"

#include "CARDlgAddress.h"
#include "CBImageWnd.h"
#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMasterGrid.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// Pairs each database column with its grid column; true marks a hidden column, numbered separately
// from the visible ones.
const ZQGridColumn kContactPageColumns[] = {
    {"Code", CZQContactPage::COL_CODE, false},
    {"DefaultStatus", CZQContactPage::COL_DEFAULT, false, GV_CHECK},
    {"Name", CZQContactPage::COL_NAME, false},
    {"Address", CZQContactPage::COL_ADDRESS, false},
    {"PersonPosition", CZQContactPage::COL_POSITION, false},
    {"MyJob", CZQContactPage::COL_JOB, false},
    {"Telephone", CZQContactPage::COL_TEL, false},
    {"PictureFileName", CZQContactPage::SH_PICTURE, true},
    {"CardPicFileName", CZQContactPage::SH_CARD, true},
};
// The order must match kAddress below: these are appended after the four fixed hidden columns, so
// restype becomes 4 (SH_ADDRESS) and zipcode 17.
const char* const kAddressColumns[] = {"restype", "contactno", "moo",      "village", "building", "floor",   "room",
                                       "soi",     "road",      "subdist",  "district", "province", "country", "zipcode"};
const ZQGridColumn kAddress[] = {
    {"restype", 4, true},   {"contactno", 5, true}, {"moo", 6, true},       {"village", 7, true}, {"building", 8, true},
    {"floor", 9, true},     {"room", 10, true},     {"soi", 11, true},      {"road", 12, true},   {"subdist", 13, true},
    {"district", 14, true}, {"province", 15, true}, {"country", 16, true},  {"zipcode", 17, true},
};
// Listed in the order of the COL_ values, because the constructor numbers the columns as it goes;
// moving an entry means moving its constant too.
const struct {
    const char* key;
    int width;
    int kind;
} kGridCols[] = {{"CODE_CONTACT", 80, GRID_TEXT}, {"D", 20, GRID_CHECK},    {"NAME_CONTACT", 90, GRID_TEXT},
                 {"Address", 150, GRID_TEXT},     {"POSITION", 80, GRID_TEXT}, {"RESPONSIBLE", 80, GRID_TEXT},
                 {"Tel", 80, GRID_TEXT}};
} // namespace

CZQContactPage::CZQContactPage(int dialogId, int myType, int defaultFieldId, bool withAddress, QWidget* parent)
    : CZQMasterPage(dialogId, {}, parent), m_myType(myType), m_defaultId(defaultFieldId), m_withAddress(withAddress)
{
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    m_grid->SetLineColor(0xFFECEC);
    int c = 0;
    for (const auto& col : kGridCols) {
        const QString key = QString::fromLatin1(col.key);
        // "D" is shown as it stands; the other keys are looked up as texts.
        m_grid->InsertColumn(c++, key == QLatin1String("D") ? key : ZQRes(key), col.width, col.kind, QString(), 999);
    }
    // These four have to come first and in this order, as SH_ROWORDER to SH_UNUSED are their
    // positions. "Unused" holds position 3, so dropping it would shift every address column by
    // one.
    for (const char* s : {"RowOrder", "PictureFileName", "CardPicFileName", "Unused"})
        m_grid->InsertShadowColumn(m_grid->GetShadowColumnCount(), QString::fromLatin1(s));
    if (m_withAddress) {
        for (const char* s : kAddressColumns)
            m_grid->InsertShadowColumn(m_grid->GetShadowColumnCount(), QString::fromLatin1(s));
        m_grid->SetOtherCommandIcon(196);
    }
    Grid()->setMinimumHeight(160);
    SetStartGrid(m_grid);
    // The base class's Grid() is the page layout, while this class's Grid() hides it and returns
    // the list of persons, hence the qualified call.
    auto* grid = CZQMasterPage::Grid();
    grid->addWidget(m_grid, 0, 0, 3, 1);
    m_person = new CBImageWnd(this, 1);
    m_card = new CBImageWnd(this, 2);
    for (CBImageWnd* w : {m_person, m_card}) {
        w->SetPicFolder(ZQApp().GetPictureFolder());
        w->setFixedSize(120, 90);
    }
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("PERSON_PIC")), this), 0, 1);
    grid->addWidget(m_person, 1, 1);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("BUSINESS_CARD")), this), 2, 1);
    grid->addWidget(m_card, 3, 1);
    // Never shown: it carries the default contact's code under the id the caller chose, where it
    // can be read like any other control.
    auto* def = RegisterControlT(m_defaultId, new QLineEdit(this));
    def->hide();
    grid->setColumnStretch(0, 1);
    connect(m_grid, &CBInputListWnd::notify, this, [this](int code, int col, int row) { onGrid(code, col, row); });
    connect(m_person, &CBImageWnd::notify, this, [this](int code) { PictureChanged(1, code); });
    connect(m_card, &CBImageWnd::notify, this, [this](int code) { PictureChanged(2, code); });
}

void CZQContactPage::onGrid(int code, int col, int row)
{
    switch (code) {
    // Uses the row selected now rather than the one the signal brings, so the pictures follow the
    // selection.
    case GN_CELL_LEFT: SelectRow(m_grid->GetSelectRow()); break;
    case GN_CELL_CHANGED:
        if (col == COL_DEFAULT)
            SelectRow(row);
        break;
    case GN_ROW_COMMAND: EditAddress(row); break;
    default: break;
    }
}

void CZQContactPage::ClearRows()
{
    m_grid->DeleteContents();
    m_person->SetFileName(QString());
    m_card->SetFileName(QString());
    SetDlgItemText(m_defaultId, QString());
}

// Starts from an empty page, so a card without contacts, or a query that fails, leaves nothing of
// the card shown before.
void CZQContactPage::LoadRows(const QString& code)
{
    ClearRows();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQContactList WHERE ParentCode = ? AND MyType = ? ORDER BY RowOrder"),
                 {code, m_myType}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        // The record count is the index just past the last row: the row is filled there first and
        // AppendRow then takes it in.
        const int r = m_grid->GetRecordCount();
        ZQGridPutRow(m_grid, r, rs, kContactPageColumns);
        if (m_withAddress)
            ZQGridPutRow(m_grid, r, rs, kAddress);
        // The link back to the stored record. SaveRows treats a row whose RowOrder is 0 as new, so
        // without this a save would insert every loaded person again.
        m_grid->SetShadowData(rs.GetFieldValue(QStringLiteral("RowOrder")), SH_ROWORDER, r);
        // The pictures shown after loading are those of the default contact; without one both
        // windows stay empty until a row is selected.
        if (rs.GetFieldValueInt(QStringLiteral("DefaultStatus")) == 1) {
            SetDlgItemText(m_defaultId, rs.GetFieldValue(QStringLiteral("Code")));
            m_person->SetFileName(rs.GetFieldValue(QStringLiteral("PictureFileName")).trimmed());
            m_card->SetFileName(rs.GetFieldValue(QStringLiteral("CardPicFileName")).trimmed());
        }
        m_grid->AppendRow();
    }
}

// Reads the grid, not the hidden field. A ticked row without a code is passed over, as SaveRows
// would not keep it.
QString CZQContactPage::DefaultContact() const
{
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (m_grid->GetData(COL_DEFAULT, r).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            && !m_grid->GetData(COL_CODE, r).trimmed().isEmpty())
            return m_grid->GetData(COL_CODE, r).trimmed();
    return QString();
}

// RowOrder and code together decide what happens to a row: new without a code is skipped, stored
// without a code is deleted, new with a code is inserted and stored with a code is updated. The
// first failure ends the loop, and rows already written are not undone here.
bool CZQContactPage::SaveRows(const QString& code, const QString& oldCode)
{
    CQDataSource& ds = DataSource();
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const qint64 rowOrder = ZQGridRowOrder(m_grid, r);
        const bool noCode = m_grid->GetData(COL_CODE, r).trimmed().isEmpty();
        if (rowOrder == 0 && noCode)
            continue; // a person without a code is not kept
        if (rowOrder != 0 && noCode) {
            // The stored row still carries the card's earlier code, so it is found by oldCode.
            if (ds.Execute(QStringLiteral("DELETE FROM ZQContactList WHERE MyType = ? AND RowOrder = ? AND ParentCode = ?"),
                           {m_myType, rowOrder, oldCode})
                < 0)
                return false;
            continue;
        }
        // Empties the collected fields, so that the values of one person do not run into the next.
        ClearFieldDataTemp();
        ZQGridRowFields(m_grid, r, kContactPageColumns, *this);
        if (m_withAddress)
            ZQGridRowFields(m_grid, r, kAddress, *this);
        AddFieldForSave(QStringLiteral("ParentCode"), code);
        AddFieldForSave(QStringLiteral("MyType"), m_myType);
        // Found under oldCode, written with code: when a card changes from A1 to A2, the update
        // looks for ParentCode A1 and sets A2, so the contacts follow the card.
        const long n = rowOrder == 0
                           ? InsertDB(QStringLiteral("ZQContactList"))
                           : UpdateDB(QStringLiteral("ZQContactList"), QStringLiteral("MyType = ? AND RowOrder = ? AND ParentCode = ?"),
                                      {m_myType, rowOrder, oldCode});
        // An insert must report exactly one row. An update fails just on a negative result.
        if (n < 0 || (rowOrder == 0 && n != 1))
            return false;
    }
    return true;
}

// A blank code counts as done without touching the table. MyType in the condition protects the
// contacts of a card of the other kind that has the same code.
bool CZQContactPage::DeleteRows(const QString& code)
{
    if (code.trimmed().isEmpty())
        return true;
    return DataSource().Execute(QStringLiteral("DELETE FROM ZQContactList WHERE MyType = ? AND ParentCode = ?"),
                                {m_myType, code})
           >= 0;
}

// Shows the row's pictures and, if the row is the default, brings the hidden field and the other
// ticks into line. A row outside the grid changes nothing.
void CZQContactPage::SelectRow(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    m_person->SetFileName(m_grid->GetShadowData(SH_PICTURE, row).trimmed());
    m_card->SetFileName(m_grid->GetShadowData(SH_CARD, row).trimmed());
    const bool hasCode = !m_grid->GetData(COL_CODE, row).trimmed().isEmpty();
    // A sole contact with a code becomes the default by itself. The tick is set before the test
    // below, so it takes the same path as one set by hand.
    if (hasCode && row == 0 && m_grid->GetRecordCount() <= 1)
        m_grid->SetData(QStringLiteral("TRUE"), COL_DEFAULT, row);
    if (m_grid->GetData(COL_DEFAULT, row).compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
        SetDlgItemText(m_defaultId, m_grid->GetData(COL_CODE, row).trimmed());
        ZQGridOnlyChecked(m_grid, COL_DEFAULT, row);
    }
}

// Stores a change in the picture windows in the selected row's hidden columns; the database sees
// it at the next save. With no valid row selected the change is dropped.
void CZQContactPage::PictureChanged(int window, int code)
{
    const int row = m_grid->GetSelectRow();
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const int shadow = window == 1 ? SH_PICTURE : SH_CARD;
    // Handled before the check for a code, so a picture can be removed from a row whose code is
    // empty. The blank stored here is trimmed by SelectRow and so shows as no picture.
    if (code == IMG_PICTURE_REMOVED) {
        // Only the picture removed is blanked; the other stays with the person.
        m_grid->SetShadowData(QStringLiteral(" "), shadow, row);
        return;
    }
    if (m_grid->GetData(COL_CODE, row).trimmed().isEmpty())
        return;
    // Both names are written whichever window changed. This holds because SelectRow has filled
    // both windows from the same row.
    m_grid->SetShadowData(m_person->GetFileName(), SH_PICTURE, row);
    m_grid->SetShadowData(m_card->GetFileName(), SH_CARD, row);
}

bool CZQContactPage::EditAddress(int row)
{
    // The test comes first because the address columns from SH_ADDRESS on exist just for pages
    // made with an address; without them the dialog is not opened.
    return m_withAddress && CARDlgAddress::EditGridRow(this, m_grid, row, COL_CODE, SH_ADDRESS, COL_ADDRESS);
}
