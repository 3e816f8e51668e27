/*
 * Gathers the vouchers not yet posted, checks each one and posts the ticked ones as one batch.
 * SearchVouchers fills the tree, and from then on the tree is the form's only record of what was
 * found: EditVoucherLines, RecheckRow and PostCheckedVouchers rebuild a voucher's key from the
 * texts of its row. A double click opens a voucher's lines, saves them and checks that row again.
 * PostCheckedVouchers repeats the check for the ticked rows, asks for the batch header and hands
 * both to ZQPostBatch. A cancelled dialog or a finished posting empties the tree, so a new search
 * must follow.
 */
#include "CGLFrmPostTrans.h"

#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CGLDlgPostBatch.h"
#include "CLIBDlgAccount.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLedgerDimensions.h"
#include "ZQMoney.h"
#include "ZQPostingUtil.h"
#include "ZQGridFit.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

ZQ_REGISTER_VIEW(CGLFrmPostTrans);

namespace {
// A range condition over a column: none without a first value, equality when
// the second is empty or the same, else both ends included.
void addRange(QString& where, QVariantList& params, const QString& column, const QString& from, const QString& to)
{
    if (from.isEmpty())
        return;
    // The values are bound by position, so the params must grow in step with the question marks:
    // A1 with no end adds one of each, A1 to B9 two. The column name goes into the text itself, so
    // callers must pass a fixed name.
    if (to.isEmpty() || to == from) {
        where += QStringLiteral(" AND %1 = ?").arg(column);
        params << from;
    } else {
        where += QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(column);
        params << from << to;
    }
}
} // namespace

