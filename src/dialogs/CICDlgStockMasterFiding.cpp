/*
 * Runs a three-step goods search whose results pass from step to step through text files.
 * NewSearch queries the database and writes file 1; Narrow(step) filters file step into file step
 * + 1 and refills the list from it. m_Step ties the parts together: it selects what the next Enter
 * does, which prompt is shown and which file is read. Keys reach the methods through eventFilter
 * for the search field and the list, and through keyPressEvent for the rest. ChooseItems hands the
 * result to the owner and closes the dialog.
 */
#include "CICDlgStockMasterFiding.h"

#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QTreeWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgStockMasterFiding);

namespace {
// Qt stacks override cursors, so each set needs one restore; the destructor gives it on every way
// out of the scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

CICDlgStockMasterFiding::CICDlgStockMasterFiding(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("STOCK_FINDING_TITLE"));
    resize(860, 520);
    auto* top = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    top->addLayout(search);
    search->addWidget(RegisterControlT(1006, new QLabel(this)));
    m_Search = RegisterControlT(1004, new QLineEdit(this));
    search->addWidget(m_Search, 1);
    top->addWidget(RegisterControlT(1007, new QLabel(this)));
    m_List = RegisterControlT(1000, new QTreeWidget(this));
    m_List->setRootIsDecorated(false);
    m_List->setAllColumnsShowFocus(true);
    m_List->setSelectionBehavior(QAbstractItemView::SelectRows);
    top->addWidget(m_List, 1);
    top->addWidget(new QLabel(ZQRes(QStringLiteral("FINDGOODS_HINT_SEARCH")), this));
    top->addWidget(new QLabel(ZQRes(QStringLiteral("FINDGOODS_HINT_PICK")), this));
    // Ahead of the dialog's own Enter handling (which moves the focus on).
    m_Search->installEventFilter(this);
    m_List->installEventFilter(this);
    // Keeps three entries from the start, because Narrow writes to m_Terms by index.
    m_Terms = QStringList{QString(), QString(), QString()};
}

bool CICDlgStockMasterFiding::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    // Column 0 holds the tick box and columns 1 to 7 the values in the order NewSearch selects
    // them. A change here must be matched in the loop below, in addRow and in the query.
    const struct {
        const char* title;
        Qt::Alignment align;
        int width;
    } cols[] = {{"S", Qt::AlignLeft, 22},
                {"FINDGOODS_COL_CODE$รหัสสินค้า", Qt::AlignLeft, 60},
                {"FINDGOODS_COL_NAME$ชื่อสินค้า", Qt::AlignLeft, 300},
                {"FINDGOODS_COL_NAME2$ชื่อสินค้า 2", Qt::AlignLeft, 150},
                {"FINDGOODS_COL_BALANCE$คงเหลือ", Qt::AlignRight, 60},
                {"FINDGOODS_COL_PRICE1$ราคาขาย1", Qt::AlignRight, 60},
                {"FINDGOODS_COL_PRICE2$ราคาขาย2", Qt::AlignRight, 60},
                {"FINDGOODS_COL_PRICE3$ราคาขาย3", Qt::AlignRight, 60}};
    QStringList labels;
    for (const auto& c : cols)
        labels << ZQCaption(QString::fromUtf8(c.title));
    m_List->setHeaderLabels(labels);
    for (int i = 0; i < 8; ++i) {
        m_List->headerItem()->setTextAlignment(i, cols[i].align);
        m_List->setColumnWidth(i, cols[i].width);
    }
    m_Terms = QStringList{QString(), QString(), QString()};
    m_Step = 0;
    showStep();
    m_Search->setFocus();
    return true;
}

QString CICDlgStockMasterFiding::StepPrompt(int step)
{
    switch (step) {
    case 1:
        return ZQRes(QStringLiteral("FINDGOODS_STEP1"));
    case 2:
        return ZQRes(QStringLiteral("FINDGOODS_STEP2"));
    default:
        return ZQRes(QStringLiteral("FINDGOODS_NEW"));
    }
}

