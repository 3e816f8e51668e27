#include "CGLDlgPostQueue.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQPostingUtil.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <map>

ZQ_REGISTER_VIEW(CGLDlgPostQueue);

namespace {
// The caption key of each Source; "(GL)" follows the key of Source 0.
const std::map<int, const char*>& sourceKeys()
{
    static const std::map<int, const char*> keys = {
        {0, "100008"},          {1, "PAY_EARNEST"},     {2, "BUY_GOOD_SERVICE"}, {3, "PURCHASE_RETURNED"},
        {4, "DEBITNOTE2_APCODE"}, {5, "DEP_CONDIT"},    {6, "SALE_GOOD_SERVICE"}, {7, "BILL_RETURNED"},
        {8, "DEBITNOTE1_ARCODE"}, {9, "DEBT_PAYMENT"},  {10, "RECEIPT_PAY"},     {11, "60040"},
        {12, "60070"},          {13, "60090"},          {14, "70005"},           {15, "70006"},
        {16, "70007"},          {17, "70008"},          {18, "70009"},           {21, "IC_STOCKISSUE"},
        {22, "80005"},          {23, "IC_FINISHGOODS"}, {24, "60110"},           {25, "60050"},
        {27, "60080"},          {28, "60100"},          {29, "60060"},           {32, "60120"},
        {34, "80010"},          {35, "50008"},          {36, "40009"},           {37, "70010"},
    };
    return keys;
}
} // namespace

CGLDlgPostQueue::CGLDlgPostQueue(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("100016$ประมวลผลข้อมูลบัญชีใหม่"));
    auto* lay = new QGridLayout(this);
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({QStringLiteral("S"), ZQRes(QStringLiteral("DOCDATE")), ZQRes(QStringLiteral("DOCNO")),
                             QStringLiteral("Source"), QStringLiteral("Group"), ZQRes(QStringLiteral("TRANSECTION"))});
    const int widths[] = {25, 80, 90, 45, 45, 100};
    for (int i = 0; i < 6; ++i)
        m_list->setColumnWidth(i, widths[i]);
    lay->addWidget(m_list, 0, 0, 1, 3);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 1, 0, 1, 3);
    auto* all = RegisterControlT(IDC_CHECK_ALL, new QPushButton(QStringLiteral("CHECK_ALL$เลือกทั้งหมด"), this));
    auto* process = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("BEGIN_PROCESS$เริ่มประมวลผล"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    process->setDefault(true);
    lay->addWidget(all, 2, 0);
    lay->addWidget(process, 2, 1);
    lay->addWidget(cancel, 2, 2);
    connect(all, &QPushButton::clicked, this, [this] { ToggleAllChecks(); });
    connect(process, &QPushButton::clicked, this, [this] { ProcessCheckedRows(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(560, 420);
}

bool CGLDlgPostQueue::OnInitDialog()
{
    LoadQueue();
    return true;
}

QString CGLDlgPostQueue::GetSourceCaption(int source)
{
    const auto it = sourceKeys().find(source);
    if (it == sourceKeys().end())
        return QString();
    const QString text = ZQRes(QString::fromLatin1(it->second));
    return source == 0 ? text + QStringLiteral("(GL)") : text;
}

void CGLDlgPostQueue::LoadQueue()
{
    m_list->clear();
    m_rows.clear();
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect() || !ZQReadPostQueue(ds, m_rows))
        return;
    for (const ZQQueueRow& r : m_rows) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setCheckState(0, Qt::Checked);
        item->setText(1, r.docDate);
        item->setText(2, r.docNo);
        item->setText(3, QString::number(r.source));
        item->setText(4, QString::number(r.glGroup));
        item->setText(5, GetSourceCaption(r.source));
    }
}

void CGLDlgPostQueue::ToggleAllChecks()
{
    const Qt::CheckState state = m_allCheck == 0 ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, state);
    m_allCheck = m_allCheck == 0 ? 1 : 0;
}

void CGLDlgPostQueue::ProcessCheckedRows()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    const int n = m_list->topLevelItemCount();
    m_progress->setRange(0, n);
    m_progress->setValue(0);
    if (!ds.IsConnect())
        return;
    std::vector<ZQQueueRow> rows = m_rows;
    for (int i = 0; i < n && i < int(rows.size()); ++i)
        rows[i].checked = m_list->topLevelItem(i)->checkState(0) == Qt::Checked;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_result = ZQProcessPostQueue(ds, rows, [this](int done, int) { m_progress->setValue(done); });
    QGuiApplication::restoreOverrideCursor();
    m_progress->setValue(n);
    if (!m_result.problems.isEmpty())
        ZQUi().MessageBox(this,
                          ZQWithProblemLines(ZQRes(QStringLiteral("GLQUEUE_NOT_ALL_POSTED")).arg(m_result.posted).arg(m_result.kept),
                                             m_result.problems),
                          ZQUiCaption(), MB_OK | MB_ICONWARNING);
}
