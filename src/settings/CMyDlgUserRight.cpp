/*
 * Shows the commands of one top-level menu as table rows and lets marks be set on several selected
 * rows at once. The cell texts are the working state: the check boxes write into them through
 * SetMarks and SeeStep, and SaveUserRights reads them back to build its statements. LoadMenu
 * rebuilds the rows for another menu, while LoadUserRights keeps the rows and refills their marks
 * for another user; both take the stored rights from ReadRights and place them with
 * ApplyRightsRow. Changes are reported through SetChanged, and the save itself is left to the
 * caller.
 */
#include "CMyDlgUserRight.h"

#include "CBStatusbarProgress.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQSecurityData.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
// A mark is set when its cell holds kY. The blank written for a cleared mark and the empty text of
// an untouched cell both read as not set.
const QString kY = QStringLiteral("Y");
const QString kBlank = QStringLiteral(" ");
} // namespace

CMyDlgUserRight::CMyDlgUserRight(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControl(-1, new QLabel(QStringLiteral("MENU$เมนู:"), this)), 0, 0);
    m_menu = RegisterControlT(IDC_MENU, new QComboBox(this));
    lay->addWidget(m_menu, 0, 1, 1, 3);
    m_list = RegisterControlT(IDC_LIST, new QTableWidget(0, 8, this));
    lay->addWidget(m_list, 1, 0, 1, 6);
    lay->addWidget(RegisterControl(IDC_SEE, new QCheckBox(QStringLiteral("SEE_DATA$ดูข้อมูลได้"), this)), 2, 0);
    lay->addWidget(RegisterControl(IDC_EDIT, new QCheckBox(QStringLiteral("EDIT_DATA_AFTERSAVE$แก้ไขข้อมูลที่บันทึกไปแล้วได้"), this)), 2, 1);
    lay->addWidget(RegisterControl(IDC_INSERT, new QCheckBox(QStringLiteral("ADD_LIST$เพิ่มรายการใหม่ได้"), this)), 2, 2);
    lay->addWidget(RegisterControl(IDC_DELETE, new QCheckBox(QStringLiteral("DELETE_LIST$ลบรายการได้"), this)), 2, 3);
    lay->addWidget(RegisterControl(IDC_CLEARALL, new QPushButton(ZQRes("CLEAR_ALL"), this)), 2, 4);

    m_list->setHorizontalHeaderLabels({ZQRes(QStringLiteral("MENU")), ZQRes(QStringLiteral("MENU_NAME")), QStringLiteral("M"),
                                       "E", "I", "D", "H", "H"});
    const int widths[] = {80, 240, 25, 25, 25, 25, 0, 0};
    for (int c = 0; c < 8; ++c)
        m_list->setColumnWidth(c, widths[c]);
    // The two hidden columns carry data: COL_HEAD is "1" on a heading row, and SetMarks reads it
    // to leave such rows alone.
    m_list->setColumnHidden(COL_HEAD, true);
    m_list->setColumnHidden(COL_LEVEL, true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(true);
    m_list->verticalHeader()->hide();

    connect(m_menu, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { LoadMenu(i); });
    // The boxes take the marks of the clicked row. setChecked does not emit clicked, so the box
    // handlers stay quiet and SeeStep is called by hand to enable or disable the other three
    // boxes.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int row, int) {
        auto* see = GetDlgItemT<QCheckBox>(IDC_SEE);
        see->setChecked(Mark(row, COL_M) == kY);
        GetDlgItemT<QCheckBox>(IDC_EDIT)->setChecked(Mark(row, COL_E) == kY);
        GetDlgItemT<QCheckBox>(IDC_INSERT)->setChecked(Mark(row, COL_I) == kY);
        GetDlgItemT<QCheckBox>(IDC_DELETE)->setChecked(Mark(row, COL_D) == kY);
        SeeStep();
    });
    connect(GetDlgItemT<QCheckBox>(IDC_SEE), &QCheckBox::clicked, this, [this] { SeeStep(); });
    const std::pair<int, int> boxes[] = {{IDC_EDIT, COL_E}, {IDC_INSERT, COL_I}, {IDC_DELETE, COL_D}};
    for (const auto& [id, col] : boxes) {
        // A structured binding cannot be captured by a lambda in C++17, hence the plain copy of
        // the column.
        const int c = col;
        auto* box = GetDlgItemT<QCheckBox>(id);
        connect(box, &QCheckBox::clicked, this, [this, c](bool on) {
            SetMarks(c, on);
            SetChanged(true);
        });
    }
    // Works on the rows of the menu on show, selected or not. The database is untouched until
    // SaveUserRights, which then deletes the rights of these rows.
    connect(GetDlgItemT<QPushButton>(IDC_CLEARALL), &QPushButton::clicked, this, [this] {
        for (int r = 0; r < m_list->rowCount(); ++r)
            for (int c = COL_M; c <= COL_D; ++c)
                m_list->item(r, c)->setText(QString());
        SetChanged(true);
    });
    OnInitDialog();
}

