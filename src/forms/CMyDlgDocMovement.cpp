/*
 * Shows the rows of a query chosen by the caller in a report list, under the columns the caller
 * added. The constructor just builds the controls, so the query, columns, caption suffix and
 * header text have to be set before OnInitDialog reads them. OnInitDialog then adds the headers,
 * writes the query to the trace file and turns each record into one list row.
 */
#include "CMyDlgDocMovement.h"

#include "CBStatusbarProgress.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQPickerList.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgDocMovement);

CMyDlgDocMovement::CMyDlgDocMovement(QWidget* parent) : CBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("DOC_MOVEMENT_TITLE"));
    resize(760, 440);
    auto* top = new QVBoxLayout(this);
    top->addWidget(RegisterControl(1072, new QLabel(this)));
    m_list = RegisterControlT(1708, ZQMakeReportList(this, false));
    top->addWidget(m_list);
}

// The dialog owns the objects that AddColumn allocates, so code that takes one out of Columns has
// to delete it as well.
CMyDlgDocMovement::~CMyDlgDocMovement()
{
    qDeleteAll(Columns);
    Columns.clear();
}

// The order of the calls is the order of the columns on screen, and a column added after
// OnInitDialog gets no header.
void CMyDlgDocMovement::AddColumn(const QString& caption, const QString& field, int width, int format)
{
    Columns.append(new _MDF_COLUMN(caption, field, width, format));
}

QString CMyDlgDocMovement::TraceFilePath()
{
    QString folder = ZQApp().GetTempFolder();
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("sql.txt"));
}

bool CMyDlgDocMovement::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (!CaptionSuffix.isEmpty())
        setWindowTitle(windowTitle() + QLatin1Char('-') + CaptionSuffix);
    for (const _MDF_COLUMN* c : Columns)
        ZQAddListColumn(m_list, c->Caption, c->Width, c->Format == 1 ? 1 : 0);
    // Removes rows but not the headers added just above.
    m_list->clear();

    // Keeps the last query shown, to trace it; silently skipped when the file cannot be written.
    QFile trace(TraceFilePath());
    if (trace.open(QIODevice::WriteOnly | QIODevice::Truncate))
        trace.write(MovementQuery.toUtf8());
    trace.close();

    CQRowset rs(DataSource());
    // An empty query, a failed open or an empty result leaves the list without rows; the header
    // text is still set below.
    if (!MovementQuery.isEmpty() && rs.Open(MovementQuery) && !rs.IsEOF()) {
        CBStatusbarProgress bar(QStringLiteral("Load Res"), 40, int(rs.GetRecordCount()), 0, 0);
        bar.SetText(QStringLiteral("%d%% Complete"));
        do {
            auto* item = new QTreeWidgetItem(m_list);
            int n = 0;
            for (const _MDF_COLUMN* c : Columns) {
                // Dates and amounts read as they do everywhere on screen.
                item->setText(n, XShownField(rs, c->SourceField));
                if (c->Format == 1)
                    item->setTextAlignment(n, Qt::AlignRight | Qt::AlignVCenter);
                ++n;
            }
            // Kept with the row, not shown.
            item->setData(0, Qt::UserRole, rs.GetFieldValue(QStringLiteral("RowOrder")));
            bar.StepIt();
        } while (rs.FetchRow());
        ZQStripeRows(m_list, QColor(230, 242, 242));
    }
    rs.Close();
    SetDlgItemText(1072, HeaderText);
    return true;
}
