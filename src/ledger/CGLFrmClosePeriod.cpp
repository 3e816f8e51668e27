/*
 * Closes a ledger period from one screen: the user chooses a period and two profit accounts,
 * processing fills a closing voucher and a transfer voucher on two tab pages, and saving checks
 * and stores them together. Processing and saving both read the period and the current account
 * from the controls when they run, and saving takes the vouchers back from the pages, including
 * what was typed there since. The accounting work lies in ZQCheckClose and ZQSaveClose, while the
 * view gathers input, asks the questions and shows refusals through tell(). OnInitialUpdate has to
 * run on an open connection first, since it hands the data source to the pages.
 */
#include "CGLFrmClosePeriod.h"

#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CGLDlgClosePeriodBatch.h"
#include "CGLDlgClosingVoucher.h"
#include "CGLDlgClosingVoucherEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQLedgerDimensions.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

ZQ_REGISTER_VIEW(CGLFrmClosePeriod);

namespace {
// The view's layout: control id, kind, caption key, row, column, column span.
enum Kind { LABEL, SPIN, EDIT, LOOKUP, BUTTON };
// One cell of the grid. A null caption is fine for SPIN, EDIT and LOOKUP, which don't read it;
// LABEL and BUTTON do.
struct Ctl {
    int id;
    Kind kind;
    const char* caption;
    int row, col, span;
};
// Row 2 is left free here because the constructor puts the tab pages there, across all six
// columns.
constexpr Ctl kControls[] = {
    {2554, LABEL, "PERIOD", 0, 0, 1},
    {CGLFrmClosePeriod::IDC_PERIOD, SPIN, nullptr, 0, 1, 1},
    {2024, LABEL, "NET_PROFITANDLOSS", 1, 0, 1},
    {CGLFrmClosePeriod::IDC_CURRENT_ACCOUNT, EDIT, nullptr, 1, 1, 1},
    {CGLFrmClosePeriod::IDC_CURRENT_LOOKUP, LOOKUP, nullptr, 1, 2, 1},
    {2025, LABEL, "SUM_PROFITANDLOSS", 1, 3, 1},
    {CGLFrmClosePeriod::IDC_ACCUMULATED_ACCOUNT, EDIT, nullptr, 1, 4, 1},
    {CGLFrmClosePeriod::IDC_ACCUMULATED_LOOKUP, LOOKUP, nullptr, 1, 5, 1},
    {CGLFrmClosePeriod::IDC_PROCESS, BUTTON, "PROCESS", 3, 1, 1},
    {CGLFrmClosePeriod::IDC_SAVE, BUTTON, "SAVE_F11", 3, 3, 1},
    {CGLFrmClosePeriod::IDC_CLOSE, BUTTON, "CLOSE_ESC", 3, 4, 1},
};
} // namespace

