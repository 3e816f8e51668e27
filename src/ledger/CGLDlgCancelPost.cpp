/*
 * Shows one batch of ZQPostTrans with status 1 and its confirmed vouchers from ZQTrans, and hands
 * it to ZQUndoBatch once the user says yes. A number comes in by typing, through OnBatchTyped, or
 * from the browse list, through OnBrowseBatch, and both go on to LoadBatch. That method fills the
 * labels and the list and records the number in m_loaded, which is empty while no batch is shown.
 * CancelBatch undoes the number in m_loaded, so it loads first when the field says something else.
 */
#include "CGLDlgCancelPost.h"

#include "CExQList.h"
#include "CGLDlgBatchHeader.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLedgerBatch.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

ZQ_REGISTER_VIEW(CGLDlgCancelPost);

// Row 0 takes the number and its pick button, rows 1 to 8 the captioned values, row 9 the list,
// row 10 the progress bar and row 11 the buttons. The running row counter places all that follows
// the number, so a field added to the table moves the rest down.
CGLDlgCancelPost::CGLDlgCancelPost(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("CANCEL_REPORT$ยกเลิกการผ่านรายการ"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(2747, new QLabel(QStringLiteral("PWD_ITEM$เลขที่ผ่านรายการ"), this)), 0, 0);
    m_no = RegisterControlT(IDC_BATCHNO, new QLineEdit(this));
    auto* pick = RegisterControlT(IDC_PICK, new QPushButton(QStringLiteral("..."), this));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(m_no, 1);
    numberRow->addWidget(pick);
    lay->addLayout(numberRow, 0, 1);
    struct Field {
        int id, label;
        const char* caption;
    };
    // The id of a caption is the id of its value plus 1000, as with 1033 and 2033; LoadBatch fills
    // the values by their ids.
    const Field fields[] = {{IDC_DATE, 2033, "POST_DATE$วันที่ผ่านรายการ"},       {IDC_COUNT, 2034, "POST_NUMBER$จำนวนรายการ"},
                            {IDC_WORKSTATION, 2035, "COMNO_USERNAME$เครื่อง/ผู้ใช้"}, {IDC_OWNER, 2036, "OWNER_POST$ผู้ผ่านรายการ"},
                            {IDC_APPROVE, 2037, "POST_APPROVE$ผู้อนุมัติ"},        {IDC_CHECK1, 2038, "POST_CHECK1$ผู้ตรวจสอบ 1"},
                            {IDC_CHECK2, 2039, "POST_CHECK2$ผู้ตรวจสอบ 2"},         {IDC_DESCRIPTION, 2099, "DESCRIPTION$คำอธิบาย"}};
    int row = 1;
    for (const Field& f : fields) {
        lay->addWidget(RegisterControlT(f.label, new QLabel(QString::fromLatin1(f.caption), this)), row, 0);
        lay->addWidget(RegisterControlT(f.id, new QLabel(this)), row++, 1);
    }
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({ZQRes(QStringLiteral("NO")), ZQRes(QStringLiteral("BOOKCODE")), ZQRes(QStringLiteral("DATE")),
                             ZQRes(QStringLiteral("DOCNO")), ZQRes(QStringLiteral("DETAIL")), ZQRes(QStringLiteral("AMOUNT")),
                             ZQRes(QStringLiteral("SOURCE")), ZQRes(QStringLiteral("STATUS")), ZQRes(QStringLiteral("STATUS")),
                             ZQRes(QStringLiteral("STATUS"))});
    const int widths[] = {30, 80, 80, 85, 185, 100, 40, 60};
    for (int c = 0; c < 8; ++c)
        m_list->setColumnWidth(c, widths[c]);
    m_list->setColumnHidden(8, true);
    m_list->setColumnHidden(9, true);
    lay->addWidget(m_list, row++, 0, 1, 2);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    m_progress->setValue(0);
    lay->addWidget(m_progress, row++, 0, 1, 2);
    auto* run = RegisterControlT(IDC_RUN, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("CLOSE$ปิด"), this));
    lay->addWidget(run, row, 0);
    lay->addWidget(close, row, 1);
    connect(m_no, &QLineEdit::editingFinished, this, [this] { OnBatchTyped(); });
    connect(pick, &QPushButton::clicked, this, [this] { OnBrowseBatch(); });
    connect(run, &QPushButton::clicked, this, [this] { CancelBatch(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(560, 460);
}

bool CGLDlgCancelPost::LoadBatch()
{
    // The old batch is dropped before any check, so a return of false leaves m_loaded, the list
    // and the labels empty.
    m_loaded.clear();
    m_list->clear();
    for (int id : {IDC_DATE, IDC_COUNT, IDC_WORKSTATION, IDC_OWNER, IDC_APPROVE, IDC_CHECK1, IDC_CHECK2, IDC_DESCRIPTION})
        SetDlgItemText(id, QString());
    CQDataSource& ds = ZQApp().CompanyDataSource();
    const QString no = m_no->text().trimmed();
    if (!ds.IsConnect() || no.isEmpty())
        return false;
    CQRowset b(ds);
    // An unknown number and a batch with another status both give no row, so callers cannot tell
    // them apart and show one message for both.
    if (!b.Open(QStringLiteral("SELECT * FROM ZQPostTrans WHERE BatchNo = ? AND BatchStatus = 1"), {no}) || b.IsEOF())
        return false;
    SetDlgItemText(IDC_DATE, XStoredDateShown(b.GetFieldValue("BatchDate")));
    SetDlgItemText(IDC_COUNT, b.GetFieldValue("TransCount"));
    SetDlgItemText(IDC_WORKSTATION, b.GetFieldValue("WorkStation"));
    SetDlgItemText(IDC_OWNER, b.GetFieldValue("BatchOwner"));
    SetDlgItemText(IDC_APPROVE, b.GetFieldValue("BatchApprove"));
    SetDlgItemText(IDC_CHECK1, b.GetFieldValue("BatchCheck1"));
    SetDlgItemText(IDC_CHECK2, b.GetFieldValue("BatchCheck2"));
    SetDlgItemText(IDC_DESCRIPTION, b.GetFieldValue("MyDescription"));
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT BookCode, DocDate, DocNo, MyDescription, Amount, Source, TaxCount, CheqCount FROM ZQTrans "
                               "WHERE BatchNo = ? AND IsConfirm = 1 ORDER BY DocNo, BookCode, Source"),
                {no}))
        for (int n = 1; !rs.IsEOF(); rs.FetchRow(), ++n) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setText(0, QString::number(n));
            item->setTextAlignment(0, Qt::AlignCenter);
            // Fields count from 1 and column 0 holds the running number, so fields 1 to 6 keep
            // their number as column. TaxCount and CheqCount, fields 7 and 8, move up by one into
            // the hidden columns 8 and 9.
            for (int c = 1; c <= 8; ++c)
                item->setText(c <= 6 ? c : c + 1, rs.GetFieldValue(c));
            // The loop above has put the raw date and amount into these cells; the two lines
            // replace them with their display form and so must follow it.
            item->setText(2, XStoredDateShown(rs.GetFieldValue(2)));
            item->setText(5, MoneyType(rs.GetFieldValueDouble(5), ZQApp().AmountPoint));
            for (int c : {5, 6, 8, 9})
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    m_loaded = no;
    return true;
}