CGLFrmPostTrans::CGLFrmPostTrans() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("100007$ผ่านรายการบัญชี"));
    auto* lay = new QGridLayout(this);
    struct Field {
        int id, label;
        const char* caption;
        int row, col;
    };
    const Field fields[] = {{IDC_FROM_BOOK, 2720, "FROM_BOOKCODE$จากสมุดรายวัน", 0, 0},
                            {IDC_TO_BOOK, 2045, "TO_BOOKCODE$ถึงสมุดรายวัน", 0, 2},
                            {IDC_FROM_DATE, 2723, "GL_FROM_DATE$จากวันที่", 1, 0},
                            {IDC_TO_DATE, 2724, "GL_TO_DATE$ถึงวันที่", 1, 2},
                            {IDC_FROM_DOCNO, 2721, "GL_FROM_DOCNO$จากเลขที่", 2, 0},
                            {IDC_TO_DOCNO, 2722, "GL_TO_DOCNO$ถึงเลขที่", 2, 2}};
    for (const Field& f : fields) {
        // A field's col is 0 or 2 and becomes layout column 0 or 3, making two groups of three:
        // the label in 0 or 3, the input in 1 or 4, and the look-up button of the number fields in
        // 2 or 5.
        lay->addWidget(RegisterControlT(f.label, new QLabel(QString::fromLatin1(f.caption), this)), f.row, f.col * 3 / 2);
        QWidget* w = nullptr;
        if (f.id == IDC_FROM_BOOK)
            w = m_fromBook = new QComboBox(this);
        else if (f.id == IDC_TO_BOOK)
            w = m_toBook = new QComboBox(this);
        else
            w = new QLineEdit(this);
        lay->addWidget(RegisterControlT(f.id, w), f.row, f.col * 3 / 2 + 1);
    }
    // The number fields' look-ups: the vouchers not yet posted.
    for (const auto& [button, field] : {std::pair{int(IDC_FROM_DOCNO_LOOKUP), int(IDC_FROM_DOCNO)},
                                        std::pair{int(IDC_TO_DOCNO_LOOKUP), int(IDC_TO_DOCNO)}}) {
        auto* b = RegisterControlT(button, new QPushButton(QStringLiteral("..."), this));
        lay->addWidget(b, 2, field == IDC_FROM_DOCNO ? 2 : 5);
        // The field id is copied by an init-capture, as a structured binding cannot be captured by
        // name before C++20.
        connect(b, &QPushButton::clicked, this, [this, field = field] { BrowseJournalNo(field); });
    }
    m_list = RegisterControlT(IDC_LIST, new QTreeWidget(this));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("S"), ZQRes(QStringLiteral("BOOKCODE")), ZQRes(QStringLiteral("DATE")),
                             ZQRes(QStringLiteral("DOCNO")), ZQRes(QStringLiteral("DETAIL")), ZQRes(QStringLiteral("AMOUNT")),
                             ZQRes(QStringLiteral("SOURCE")), ZQRes(QStringLiteral("STATUS")), QString(), QString()});
    const int widths[] = {30, 80, 80, 85, 185, 100, 40, 120};
    for (int i = 0; i < 8; ++i)
        m_list->setColumnWidth(i, widths[i]);
    // The hidden columns carry the voucher's TaxCount and CheqCount, which PostCheckedVouchers
    // adds up for the batch dialog.
    m_list->setColumnHidden(COL_TAX, true);
    m_list->setColumnHidden(COL_CHQ, true);
    lay->addWidget(m_list, 3, 0, 1, 6);
    lay->addWidget(RegisterControlT(IDC_COUNT, new QLabel(this)), 4, 0, 1, 3);
    auto* total = RegisterControlT(IDC_TOTAL, new QLabel(this));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lay->addWidget(total, 4, 3, 1, 3);
    auto* search = RegisterControlT(IDC_SEARCH, new QPushButton(QStringLiteral("PROCESS$ค้นหา"), this));
    auto* all = RegisterControlT(IDC_CHECK_ALL, new QPushButton(QStringLiteral("CHECK_ALL$เลือกทั้งหมด"), this));
    auto* post = RegisterControlT(IDC_POST, new QPushButton(QStringLiteral("SAVE_F11$บันทึก (F11)"), this));
    auto* closeButton = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("CLOSE_ESC$ปิด (Esc)"), this));
    lay->addWidget(search, 5, 1);
    lay->addWidget(all, 5, 2);
    lay->addWidget(post, 5, 4);
    lay->addWidget(closeButton, 5, 5);
    // A double click opens the voucher's lines.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { EditVoucherLines(m_list->indexOfTopLevelItem(item)); });
    connect(search, &QPushButton::clicked, this, [this] { SearchVouchers(); });
    connect(all, &QPushButton::clicked, this, [this] { ToggleAllChecks(); });
    // The button and F11 are the bar's save: the same right.
    connect(post, &QPushButton::clicked, this, [this] { ExecuteRecordCommand(ZQRecCmd::Save); });
    connect(closeButton, &QPushButton::clicked, this, [this] { CloseForm(); });
    // The record bar's save posts the ticked vouchers, as the save button does.
    BindRecordCommand(ZQRecCmd::Save, [this] { PostCheckedVouchers(); }, [this] { return HasRight(QStringLiteral("IsEdit")); });
}

void CGLFrmPostTrans::OnInitialUpdate()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return;
    // Both ends of the book range list the books; the empty entry sets no end.
    for (QComboBox* c : {m_fromBook, m_toBook}) {
        ZQFillGLBookCombo(c, ds);
        c->insertItem(0, QString(), QString());
        // Inserting above the filled entries moves a current item down one place, so the empty
        // entry is selected explicitly; otherwise the search could start with a book limit nobody
        // chose.
        c->setCurrentIndex(0);
    }
}

QString CGLFrmPostTrans::BookOf(int fieldId) const
{
    const QComboBox* c = fieldId == IDC_FROM_BOOK ? m_fromBook : m_toBook;
    return c->currentData().toString().trimmed();
}