// Builds the controls first and connects them afterwards, because the connections find their
// widgets by the ids registered in the loop.
CGLFrmClosePeriod::CGLFrmClosePeriod() : CMyBaseFormView(IDD)
{
    SetFormTitle(QStringLiteral("100012"));
    auto* lay = new QGridLayout(this);
    for (const Ctl& c : kControls) {
        QWidget* w = nullptr;
        switch (c.kind) {
        case LABEL: w = new QLabel(QString::fromLatin1(c.caption), this); break;
        case SPIN: w = m_period = new QSpinBox(this); break;
        case EDIT: w = new QLineEdit(this); break;
        case LOOKUP: {
            auto* b = new QToolButton(this);
            b->setText(QStringLiteral("..."));
            // A click must leave the focus in the account field. Otherwise the field would emit
            // editingFinished and a half-typed code would be refused before the list opens.
            b->setFocusPolicy(Qt::NoFocus);
            w = b;
            break;
        }
        case BUTTON: w = new QPushButton(QString::fromLatin1(c.caption), this); break;
        }
        RegisterControl(c.id, w);
        lay->addWidget(w, c.row, c.col, 1, c.span);
    }
    m_tabs = RegisterControlT(IDC_TABS, new QTabWidget(this));
    m_closing = new CGLDlgClosingVoucher(m_tabs);
    m_transfer = new CGLDlgClosingVoucherEdit(m_tabs);
    m_tabs->addTab(m_closing, ZQRes(QStringLiteral("NET_PROFITANDLOSS")));
    m_tabs->addTab(m_transfer, ZQRes(QStringLiteral("SUM_PROFITANDLOSS")));
    lay->addWidget(m_tabs, 2, 0, 1, 6);
    // Only the tab row stretches, so extra window height goes to the vouchers.
    lay->setRowStretch(2, 1);
    // The close's date typed on the closing voucher dates the transfer too, until the clerk dates that himself.
    connect(m_closing, &ZQCloseVoucherPage::dateTyped, this, [this](const QString& stored) {
        // An emptied date is not passed on, so the transfer keeps the date it has.
        if (!m_transfer->DateTyped() && !stored.isEmpty())
            m_transfer->SetStoredDate(stored);
    });

    auto click = [this](int id, auto fn) {
        if (auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(id)))
            connect(b, &QAbstractButton::clicked, this, fn);
    };
    click(IDC_PROCESS, [this] { ProcessClosingVouchers(); });
    // The button and F11 are the bar's save: the same right.
    click(IDC_SAVE, [this] { ExecuteRecordCommand(ZQRecCmd::Save); });
    click(IDC_CLOSE, [this] { CloseForm(); });
    click(IDC_CURRENT_LOOKUP, [this] { BrowseAccount(IDC_CURRENT_ACCOUNT); });
    click(IDC_ACCUMULATED_LOOKUP, [this] { BrowseAccount(IDC_ACCUMULATED_ACCOUNT); });
    for (int id : {int(IDC_CURRENT_ACCOUNT), int(IDC_ACCUMULATED_ACCOUNT)})
        connect(GetDlgItemT<QLineEdit>(id), &QLineEdit::editingFinished, this, [this, id] { CheckAccountField(id); });
    // The second function decides whether the command is allowed, so the button and F11 both
    // depend on the IsEdit right.
    BindRecordCommand(ZQRecCmd::Save, [this] { SaveClose(); }, [this] { return HasRight(QStringLiteral("IsEdit")); });
}

// The keys act only without modifiers: Shift+F11, for instance, goes on to the base class, as does
// F4 when the focus is outside the two account fields.
void CGLFrmClosePeriod::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F11) {
        ExecuteRecordCommand(ZQRecCmd::Save);
        return;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_Escape) {
        CloseForm();
        return;
    }
    // F4 in an account field opens its list.
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F4) {
        const int id = GetDlgCtrlID(focusWidget());
        if (id == IDC_CURRENT_ACCOUNT || id == IDC_ACCUMULATED_ACCOUNT) {
            BrowseAccount(id);
            return;
        }
    }
    CMyBaseFormView::keyPressEvent(e);
}

void CGLFrmClosePeriod::OnInitialUpdate()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return;
    m_closing->Init(ds);
    m_transfer->Init(ds);
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT MIN(PeriodNo), MAX(PeriodNo) FROM ZQPeriod")) && !rs.IsEOF()) {
        // The range comes before the value because a spin box clamps to its range: with the
        // default maximum of 99, period 120 would become 99.
        m_period->setRange(rs.GetFieldValueInt(1), rs.GetFieldValueInt(2));
        m_period->setValue(rs.GetFieldValueInt(2));
    }
    rs.Close();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    // Picks the period that contains today, the lowest number if several do. If none does, the
    // last period set above stays selected.
    if (rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ? ORDER BY PeriodNo"),
                {today, today})
        && !rs.IsEOF())
        m_period->setValue(rs.GetFieldValueInt(1));
}