// Joins the terms in step order and leaves out empty ones: "ab", "" and "red" give "ab+red".
QString CICDlgStockMasterFiding::SearchPath() const
{
    QStringList parts;
    for (const QString& t : m_Terms)
        if (!t.isEmpty())
            parts << t;
    return parts.join(QLatin1Char('+'));
}

QString CICDlgStockMasterFiding::StepFile(int n) { return ZQUserFilePath(QStringLiteral("ZQFindTemp%1.Txt").arg(n)); }

// Code "A1" with quantity 2 gives "A1$2.000000".
QString CICDlgStockMasterFiding::ResultText(const QString& code, double quantity)
{
    return code + QLatin1Char('$') + QString::asprintf("%lf", quantity);
}

void CICDlgStockMasterFiding::showStep() { SetDlgItemText(1006, StepPrompt(m_Step)); }

// Value i goes to column i + 1, after the tick box. A missing value shows as blank, and values
// from index 3 on (balance and prices) are right-aligned.
void CICDlgStockMasterFiding::addRow(const QStringList& values)
{
    auto* item = new QTreeWidgetItem(m_List);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    for (int i = 0; i < 7; ++i) {
        item->setText(1 + i, values.value(i));
        if (i >= 3)
            item->setTextAlignment(1 + i, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Drops the terms of the former search and starts a new path. The step file is emptied before the
// query runs, so a query that fails leaves no old rows for the next step to find.
void CICDlgStockMasterFiding::NewSearch(const QString& text)
{
    m_List->clear();
    m_Terms = QStringList{text, QString(), QString()};
    SetDlgItemText(1007, SearchPath());
    WaitCursor wait;
    QFile file(StepFile(1));
    const bool fileOpen = file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    QTextStream out(&file);
    TRACEERR_OFF;
    CQRowset rs(DataSource());
    const bool opened =
        rs.Open(QStringLiteral("SELECT Code, Name1, Name2, StockQty, SalePrice1, SalePrice2, SalePrice3 FROM ZQItem "
                               "WHERE Name2 LIKE ?%1 ORDER BY Code")
                    .arg(QString::fromLatin1(kZQLikeEscape)),
                {ZQLikeStartsWith(text)});
    TRACEERR_ON;
    if (opened) {
        int shown = 0;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            QStringList values;
            for (int c = 1; c <= 7; ++c)
                values << rs.GetFieldValue(c);
            // The limit holds for the list alone. With 250 matches, 100 are shown and all 250 go
            // to the file, so narrowing can still find an item that wasn't shown.
            if (shown < MaxListRows) {
                addRow(values);
                ++shown;
            }
            if (fileOpen)
                out << values.join(QLatin1Char('\t')) << '\n';
        }
    }
    out.flush();
}

// Step 1 reads file 1 and writes file 2; step 2 reads file 2 and writes file 3. An empty text
// keeps every row, which is how StepBack and FirstResult show an earlier result again. Unlike
// NewSearch, it puts no limit on the rows shown.
void CICDlgStockMasterFiding::Narrow(int step, const QString& text)
{
    if (step < 1 || step > 2)
        return;
    m_Terms[step] = text;
    SetDlgItemText(1007, SearchPath());
    WaitCursor wait;
    m_List->clear();
    QStringList kept;
    QFile in(StepFile(step));
    if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream lines(&in);
        while (!lines.atEnd()) {
            const QString line = lines.readLine();
            const QStringList parts = line.split(QLatin1Char('\t'));
            // A line with fewer than seven values isn't a full record and is dropped from the list
            // and from the next file.
            if (parts.size() < 7)
                continue;
            // Index 2 is Name2, the third column selected by NewSearch. The text may stand
            // anywhere in it, but upper and lower case must match.
            if (!text.isEmpty() && !parts.at(2).contains(text, Qt::CaseSensitive))
                continue;
            addRow(parts.mid(0, 7));
            kept << line;
        }
    }
    QFile out(StepFile(step + 1));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        QTextStream s(&out);
        for (const QString& line : kept)
            s << line << '\n';
    }
}