// Called from the constructor, so a later call finds the menu list filled and returns at once.
// SeeStep reports a change, which is why SetChanged(false) has to follow it.
bool CMyDlgUserRight::OnInitDialog()
{
    if (m_menu->count() > 0)
        return true;
    SeeStep();
    SetChanged(false);
    for (const QString& key : ZQMainMenuTops())
        m_menu->addItem(ZQApp().GetMenuRes(key), key);
    // Adding the first item to an empty combo box makes it current; -1 goes back to no menu
    // chosen.
    m_menu->setCurrentIndex(-1);
    return true;
}

QString CMyDlgUserRight::Mark(int row, int col) const
{
    const QTableWidgetItem* it = m_list->item(row, col);
    return it ? it->text() : QString();
}

void CMyDlgUserRight::ClickRows(const QList<int>& rows)
{
    m_list->clearSelection();
    for (int r : rows)
        m_list->selectRow(r);
    if (!rows.isEmpty()) {
        m_list->setCurrentCell(rows.last(), 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        emit m_list->cellClicked(rows.last(), 0);
    }
}

// setChecked alone does not emit clicked, and the marks are written by the clicked handlers, so
// the signal is emitted here. A disabled box is left as it is, as it would be under the mouse.
void CMyDlgUserRight::ClickBox(int id, bool checked)
{
    auto* box = GetDlgItemT<QCheckBox>(id);
    if (!box || !box->isEnabled())
        return;
    box->setChecked(checked);
    emit box->clicked(checked);
}

// Writes one column of the selected rows, heading rows excepted. It does not report the change;
// the callers do that.
void CMyDlgUserRight::SetMarks(int col, bool on)
{
    const auto rows = m_list->selectionModel()->selectedRows();
    for (const QModelIndex& i : rows)
        if (m_list->item(i.row(), COL_HEAD)->text() != QLatin1String("1"))
            m_list->item(i.row(), col)->setText(on ? kY : kBlank);
}

void CMyDlgUserRight::SeeStep()
{
    auto* see = GetDlgItemT<QCheckBox>(IDC_SEE);
    const bool on = see->isChecked();
    for (int id : {int(IDC_EDIT), int(IDC_INSERT), int(IDC_DELETE)}) {
        if (!on)
            CheckDlgButton(id, false);
        EnableControl(id, on);
    }
    SetMarks(COL_M, on);
    if (!on) {
        SetMarks(COL_E, false);
        SetMarks(COL_I, false);
        SetMarks(COL_D, false);
    }
    SetChanged(true);
}

// Gives a map from MenuID to the four flags in the order M, E, I, D, the order of the columns from
// COL_M on, which ApplyRightsRow relies on. Field numbers start at 1, so field 2 is IsMake. No
// user, no connection or a failed query gives an empty map, which reads as no rights.
QHash<qint64, QVector<int>> CMyDlgUserRight::ReadRights(const QString& user)
{
    QHash<qint64, QVector<int>> out;
    CQDataSource& ds = ZQApp().UsersDatabase();
    if (user.isEmpty() || !ds.IsConnect())
        return out;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT MenuID, IsMake, IsEdit, IsInsert, IsDelete FROM UserAuthorization "
                                "WHERE CODE = ? ORDER BY MenuID"),
                 {user}))
        return out;
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
        out.insert(rs.GetFieldValueInt64(QStringLiteral("MenuID")),
                   {rs.GetFieldValueInt(2), rs.GetFieldValueInt(3), rs.GetFieldValueInt(4), rs.GetFieldValueInt(5)});
    return out;
}

void CMyDlgUserRight::ApplyRightsRow(int row, const QHash<qint64, QVector<int>>& rights)
{
    const QString id = m_list->item(row, COL_ID)->text();
    if (id == QLatin1String("-1"))
        return;
    const auto it = rights.constFind(id.toLongLong());
    if (it == rights.constEnd())
        return;
    for (int k = 0; k < 4; ++k)
        m_list->item(row, COL_M + k)->setText(it->at(k) ? kY : kBlank);
}

