/*
 * Shows the voucher lines behind a statement cell, with debit and credit totals, and opens the
 * voucher of a double-clicked line. The constructor reads which code columns are switched on,
 * builds the table to match and then calls LoadLines, which runs the given query. LoadLines and
 * OpenVoucher share one column layout: document number first, book code and source last and
 * hidden. OpenVoucher rebuilds the voucher's key from those cells and works only when the parent
 * is the statement window.
 */
#include "CXpDlgTransDetail.h"

#include "CBStatusbarProgress.h"
#include "CMyXpFinanceSheet.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
// Ties a code column of the voucher lines to the ZQConfigurations column that switches it on and
// to the resource key of its heading.
struct Dimension {
    const char* column;
    const char* switchColumn;
    const char* caption;
};
// The order here sets the column order. Captions follow this table and cells follow m_dimensions,
// which is filled from it in the same order, so headings and values line up.
constexpr Dimension kDimensions[] = {{"AllocateCode", "AllocateSeparate", "ALLOCATE"}, {"BranchCode", "BranchSeparate", "BRANCH"},
                                     {"DepartCode", "DepartSeparate", "DEPART"},       {"JobCode", "JobSeparate", "JOB"},
                                     {"PartCode", "PartSeparate", "PART"},             {"ProjectCode", "ProjectSeparate", "PROJECT"},
                                     {"SideCode", "SideSeparate", "SIDE"}};
} // namespace

