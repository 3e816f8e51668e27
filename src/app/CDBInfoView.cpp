/*
 * Builds a query console form whose typed statement takes one of two paths when run. Text after
 * "!!" goes to a confirmed update, while other text containing SELECT is read inside a transaction
 * that is rolled back and fills the list. Copy and export both turn that list into tabbed text
 * through ListText. The list lies outside the grid layout and is replaced on each run, so m_list
 * must be read afresh after a run, and the new list placed by hand over the area under the marker.
 */
#include "CDBInfoView.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "VxTool.h"
#include "ZQToolCommands.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Trailing white space of a text removed (QString::trimmed trims both ends).
QString trimEnd(const QString& s)
{
    // Leading white space must survive, because a blank first cell is only a tab. The cells "" and
    // "7" give "\t7\t\n", which becomes "\t7", so 7 stays in the second column.
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// Override cursors stack in Qt, so each set needs one restore; the destructor gives it on early
// returns too.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

CDBInfoView::CDBInfoView(QWidget* parent) : CMyBaseFormView(IDD, parent)
{
    SetUserAuthorization(kCommand);
    setWindowTitle(ZQRes(QStringLiteral("SQL_CONSOLE_TITLE")));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("SQL_QUERY_LABEL")), this), 0, 0, 1, 2);
    m_edit = RegisterControlT(IDC_QUERY, new QPlainTextEdit(this));
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setFixedHeight(110);
    grid->addWidget(m_edit, 1, 0);
    auto* run = RegisterControlT(IDC_RUN, new QPushButton(ZQRes(QStringLiteral("SQL_RUN")), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(ZQRes(QStringLiteral("CLOSE")), this));
    auto* copy = RegisterControlT(IDC_COPY, new QPushButton(ZQRes(QStringLiteral("SQL_COPY")), this));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(run);
    buttons->addWidget(close);
    buttons->addWidget(copy);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    // An invisible frame of no height: the layout moves it, and placeList reads its top left
    // corner as the list's origin.
    m_marker = RegisterControlT(IDC_MARKER, new QFrame(this));
    m_marker->setFrameShape(QFrame::NoFrame);
    m_marker->setFixedHeight(0);
    grid->addWidget(m_marker, 2, 0, 1, 2);
    // The result list fills what lies below the marker: room for it.
    grid->setRowMinimumHeight(3, 320);
    grid->setColumnMinimumWidth(0, 560);
    grid->setRowStretch(3, 1);
    connect(run, &QPushButton::clicked, this, [this] { OnRun(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCloseFrame(); });
    connect(copy, &QPushButton::clicked, this, [this] { OnCopy(); });
    // The form's Save command has no record to save here, so it exports the list.
    BindRecordCommand(ZQRecCmd::Save, [this] { OnExport(); });

    // The list is left out of the grid, so OnRun can replace it without touching the layout.
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(0);
}

void CDBInfoView::OnInitialUpdate()
{
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    placeList();
}

bool CDBInfoView::OnCommand(quint32 id)
{
    switch (id) {
    case IDC_RUN: OnRun(); return true;
    case IDC_CLOSE: OnCloseFrame(); return true;
    case IDC_COPY: OnCopy(); return true;
    case ID_EXPORT: OnExport(); return true;
    default: return false;
    }
}

void CDBInfoView::resizeEvent(QResizeEvent* e)
{
    CMyBaseFormView::resizeEvent(e);
    placeList();
}

void CDBInfoView::placeList()
{
    // Both pointers start null and are filled late in the constructor, so a call before that does
    // nothing.
    if (!m_list || !m_marker)
        return;
    const QPoint topLeft = m_marker->geometry().topLeft();
    // The second point is the bottom right corner, not a size. In a view 600 by 500 with the
    // marker at (11, 150), the list runs to (590, 490).
    m_list->setGeometry(QRect(topLeft, QPoint(width() - 10, height() - 10)));
}

bool CDBInfoView::allowed() const { return ZQUserMayRun(kCommand); }

void CDBInfoView::OnRun()
{
    // Kept as typed, spaces included, for QueryText; only the copy that runs is trimmed.
    m_strQuery = m_edit->toPlainText();
    if (m_strQuery.trimmed().isEmpty())
        return;

    // Each run starts from a new, empty result list.
    delete m_list;
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSortingEnabled(false);
    m_list->setFrameShape(QFrame::StyledPanel);
    m_list->setColumnCount(0);
    // A child made after its parent is on screen stays hidden until shown, and no layout places
    // this one, so both calls are needed.
    placeList();
    m_list->show();

    // The statement runs as typed: literals keep their letter case.
    const QString text = m_strQuery.trimmed();
    // Asked on each run, here where the button and OnCommand meet. The list is already empty by
    // now, so a refused run shows no earlier rows.
    if (!allowed()) {
        AfxMessageBox(ZQRes(QStringLiteral("SQL_NO_RIGHT")), MB_ICONSTOP);
        return;
    }
    // "!! DELETE FROM T" passes on "DELETE FROM T"; a bare "!!" passes on an empty text, which
    // runUpdate ignores.
    if (text.startsWith(QLatin1String("!!"))) {
        runUpdate(text.mid(2).trimmed());
        return;
    }
    // SELECT may stand anywhere, so a query opening with WITH runs too, and so does INSERT ...
    // SELECT, whose effect runSelect rolls back. Text without the word does nothing.
    if (text.contains(QLatin1String("SELECT"), Qt::CaseInsensitive))
        runSelect(text);
}

void CDBInfoView::runUpdate(const QString& statement)
{
    if (statement.isEmpty())
        return;
    ZQRunConfirmedStatement(DataSource(), statement, [&statement](long rows) {
        // Giving arg both texts in one call fills the places in a single pass, so a "%1" or "%2"
        // inside the statement, as in LIKE '%2', is not taken for a place.
        return ZQRes(QStringLiteral("SQL_CONFIRM_EFFECT")).arg(statement, QString::number(rows));
    });
}

void CDBInfoView::runSelect(const QString& statement)
{
    CQDataSource& ds = DataSource();
    // Whatever the statement does besides reading is undone: only a statement
    // written after "!!" may change the database, and only when confirmed.
    CQTransaction trans(ds);
    CQRowset rs(ds);
    TRACEERR_OFF;
    const bool started = trans.StartTransaction(256) != 0;
    const bool opened = started && rs.Open(statement, 0) != 0;
    TRACEERR_ON;
    if (!opened) {
        // Read before Abort, which works on the same data source, so that the message tells why
        // the statement failed.
        const QString error = ds.GetLastError();
        if (started)
            trans.Abort();
        AfxMessageBox(ZQRes(QStringLiteral("SQL_FAILED")).arg(statement, error), MB_ICONSTOP);
        return;
    }
    // Without rows the list keeps zero columns and no headings, and ListText then returns an empty
    // text.
    if (rs.GetRecordCount() > 0 && !rs.IsEOF()) {
        m_nColumn = rs.GetColumnCount();
        QStringList headings;
        // Fields are numbered from 1 and the loop stops before m_nColumn: a count of 4 gives three
        // headings, and fields 1 to 3 go to list columns 0 to 2.
        for (int c = 1; c < m_nColumn; ++c)
            headings << rs.GetFieldName(c);
        m_list->setColumnCount(int(headings.size()));
        m_list->setHeaderLabels(headings);
        for (int c = 0; c < headings.size(); ++c) {
            m_list->setColumnWidth(c, 100);
            m_list->headerItem()->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The rowset already stands on its first row, so that row is taken before FetchRow moves
        // on.
        do {
            auto* item = new QTreeWidgetItem(m_list);
            for (int c = 1; c < m_nColumn; ++c)
                item->setText(c - 1, rs.GetFieldValue(c));
        } while (rs.FetchRow());
    }
    // The rowset reads within the transaction, so it is closed before the rollback.
    rs.Close();
    trans.Abort();
}

QString CDBInfoView::ListText(const QString& rowEnd) const
{
    if (!m_list)
        return {};
    const int cols = m_list->columnCount();
    QString body;
    for (int r = 0; r < m_list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = m_list->topLevelItem(r);
        for (int c = 0; c < cols; ++c)
            body += item->text(c) + QLatin1Char('\t');
        body += rowEnd;
    }
    // Takes off the last rowEnd and the tabs before it. If all cells are blank nothing remains,
    // and the headings are dropped too.
    body = trimEnd(body);
    if (body.isEmpty())
        return body;
    QString header;
    for (int c = 0; c < cols; ++c)
        header += m_list->headerItem()->text(c) + QLatin1Char('\t');
    return header + rowEnd + body;
}

void CDBInfoView::OnCopy()
{
    WaitCursor wait;
    QGuiApplication::clipboard()->setText(ListText(QStringLiteral("\n")));
}

void CDBInfoView::OnExport()
{
    QWidget* mainWindow = ZQApp().MainFrame() ? static_cast<QWidget*>(ZQApp().MainFrame()) : window();
    const QString file = GetSaveFileNameEx(mainWindow, ZQRes(QStringLiteral("SQL_EXPORT_CAPTION")),
                                           ZQRes(QStringLiteral("SQL_EXPORT_FILTER")), QStringLiteral("txt"));
    if (file.isEmpty())
        return;
    // Set only after the file has been chosen, so the file dialog keeps the normal cursor.
    WaitCursor wait;
    const QString text = ListText(QStringLiteral("\r\n"));
    // Checked before the file is opened, because Truncate would empty an existing file even with
    // nothing to write.
    if (text.isEmpty())
        return;
    QFile f(file);
    // Opened without the Text flag, so the "\r\n" row ends are written unchanged on every
    // platform.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0) {
        AfxMessageBox(ZQRes(QStringLiteral("SQL_EXPORT_FAILED")).arg(file), MB_ICONSTOP);
        return;
    }
    f.close();
}

void CDBInfoView::OnCloseFrame() { CloseForm(); }

ZQ_REGISTER_VIEW(CDBInfoView);