// Returns false and leaves the field as it was when nothing is picked. Setting the text from code
// doesn't emit editingFinished, so the balancing account is refreshed here directly.
bool CGLFrmClosePeriod::BrowseAccount(int fieldId)
{
    const QString code = ZQPickProfitAccount(this);
    if (code.isEmpty())
        return false;
    SetDlgItemText(fieldId, code);
    if (fieldId == IDC_CURRENT_ACCOUNT)
        ShowBalancingAccount();
    return true;
}

bool CGLFrmClosePeriod::CheckAccountField(int fieldId)
{
    const QString code = GetDlgItemText(fieldId).trimmed();
    // An empty field passes, so the user can leave it and come back; ProcessClosingVouchers
    // insists on both accounts.
    if (code.isEmpty())
        return true;
    if (!ZQIsProfitAccount(ZQApp().CompanyDataSource(), code)) {
        // The field is cleared before the message is shown, so a further editingFinished finds it
        // empty and doesn't complain again.
        SetDlgItemText(fieldId, QString());
        if (fieldId == IDC_CURRENT_ACCOUNT)
            m_closing->SetBalancingAccount(QString(), QString());
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("NO_GL_CODE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return false;
    }
    if (fieldId == IDC_CURRENT_ACCOUNT)
        ShowBalancingAccount();
    return true;
}

void CGLFrmClosePeriod::ShowBalancingAccount()
{
    const QString code = GetDlgItemText(IDC_CURRENT_ACCOUNT).trimmed();
    const ZQAccountRules a = ZQReadAccountRules(ZQApp().CompanyDataSource(), code);
    m_closing->SetBalancingAccount(code, ZQMasterName(ZQNameKind::Account, a.name1, a.name2));
}

// Always returns false, so a caller can report and fail in one statement. A detail goes on a
// second line: NO_GL_CODE with detail 3100 shows the text and, below it, 3100.
bool CGLFrmClosePeriod::tell(const ZQLedgerResult& r)
{
    ZQUi().MessageBox(this, ZQRes(r.textKey) + (r.detail.isEmpty() ? QString() : QStringLiteral("\n") + r.detail),
                      ZQUiCaption(), MB_OK | MB_ICONSTOP);
    return false;
}

// The order matters: the closing voucher is built first because the transfer is made from its
// difference, then numbers are drawn, and last the dates are fitted to the period.
bool CGLFrmClosePeriod::ProcessClosingVouchers()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    const QString current = GetDlgItemText(IDC_CURRENT_ACCOUNT).trimmed();
    const QString accumulated = GetDlgItemText(IDC_ACCUMULATED_ACCOUNT).trimmed();
    if (current.isEmpty() || accumulated.isEmpty())
        return tell({QStringLiteral("MESS_NOT_PROCESS"), QString()});
    for (const QString& a : {current, accumulated})
        if (!ZQIsProfitAccount(ds, a))
            return tell({QStringLiteral("NO_GL_CODE"), a});
    const int period = m_period->value();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_closing->BuildFromBalances(period);
    // Restored before the result is looked at, so the wait cursor also goes away on failure.
    QGuiApplication::restoreOverrideCursor();
    if (!ok)
        return false;
    ShowBalancingAccount();
    m_transfer->BuildTransfer(current, accumulated, m_closing->Difference());
    // Numbers drawn for vouchers that have none, the transfer's after the closing voucher's.
    if (m_closing->DocNo().isEmpty())
        m_closing->DrawNumber();
    // A number equal to the closing voucher's is replaced too: if both pages hold 15, the closing
    // voucher keeps it and the transfer draws again.
    if (m_transfer->DocNo().isEmpty() || m_transfer->DocNo() == m_closing->DocNo())
        m_transfer->DrawNumber(m_closing->DocNo());
    // The vouchers belong to the period they close: a date outside it becomes its last day.
    QString start, stop;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT StartDate, StopDate FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{period})
        && !rs.IsEOF()) {
        start = rs.GetFieldValue(1).trimmed();
        stop = rs.GetFieldValue(2).trimmed();
        for (ZQCloseVoucherPage* p : {static_cast<ZQCloseVoucherPage*>(m_closing), static_cast<ZQCloseVoucherPage*>(m_transfer)}) {
            const QString d = p->StoredDate();
            // The dates are compared as text, which works for year-first, zero-padded dates. With
            // a period from 2024/03/01 to 2024/03/31, 2024/04/02 sorts after the end and becomes
            // 2024/03/31. This applies to dates typed by the clerk as well.
            if (d.isEmpty() || d < start || d > stop)
                p->SetStoredDate(stop);
        }
    }
    return true;
}