CXpDlgTransDetail::CXpDlgTransDetail(CQDataSource& ds, const ZQSqlCond& select, QWidget* parent)
    : QDialog(parent), m_ds(ds), m_select(select)
{
    setObjectName(QStringLiteral("CXpDlgTransDetail"));
    setWindowTitle(ZQApp().GetMyRes(QStringLiteral("FS_DETAIL_TITLE")));
    {
        CQRowset rs(m_ds);
        TRACEERR_OFF;
        // If the configuration cannot be read, or lacks a switch column, the dimension counts as
        // off and the list simply has fewer columns.
        if (rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations")) && !rs.IsEOF())
            for (const Dimension& d : kDimensions)
                if (rs.FieldIndex(d.switchColumn) && rs.GetFieldValue(d.switchColumn).toInt() == 1)
                    m_dimensions << QLatin1String(d.column);
        TRACEERR_ON;
    }
    QStringList captions{ZQApp().GetMyRes(QStringLiteral("DOCNO")), ZQApp().GetMyRes(QStringLiteral("DOCDATE"))};
    for (const Dimension& d : kDimensions)
        if (m_dimensions.contains(QLatin1String(d.column)))
            captions << ZQApp().GetMyRes(QLatin1String(d.caption));
    // The two empty captions belong to BookCode and Source. With only branch and job on there are
    // 8 columns: number, date, the two codes, debit, credit, and the hidden pair at 6 and 7.
    captions << ZQApp().GetMyRes(QStringLiteral("DEBIT")) << ZQApp().GetMyRes(QStringLiteral("CREDIT")) << QString() << QString();

    auto* lay = new QGridLayout(this);
    m_list = new QTableWidget(0, int(captions.size()), this);
    m_list->setObjectName(QStringLiteral("1708"));
    m_list->setHorizontalHeaderLabels(captions);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_list->setColumnHidden(int(captions.size()) - 2, true);
    m_list->setColumnHidden(int(captions.size()) - 1, true);
    lay->addWidget(m_list, 0, 0, 1, 4);
    m_totalDebit = new QLabel(QStringLiteral("0.00"), this);
    m_totalCredit = new QLabel(QStringLiteral("0.00"), this);
    m_totalDebit->setObjectName(QStringLiteral("1781"));
    m_totalCredit->setObjectName(QStringLiteral("1780"));
    m_totalDebit->setAlignment(Qt::AlignRight);
    m_totalCredit->setAlignment(Qt::AlignRight);
    lay->addWidget(m_totalDebit, 1, 2);
    lay->addWidget(m_totalCredit, 1, 3);
    auto* back = new QPushButton(ZQApp().GetMyRes(QStringLiteral("FS_BACK")), this);
    auto* close = new QPushButton(ZQApp().GetMyRes(QStringLiteral("FS_CLOSE")), this);
    lay->addWidget(back, 2, 2);
    lay->addWidget(close, 2, 3);
    // The statement window brought forward, through the main window's command.
    connect(back, &QPushButton::clicked, this, [] { ZQSendMainCommand(kStatementCommand); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenVoucher(row); });
    resize(760, 420);
    // Last, because it fills the table and both total labels created above.
    LoadLines();
}

void CXpDlgTransDetail::LoadLines()
{
    // Totals and rows are cleared first, so a repeated call does not add to the earlier figures.
    m_debit = m_credit = 0;
    m_list->setRowCount(0);
    CQRowset rs(m_ds);
    TRACEERR_OFF;
    // An empty condition runs no query. As with a failed one, the list stays empty and the totals
    // below show zero.
    const bool ok = !m_select.isEmpty() && rs.Open(m_select.text, m_select.params);
    TRACEERR_ON;
    if (ok) {
        const int decimals = ZQApp().AmountPoint;
        // At least one step, so an empty result does not give the bar a range of zero.
        CBStatusbarProgress bar(QStringLiteral("Load Data"), 40, std::max<long>(1, rs.GetRecordCount()));
        bar.SetText(QStringLiteral("%d%% Complete"));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const int r = m_list->rowCount();
            m_list->insertRow(r);
            QStringList cells{rs.GetFieldValue("DocNo"), XStoredDateShown(rs.GetFieldValue("DocDate"))};
            for (const QString& d : m_dimensions)
                cells << rs.GetFieldValue(d);
            const double dr = rs.GetFieldValueDouble("Debit", decimals), cr = rs.GetFieldValueDouble("Credit", decimals);
            m_debit += dr;
            m_credit += cr;
            // The values must come in the order of the captions, with BookCode and Source at the
            // end, since OpenVoucher finds them by counting back from the last column.
            cells << MoneyType(dr, decimals) << MoneyType(cr, decimals) << rs.GetFieldValue("BookCode") << rs.GetFieldValue("Source");
            // The table takes ownership of the items, so they are not deleted here.
            for (int c = 0; c < cells.size(); ++c)
                m_list->setItem(r, c, new QTableWidgetItem(cells[c]));
            bar.StepIt();
        }
    }
    m_totalDebit->setText(MoneyType(m_debit, ZQApp().AmountPoint));
    m_totalCredit->setText(MoneyType(m_credit, ZQApp().AmountPoint));
}

bool CXpDlgTransDetail::OpenVoucher(int line)
{
    // ShowCellDetail passes the statement window as parent; under any other parent a double click
    // does nothing.
    auto* view = qobject_cast<CMyXpFinanceSheet*>(parentWidget());
    if (!view || line < 0 || line >= m_list->rowCount())
        return false;
    // The hidden columns are found from the right because the number of dimension columns varies:
    // with none on, n is 6, so the book code is at 4 and the source at 5.
    const int n = m_list->columnCount();
    const QString doc = m_list->item(line, 0)->text(), book = m_list->item(line, n - 2)->text();
    const int source = m_list->item(line, n - 1)->text().toInt();
    // Set before the journal form is asked for, so the text is in place when the show-record
    // command follows.
    ZQApp().ParamString =
        QStringLiteral("DOCNO =  %1 AND BookCode =  %2 AND Source =  %3 ").arg(ZQQuote(doc), ZQQuote(book)).arg(source);
    // The statement window asks the main window for the journal voucher form,
    // which checks the connection and the user's right as its menu item does;
    // the form then shows the voucher the text names, by its whole key.
    if (!view->OnViewCommand(CMyXpFinanceSheet::ID_OPEN_JOURNAL))
        return false;
    ZQSendMainCommand(kShowRecordCommand);
    return true;
}
