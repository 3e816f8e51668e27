/*
 * Adds a details row to a look-up list and keeps it in step with the selected line. OnListShown
 * builds the label and picture that the two setters asked for, connects the table's selection and
 * installs the key filter; rowChosen then moves the rowset to the line and fills both. The setters
 * must be called before the list is shown.
 */
#include "CARFindList.h"

#include "CBImageWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {
// Ctrl+F11 anywhere in the list dialog.
class CtrlF11Filter : public QObject {
public:
    CtrlF11Filter(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Testing the Ctrl bit alone lets further modifiers through, so Ctrl+Shift+F11 works
            // too. Returning true keeps the key from the watched widget.
            if (k->key() == Qt::Key_F11 && (k->modifiers() & Qt::ControlModifier)) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> m_action;
};
} // namespace

namespace {
// The columns the stamp line names, in its order.
const QStringList& stampColumns()
{
    static const QStringList c = {QStringLiteral("name1"),          QStringLiteral("CreatorCode"),
                                  QStringLiteral("CreateDateTime"), QStringLiteral("LastEditorCode"),
                                  QStringLiteral("LastEditDateT"),  QStringLiteral("ConfirmCode"),
                                  QStringLiteral("ConfirmDateTime")};
    return c;
}
} // namespace

QString CARFindList::StampLine(const CQRowset& rs)
{
    QStringList v;
    for (const QString& c : stampColumns())
        v << rs.GetFieldValue(c).trimmed();
    // The seven values go in with one arg call, which replaces the markers in a single pass, so a
    // name containing %2 is not expanded. The indexes rely on stampColumns having seven entries.
    return ZQRes(QStringLiteral("FINDLIST_STAMP")).arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}

QStringList CARFindList::RowColumns() const
{
    QStringList c = m_stampLine ? stampColumns() : QStringList();
    if (!m_pictureColumn.isEmpty())
        c << m_pictureColumn;
    return c;
}

void CARFindList::OnListShown(CExQListDlg& dlg, CQRowset& rs)
{
    QTableWidget* table = dlg.Table();
    auto* lay = qobject_cast<QBoxLayout*>(dlg.layout());
    if (m_stampLine || !m_pictureColumn.isEmpty()) {
        auto* row = new QHBoxLayout;
        if (m_stampLine) {
            // The label and the picture belong to the dialog, so the two pointers hold good while
            // that dialog exists.
            m_stamp = new QLabel(&dlg);
            m_stamp->setObjectName(QStringLiteral("stamp"));
            m_stamp->setTextInteractionFlags(Qt::TextSelectableByMouse);
            row->addWidget(m_stamp, 1);
        }
        if (!m_pictureColumn.isEmpty()) {
            m_picture = new CBImageWnd(&dlg, 3);
            m_picture->setObjectName(QStringLiteral("picture"));
            m_picture->setFixedSize(120, 120);
            m_picture->SetPicFolder(ZQApp().GetPictureFolder());
            row->addWidget(m_picture, 0, Qt::AlignRight);
        }
        // The row goes in ahead of the layout's last item: with three items it is inserted at
        // index 2.
        if (lay)
            lay->insertLayout(lay->count() - 1, row);
    }
    QObject::connect(table, &QTableWidget::currentCellChanged, &dlg,
                     [this, &dlg, &rs](int row, int, int, int) { rowChosen(dlg, rs, row); });
    auto* filter = new CtrlF11Filter(&dlg, [&dlg] {
        const int row = dlg.CurrentRow();
        const QTableWidgetItem* item = row >= 0 ? dlg.Table()->item(row, 1) : nullptr;
        if (item)
            ZQUi().MessageBox(&dlg, item->text(), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    });
    // Keys go first to the widget with the focus, so the table and the search field are watched as
    // well as the dialog.
    for (QObject* o : {static_cast<QObject*>(&dlg), static_cast<QObject*>(table), static_cast<QObject*>(dlg.SearchEdit())})
        o->installEventFilter(filter);
    // currentCellChanged reports changes alone, so the line selected at the start is shown by a
    // direct call.
    rowChosen(dlg, rs, dlg.CurrentRow());
}

void CARFindList::rowChosen(CExQListDlg& dlg, CQRowset& rs, int row)
{
    if (row < 0 || row >= dlg.Table()->rowCount() || !rs.IsOpen())
        return;
    // The row becomes the rowset's current row.
    rs.MoveFirst();
    // Row index 3 takes MoveFirst and three FetchRow calls, which needs the table to be in rowset
    // order.
    for (int i = 0; i < row; ++i)
        rs.FetchRow();
    if (rs.IsEOF())
        return;
    if (m_stamp)
        m_stamp->setText(StampLine(rs));
    if (m_picture) {
        const QString file = rs.GetFieldValue(m_pictureColumn).trimmed();
        if (!file.isEmpty())
            m_picture->SetFileName(file);
    }
}