// Asks up to two questions, and any answer but Yes stops the close. It only reads and asks;
// nothing is changed here.
bool CGLFrmClosePeriod::CheckPeriodToClose(int period)
{
    // Documents of the months to close that still wait in the posting queue
    // are named in the question: the close leaves them out, and they keep
    // waiting until the month is opened again.
    QString question = ZQRes(QStringLiteral("MESS_WARN_SUMDETAIL_NOTPOSTGL"));
    const QStringList waiting = ZQQueuedForClose(ZQApp().CompanyDataSource(), period);
    if (!waiting.isEmpty())
        question += QStringLiteral("\n") + ZQRes(QStringLiteral("CLOSE_POSTQUEUE_WAITING")).arg(waiting.join(QStringLiteral(", ")));
    if (ZQUi().MessageBox(this, question, ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CQRowset rs(ZQApp().CompanyDataSource());
    // A previous period with status 1 brings the second question. The first period has no
    // predecessor row, so it is skipped there.
    if (rs.Open(QStringLiteral("SELECT Status FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{period - 1}) && !rs.IsEOF()
        && rs.GetFieldValueInt(1) == 1
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_WARN_NOT_CLOSEPERIOD_PREVIOUS")), ZQUiCaption(),
                             MB_YESNO | MB_ICONQUESTION)
            != IDYES)
        return false;
    return true;
}

// Nothing is written before ZQSaveClose: a failed check, a No or a cancelled batch dialog leaves
// the pages as they are.
bool CGLFrmClosePeriod::SaveClose()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return false;
    const int period = m_period->value();
    const int digits = ZQApp().AmountPoint;
    // What the pages can tell, then everything the close will check: all of it
    // before a question is asked or a batch header typed.
    if (!m_closing->CheckHeader() || !m_transfer->CheckVoucher())
        return false;
    const QString current = GetDlgItemText(IDC_CURRENT_ACCOUNT).trimmed();
    const ZQCloseVoucher closing = m_closing->Voucher();
    // A copy, so the date set below goes into the saved voucher without changing the page.
    ZQCloseVoucher transfer = m_transfer->Voucher();
    // The transfer is dated with the close's date, unless the clerk dated it himself.
    if (!m_transfer->DateTyped())
        transfer.docDate = closing.docDate;
    const ZQLedgerResult checked = ZQCheckClose(ds, period, current, closing, transfer, digits);
    if (!checked.ok())
        return tell(checked);
    if (!CheckPeriodToClose(period))
        return false;
    CGLDlgClosePeriodBatch dlg(this);
    if (dlg.DoModal() != IDOK)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Gets the same period, account, vouchers and digits that ZQCheckClose accepted, not values
    // read again after the dialogs.
    const ZQLedgerResult r = ZQSaveClose(ds, period, current, dlg.m_CloseCode, dlg.m_Header, closing, transfer, digits);
    QGuiApplication::restoreOverrideCursor();
    if (!r.ok())
        return tell(r);
    // Cleared only after success, so after a refusal the clerk can correct the vouchers and save
    // again.
    m_closing->ClearVoucher();
    m_transfer->ClearVoucher();
    // The period is closed: nothing typed is left to save.
    SetEdited(false);
    return true;
}
