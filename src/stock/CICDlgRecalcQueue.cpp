/*
 * Reads the file at m_Path when the dialog opens, looks each code up in ZQItem and shows it in the
 * list, then hands the outcome back on closing. The caller has to set m_Path before OnInitDialog
 * runs, because the file is listed only when a path is there, and reads m_Result after the close.
 * Between these two steps the rows of the list are the only record of what was found.
 */
#include "CICDlgRecalcQueue.h"

#include "CZQSMainFrame.h"
#include "ZQDataAccess.h"
#include "ZQRecalcSupport.h"
#include "ZQStockTools.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

ZQ_REGISTER_VIEW(CICDlgRecalcQueue);

CICDlgRecalcQueue::CICDlgRecalcQueue(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("RECALC_QUEUE_TITLE"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(IDC_PATH, new QLabel(this)), 0, 0, 1, 2);
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Product"), QStringLiteral("Product Name"), QStringLiteral("Status")});
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 300);
    // The hidden third column holds "1" for found and "0" for not found; OnCancel decides by it,
    // not by the text shown.
    m_list->setColumnHidden(2, true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    lay->addWidget(m_list, 1, 0, 1, 2);
    lay->addWidget(RegisterControlT(IDC_COUNT, new QLabel(this)), 2, 0);
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("ESC_CLOSE$ปิด"), this));
    lay->addWidget(close, 2, 1);
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(460, 400);
}

bool CICDlgRecalcQueue::OnInitDialog()
{
    if (!m_Path.isEmpty()) {
        SetDlgItemText(IDC_PATH, m_Path);
        ListFile();
    }
    return true;
}

void CICDlgRecalcQueue::ListFile()
{
    QStringList lines;
    if (!ZQReadItemListFile(m_Path, lines)) {
        AfxMessageBox(ZQRes(QStringLiteral("READ_FILE_ERROR")) + m_Path);
        return;
    }
    m_list->clear();
    CQDataSource* ds = ZQRecalcDataSource();
    for (const QString& code : lines) {
        QString name;
        // Found means that a name was read, so without a data source each code is marked not
        // found.
        if (ds) {
            CQRowset rs(ds);
            if (rs.Open(QStringLiteral("SELECT Name1 FROM ZQItem WHERE Code = ?"), QVariantList{code}) && !rs.IsEOF())
                name = rs.GetFieldValue(1);
        }
        const bool found = !name.isEmpty();
        new QTreeWidgetItem(m_list, {code, found ? name : QStringLiteral("** Item not found **"),
                                     found ? QStringLiteral("1") : QStringLiteral("0")});
    }
    m_Lines = int(lines.size());
    SetDlgItemText(IDC_COUNT, ZQRes("TOTAL_RECORDS").arg(m_Lines));
}

// For rows A (1), X (0) and C (1) the result is "A+C"; with no found row it is empty.
void CICDlgRecalcQueue::OnCancel()
{
    QStringList found;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->text(2) == QLatin1String("1"))
            found << m_list->topLevelItem(i)->text(0);
    m_Result = found.join(QLatin1Char('+'));
    CMyBaseDialog::OnCancel();
}