bool CGLFrmPostTrans::BrowseJournalNo(int fieldId)
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetExFilter(QStringLiteral(" IsConfirm = 0"));
    CQRowset rs(ds);
    if (!list.Browse2(rs, QStringLiteral("GLJournalConfig")) || rs.IsEOF())
        return false;
    auto* field = GetDlgItemT<QLineEdit>(fieldId);
    field->setText(rs.GetFieldValue(QStringLiteral("DocNo")).trimmed());
    field->setFocus();
    field->selectAll();
    return true;
}

// Brings one row up to date after its lines were edited: the amount is read again, as the save may
// have changed it, and the check sets the status and the tick anew. A failed read leaves the old
// amount on show. A tick the user had removed comes back when the check passes.
void CGLFrmPostTrans::RecheckRow(QTreeWidgetItem* item)
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    const ZQVoucherKey key{item->text(COL_DOCNO), item->text(COL_BOOK), item->text(COL_SOURCE).trimmed().toInt()};
    const int digits = ZQApp().AmountPoint;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT Amount FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                {key.docNo, key.bookCode, key.source})
        && !rs.IsEOF())
        item->setText(COL_AMOUNT, MoneyType(rs.GetFieldValueDouble(1), digits));
    const int reason = ZQCheckVoucherForPosting(ds, key, digits);
    item->setText(COL_STATUS, reason == 0 ? ZQRes(QStringLiteral("TRUE"))
                                          : ZQRes(QStringLiteral("FALSE_GL_CHECK")) + QStringLiteral(" (%1)").arg(reason));
    item->setCheckState(COL_CHECK, reason == 0 ? Qt::Checked : Qt::Unchecked);
}