// The rows are rebuilt for the user in m_user, so changing the menu keeps the user. A position
// outside the list, or a menu without lines, leaves the table empty.
void CMyDlgUserRight::LoadMenu(int position)
{
    m_list->setRowCount(0);
    if (position < 0 || position >= m_menu->count())
        return;
    const QList<ZQMenuLine> lines = ZQMainMenuLines(m_menu->itemData(position).toString());
    if (lines.isEmpty())
        return;
    const auto rights = ReadRights(m_user);
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(lines.size()));
    bar.SetText(QStringLiteral("%d%% Complete"));
    for (const ZQMenuLine& l : lines) {
        const int r = m_list->rowCount();
        m_list->insertRow(r);
        const bool head = l.command == 0;
        // The order of the texts must match the COL_ constants. A heading has command 0 and gets
        // the ID -1, by which loading and saving pass it over. The name is indented by three
        // spaces a level, so level 2 starts after six.
        const QStringList cells = {head ? QStringLiteral("-1") : QString::number(l.command),
                                   QString(3 * l.level, QLatin1Char(' ')) + ZQApp().GetMenuRes(l.key),
                                   QString(), QString(), QString(), QString(),
                                   head ? QStringLiteral("1") : QStringLiteral("0"), QString::number(l.level)};
        for (int c = 0; c < 8; ++c) {
            auto* it = new QTableWidgetItem(cells[c]);
            if (c >= COL_M && c <= COL_D)
                it->setTextAlignment(Qt::AlignCenter);
            if (head)
                it->setForeground(QColor(192, 0, 0));
            m_list->setItem(r, c, it);
        }
        ApplyRightsRow(r, rights);
        bar.StepIt();
    }
}

void CMyDlgUserRight::LoadUserRights(const QString& userCode)
{
    // The marks of the previous user are wiped first, because ApplyRightsRow does not touch rows
    // for which the new user has no right.
    for (int r = 0; r < m_list->rowCount(); ++r)
        for (int c = COL_M; c <= COL_D; ++c)
            m_list->item(r, c)->setText(QString());
    m_user = userCode;
    const auto rights = ReadRights(m_user);
    for (int r = 0; r < m_list->rowCount(); ++r)
        ApplyRightsRow(r, rights);
    SeeStep();
    SetChanged(false);
}

// Writes for the given user, not for m_user, and only the rows on show, so rights under other
// menus stay as stored. A false return can come after earlier rows were written; the caller has to
// undo those.
bool CMyDlgUserRight::SaveUserRights(const QString& userCode)
{
    CQDataSource& ds = ZQApp().UsersDatabase();
    if (userCode.isEmpty() || !ds.IsConnect())
        return false;
    CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, m_list->rowCount());
    bar.SetText(QStringLiteral("%d%% Load Menu "));
    for (int r = 0; r < m_list->rowCount(); ++r) {
        bar.StepIt();
        const QString id = Mark(r, COL_ID);
        if (id == QLatin1String("-1"))
            continue;
        const qint64 menu = id.toLongLong();
        // Without M no right is kept at all, so the record is deleted. Deleting nothing is no
        // failure; a negative result is.
        if (Mark(r, COL_M) != kY) {
            if (ds.Execute(QStringLiteral("DELETE FROM UserAuthorization WHERE CODE = ? AND MenuID = ?"), {userCode, menu}) < 0)
                return false;
            continue;
        }
        const int d = Mark(r, COL_D) == kY, i = Mark(r, COL_I) == kY, e = Mark(r, COL_E) == kY;
        // The update is tried first, and the insert follows when it did not report exactly one
        // row, as for a right given for the first time. A row marked M and E is written with
        // IsMake 1, IsEdit 1, IsInsert 0 and IsDelete 0.
        const long n = ds.Execute(QStringLiteral("UPDATE UserAuthorization SET IsMake = 1, IsDelete = ?, IsInsert = ?, IsEdit = ? "
                                                 "WHERE CODE = ? AND MenuID = ?"),
                                  {d, i, e, userCode, menu});
        if (n < 0)
            return false;
        if (n != 1
            && ds.Execute(QStringLiteral("INSERT INTO UserAuthorization (CODE, MenuID, IsMake, IsDelete, IsInsert, IsEdit) "
                                         "VALUES (?, ?, 1, ?, ?, ?)"),
                          {userCode, menu, d, i, e})
                   != 1)
            return false;
    }
    return true;
}

// The rows of the menu stay. With m_user empty, a menu chosen afterwards is shown without marks.
void CMyDlgUserRight::ResetMarks()
{
    for (int r = 0; r < m_list->rowCount(); ++r)
        for (int c = COL_M; c <= COL_D; ++c)
            m_list->item(r, c)->setText(QString());
    m_user.clear();
    SetChanged(false);
}
