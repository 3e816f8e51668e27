/*
 * Recomputes what is still open on receivable and payable documents from the lines that settle
 * them, and writes the result back to the documents. The dialog turns its code, number and period
 * fields into a filter; OnStart hands Walk to ZQRunRecalc, Walk lists the matching documents by
 * date, and RunKind sends each to the recount of its kind. The recounts proper (RecountBill,
 * RecountDeposit) take the data source and digits as arguments, so RecountReceivable and
 * RecountPayable reach the same arithmetic without any dialog field. The side (m_Payables) and
 * m_Kind pick the row of kKinds and must be set before the dialog opens. A follower registered per
 * side runs after a bill's recount.
 */
#include "CMyDlgBillProcessNew.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDocQueues.h"
#include "ZQMoney.h"
#include "ZQRecalcSupport.h"
#include "ZQRemainQty.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

ZQ_REGISTER_VIEW(CMyDlgBillProcessNew);

namespace {

// The documents of one side and kind: what the dialog walks.
struct KindInfo {
    // The pair is the lookup key for findKind. The numbers are the dialog's own kinds and differ
    // from the BillType numbers that the settling lines carry.
    int payables, kind;
    const char* captionKey;
    const char* lookupKey;
    const char* statusKey;
    const char* table;
    // Pasted into the SELECT as an expression, so a kind without an amount to show uses the
    // literal 0.0 and still yields a third column.
    const char* amount;    // the amount shown beside each document
    // Joined to the rest of the filter with AND, so it can't be empty: a kind without a condition
    // of its own uses 1 = 1.
    const char* condition; // which rows are walked
};

// Payables (1) have kinds 6 and 9 where receivables (0) have 7. A new row also needs its case in
// RunKind, because a kind without one there is walked and reported as finished with nothing
// recounted.
const KindInfo kKinds[] = {
    {0, 0, "BILL_SALE", "BillingTransConfig", "GOODS_SALES", "ZQArInvoice", "NetDebtAmount", "NetDebtAmount <> 0"},
    {0, 1, "CREDITNOTE", "InvCreditNoteConfig", "CREDITNOTE_NO", "ZQCreditNote", "NetDebtAmount", "NetDebtAmount <> 0"},
    {0, 2, "DEBITNOTE", "InvDebitNote1Config", "DOCNO_DEBITNOTE1", "ZQDebitNote1", "NetDebtAmount", "NetDebtAmount <> 0"},
    {0, 3, "DOCUMENT_LEAD", "ArINVBalanceConfig", "52002", "ZQARInvBalance", "NetDebtAmount", "NetDebtAmount <> 0"},
    {0, 4, "AR_OTHER", "ArOtherDebtConfig", "DOCNO_AR", "ZQAROtherDebt", "NetDebtAmount", "NetDebtAmount <> 0"},
    {0, 5, "59007", "ARDepositSpecialConfig", "EARNEST_AR", "ZQArDepositSpecial", "NetAmount", "NetAmount <> 0"},
    {0, 7, "59010", "SaleOrderConfig", "SALE_REV_ITEM", "ZQSaleOrder", "0.0", "IsCompleteSave = 1 AND IsCancel = 0"},
    {1, 0, "BUY_BILL", "PurchaseConfig", "GOODS_PURCHASE", "ZQAPInvoice", "NetDebtAmount", "1 = 1"},
    {1, 1, "CREDITNOTE", "POCreditNoteConfig", "STK_DOCNO", "ZQStkRefund", "NetDebtAmount", "1 = 1"},
    {1, 2, "DEBITNOTE", "InvDebitNote2Config", "DEBITNOTE2_NO", "ZQDebitNote2", "NetDebtAmount", "1 = 1"},
    {1, 3, "DOCUMENT_LEAD", "ApInvBalanceConfig", "BRING_FORWORD_AP", "ZQAPInvBalance", "NetDebtAmount", "1 = 1"},
    {1, 4, "AP_OTHER", "ApOtherDebtConfig", "DOCNO_AP", "ZQAPOtherDebt", "NetDebtAmount", "1 = 1"},
    {1, 5, "49007", "APEarnestSpecailConfig", "EARNEST_AP", "ZQAPDepositSpecial", "NetAmount", "1 = 1"},
    {1, 6, "49008", "POConfig", "20203", "ZQPurchaseOrder", "NetAmount", "1 = 1"},
    {1, 9, "49009", "ApprovePurchaseConfig", "49009", "ZQReqConfirm", "0.0", "1 = 1"},
};

// Returns null for a pair that isn't in the table, such as receivables with kind 6. OnStart relies
// on this to refuse to run.
const KindInfo* findKind(int payables, int kind)
{
    for (const KindInfo& k : kKinds)
        if (k.payables == payables && k.kind == kind)
            return &k;
    return nullptr;
}

// The sum of one column over the rows of a statement; 0 when there are none.
double sum(CQDataSource& ds, const QString& sql, const QVariantList& params, int digits, bool& ok)
{
    // ok is only ever set to false here, so a caller can pass one flag through several sums and
    // test it once at the end. After a failure the returned 0 means nothing by itself. Columns are
    // counted from 1.
    CQRowset rs(ds);
    if (!rs.Open(sql, params)) {
        ok = false;
        return 0.0;
    }
    return rs.IsEOF() ? 0.0 : ZQRound(rs.GetFieldValueDouble(1), digits);
}

} // namespace