void CICDlgStockMasterFiding::OnSearchEnter()
{
    const QString text = m_Search->text().trimmed();
    if (!text.isEmpty()) {
        if (m_Step == 0)
            NewSearch(text);
        else
            Narrow(m_Step, text);
    }
    m_Search->clear();
    // The steps run 0, 1, 2 and then 0 again, so the Enter after the second narrowing starts a new
    // search.
    m_Step = (m_Step + 1) % 3;
    showStep();
}

// m_Step is already one ahead of the result on show. After the second narrowing it is 0, so going
// back reads file 2 and the next Enter narrows that again; from 2 it goes to file 1, and from 1 it
// stays there.
void CICDlgStockMasterFiding::StepBack()
{
    m_Step = m_Step == 0 ? 2 : 1;
    Narrow(m_Step, QString());
    showStep();
}

void CICDlgStockMasterFiding::FirstResult()
{
    m_Step = 1;
    Narrow(m_Step, QString());
    showStep();
}

// Clears only the text shown. m_Terms keeps its terms, so the next Narrow shows the path again.
void CICDlgStockMasterFiding::ClearPath() { SetDlgItemText(1007, QString()); }

// The callback runs first, then the signal. An owner that uses both gets each item twice.
void CICDlgStockMasterFiding::send(const QString& code, double quantity)
{
    const QString text = ResultText(code, quantity);
    if (m_OnItemChosen)
        m_OnItemChosen(text);
    emit ItemChosen(text);
}

void CICDlgStockMasterFiding::ChooseItems()
{
    const int qd = ZQDlgQtyDecimals();
    double qty = ZQDlgOptions().DefaultLineQty;
    // A default quantity that is zero at the quantity decimals would send items with no quantity,
    // so 1 is used instead.
    if (IsDoubleEqual(qty, 0.0, qd))
        qty = 1.0;
    bool anyChecked = false;
    for (int i = 0; i < m_List->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_List->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        // Set before the code is tested: a ticked row without a code sends nothing, but still
        // keeps the selected row from being sent in its place.
        anyChecked = true;
        if (!item->text(1).isEmpty())
            send(item->text(1), qty);
    }
    if (!anyChecked) {
        const QList<QTreeWidgetItem*> selected = m_List->selectedItems();
        if (!selected.isEmpty() && !selected.first()->text(1).isEmpty())
            send(selected.first()->text(1), qty);
    }
    // Closes with IDOK even if nothing was sent, so the owner must go by the items received and
    // not by the dialog's result.
    EndDialog(IDOK);
}

// Returns true for a key it has acted on, which lets eventFilter stop that key there.
bool CICDlgStockMasterFiding::functionKey(int key)
{
    switch (key) {
    case Qt::Key_F5:
        ClearPath();
        return true;
    case Qt::Key_F6:
        m_List->setFocus();
        return true;
    case Qt::Key_F7:
        StepBack();
        return true;
    case Qt::Key_F8:
        FirstResult();
        return true;
    default:
        return false;
    }
}

bool CICDlgStockMasterFiding::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (watched == m_Search || watched == m_List)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_Search)
                OnSearchEnter();
            else
                ChooseItems();
            // Ends the key here; passed on, it would also reach the dialog's own Enter handling.
            return true;
        }
        if (functionKey(key))
            return true;
    }
    return CMyBaseDialog::eventFilter(watched, e);
}

void CICDlgStockMasterFiding::keyPressEvent(QKeyEvent* e)
{
    // Keys that reach the dialog from its other controls.
    functionKey(e->key());
    CMyBaseDialog::keyPressEvent(e);
}