bool CGLFrmPostTrans::EditVoucherLines(int row)
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    // The row is -1 when the clicked item is not at top level, and both bounds are needed because
    // topLevelItem returns null outside them.
    if (!ds.IsConnect() || row < 0 || row >= RowCount())
        return false;
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const ZQVoucherKey key{item->text(COL_DOCNO), item->text(COL_BOOK), item->text(COL_SOURCE).trimmed().toInt()};
    const int digits = ZQApp().AmountPoint;
    // Declared before the dialog, which is given a pointer to it, so it outlives the dialog. The
    // inner block closes the rowset before the dialog opens.
    QList<_ACCOUNT_LIST> stored;
    {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT AccountCode, ExtDescription, DepartCode, ProjectCode, AllocateCode, Debit, Credit, "
                                    "RowOrder, JobCode FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ? "
                                    "ORDER BY LineNumber, RowOrder"),
                     {key.docNo, key.bookCode, key.source}))
            return false;
        // Field numbers start at 1 and follow the SELECT: 6 and 7 are Debit and Credit, rounded to
        // the company's amount digits, 8 is RowOrder and 9 JobCode. A column added in the middle
        // of the SELECT shifts them.
        for (; !rs.IsEOF(); rs.FetchRow())
            stored.append(_ACCOUNT_LIST(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2), rs.GetFieldValue(3).trimmed(),
                                        rs.GetFieldValue(4).trimmed(), rs.GetFieldValue(5).trimmed(),
                                        ZQRound(rs.GetFieldValueDouble(6), digits), ZQRound(rs.GetFieldValueDouble(7), digits),
                                        rs.GetFieldValueInt(8), rs.GetFieldValue(9).trimmed()));
    }
    CLIBDlgAccount dlg(this);
    dlg.m_IsManualKey = 1;
    dlg.m_pAccountList = &stored;
    if (dlg.DoModal() != IDOK) {
        // Nothing posted; the list is emptied all the same, for a new search.
        m_list->clear();
        SetEdited(false);
        return false;
    }
    std::vector<ZQEditedLine> lines;
    for (const _ACCOUNT_LIST& a : dlg.AccountLines())
        lines.push_back({a.RowOrder, a.AccountCode, a.ExtDescription, a.DepartCode, a.ProjectCode, a.AllocateCode, a.JobCode,
                         a.Debit, a.Credit});
    const ZQLedgerResult r = ZQSaveVoucherLines(ds, key, lines, digits);
    // On failure the tree is left as it is, with the row's old status, so the user can open the
    // voucher again.
    if (!r.ok()) {
        ZQUi().MessageBox(this, ZQRes(r.textKey) + (r.detail.isEmpty() ? QString() : QStringLiteral("\n") + r.detail),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    RecheckRow(item);
    return true;
}

void CGLFrmPostTrans::keyPressEvent(QKeyEvent* e)
{
    // The keys handled here return at once and do not reach the base. F11 goes through
    // ExecuteRecordCommand rather than calling PostCheckedVouchers, so the IsEdit right bound to
    // the command applies to the key as well.
    switch (e->key()) {
    case Qt::Key_F7: SearchVouchers(); return;
    case Qt::Key_F2: ToggleAllChecks(); return;
    case Qt::Key_F11: ExecuteRecordCommand(ZQRecCmd::Save); return;
    case Qt::Key_Escape: CloseForm(); return;
    default: CMyBaseFormView::keyPressEvent(e);
    }
}

int CGLFrmPostTrans::RowCount() const { return m_list->topLevelItemCount(); }
bool CGLFrmPostTrans::IsRowChecked(int row) const
{
    // The row must lie between 0 and RowCount() - 1, as in the two row helpers below; topLevelItem
    // gives null for any other.
    return m_list->topLevelItem(row)->checkState(COL_CHECK) == Qt::Checked;
}
void CGLFrmPostTrans::SetRowCheck(int row, bool checked)
{
    m_list->topLevelItem(row)->setCheckState(COL_CHECK, checked ? Qt::Checked : Qt::Unchecked);
}
QString CGLFrmPostTrans::RowText(int row, int column) const { return m_list->topLevelItem(row)->text(column); }

void CGLFrmPostTrans::SearchVouchers()
{
    // Makes the next press of the check-all button tick the rows, whatever the last press did.
    m_tick = true;
    m_list->clear();
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return;
    const int digits = ZQApp().AmountPoint;
    // The same condition and params serve twice, in the amount update and in the SELECT, so both
    // touch the same vouchers; it may name plain ZQTrans columns only. COALESCE lets a null
    // IsConfirm or IsCancel count as not posted and not cancelled.
    QString where = QStringLiteral("COALESCE(IsConfirm, 0) <> 1 AND COALESCE(IsCancel, 0) = 0");
    QVariantList params;
    auto date = [&](int id) {
        const QString t = GetDlgItemText(id).trimmed();
        const QString d = ZQPostingDate(t);
        // Text that ZQPostingDate cannot turn into a date is compared as typed instead of dropping
        // the limit, so a mistyped date does not widen the search to all dates.
        return d.isEmpty() ? t : d;
    };
    addRange(where, params, QStringLiteral("DocDate"), date(IDC_FROM_DATE), date(IDC_TO_DATE));
    addRange(where, params, QStringLiteral("DocNo"), GetDlgItemText(IDC_FROM_DOCNO).trimmed(),
             GetDlgItemText(IDC_TO_DOCNO).trimmed());
    addRange(where, params, QStringLiteral("BookCode"), BookOf(IDC_FROM_BOOK), BookOf(IDC_TO_BOOK));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Half-written vouchers go: a header without lines, and unposted lines
    // without a header. Posted lines stay whatever their header: the period
    // balances are made of them.
    ds.Execute(QStringLiteral("DELETE FROM ZQTrans WHERE NOT EXISTS (SELECT 1 FROM ZQTransSub l WHERE l.DocNo = ZQTrans.DocNo "
                              "AND l.Source = ZQTrans.Source)"));
    // Neither this deletion nor the one before it uses the search range: they go over the whole
    // tables, even when the range finds nothing.
    ds.Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE COALESCE(IsConfirm, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM ZQTrans h "
                              "WHERE h.DocNo = ZQTransSub.DocNo AND h.Source = ZQTransSub.Source)"));
    // A header whose amount was never set takes its lines' debits.
    ds.Execute(QStringLiteral("UPDATE ZQTrans SET Amount = (SELECT COALESCE(SUM(l.Debit), 0) FROM ZQTransSub l WHERE "
                              "l.DocNo = ZQTrans.DocNo AND l.BookCode = ZQTrans.BookCode AND l.Source = ZQTrans.Source AND "
                              "COALESCE(l.IsCancel, 0) = 0) WHERE COALESCE(Amount, 0) <= 0 AND ")
                   + where,
               params);
    CQRowset rs(ds);
    const bool opened = rs.Open(QStringLiteral("SELECT BookCode, DocDate, DocNo, MyDescription, Amount, Source, TaxCount, "
                                               "CheqCount FROM ZQTrans WHERE %1 ORDER BY BookCode, DocDate, DocNo")
                                    .arg(where),
                                params);
    QGuiApplication::restoreOverrideCursor();
    if (!opened)
        return;
    double total = 0;
    std::vector<QTreeWidgetItem*> rejected;
    // The bar in the status line steps with the vouchers checked.
    std::unique_ptr<CBStatusbarProgress> progress;
    const int found = rs.IsEOF() ? 0 : int(rs.GetRecordCount());
    if (found > 0) {
        progress = std::make_unique<CBStatusbarProgress>(QStringLiteral("Load Res"), 40, found);
        progress->SetText(QStringLiteral("%d%% Complete"));
    }
    for (; !rs.IsEOF(); rs.FetchRow()) {
        if (progress)
            progress->StepIt();
        // Positions in the SELECT, counted from 1: 3 is DocNo, 1 BookCode and 6 Source. The same
        // three go into the row's cells, from which the key is rebuilt later.
        const ZQVoucherKey key{rs.GetFieldValue(3), rs.GetFieldValue(1), rs.GetFieldValueInt(6)};
        const int reason = ZQCheckVoucherForPosting(ds, key, digits);
        auto* item = new QTreeWidgetItem;
        item->setText(COL_BOOK, key.bookCode);
        item->setText(COL_DATE, XDateToShow(rs.GetFieldValue(2)));
        item->setText(COL_DOCNO, key.docNo);
        item->setText(COL_DETAIL, rs.GetFieldValue(4));
        item->setText(COL_AMOUNT, MoneyType(rs.GetFieldValueDouble(5), digits));
        item->setTextAlignment(COL_AMOUNT, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(COL_SOURCE, QString::number(key.source));
        item->setText(COL_TAX, QString::number(rs.GetFieldValueInt(7)));
        item->setText(COL_CHQ, QString::number(rs.GetFieldValueInt(8)));
        if (reason == 0) {
            item->setCheckState(COL_CHECK, Qt::Checked);
            item->setText(COL_STATUS, ZQRes(QStringLiteral("TRUE")));
            m_list->addTopLevelItem(item);
            // Just the vouchers that pass are summed, while the count label below takes every row:
            // 100 and 50 passing with 30 rejected shows 3 vouchers and a total of 150. Ticking
            // does not change the total.
            total += rs.GetFieldValueDouble(5);
        } else {
            item->setCheckState(COL_CHECK, Qt::Unchecked);
            item->setText(COL_STATUS, ZQRes(QStringLiteral("FALSE_GL_CHECK")) + QStringLiteral(" (%1)").arg(reason));
            // The item is not yet in the tree, so nothing owns it until the loop below inserts it;
            // a return added in between would leak it.
            rejected.push_back(item);
        }
    }
    // The vouchers that cannot be posted stand above the others, the last found first.
    for (QTreeWidgetItem* item : rejected)
        m_list->insertTopLevelItem(0, item);
    // The dates, numbers and amounts read whole, however long the book's
    // numbers are (the rows laid out first, so that all of them are measured).
    m_list->doItemsLayout();
    ZQWidenToContents(m_list);
    // The word that counts the vouchers begins with its own space ("21 รายการ").
    SetDlgItemText(IDC_COUNT, QStringLiteral("%1       %2%3")
                                  .arg(ZQRes(QStringLiteral("SUMCOUNT")))
                                  .arg(RowCount())
                                  .arg(ZQRes(QStringLiteral("INSTANCE"))));
    SetDlgItemText(IDC_TOTAL, MoneyType(total, digits));
}

void CGLFrmPostTrans::ToggleAllChecks()
{
    // This ticks the rejected vouchers too, so posting cannot rely on a tick and must check again.
    // After a search the first press ticks every row and the second unticks them.
    for (int i = 0; i < RowCount(); ++i)
        SetRowCheck(i, m_tick);
    m_tick = !m_tick;
}

bool CGLFrmPostTrans::PostCheckedVouchers()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    const int digits = ZQApp().AmountPoint;
    std::vector<ZQVoucherKey> keys;
    int taxCount = 0, chqCount = 0;
    bool refused = false, outOfPeriod = false;
    CBStatusbarProgress progress(QStringLiteral("Check "), 40, std::max(1, RowCount()));
    progress.SetText(QStringLiteral("%d%% Complete"));
    for (int i = 0; i < RowCount(); ++i) {
        progress.StepIt();
        if (!IsRowChecked(i))
            continue;
        const ZQVoucherKey key{RowText(i, COL_DOCNO), RowText(i, COL_BOOK), RowText(i, COL_SOURCE).trimmed().toInt()};
        // Checked again at this point: a rejected row may have been ticked by hand, and a voucher
        // may have changed since the search.
        const int reason = ZQCheckVoucherForPosting(ds, key, digits);
        // Reasons 1 and 2 refuse the voucher itself and mark its row. Reason 3 concerns the
        // period: the row still reads TRUE, but outOfPeriod stops the batch below with a message
        // of its own.
        if (reason == 1 || reason == 2) {
            m_list->topLevelItem(i)->setText(COL_STATUS, ZQRes(QStringLiteral("FALSE_GL_CHECK")));
            refused = true;
        } else {
            m_list->topLevelItem(i)->setText(COL_STATUS, ZQRes(QStringLiteral("TRUE")));
            outOfPeriod = outOfPeriod || reason == 3;
        }
        taxCount += RowText(i, COL_TAX).trimmed().toInt();
        chqCount += RowText(i, COL_CHQ).trimmed().toInt();
        // A refused voucher is added as well, but goes no further because the whole batch is given
        // up below; the loop runs on so that each ticked row gets its status.
        keys.push_back(key);
    }
    // With nothing ticked it ends here, without a message and without the dialog.
    if (keys.empty())
        return false;
    if (refused || outOfPeriod) {
        // One bad voucher stops the whole batch. When both kinds occur the refused message is
        // shown, not the period one.
        ZQUi().MessageBox(this, ZQRes(refused ? QStringLiteral("GL_MSG_POST_ERROR") : QStringLiteral("GL_MSG_POST_PREIOD_ERROR")),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    CGLDlgPostBatch dlg(this);
    dlg.m_TransCount = int(keys.size());
    dlg.m_TaxCount = taxCount;
    dlg.m_ChqCount = chqCount;
    if (dlg.DoModal() != IDOK) {
        // Nothing posted; the list is emptied all the same, for a new search.
        m_list->clear();
        SetEdited(false);
        return false;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const ZQLedgerResult r = ZQPostBatch(ds, dlg.m_Header, keys, digits);
    QGuiApplication::restoreOverrideCursor();
    // After a failed posting the rows and ticks stay, so the user can try again without a new
    // search, unlike after a cancel.
    if (!r.ok()) {
        ZQUi().MessageBox(this, ZQRes(r.textKey) + (r.detail.isEmpty() ? QString() : QStringLiteral("\n") + r.detail),
                          ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    // Everything ticked is posted: nothing is left for the window to save.
    m_list->clear();
    SetEdited(false);
    return true;
}