// A receivable or payable bill: its table, the rows that count, whether its
// balance depends on its bill type or its return flags, and what settles it.
struct CMyDlgBillProcessNew::Bill {
    // Says when a bill carries a balance. Plain does so whatever its flags; ByBillType with
    // BillType 1 or 3, while 0 and 2 are held at zero; ByReturnFlags until ReturnStatus or
    // ReturnMoney is 1.
    enum Shape { Plain, ByBillType, ByReturnFlags };
    bool payables;
    const char* table;
    // Goes into the WHERE of the read and of the updates alike, so a row that fails it, such as a
    // cancelled invoice, is neither counted nor changed.
    const char* rowCondition;
    Shape shape;
    int settleType;          // BillType of the receipt or payment lines that settle it
    const char* creditLines; // BillType condition of the credit lines laid against it; null for none
    const char* statusKey;
};

// Builds the controls with the receivable captions; OnInitDialog swaps in the payable ones, since
// the side isn't looked at here.
CMyDlgBillProcessNew::CMyDlgBillProcessNew(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("BILL_PROCESS_NEW$คำนวณยอดคงเหลือเอกสารใหม่"));
    auto* lay = new QGridLayout(this);
    const auto label = [&](int id, const QString& caption, int row, int col) {
        lay->addWidget(RegisterControlT(id, new QLabel(caption, this)), row, col);
    };
    const auto field = [&](int id, int row, int col) {
        auto* f = RegisterControlT(id, new CBMergeEdit(this, id));
        lay->addWidget(f, row, col);
        return f;
    };
    label(IDC_FROM_CODE_LABEL, QStringLiteral("START_ARCODE$เริ่มจากรหัสลูกค้า:"), 0, 0);
    m_fromCode = field(IDC_FROM_CODE, 0, 1);
    label(IDC_TO_CODE_LABEL, QStringLiteral("ARCODE_TO$ถึงรหัสลูกค้า:"), 0, 2);
    m_toCode = field(IDC_TO_CODE, 0, 3);
    label(IDC_FROM_NO_LABEL, QStringLiteral("FROM_NO$จากเลขที่:"), 1, 0);
    m_fromDoc = field(IDC_FROM_DOCNO, 1, 1);
    label(IDC_TO_NO_LABEL, QStringLiteral("TO_NO$ถึงเลขที่:"), 1, 2);
    m_toDoc = field(IDC_TO_DOCNO, 1, 3);
    label(IDC_PERIOD_LABEL, QStringLiteral("PERIOD_PROCESS$งวดที่คำนวณ:"), 2, 0);
    m_fromPeriod = RegisterControlT(IDC_FROM_PERIOD, new QLineEdit(this));
    m_toPeriod = RegisterControlT(IDC_TO_PERIOD, new QLineEdit(this));
    // Negative periods can't be typed. Period 0 is allowed and is what the first field starts
    // with.
    for (QLineEdit* e : {m_fromPeriod, m_toPeriod})
        e->setValidator(new QIntValidator(0, 99999, e));
    lay->addWidget(m_fromPeriod, 2, 1);
    lay->addWidget(m_toPeriod, 2, 3);
    label(IDC_START_DATE, QString(), 3, 1);
    label(IDC_STOP_DATE, QString(), 3, 3);
    label(IDC_STATUS, QString(), 4, 0);
    // The label helper has put this control into a single cell. Adding it again moves it out of
    // that cell and lets it span the four columns, so a long status text has room.
    lay->addWidget(GetDlgItem(IDC_STATUS), 4, 0, 1, 4);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 5, 0, 1, 4);
    auto* start = RegisterControlT(IDC_START, new QPushButton(ZQRes(QStringLiteral("BEGIN_PROCESS")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    start->setDefault(true);
    lay->addWidget(start, 6, 2);
    lay->addWidget(cancel, 6, 3);
    connect(start, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // textEdited fires for typing only, not for setText, so the defaults set below don't update
    // the date labels; OnInitDialog does that with its own call to ShowPeriodDates.
    connect(m_fromPeriod, &QLineEdit::textEdited, this, [this] { ShowPeriodDates(); });
    connect(m_toPeriod, &QLineEdit::textEdited, this, [this] { ShowPeriodDates(); });
    m_ds = ZQRecalcDataSource();
    m_fromPeriod->setText(QStringLiteral("0"));
    // The data source may be null at this point, and the last period then shows as 0.
    m_toPeriod->setText(QString::number(m_ds ? GetLastPeriodNo(*m_ds) : 0));
}

int CMyDlgBillProcessNew::DoModal()
{
    // Fetched again because the constructor may have run before a connection was there. Without
    // one the dialog doesn't open and the caller gets the cancel code.
    m_ds = ZQRecalcDataSource();
    if (!m_ds)
        return IDCANCEL_CODE;
    return CMyBaseDialog::DoModal();
}

bool CMyDlgBillProcessNew::OnInitDialog()
{
    if (m_Payables == 1) {
        SetCaption(IDC_FROM_CODE_LABEL, QStringLiteral("START_APCODE$เริ่มจากรหัสเจ้าหนี้:"));
        SetCaption(IDC_TO_CODE_LABEL, QStringLiteral("APCODE_TO$ถึงรหัสเจ้าหนี้:"));
    }
    if (const KindInfo* k = findKind(m_Payables, m_Kind))
        setWindowTitle(windowTitle() + QStringLiteral("-") + ZQRes(QLatin1String(k->captionKey)));
    for (CBMergeEdit* f : {m_fromCode, m_toCode, m_fromDoc, m_toDoc}) {
        f->InitialLink(0, m_ds, QString(), QStringLiteral("Code"), QString());
        // Captured by value below, so one handler body serves both code fields and both document
        // fields and still browses the right list.
        const bool docField = f == m_fromDoc || f == m_toDoc;
        f->SetNotifyHandler([this, docField](CBMergeEdit* field, int code) {
            if (code != FN_LOOKUP)
                return false;
            Lookup(field, docField);
            return true;
        });
    }
    ShowPeriodDates();
    return true;
}

// Commas are taken out because toInt rejects a number with group separators: "1,200" gives 1200.
// An empty or unreadable field gives 0.
int CMyDlgBillProcessNew::PeriodValue(QLineEdit* field) const { return field->text().remove(QLatin1Char(',')).toInt(); }

// The two labels are more than display: Walk reads its DocDate range back from them, so they must
// be refreshed whenever a period changes.
void CMyDlgBillProcessNew::ShowPeriodDates()
{
    if (!m_ds)
        return;
    const int from = PeriodValue(m_fromPeriod), to = PeriodValue(m_toPeriod);
    QString start, stop, toStart, toStop;
    ZQRecalcPeriodDates(*m_ds, from, start, stop);
    ZQRecalcPeriodDates(*m_ds, to, toStart, toStop);
    SetDlgItemText(IDC_START_DATE, start);
    // A range that runs backwards shrinks to its first period. From 3 to 5 covers the start of 3
    // to the end of 5; from 5 to 3 covers period 5 alone.
    SetDlgItemText(IDC_STOP_DATE, from >= to ? stop : toStop);
}

void CMyDlgBillProcessNew::Lookup(CBMergeEdit* field, bool documentNumber)
{
    if (!m_ds)
        return;
    QString key = m_Payables == 1 ? QStringLiteral("ApTransConfig") : QStringLiteral("ArTransConfig");
    // Document fields browse the documents of the dialog's kind, code fields the customers or
    // suppliers of its side. The chosen row is then read by DocNo or Code to match.
    if (documentNumber) {
        const KindInfo* k = findKind(m_Payables, m_Kind);
        key = k ? QLatin1String(k->lookupKey) : QStringLiteral("BillingTransConfig");
    }
    CExQList list(this);
    CQRowset rs(m_ds);
    // Leaving the list without a choice keeps what the field already holds.
    if (!list.Browse2(rs, key, QString()))
        return;
    field->SetData(rs.GetFieldValue(documentNumber ? QStringLiteral("DocNo") : QStringLiteral("Code")).trimmed());
    field->setFocus();
    if (field->lineEdit())
        field->lineEdit()->selectAll();
}

void CMyDlgBillProcessNew::SetStatus(const QString& key, const QString& docNo)
{
    SetDlgItemText(IDC_STATUS, ZQRes(key) + QStringLiteral(" : ") + docNo);
}

void CMyDlgBillProcessNew::OnStart()
{
    m_ds = ZQRecalcDataSource();
    // The kind is checked here because Walk dereferences the result of findKind without a test of
    // its own.
    if (!m_ds || !findKind(m_Payables, m_Kind))
        return;
    SetDlgItemText(IDC_STATUS, ZQRes("STATUS_STARTING"));
    // Disabled for the length of the run so that a second click can't start another walk inside
    // the first.
    EnableControl(IDC_START, false);
    const bool done = ZQRunRecalc(this, *m_ds, m_progress, [this](CBStatusbarProgress& bar) { return Walk(*m_ds, bar); });
    EnableControl(IDC_START, true);
    SetDlgItemText(IDC_STATUS, done ? ZQRes("PROCESS_FINISH") : ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")));
}

// Repairs older rows first, then lists the documents, then recounts them one by one. False from
// any stage ends the walk, and OnStart shows it as not complete.
bool CMyDlgBillProcessNew::Walk(CQDataSource& ds, CBStatusbarProgress& bar)
{
    const KindInfo& k = *findKind(m_Payables, m_Kind);
    bool ok = true;
    // Execute stands on the left of && so that a statement still runs after an earlier one failed,
    // while ok stays false once it has become false. A negative result means failure; zero rows
    // changed is a success.
    const auto run = [&](const QString& sql) { ok = ds.Execute(sql) >= 0 && ok; };
    // Other debts saved before the cancel flag existed count as not cancelled.
    run(m_Payables == 1 ? QStringLiteral("UPDATE ZQAPOtherDebt SET IsCancel = 0 WHERE IsCancel IS NULL")
                        : QStringLiteral("UPDATE ZQAROtherDebt SET IsCancel = 0 WHERE IsCancel IS NULL"));
    if (m_Payables == 1 && m_Kind == 9) {
        // Order lines saved without the approval they came from are linked to it.
        run(QStringLiteral("UPDATE ZQPurchaseOrderSub SET ConfirmNo = (SELECT c.DocNo FROM ZQReqConfirmSub c "
                           "WHERE c.StkRequestNo = ZQPurchaseOrderSub.StkReqNo AND c.ItemCode = ZQPurchaseOrderSub.ItemCode "
                           "ORDER BY c.DocNo, c.LineNumber LIMIT 1) "
                           "WHERE StkReqNo IS NOT NULL AND StkReqNo <> '' AND (ConfirmNo IS NULL OR ConfirmNo = '')"));
        // Has to come second, because it finds the line through the ConfirmNo that the statement
        // above may just have filled in. The EXISTS keeps a line without a matching approval as it
        // is; without it the subquery would set its RefLineNumber to null.
        run(QStringLiteral("UPDATE ZQPurchaseOrderSub SET RefLineNumber = (SELECT c.LineNumber FROM ZQReqConfirmSub c "
                           "WHERE c.DocNo = ZQPurchaseOrderSub.ConfirmNo AND c.ItemCode = ZQPurchaseOrderSub.ItemCode "
                           "ORDER BY c.LineNumber LIMIT 1) "
                           "WHERE (RefLineNumber IS NULL OR RefLineNumber = 0) AND ConfirmNo IS NOT NULL AND EXISTS "
                           "(SELECT 1 FROM ZQReqConfirmSub c WHERE c.DocNo = ZQPurchaseOrderSub.ConfirmNo "
                           "AND c.ItemCode = ZQPurchaseOrderSub.ItemCode)"));
    }
    if (!ok)
        return false;

    // The filter text and params grow together through range, so the bound values stay in the
    // order of their placeholders.
    QString where = QStringLiteral("DocNo IS NOT NULL AND DocNo <> '' AND ") + QLatin1String(k.condition);
    QVariantList params;
    const auto range = [&](const QString& column, const QString& from, const QString& to) {
        ZQAddFromTo(where, params, column, from, to);
    };
    // Purchase approvals are not filtered by supplier: for that kind whatever stands in the code
    // fields has no effect.
    if (!(m_Payables == 1 && m_Kind == 9))
        range(m_Payables == 1 ? QStringLiteral("ApCode") : QStringLiteral("ArCode"), m_fromCode->GetData().trimmed(),
              m_toCode->GetData().trimmed());
    range(QStringLiteral("DocNo"), m_fromDoc->GetData().trimmed(), m_toDoc->GetData().trimmed());
    range(QStringLiteral("DocDate"), GetDlgItemText(IDC_START_DATE).trimmed(), GetDlgItemText(IDC_STOP_DATE).trimmed());

    // The list is read to its end and the rowset closed before the first recount, so the updates
    // don't run while a cursor is still open on the documents.
    struct Doc {
        QString no, date;
        double amount;
    };
    std::vector<Doc> docs;
    {
        CQRowset rs(ds);
        // The alias gives the third column one name for every kind, whether it comes from
        // NetDebtAmount, NetAmount or the literal 0.0.
        if (!rs.Open(QStringLiteral("SELECT DocNo, DocDate, %1 AS NetDebtAmount FROM %2 WHERE %3 ORDER BY DocDate, DocNo")
                         .arg(QLatin1String(k.amount), QLatin1String(k.table), where),
                     params))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            docs.push_back({rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(),
                            rs.GetFieldValueDouble(3, ZQApp().AmountPoint)});
    }
    bar.SetRange(0, int(docs.size()));
    m_progress->setRange(0, int(docs.size()));
    for (const Doc& d : docs) {
        SetDlgItemText(IDC_STATUS, QStringLiteral("%1-%2-%3").arg(d.no, d.date, MoneyType(d.amount, ZQApp().AmountPoint)));
        // The first document that fails stops the walk; the ones after it are not tried.
        if (!RunKind(d.no))
            return false;
        bar.StepIt();
        m_progress->setValue(bar.GetPos());
    }
    return true;
}

// The cases must follow the kind numbers of kKinds. A kind without a case returns true, so it
// passes for done.
bool CMyDlgBillProcessNew::RunKind(const QString& docNo)
{
    if (m_Payables == 1) {
        switch (m_Kind) {
        case 0: return RecalcApInvoice(docNo);
        case 1: return RecalcApCreditNote(docNo);
        case 2: return RecalcApDebitNote(docNo);
        case 3: return RecalcApBroughtForward(docNo);
        case 4: return RecalcApOtherDebt(docNo);
        case 5: return RecalcApDeposit(docNo);
        case 6: return RecalcPurchaseOrderRemain(docNo);
        case 9: return RecalcPurchaseApprovalRemain(docNo);
        }
        return true;
    }
    switch (m_Kind) {
    case 0: return RecalcArInvoice(docNo);
    case 1: return RecalcArCreditNote(docNo);
    case 2: return RecalcArDebitNote(docNo);
    case 3: return RecalcArBroughtForward(docNo);
    case 4: return RecalcArOtherDebt(docNo);
    case 5: return RecalcArDeposit(docNo);
    case 7: return RecalcSaleOrderRemain(docNo);
    }
    return true;
}

// The dialog's way into a bill recount: it shows the document and supplies the open data source
// and the configured amount digits. The same recount without the status text is reached through
// RecountReceivable and RecountPayable.
bool CMyDlgBillProcessNew::RecalcBill(const Bill& b, const QString& docNo)
{
    SetStatus(QLatin1String(b.statusKey), docNo);
    return m_ds && RecountAndFollow(*m_ds, b, docNo, ZQApp().AmountPoint);
}

namespace {
// Of receivable bills, then of payable ones.
CMyDlgBillProcessNew::Follower g_followers[2] = {nullptr, nullptr};
} // namespace

// There is one slot per side, so a second call replaces the earlier follower, and null switches it
// off.
void CMyDlgBillProcessNew::SetFollower(bool payables, Follower follower) { g_followers[payables ? 1 : 0] = follower; }

// The bill recounted, and then what follows from its balance, by one rule for
// the documents that settle it and for this recalculation.
bool CMyDlgBillProcessNew::RecountAndFollow(CQDataSource& ds, const Bill& b, const QString& docNo, int digits)
{
    // A follower sees only balances that were written without error. It also runs when RecountBill
    // had nothing to settle, as for a bill with no amount, because that counts as success.
    if (!RecountBill(ds, b, docNo, digits))
        return false;
    const Follower follow = g_followers[b.payables ? 1 : 0];
    return !follow || follow(ds, b.settleType, docNo, digits);
}

// Puts the bill back to its full amount, takes off what live lines have settled, adds back what
// cancelled cheques had paid, and stores the result. It starts from NetDebtAmount and not from the
// old balance, so running it twice gives the same figures.
bool CMyDlgBillProcessNew::RecountBill(CQDataSource& ds, const Bill& b, const QString& docNo, int digits)
{
    const QString table = QLatin1String(b.table);
    const QString where = QStringLiteral("DocNo = ? AND ") + QLatin1String(b.rowCondition);
    bool ok = true;
    const auto run = [&](const QString& sql, const QVariantList& params) { ok = ds.Execute(sql, params) >= 0 && ok; };

    // Stays 0 when no row matches the number and the row condition, which leads to the early
    // return below with nothing settled.
    double net = 0.0;
    int billType = 0, returnStatus = 0, returnMoney = 0;
    {
        CQRowset rs(ds);
        const QString extra = b.shape == Bill::ByBillType       ? QStringLiteral(", BillType")
                              : b.shape == Bill::ByReturnFlags ? QStringLiteral(", ReturnStatus, ReturnMoney")
                                                               : QString();
        if (!rs.Open(QStringLiteral("SELECT NetDebtAmount%1 FROM %2 WHERE %3").arg(extra, table, where), {docNo}))
            return false;
        if (!rs.IsEOF()) {
            net = ZQRound(rs.GetFieldValueDouble(1), digits);
            if (b.shape == Bill::ByBillType)
                billType = rs.GetFieldValueInt(2);
            if (b.shape == Bill::ByReturnFlags) {
                returnStatus = rs.GetFieldValueInt(2);
                returnMoney = rs.GetFieldValueInt(3);
            }
        }
    }
    // The unsettled state: the full amount is open and nothing is marked as fully billed.
    // Receivables keep one more figure than payables, BillTemporary.
    const QString reset = b.payables ? QStringLiteral("BillBalance = NetDebtAmount, PayBillAmount = NetDebtAmount, StatementState = 0")
                                     : QStringLiteral("BillBalance = NetDebtAmount, PayBillAmount = NetDebtAmount, "
                                                      "BillTemporary = NetDebtAmount, PayBillStatus = 0");
    const QString zero = b.payables ? QStringLiteral("BillBalance = 0, PayBillAmount = 0")
                                    : QStringLiteral("BillBalance = 0, PayBillAmount = 0, BillTemporary = 0");
    // Each begins with AND so it can be appended to the row condition. Both stay empty for a Plain
    // bill, and the final update then needs no special case.
    QString carries, carriesNot;
    if (b.shape == Bill::ByBillType) {
        carries = QStringLiteral(" AND BillType IN (1, 3)");
        carriesNot = QStringLiteral(" AND BillType IN (0, 2)");
    } else if (b.shape == Bill::ByReturnFlags) {
        // COALESCE makes a null flag count as 0. Without it a row with null flags would match
        // neither condition and keep its old balance.
        carries = QStringLiteral(" AND COALESCE(ReturnStatus, 0) = 0 AND COALESCE(ReturnMoney, 0) = 0");
        carriesNot = QStringLiteral(" AND (ReturnStatus = 1 OR ReturnMoney = 1)");
    }
    // The two conditions exclude each other, so a row is either reset to its full amount or set to
    // zero. This comes before the early return, so a bill that carries no balance still has its
    // figures cleared.
    if (b.shape != Bill::Plain) {
        run(QStringLiteral("UPDATE %1 SET %2 WHERE %3%4").arg(table, reset, where, carries), {docNo});
        run(QStringLiteral("UPDATE %1 SET %2 WHERE %3%4").arg(table, zero, where, carriesNot), {docNo});
    }
    // Bills with nothing to settle end here. A Plain bill of 0 or less is left untouched, since
    // its reset comes only after this test.
    if (net <= 0.0 || (b.shape == Bill::ByBillType && (billType == 0 || billType == 2))
        || (b.shape == Bill::ByReturnFlags && (returnStatus == 1 || returnMoney == 1)))
        return ok;
    if (b.shape == Bill::Plain)
        run(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, reset, where), {docNo});

    double balance = net, billable = net, temporary = net;
    // Sums the lines laid against this document, leaving out cancelled ones and those whose
    // TransState isn't 0. A failed query adds 0 and turns ok false.
    const auto lines = [&](const char* lineTable, const QString& extra, const char* amount = "PayAmount") {
        return sum(ds,
                   QStringLiteral("SELECT SUM(%1) FROM %2 WHERE InvoiceNo = ? AND TransState = 0 AND IsCancel = 0 AND %3")
                       .arg(QLatin1String(amount), QLatin1String(lineTable), extra),
                   {docNo}, digits, ok);
    };
    // A credit lowers all three figures, because that part is neither owed nor billable any more.
    // It is read from DiffAmount, unlike the settling lines, which use PayAmount.
    if (b.creditLines) {
        const double credit = lines(b.payables ? "ZQInvStkRefund" : "ZQInvCreditNote",
                                    QStringLiteral("ReturnStatus = 1 AND ") + QLatin1String(b.creditLines), "DiffAmount");
        balance -= credit;
        billable -= credit;
        temporary -= credit;
    }
    // Document numbers may repeat between kinds of bill, so the lines are matched on BillType as
    // well as on InvoiceNo.
    const QString settled = QStringLiteral("BillType = %1").arg(b.settleType);
    if (b.payables) {
        balance -= lines("ZQPaymentSub", settled);
        balance -= lines("ZQPaymentSub2", settled);
        billable -= lines("ZQStatementSub", settled);
    } else {
        balance -= lines("ZQReceiptSub1", settled);
        balance -= lines("ZQReceiptSub3", settled);
        billable -= lines("ZQPaybillSub", settled);
        temporary -= lines("ZQReceiptSub2", settled);
    }
    // What cancelled cheques no longer pay of it is owed again.
    const QString cancelled = b.payables ? QStringLiteral("ZQChqOutCancelBill") : QStringLiteral("ZQChqInCancelBill");
    // Not every database need have this table. Without the test the sum would fail there and turn
    // the whole recount into an error.
    if (ds.Dialect().TableExists(ds, cancelled)) {
        const double back = sum(ds, QStringLiteral("SELECT SUM(Amount) FROM %1 WHERE InvoiceNo = ? AND BillType = ?").arg(cancelled),
                                {docNo, b.settleType}, digits, ok);
        balance += back;
        billable += back;
    }
    // Rounded before the comparisons so that a tiny remainder of floating-point subtraction
    // doesn't leave a settled bill open.
    balance = ZQRound(balance, digits);
    billable = ZQRound(billable, digits);
    // A bill paid beyond its amount shows 0 and not a negative balance: 1000 with 1200 paid stores
    // 0.
    if (balance <= 0.0)
        balance = 0.0;
    // The values follow the placeholders: the SET figures first, docNo last for the WHERE. The
    // state is 1 once nothing is left to bill, even if money is still owed.
    if (b.payables)
        run(QStringLiteral("UPDATE %1 SET BillBalance = ?, PayBillAmount = ?, StatementState = ? WHERE %2%3").arg(table, where, carries),
            {balance, billable, billable <= 0.0 ? 1 : 0, docNo});
    else
        run(QStringLiteral("UPDATE %1 SET BillBalance = ?, PayBillAmount = ?, BillTemporary = ?, PayBillStatus = ? WHERE %2%3")
                .arg(table, where, carries),
            {balance, billable, ZQRound(temporary, digits), billable <= 0.0 ? 1 : 0, docNo});
    return ok;
}

bool CMyDlgBillProcessNew::RecalcDeposit(bool suppliers, const QString& docNo)
{
    SetStatus(suppliers ? QStringLiteral("EARNEST_AP") : QStringLiteral("EARNEST_AR"), docNo);
    return m_ds && RecountDeposit(*m_ds, suppliers, docNo, ZQApp().AmountPoint);
}

// Deposits have no bill type or return flags, so they don't go through Bill. What is open is the
// deposit less the amounts applied to bills and the amounts given back.
bool CMyDlgBillProcessNew::RecountDeposit(CQDataSource& ds, bool suppliers, const QString& docNo, int digits)
{
    const QString table = suppliers ? QStringLiteral("ZQAPDepositSpecial") : QStringLiteral("ZQArDepositSpecial");
    bool ok = true;
    const double amount =
        sum(ds, QStringLiteral("SELECT NetAmount FROM %1 WHERE DocNo = ? AND IsCancel = 0").arg(table), {docNo}, digits, ok);
    // A missing or cancelled deposit sums to 0 and ends here as a success with nothing written.
    if (!ok || amount <= 0.0)
        return ok;
    // Only the current lines count, and a cancelled deposit is left alone.
    const double used =
        sum(ds,
            QStringLiteral("SELECT SUM(PayAmount) FROM %1 WHERE InvoiceNo = ? AND IsCancel = 0 AND TransState = 0 AND BillType = 8")
                .arg(suppliers ? QStringLiteral("ZQPaymentSub") : QStringLiteral("ZQReceiptSub1")),
            {docNo}, digits, ok)
        + sum(ds,
              suppliers ? QStringLiteral("SELECT SUM(NetAmount) FROM ZQAPReturnDepSpecial WHERE EarnestNo = ? AND IsCancel = 0")
                        : QStringLiteral("SELECT SUM(NetAmount) FROM ZQReturnDepSpecial WHERE EarnestNO = ? AND IsCancel = 0"),
              {docNo}, digits, ok);
    // A deposit of 5000 with 3000 applied and 1500 returned leaves 500; with 2000 returned it
    // leaves 0.
    double balance = ZQRound(amount - used, digits);
    if (balance <= 0.0)
        balance = 0.0;
    // Only the receivable side keeps IsConfirm. It is written on each recount, so it turns to 1
    // when the deposit is used up and back to 0 when a cancellation frees part of it. The exact
    // comparison with 0.0 works because the balance was rounded and floored above.
    const long rows = suppliers
        ? ds.Execute(QStringLiteral("UPDATE ZQAPDepositSpecial SET BillBalance = ? WHERE DocNo = ? AND IsCancel = 0"), {balance, docNo})
        : ds.Execute(QStringLiteral("UPDATE ZQArDepositSpecial SET BillBalance = ?, IsConfirm = ? WHERE DocNo = ? AND IsCancel = 0"),
                     {balance, balance == 0.0 ? 1 : 0, docNo});
    return ok && rows >= 0;
}

// The receivable bills by the BillType of the lines that settle them.
const CMyDlgBillProcessNew::Bill* CMyDlgBillProcessNew::ReceivableBill(int billType)
{
    // Indexed by BillType, so the position of an entry must equal its settleType. An entry put in
    // the middle would shift the ones after it and settle bills with the wrong lines.
    static const Bill bills[] = {
        {false, "ZQArInvoice", "IsCancel = 0 AND IsCompleteSave = 1", Bill::ByBillType, 0, "BillType = 0", "GOODS_SALES"},
        {false, "ZQARInvBalance", "1 = 1", Bill::Plain, 1, "BillType = 1", "52002"},
        {false, "ZQCreditNote", "IsCancel = 0 AND IsCompleteSave = 1", Bill::ByReturnFlags, 2, nullptr, "CREDITNOTE_NO"},
        {false, "ZQDebitNote1", "IsCancel = 0 AND IsCompleteSave = 1", Bill::Plain, 3, nullptr, "DOCNO_DEBITNOTE1"},
        {false, "ZQAROtherDebt", "IsCancel = 0", Bill::Plain, 4, "BillType = 2", "DOCNO_AR"},
    };
    // Types beyond the table, such as 8 for deposits, give null and are dealt with by the caller.
    return billType >= 0 && billType < int(std::size(bills)) ? &bills[billType] : nullptr;
}

bool CMyDlgBillProcessNew::RecountReceivable(CQDataSource& ds, int billType, const QString& docNo, int digits)
{
    // Deposits share the BillType numbering of the settling lines but have their own recount. A
    // type that is neither 8 nor in the table is passed over as a success, so a caller can hand in
    // whatever type a line has.
    if (billType == 8)
        return RecountDeposit(ds, false, docNo, digits);
    const Bill* b = ReceivableBill(billType);
    return !b || RecountAndFollow(ds, *b, docNo, digits);
}

// The index is the BillType and not the dialog's kind. Kind 1 (credit note) uses 2, kind 2 (debit
// note) uses 3 and kind 3 (brought forward) uses 1; only 0 and 4 agree. The entries 0 to 4 exist,
// so the pointer needs no test.
bool CMyDlgBillProcessNew::RecalcArInvoice(const QString& d) { return RecalcBill(*ReceivableBill(0), d); }

bool CMyDlgBillProcessNew::RecalcArCreditNote(const QString& d) { return RecalcBill(*ReceivableBill(2), d); }

bool CMyDlgBillProcessNew::RecalcArDebitNote(const QString& d) { return RecalcBill(*ReceivableBill(3), d); }

bool CMyDlgBillProcessNew::RecalcArBroughtForward(const QString& d) { return RecalcBill(*ReceivableBill(1), d); }

bool CMyDlgBillProcessNew::RecalcArOtherDebt(const QString& d) { return RecalcBill(*ReceivableBill(4), d); }

bool CMyDlgBillProcessNew::RecalcArDeposit(const QString& d) { return RecalcDeposit(false, d); }

// The payable bills by the BillType of the lines that settle them.
const CMyDlgBillProcessNew::Bill* CMyDlgBillProcessNew::PayableBill(int billType)
{
    // Held in BillType order like the receivable table. A purchase invoice takes credit lines of
    // two types, 0 and 3, where a sales invoice takes one.
    static const Bill bills[] = {
        {true, "ZQAPInvoice", "IsCancel = 0 AND IsCompleteSave = 1", Bill::ByBillType, 0, "BillType IN (0, 3)", "GOODS_PURCHASE"},
        {true, "ZQAPInvBalance", "1 = 1", Bill::Plain, 1, "BillType = 1", "BRING_FORWORD_AP"},
        {true, "ZQStkRefund", "IsCancel = 0 AND IsCompleteSave = 1", Bill::ByReturnFlags, 2, nullptr, "STK_DOCNO"},
        {true, "ZQDebitNote2", "IsCancel = 0 AND IsCompleteSave = 1", Bill::Plain, 3, nullptr, "DEBITNOTE2_NO"},
        {true, "ZQAPOtherDebt", "IsCancel = 0", Bill::Plain, 4, "BillType = 2", "DOCNO_AP"},
    };
    return billType >= 0 && billType < int(std::size(bills)) ? &bills[billType] : nullptr;
}

// The payable twin of RecountReceivable, with the same rules for type 8 and for types that aren't
// in the table.
bool CMyDlgBillProcessNew::RecountPayable(CQDataSource& ds, int billType, const QString& docNo, int digits)
{
    if (billType == 8)
        return RecountDeposit(ds, true, docNo, digits);
    const Bill* b = PayableBill(billType);
    return !b || RecountAndFollow(ds, *b, docNo, digits);
}

// These follow the same mapping from kind to BillType as the receivable methods above.
bool CMyDlgBillProcessNew::RecalcApInvoice(const QString& d) { return RecalcBill(*PayableBill(0), d); }

bool CMyDlgBillProcessNew::RecalcApCreditNote(const QString& d) { return RecalcBill(*PayableBill(2), d); }

bool CMyDlgBillProcessNew::RecalcApDebitNote(const QString& d) { return RecalcBill(*PayableBill(3), d); }

bool CMyDlgBillProcessNew::RecalcApBroughtForward(const QString& d) { return RecalcBill(*PayableBill(1), d); }

bool CMyDlgBillProcessNew::RecalcApOtherDebt(const QString& d) { return RecalcBill(*PayableBill(4), d); }

bool CMyDlgBillProcessNew::RecalcApDeposit(const QString& d) { return RecalcDeposit(true, d); }

namespace {

// What an order's lines have open, line by line ("item|line|open").
QStringList openOnOrder(CQDataSource& ds, const QString& lines, const QString& docNo)
{
    // The lists are compared as text, so the quantity is written with six fixed decimals, as in
    // "A01|1|12.500000", and equal quantities give equal strings. The order by line keeps both
    // lists in step.
    QStringList open;
    CQRowset rs(ds);
    if (rs.Open(QStringLiteral("SELECT ItemCode, LineNumber, RemainQty FROM %1 WHERE DocNo = ? ORDER BY LineNumber").arg(lines), {docNo}))
        for (; !rs.IsEOF(); rs.FetchRow())
            open << QStringLiteral("%1|%2|%3").arg(rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2)).arg(rs.GetFieldValueDouble(3), 0, 'f', 6);
    return open;
}

// Recounts one order. The stock holds what is open on orders apart (on order
// from suppliers, ordered by and reserved for customers): where the recount
// changed it (a cancellation of its lines taken in), the order's items are
// queued so that the stock follows.
bool recountOrder(CQDataSource& ds, ZQOrderRemainKind kind, const QString& docNo, bool purchase)
{
    const QString lines = purchase ? QStringLiteral("ZQPurchaseOrderSub") : QStringLiteral("ZQSaleOrderSub");
    // Must be taken before the recount, which overwrites the RemainQty values compared afterwards.
    const QStringList before = openOnOrder(ds, lines, docNo);
    if (!ZQRecountOrderRemain(ds, kind, docNo, ZQApp().QtyPoint))
        return false;
    // An unchanged order queues nothing, so walking many orders adds stock work only for those
    // that moved.
    if (openOnOrder(ds, lines, docNo) == before)
        return true;
    // DISTINCT queues an item once per date even when it stands on several lines of the order.
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT ItemCode, DocDate FROM %1 WHERE DocNo = ?").arg(lines), {docNo}))
        return false;
    bool ok = true;
    // The queue call comes before && ok, so one item that can't be queued doesn't keep the others
    // from being queued; the order still reports failure.
    for (; !rs.IsEOF(); rs.FetchRow())
        ok = QueueStockProcess(ds, rs.GetFieldValue(1).trimmed(), rs.GetFieldValue(2).trimmed(), purchase ? kQueuePurchaseOrder : kQueueSaleOrder,
                               kQueueChanged)
             && ok;
    return ok;
}

} // namespace

bool CMyDlgBillProcessNew::RecalcSaleOrderRemain(const QString& d)
{
    SetStatus(QStringLiteral("SALE_REV_ITEM"), d);
    return m_ds && recountOrder(*m_ds, ZQOrderRemainKind::SaleOrder, d, false);
}

bool CMyDlgBillProcessNew::RecalcPurchaseOrderRemain(const QString& d)
{
    SetStatus(QStringLiteral("20203"), d);
    return m_ds && recountOrder(*m_ds, ZQOrderRemainKind::PurchaseOrder, d, true);
}

// Calls the recount directly and not through recountOrder, so a changed approval queues no stock
// work.
bool CMyDlgBillProcessNew::RecalcPurchaseApprovalRemain(const QString& d)
{
    SetStatus(QStringLiteral("49009"), d);
    return m_ds && ZQRecountOrderRemain(*m_ds, ZQOrderRemainKind::ApprovedRequest, d, ZQApp().QtyPoint);
}