bool CGLDlgCancelPost::OnBrowseBatch()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    ZQFindConfig cfg;
    cfg.key = QStringLiteral("ZQPostTrans");
    cfg.mainTable = cfg.joinTable = QStringLiteral("ZQPostTrans");
    // The same status condition as in LoadBatch, so that a batch offered here is one that
    // LoadBatch accepts.
    cfg.filterBy = QStringLiteral("ZQPostTrans.BatchStatus = 1");
    cfg.sortBy = QStringLiteral("ZQPostTrans.BatchNo");
    cfg.title = ZQRes(QStringLiteral("MESS_CELPOST_LIST"));
    cfg.searchStyle = 1;
    const struct {
        const char* column;
        int width;
    } columns[] = {{"BatchNo", 120}, {"BatchDate", 120}, {"MyDescription", 350}};
    for (const auto& c : columns) {
        ZQFindColumn col;
        col.field = QStringLiteral("ZQPostTrans.") + QLatin1String(c.column);
        col.caption = QString::fromLatin1(c.column);
        col.width = c.width;
        cfg.columns.append(col);
    }
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(ds);
    if (!list.BrowseConfig(rs, cfg) || rs.IsEOF())
        return false;
    // QLineEdit does not raise editingFinished on setText, so the batch has to be loaded
    // explicitly here.
    m_no->setText(rs.GetFieldValue(QStringLiteral("BatchNo")).trimmed());
    return LoadBatch();
}

void CGLDlgCancelPost::OnBatchTyped()
{
    // editingFinished also comes when the focus leaves an unchanged field. An empty field is no
    // error, and a number already shown is not read again.
    const QString typed = m_no->text().trimmed();
    if (typed.isEmpty() || typed == m_loaded)
        return;
    if (!LoadBatch()) {
        // No such batch, or one already undone.
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_CELPOST_NOTVALID")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        m_no->clear();
        m_no->setFocus();
    }
}

bool CGLDlgCancelPost::CancelBatch()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    if (m_no->text().trimmed().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_CANCELPOST_UNDOCNO")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // The command can come with a number that is not loaded yet: with 12 in the field and 10 in
    // m_loaded, batch 12 is read and shown before the question is asked.
    if (m_loaded != m_no->text().trimmed() && !LoadBatch()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_CELPOST_NOTVALID")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_CANCELPOST_CONFIRM")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return false;
    // A QProgressBar with the range 0 to 0 shows a busy indicator, so an empty list still gets a
    // maximum of 1.
    m_progress->setRange(0, std::max(1, m_list->topLevelItemCount()));
    m_progress->setValue(0);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ZQLedgerResult r = ZQUndoBatch(ds, m_loaded, CGLDlgBatchHeader::WorkStation(),
                                         QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")), ZQApp().AmountPoint,
                                         [this](int done, int total) {
                                             m_progress->setRange(0, std::max(1, total));
                                             m_progress->setValue(done);
                                         });
    // Override cursors stack, so the one set above needs exactly one restore; it comes before the
    // result is examined so that a refusal is shown under the normal cursor.
    QGuiApplication::restoreOverrideCursor();
    m_progress->setValue(0);
    // A refused undo leaves the number and the batch on screen for another try; the detail, if
    // there is any, goes on a second line of the message.
    if (!r.ok()) {
        ZQUi().MessageBox(this, ZQRes(r.textKey) + (r.detail.isEmpty() ? QString() : QStringLiteral("\n") + r.detail),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    m_no->clear();
    // With the number field now empty, LoadBatch clears the display and m_loaded and returns
    // false, which is expected here and ignored.
    LoadBatch();
    return true;
}
