/*
 * Lets the user tick document groups, narrow them by date and document number, and post the
 * matching documents again. OnInitDialog fills the group list and stores the row number of each
 * group in its item. Process gathers the ticked row numbers, builds a ZQRepostRange from the
 * fields and hands both to ZQRepostDocuments. The results come back with the same row numbers,
 * which lead to the group captions for the result list, and are kept in m_results.
 */
#include "CGLDlgReprocessJournal.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLedgerConstants.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

ZQ_REGISTER_VIEW(CGLDlgReprocessJournal);

CGLDlgReprocessJournal::CGLDlgReprocessJournal(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("100016$ประมวลผลข้อมูลบัญชีใหม่"));
    auto* lay = new QGridLayout(this);
    // Each entry makes a label and, one column to the right, its edit field: the entry at row 0,
    // column 2 puts its field at column 3. The columns must therefore stay two apart.
    const struct {
        int label, id;
        const char* caption;
        int row, col;
    } fields[] = {{2111, IDC_FROM_DATE, "STARTDATE$จากวันที่", 0, 0}, {2112, IDC_TO_DATE, "GL_TO_DATE$ถึงวันที่", 0, 2},
                  {2428, IDC_FROM_DOC, "BEGIN_DOC$จากเลขที่", 1, 0},  {2427, IDC_TO_DOC, "TO_DOC$ถึงเลขที่", 1, 2}};
    for (const auto& f : fields) {
        lay->addWidget(RegisterControlT(f.label, new QLabel(QString::fromLatin1(f.caption), this)), f.row, f.col);
        lay->addWidget(RegisterControlT(f.id, new QLineEdit(this)), f.row, f.col + 1);
    }
    lay->addWidget(RegisterControlT(IDC_FORCE_FORMAT, new QCheckBox(QStringLiteral("GL_FORCEUPDATE_GLFORMAT$ปรับรูปแบบการบันทึกบัญชีเป็นค่าเริ่มต้น"), this)),
                   2, 0, 1, 4);
    lay->addWidget(RegisterControlT(2044, new QLabel(QStringLiteral("SELECT_DAIRY$เลือกสมุดรายวัน"), this)), 3, 0, 1, 4);
    m_groups = RegisterControlT(IDC_GROUPS, new QTreeWidget(this));
    m_groups->setRootIsDecorated(false);
    m_groups->setHeaderLabels({ZQRes(QStringLiteral("SELECT_S")), ZQRes(QStringLiteral("30000"))});
    m_groups->setColumnWidth(0, 30);
    m_groups->setColumnWidth(1, 400);
    lay->addWidget(m_groups, 4, 0, 1, 4);
    m_resultList = RegisterControlT(IDC_RESULTS, new QTreeWidget(this));
    m_resultList->setRootIsDecorated(false);
    m_resultList->setHeaderLabels({ZQRes(QStringLiteral("30000")), ZQRes(QStringLiteral("DOCNO")), ZQRes(QStringLiteral("STATUS"))});
    m_resultList->setColumnWidth(0, 220);
    lay->addWidget(m_resultList, 5, 0, 1, 4);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 6, 0, 1, 4);
    auto* all = RegisterControlT(IDC_CHECK_ALL, new QPushButton(QStringLiteral("CHECK_ALL$เลือกทั้งหมด"), this));
    auto* run = RegisterControlT(IDC_PROCESS, new QPushButton(QStringLiteral("BEGIN_PROCESS$เริ่มประมวลผล"), this));
    auto* close = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    lay->addWidget(all, 7, 0);
    lay->addWidget(run, 7, 2);
    lay->addWidget(close, 7, 3);
    connect(all, &QPushButton::clicked, this, [this] { ToggleAllChecks(); });
    connect(run, &QPushButton::clicked, this, [this] { Process(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(640, 620);
}

bool CGLDlgReprocessJournal::OnInitDialog()
{
    m_groups->clear();
    const bool english = ZQApp().ResMode != 0;
    for (const ZQDocumentGroup& g : ZQDocumentGroups()) {
        auto* item = new QTreeWidgetItem(m_groups);
        item->setCheckState(0, Qt::Checked);
        item->setText(1, english ? g.english : g.thai);
        // The row number is the group's identity from here on. Process reads it back from the
        // item, so the order and caption of the items can change without touching the posting.
        item->setData(0, Qt::UserRole, g.row);
    }
    // 0 means that the next press of the check-all button clears the boxes, which fits a list that
    // starts fully ticked.
    m_allCheck = 0;
    return true;
}

// Goes by m_allCheck and not by the boxes themselves: after a fresh start the first press clears
// all groups, even those the user had already cleared by hand, and the second ticks them all.
void CGLDlgReprocessJournal::ToggleAllChecks()
{
    for (int i = 0; i < m_groups->topLevelItemCount(); ++i)
        m_groups->topLevelItem(i)->setCheckState(0, m_allCheck == 0 ? Qt::Unchecked : Qt::Checked);
    m_allCheck = m_allCheck == 0 ? 1 : 0;
}

// Returns true once the run has taken place, even if some documents were not posted; the single
// outcomes are in m_results.
bool CGLDlgReprocessJournal::Process()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    std::vector<int> rows;
    QMap<int, QString> captions;
    for (int i = 0; i < m_groups->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_groups->topLevelItem(i);
        // Captions are kept for unticked groups as well; only the ticked ones go into the list to
        // be posted.
        captions.insert(item->data(0, Qt::UserRole).toInt(), item->text(1));
        if (item->checkState(0) == Qt::Checked)
            rows.push_back(item->data(0, Qt::UserRole).toInt());
    }
    if (rows.empty())
        return false;
    // The full length of the bar is the number of ticked groups, and the callback passed to
    // ZQRepostDocuments moves it.
    m_progress->setRange(0, int(rows.size()));
    m_progress->setValue(0);
    ZQRepostRange range;
    range.forceFormat = GetDlgItemT<QCheckBox>(IDC_FORCE_FORMAT)->isChecked();
    // Asked only when the formats are to be overwritten, and before anything is written: any
    // answer but Yes leaves the method with nothing changed.
    if (range.forceFormat
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_PROCESS_NEWACC_WARING")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            != IDYES)
        return false;
    // The dates are converted from the form shown in the field to the stored form; the document
    // numbers are only trimmed.
    range.fromDate = XDateToStore(GetDlgItemText(IDC_FROM_DATE));
    range.toDate = XDateToStore(GetDlgItemText(IDC_TO_DATE));
    range.fromDocNo = GetDlgItemText(IDC_FROM_DOC).trimmed();
    range.toDocNo = GetDlgItemText(IDC_TO_DOC).trimmed();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_results = ZQRepostDocuments(ds, rows, range, ZQApp().UserCode, [this](int done, int) { m_progress->setValue(done); });
    QGuiApplication::restoreOverrideCursor();
    m_resultList->clear();
    int failed = 0;
    for (const ZQRepostResult& r : m_results) {
        auto* item = new QTreeWidgetItem(m_resultList);
        // The row number of the result finds the caption; a number that is not in the map would
        // give an empty text.
        item->setText(0, captions.value(r.row));
        item->setText(1, r.docNo);
        // The detail is joined only to the text for a document not posted, because the conditional
        // operator binds more loosely than the plus signs.
        item->setText(2, r.posted ? ZQRes(QStringLiteral("MSG_REPOST_DONE")) : ZQRes(QStringLiteral("MSG_REPOST_NOT_DONE")) + QStringLiteral(": ") + r.detail);
        failed += r.posted ? 0 : 1;
    }
    QString text = ZQRes(QStringLiteral("MSG_PROCESS_NEWACC_COMPLETE"));
    // With no failures the message is the plain completion text with the information icon. With,
    // say, 2 failures a second line carries the 2 and the icon becomes the exclamation mark.
    if (failed)
        text += QStringLiteral("\n") + ZQRes(QStringLiteral("MSG_REPOST_SOME_NOT_DONE")).arg(failed);
    ZQUi().MessageBox(this, text, ZQUiCaption(), MB_OK | (failed ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
    return true;
}
