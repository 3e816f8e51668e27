/*
 * Shows one customer's account in a dialog by running read-only queries and appending their rows
 * as texts to four grids and a summary list. The constructor builds the controls, and OnInitDialog
 * gives the grids their columns, finds the period of the work date and loads a preset customer.
 * After that, leaving the code field or picking from its lookup sets CustomerCode and calls
 * Reload. The loaders test the code field for being filled but bind CustomerCode in their queries,
 * so the two must be in step before a load. The period has a lighter path: the arrows change and
 * check the number, and the show button or Enter reruns LoadMovement alone.
 */
#include "CMyDlgArHistory.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQProcess.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQDialogOptions.h"
#include "ZQInquiryHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgArHistory);

namespace {

// Amount texts of a field read at two decimals.
QString two(const CQRowset& rs, const char* field)
{
    // Both reading and formatting are fixed at two decimals here, whereas the movement and the
    // note sums follow ZQApp().AmountPoint.
    return MoneyType(MoneyValue(rs.GetFieldValue(QString::fromLatin1(field)), 2), 2);
}

// Cells are matched to columns by position, so both the brought-forward row and the document rows
// in LoadMovement must pass nine texts in this order. A column added here needs a cell in both
// places.
const ZQInquiryColumn kMovementColumns[] = {
    {"DATE", 70, -1},          {"SETTLE_DATE", 70, -1},   {"DOCNO", 100, -1},
    {"NO_REFERANCE", 100, -1}, {"DESCRIPTION", 250, -1},  {"AMOUNT_DEBT", 80, 2},
    {"AMOUNT_CREDIT", 80, 2},  {"BALANCE", 80, 2},        {"TERM", 40, -1},
};
// LoadLastSales fills these eight columns by position; COST takes the line's Price and DECREASE
// its DiscountAmount.
const ZQInquiryColumn kLastSalesColumns[] = {
    {"AS_DATE", 70, -1}, {"DOCNO", 100, -1},   {"ITEMCODE", 100, -1}, {"ITEMNAME", 250, -1},
    {"ITEMQTY", 80, 2},  {"COST", 80, 2},      {"DECREASE", 80, 2},   {"SUM_MONEY", 80, 2},
};
// LoadChequesOnHand fills these seven columns by position; BOOK takes BookNo and REFERANCE_NO
// takes the cheque row's DocNo.
const ZQInquiryColumn kChequeColumns[] = {
    {"CHEQ_RECE_DATE", 70, -1}, {"DUE_DATE", 70, -1}, {"CHEQ_NO", 100, -1}, {"BOOK", 100, -1},
    {"REFERANCE_NO", 100, -1},  {"AMOUNT", 100, 2},   {"REMARK", 250, -1},
};
// LoadOpenDocuments fills these eleven columns by position. INCREASE_DEBT takes the debit note sum
// and DECREASE_DEBT the credit note sum, so swapping the two cells would reverse their meaning
// without any error.
const ZQInquiryColumn kOpenDocColumns[] = {
    {"AS_DATE", 70, -1},      {"DUE_DATE", 70, -1},     {"DOCNO", 100, -1}, {"REMARK", 200, -1},
    {"DATE_TYPE", 100, -1},   {"AMOUNT", 80, 2},        {"INCREASE_DEBT", 80, 2},
    {"DECREASE_DEBT", 80, 2}, {"PAY_SUM", 80, 2},       {"BALANCE", 80, 2}, {"DAY", 40, -1},
};

} // namespace

// Only controls, layout and click handlers are made here. Nothing is read from the database until
// OnInitDialog, which leaves the opener time to set CustomerCode in between.
CMyDlgArHistory::CMyDlgArHistory(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("AR_HISTORY")));
    auto* top = new QGridLayout(this);

    auto* head = new QHBoxLayout;
    top->addLayout(head, 0, 0, 1, 2);
    head->addWidget(new QLabel(ZQRes(QStringLiteral("ENCLOS_CODE_AR")), this));
    CodeField = RegisterControlT(1027, new CBMergeEdit(this, 1027));
    head->addWidget(CodeField);
    head->addWidget(new QLabel(ZQRes(QStringLiteral("MOVEMENT_AR")), this));
    PeriodField = RegisterControlT(1694, new CBMergeEdit(this, 1694));
    head->addWidget(PeriodField);
    auto* arrows = RegisterControl(1563, new QWidget(this));
    auto* arrowBox = new QVBoxLayout(arrows);
    arrowBox->setContentsMargins(0, 0, 0, 0);
    arrowBox->setSpacing(0);
    auto* up = new QToolButton(arrows);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(arrows);
    down->setArrowType(Qt::DownArrow);
    up->setToolTip(ZQRes(QStringLiteral("PERIOD_SPIN_NEXT")));
    down->setToolTip(ZQRes(QStringLiteral("PERIOD_SPIN_PREVIOUS")));
    arrowBox->addWidget(up);
    arrowBox->addWidget(down);
    // The sign follows the arrow and not the period number: up sends -1 and moves to the next
    // period, down sends 1 and moves to the previous one.
    connect(up, &QToolButton::clicked, this, [this] { OnDeltaPosPeriod(-1); });
    connect(down, &QToolButton::clicked, this, [this] { OnDeltaPosPeriod(1); });
    head->addWidget(arrows);
    m_show = RegisterControlT(1695, new QPushButton(ZQRes(QStringLiteral("SHOW")), this));
    // Qt makes push buttons in a dialog auto-default, so Enter pressed in another field could
    // click this one. Enter is handled in eventFilter instead.
    m_show->setAutoDefault(false);
    connect(m_show, &QPushButton::clicked, this, [this] { LoadMovement(); });
    head->addWidget(m_show);
    head->addStretch();

    SummaryList = RegisterControlT(1693, new QListWidget(this));
    SummaryList->setMaximumWidth(240);
    top->addWidget(SummaryList, 1, 0, 3, 1);

    // The four grids must exist before the bands array below, which copies their pointers. The
    // number given to a grid here is separate from the order in which the bands are listed.
    ChequesGrid = ZQMakeInquiryGrid(this, 1);
    OpenDocsGrid = ZQMakeInquiryGrid(this, 2);
    MovementGrid = ZQMakeInquiryGrid(this, 3);
    LastSalesGrid = ZQMakeInquiryGrid(this, 4);
    const ZQInquiryBand bands[] = {{1699, "SHOW_MOVEMENT", MovementGrid},
                 {1696, "HISTORY_SALE", LastSalesGrid},
                 {1697, "ITEM_REMAIN", ChequesGrid},
                 {1698, "DOC_REMAIN", OpenDocsGrid}};
    ZQLayoutInquiryBands(*this, this, top, bands, int(std::size(bands)));
    resize(1100, 700);
}

// The order matters: the grids get their columns and the period field its value before a preset
// customer is loaded, because Reload ends in LoadMovement, which needs both.
bool CMyDlgArHistory::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    ZQSetupInquiryCodeField(CodeField, [this] { OnBrowseCode(); }, [this] { OnKillFocusCode(); });
    // The filter goes on the inner line edit, since that is the widget that receives the key
    // presses, and eventFilter compares against the same pointer.
    if (PeriodField->lineEdit())
        PeriodField->lineEdit()->installEventFilter(this);
    m_show->installEventFilter(this);
    setWindowState(windowState() | Qt::WindowMaximized);

    ZQSetupInquiryGrid(ChequesGrid, 0xFF0080, 0xFFE6F2, kChequeColumns, int(std::size(kChequeColumns)));
    ZQSetupInquiryGrid(MovementGrid, 0, 0xF2F2E6, kMovementColumns, int(std::size(kMovementColumns)));
    ZQSetupInquiryGrid(LastSalesGrid, 0x4080FF, 0xECF3FF, kLastSalesColumns, int(std::size(kLastSalesColumns)));
    ZQSetupInquiryGrid(OpenDocsGrid, 0x008000, 0xE6FFE6, kOpenDocColumns, int(std::size(kOpenDocColumns)));

    // The lowest and highest period numbers are kept as the stops for the arrows. They stay 0 if
    // this read fails.
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT MIN(PeriodNo) AS MinPeriodNo, MAX(PeriodNo) AS MaxPeriodNo FROM ZQPeriod")) && !rs.IsEOF()) {
        FirstPeriod = rs.GetFieldValueInt(QStringLiteral("MinPeriodNo"));
        LastPeriod = rs.GetFieldValueInt(QStringLiteral("MaxPeriodNo"));
    }
    // The same row set is opened again for the next query, so the first result is closed before
    // that.
    rs.Close();
    QString workDate = ZQDlgOptions().WorkDate;
    // The conditions run left to right, so the query is sent only with a work date that is present
    // and accepted by XPrepareDate. Both placeholders take that one date. Should periods overlap,
    // the lowest number wins; if none contains the date, the field is not filled here.
    if (!workDate.isEmpty() && XPrepareDate(workDate, 0)
        && rs.Open(QStringLiteral("SELECT PeriodNo FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ? ORDER BY PeriodNo"),
                   QVariantList{workDate, workDate})
        && !rs.IsEOF())
        PeriodField->SetData(QString::number(rs.GetFieldValueInt(QStringLiteral("PeriodNo"))));
    rs.Close();

    // Without a preset code no loader runs at opening, which also keeps RequireCode from showing
    // its message before the user has typed anything.
    if (!CustomerCode.isEmpty()) {
        CodeField->SetData(CustomerCode);
        Reload();
    }
    return true;
}

// Each loader opens its own query and stands alone, so one that finds nothing does not stop those
// after it. Callers here make sure that a code is present first; with an empty one, several
// loaders would each show the RequireCode message.
void CMyDlgArHistory::Reload()
{
    LoadCustomerInfo();
    LoadChequesOnHand();
    LoadLastSales();
    LoadOpenDocuments();
    LoadMovement();
}

bool CMyDlgArHistory::RequireCode()
{
    // The text is trimmed first, so a field holding just spaces counts as empty.
    if (!CodeField->GetData().trimmed().isEmpty())
        return true;
    AfxMessageBox(ZQRes(QStringLiteral("PLEASE_INSERT_AR")));
    CodeField->setFocus();
    return false;
}

void CMyDlgArHistory::LoadCustomerInfo()
{
    // The list is cleared before anything can return, so an unknown code or a failed read leaves
    // it empty and not with the previous customer's lines.
    SummaryList->clear();
    // An empty code just returns the focus here, without the message that RequireCode shows.
    if (CodeField->GetData().trimmed().isEmpty()) {
        CodeField->setFocus();
        return;
    }
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQAR WHERE Code = ?"), QVariantList{CustomerCode}) || rs.IsEOF())
        return;
    const QString name1 = rs.GetFieldValue(QStringLiteral("Name1")).trimmed();
    // Builds one summary line as caption, space, value. The key is looked up through ZQRes, so it
    // must be a text key and not the caption itself.
    auto line = [&](const char* key, const QString& value) {
        return ZQRes(QString::fromLatin1(key)) + QLatin1Char(' ') + value;
    };
    // The first line is the bare name without a caption. Name2 stands in when Name1 is empty or
    // blank.
    const QStringList lines{
        name1.isEmpty() ? rs.GetFieldValue(QStringLiteral("Name2")).trimmed() : name1,
        line("Address", rs.GetFieldValue(QStringLiteral("BillAddress"))),
        line("Tel", rs.GetFieldValue(QStringLiteral("Telephone"))),
        line("FAXS", rs.GetFieldValue(QStringLiteral("FAX"))),
        line("CREDIT", two(rs, "DebtLimit1")),
        line("TOP_CREDIT", two(rs, "DebtLimit2")),
        line("DEBT_AMOUNT", two(rs, "DebtAmount")),
        line("CHQ_ON_HAND", two(rs, "ChqOnHand")),
        line("CREDIT_ON_HAND", two(rs, "CreditOnHand")),
        line("AR_GROUP_CODE", rs.GetFieldValue(QStringLiteral("GroupCode"))),
    };
    SummaryList->addItems(lines);
}

// The customer's cheques on hand, as the summary's line counts them
// (ChqOnHand): received and not yet settled, in the company's hands or
// deposited into the bank book the grid names until the bank clears them.
void CMyDlgArHistory::LoadChequesOnHand()
{
    if (!RequireCode())
        return;
    // The old rows go before the query runs, so a customer without cheques shows an empty grid.
    ChequesGrid->DeleteContents();
    CQRowset rs(DataSource());
    // COALESCE lets a cheque whose Status is NULL count as status 0; a plain IN test would drop
    // it.
    if (!rs.Open(QStringLiteral("SELECT ReceiveDate, DueDate, ChqNumber, BookNo, DocNo, Amount, MyDescription FROM ZQChqIn "
                                "WHERE COALESCE(Status, 0) IN (0, 1) AND ArCode = ? ORDER BY DocNo"),
                 QVariantList{CustomerCode})
        || rs.IsEOF())
        return;
    // The row is used before the first FetchRow because Open already stands on the first record,
    // and the empty result has returned above. The other loaders with a do loop rely on the same.
    do
        ZQInquiryAppendRow(ChequesGrid, {ZQInquiryDate(rs, "ReceiveDate"), ZQInquiryDate(rs, "DueDate"), rs.GetFieldValue("ChqNumber"),
                                rs.GetFieldValue("BookNo"), rs.GetFieldValue("DocNo"), two(rs, "Amount"),
                                rs.GetFieldValue("MyDescription")});
    while (rs.FetchRow());
}

void CMyDlgArHistory::LoadLastSales()
{
    if (!RequireCode())
        return;
    LastSalesGrid->DeleteContents();
    CQRowset rs(DataSource());
    // The limit counts invoice lines, not invoices, so one invoice with ten lines can fill the
    // grid. RowOrder settles the order within a date, with the highest first. The LEFT JOIN keeps
    // a sold line in the list even when its item has no row in ZQItem.
    if (!rs.Open(QStringLiteral("SELECT ZQArInvoiceSub.DocDate, ZQArInvoiceSub.DocNo, ZQArInvoiceSub.ItemCode, ZQArInvoiceSub.Qty, "
                                "ZQArInvoiceSub.Price, ZQArInvoiceSub.DiscountAmount, ZQArInvoiceSub.Amount, "
                                "ZQItem.Name1, ZQItem.Name2 FROM ZQArInvoiceSub "
                                "LEFT JOIN ZQItem ON ZQItem.Code = ZQArInvoiceSub.ItemCode "
                                "WHERE ZQArInvoiceSub.ArCode = ? "
                                "ORDER BY ZQArInvoiceSub.DocDate DESC, ZQArInvoiceSub.RowOrder DESC LIMIT 10"),
                 QVariantList{CustomerCode})
        || rs.IsEOF())
        return;
    do {
        // Name1 and Name2 are in the select for this call, which is handed the current row to take
        // the name from.
        const QString name = ZQMasterName(ZQNameKind::Item, rs);
        ZQInquiryAppendRow(LastSalesGrid, {ZQInquiryDate(rs, "DocDate"), rs.GetFieldValue("DocNo"), rs.GetFieldValue("ItemCode"), name,
                                  two(rs, "Qty"), two(rs, "Price"), two(rs, "DiscountAmount"), two(rs, "Amount")});
    } while (rs.FetchRow());
}

// An empty text means that the query failed, while an invoice without notes gives a formatted
// zero, so the caller can tell the two apart. The table name is put into the statement as text
// because SQL cannot bind one; it must be a fixed name from the code, while the invoice and
// customer are bound.
QString CMyDlgArHistory::noteSum(const char* table, const QString& customerCode, const QString& invoiceNo)
{
    // A cancelled note no longer changes the invoice.
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT SUM(DiffAmount) AS Total FROM %1 WHERE InvoiceNo = ? AND ArCode = ? "
                                "AND COALESCE(IsCancel, 0) = 0")
                     .arg(QString::fromLatin1(table)),
                 QVariantList{invoiceNo, customerCode}))
        return QString();
    const int digits = ZQApp().AmountPoint;
    return MoneyType(rs.IsEOF() ? 0.0 : ZQRound(rs.GetFieldValueDouble(QStringLiteral("Total")), digits), digits);
}

namespace {
// The notes of a kind of each invoice of the customer, summed by invoice in
// one statement (as noteSum sums one invoice's); false when it fails.
bool noteSumsByInvoice(CQDataSource& ds, const char* table, const QString& customerCode, QHash<QString, double>& sums)
{
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT InvoiceNo, SUM(DiffAmount) AS Total FROM %1 WHERE ArCode = ? "
                                "AND COALESCE(IsCancel, 0) = 0 GROUP BY InvoiceNo")
                     .arg(QString::fromLatin1(table)),
                 QVariantList{customerCode}))
        return false;
    // GROUP BY yields one row for an invoice, so insert does not overwrite an earlier sum. The
    // sums are stored unrounded and rounded when shown. The loop tests for the end first, so a
    // customer without notes leaves the hash empty and the result still true.
    for (; !rs.IsEOF(); rs.FetchRow())
        sums.insert(rs.GetFieldValue("InvoiceNo"), rs.GetFieldValueDouble("Total"));
    return true;
}
} // namespace

// This and GetCreditNoteSum name the same tables that LoadOpenDocuments hands to
// noteSumsByInvoice; changing a table in one place alone would make the two ways of summing
// disagree.
QString CMyDlgArHistory::GetDebitNoteSum(const QString& customerCode, const QString& invoiceNo)
{
    return noteSum("ZQInvDebitNote1", customerCode, invoiceNo);
}

QString CMyDlgArHistory::GetCreditNoteSum(const QString& customerCode, const QString& invoiceNo)
{
    return noteSum("ZQInvCreditNote", customerCode, invoiceNo);
}

void CMyDlgArHistory::LoadOpenDocuments()
{
    if (!RequireCode())
        return;
    OpenDocsGrid->DeleteContents();
    // Open documents of the customer: the part of each kind that still carries a balance.
    const QString select = QStringLiteral("SELECT DocDate, DueDate, DocNo, MyDescription, '%1' AS DayType, NetDebtAmount, "
                                          "0 AS PayAmount, BillBalance FROM %2 WHERE ArCode = ? AND BillBalance > 0%3");
    // Each select.arg call fills the kind, the table and the extra conditions. For credit notes
    // this gives '2' AS DayType, FROM ZQCreditNote, and BillBalance > 0 AND ReturnMoney = 0. The
    // final ORDER BY applies to the whole union, so the kinds are mixed by date.
    const QString sql =
        select.arg(QStringLiteral("0"), QStringLiteral("ZQArInvoice"),
                   QStringLiteral(" AND COALESCE(PosStatus, 0) = 0 AND BillType IN (1, 3) AND IsCancel = 0"))
        + QStringLiteral(" UNION ALL ")
        + select.arg(QStringLiteral("2"), QStringLiteral("ZQCreditNote"), QStringLiteral(" AND ReturnMoney = 0"))
        + QStringLiteral(" UNION ALL ") + select.arg(QStringLiteral("1"), QStringLiteral("ZQARInvBalance"), QString())
        + QStringLiteral(" UNION ALL ") + select.arg(QStringLiteral("4"), QStringLiteral("ZQAROtherDebt"), QString())
        + QStringLiteral(" UNION ALL ") + select.arg(QStringLiteral("3"), QStringLiteral("ZQDebitNote1"), QString())
        + QStringLiteral(" ORDER BY DocDate, DueDate, DocNo");
    CQRowset rs(DataSource());
    const QString code = CustomerCode;
    // One code is bound for each of the five selects. A further kind needs another entry here as
    // well as its select and its caption in kinds.
    if (!rs.Open(sql, QVariantList{code, code, code, code, code}) || rs.IsEOF())
        return;
    static const QHash<QString, const char*> kinds{{"0", "SALE_ITEM"}, {"1", "AR_INVBALANCE"}, {"2", "CREDITNOTE"},
                                                   {"3", "DEBITNOTE"}, {"4", "OTHER_AR"}};
    // The invoices' notes, read for all of them at once rather than two
    // statements an invoice; an invoice without notes sums to 0, and a
    // read that fails leaves its column empty, as GetDebitNoteSum and
    // GetCreditNoteSum give them.
    QHash<QString, double> debits, credits;
    // The note sums are read after the documents are known to exist, so a customer with nothing
    // open costs one query. The two results are kept apart, so a failure of one blanks its own
    // column and leaves the other filled.
    const bool debitsRead = noteSumsByInvoice(DataSource(), "ZQInvDebitNote1", code, debits);
    const bool creditsRead = noteSumsByInvoice(DataSource(), "ZQInvCreditNote", code, credits);
    const int digits = ZQApp().AmountPoint;
    // With digits 2 and sums holding 50 for invoice A1, A1 shows 50 and an invoice missing from
    // the hash shows 0. When read is false, both show an empty text.
    const auto shown = [&](bool read, const QHash<QString, double>& sums, const QString& docNo) {
        return read ? MoneyType(ZQRound(sums.value(docNo, 0.0), digits), digits) : QString();
    };
    do {
        const QString kind = rs.GetFieldValue(QStringLiteral("DayType")).trimmed();
        const QString docNo = rs.GetFieldValue(QStringLiteral("DocNo"));
        // Just kind 0 gets note sums. Other kinds leave both cells empty, even where a number
        // happens to equal an invoice's.
        const bool invoice = kind == QLatin1String("0");
        ZQInquiryAppendRow(OpenDocsGrid,
                  {ZQInquiryDate(rs, "DocDate"), ZQInquiryDate(rs, "DueDate"), docNo, rs.GetFieldValue("MyDescription"),
                   kinds.contains(kind) ? ZQRes(QString::fromLatin1(kinds.value(kind))) : QString(),
                   two(rs, "NetDebtAmount"), invoice ? shown(debitsRead, debits, docNo) : QString(),
                   invoice ? shown(creditsRead, credits, docNo) : QString(), two(rs, "PayAmount"), two(rs, "BillBalance"),
                   QStringLiteral("0")});
    } while (rs.FetchRow());
}

// Lists the documents of a period in date order and carries a running balance through them. It
// starts from the closing amount of the period before, joins the document tables into one union,
// then turns each row into a debit or a credit.
void CMyDlgArHistory::LoadMovement()
{
    const QString periodText = PeriodField->GetData().trimmed();
    if (periodText.isEmpty())
        return;
    // Text that is not a number becomes 0 through toInt and is looked up like any other period
    // number.
    const int period = periodText.toInt();
    const int digits = ZQApp().AmountPoint;
    QString start, stop;
    {
        CQRowset rs(DataSource());
        if (rs.Open(QStringLiteral("SELECT StartDate, StopDate FROM ZQPeriod WHERE PeriodNo = ?"), QVariantList{period})
            && !rs.IsEOF()) {
            start = rs.GetFieldValue(QStringLiteral("StartDate")).trimmed();
            stop = rs.GetFieldValue(QStringLiteral("StopDate")).trimmed();
        }
    }
    MovementGrid->DeleteContents();
    double balance = 0.0;
    const QString code = CustomerCode;
    // When the period is not found or a date is not accepted, dated is false. Then there is no
    // brought-forward row, the balance starts at 0 and the documents are not limited by date.
    const bool dated = !start.isEmpty() && !stop.isEmpty() && XPrepareDate(start, 0) && XPrepareDate(stop, 0);
    if (dated) {
        CQRowset rs(DataSource());
        // The opening balance is the previous period's end: for period 14 the EndAmount of period
        // 13 is read. If there is no such row, the balance stays 0 and the brought-forward row is
        // still shown.
        if (rs.Open(QStringLiteral("SELECT EndAmount FROM ZQARPeriodState WHERE ArCode = ? AND PeriodNo = ?"),
                    QVariantList{code, period - 1})
            && !rs.IsEOF())
            balance = ZQRound(rs.GetFieldValueDouble(QStringLiteral("EndAmount")), digits);
        ZQInquiryAppendRow(MovementGrid, {QString(), QString(), QString(), QString(), ZQRes(QStringLiteral("SUM_FROM_COMPUTE")),
                                 MoneyType(balance, digits), QString(), MoneyType(balance, digits), QString()});
    }
    // The state brought forward is the card's figure, in home money; where
    // the company keeps foreign money every row below is too, each document
    // at its own rate as the card takes it (a bill at its rate, a part of it
    // settled or lowered by what its balance moves by at that rate), so that
    // the running balance is one money and ends at the card's figure.
    const bool home = CZQProcess::KeepsForeignMoney(DataSource());
    if (home)
        SetStatusBarText(ZQRes(QStringLiteral("AR_HISTORY_IN_HOME_MONEY")).arg(ZQApp().HomeCurrency.trimmed()));

    // part, table, due date, number, reference, first and second bill type,
    // debt and paid amounts, conditions; in home money the row's rate and
    // what the bill owed before a part of it settled or lowered ("0": none).
    struct Part {
        // Apart from the number, the members are pieces of SQL that go into the statement
        // unescaped, so they must be fixed texts. A quoted empty string, NULL or 0 fills a column
        // that the table does not have, since the parts of a union need the same columns.
        int part;
        const char *table, *due, *docNo, *ref, *type1, *type2, *debt, *paid, *where, *rate, *before;
    };
    // A part fills either debt or paid and gives 0 for the other. The fixed values of type1 and
    // type2 are what the loop below uses to choose caption and sign: 5 for credit notes, 7 for
    // receipt lines, 9 for debit notes. The part number orders the rows within one date, so
    // invoices come before the receipts of that day.
    static const Part parts[] = {
        {1, "ZQArInvoice", "DueDate", "DocNo", "''", "BillType", "-1", "NetDebtAmount", "0",
         " AND COALESCE(PosStatus, 0) = 0 AND IsCancel = 0", "ExchangeRate", "0"},
        {2, "ZQInvCreditNote", "NULL", "CreditNoteNo", "InvoiceNo", "5", "-1", "DiffAmount", "0",
         " AND ReturnMoney = 0 AND ReturnStatus = 1 AND COALESCE(IsCancel, 0) = 0",
         "(SELECT MAX(h.ExchangeRate) FROM ZQCreditNote h WHERE h.DocNo = ZQInvCreditNote.CreditNoteNo)",
         "CASE WHEN COALESCE(BillType, 0) = 0 THEN COALESCE(BillBalance, OldAmount, 0) ELSE 0 END"},
        // A credit note that lowers no invoice stands open on its own and
        // takes its amount off the debt all the same: without it the running
        // balance would stay above what the customer owes until a receipt
        // used the note.
        {2, "ZQCreditNote", "NULL", "DocNo", "''", "5", "-1", "NetDebtAmount", "0",
         " AND COALESCE(ReturnStatus, 0) = 0 AND COALESCE(ReturnMoney, 0) = 0 AND COALESCE(IsCancel, 0) = 0"
         " AND IsCompleteSave = 1",
         "ExchangeRate", "0"},
        {3, "ZQARInvBalance", "DueDate", "DocNo", "''", "8", "BillType", "NetDebtAmount", "0", "", "ExchangeRate", "0"},
        {4, "ZQAROtherDebt", "DueDate", "DocNo", "''", "6", "-1", "NetDebtAmount", "0", "", "ExchangeRate", "0"},
        {5, "ZQInvDebitNote1", "NULL", "DebitNoteNo", "InvoiceNo", "9", "-1", "DiffAmount", "0", " AND COALESCE(IsCancel, 0) = 0",
         "(SELECT MAX(h.ExchangeRate) FROM ZQDebitNote1 h WHERE h.DocNo = ZQInvDebitNote1.DebitNoteNo)", "0"},
        {6, "ZQReceiptSub1", "NULL", "DocNo", "InvoiceNo", "7", "BillType", "0", "PayAmount",
         " AND COALESCE(IsCancel, 0) = 0 AND TransState = 0", "InvExchangeRate", "InvBalance"},
    };
    QStringList selects;
    QVariantList params;
    for (const Part& p : parts) {
        // One arg call handles the nine markers here, and the tenth value has its own template.
        // The second template is filled before the two are joined, so its %1 cannot be confused
        // with the first one's. Without foreign money the rate is 1 and the amount owed before is
        // 0, which leaves the amounts unchanged later.
        selects << QStringLiteral("SELECT ArCode, DocDate, %1 AS DueDate, %2 AS PartNo, %3 AS DocNo, %4 AS RefDocNo, "
                                  "%5 AS BillType1, %6 AS BillType2, %7 AS NetDebtAmount, %8 AS PayAmount, %9 AS Rate, ")
                       .arg(QString::fromLatin1(p.due), QString::number(p.part), QString::fromLatin1(p.docNo),
                            QString::fromLatin1(p.ref), QString::fromLatin1(p.type1), QString::fromLatin1(p.type2),
                            QString::fromLatin1(p.debt), QString::fromLatin1(p.paid),
                            home ? QString::fromLatin1(p.rate) : QStringLiteral("1"))
                   + QStringLiteral("%1 AS OwedBefore FROM %2 WHERE ArCode = ?%3%4")
                         .arg(home ? QString::fromLatin1(p.before) : QStringLiteral("0"), QString::fromLatin1(p.table),
                              dated ? QStringLiteral(" AND DocDate >= ? AND DocDate <= ?") : QString(), QString::fromLatin1(p.where));
        // The values must follow the question marks of each select: code, start, stop. The seven
        // parts thus bind 21 values with dates and 7 without, and a question mark added to a where
        // text would shift all that follow.
        params << code;
        if (dated)
            params << start << stop;
    }
    CQRowset rs(DataSource());
    // The sort is part of the calculation, since each balance builds on the row before it. The
    // brought-forward row is already in the grid, so a period without documents still shows it.
    if (!rs.Open(selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ArCode, DocDate, PartNo, DocNo"),
                 params)
        || rs.IsEOF())
        return;
    do {
        // A row's amount in home money: a part of a bill by what the bill's
        // balance moves by at its rate, anything else at its own rate.
        const double rate = rs.GetFieldValueDouble(QStringLiteral("Rate"), 9);
        const double before = ZQRound(rs.GetFieldValueDouble(QStringLiteral("OwedBefore")), digits);
        // A part of a bill is converted through the balance it leaves: 40 settled out of 100 goes
        // to SettledHome with both figures. With nothing owed before, or less than the amount, the
        // 40 goes to BillHome at the row's rate. A missing, zero or negative rate leaves the
        // amount as it is.
        const auto inHome = [&](double amount) {
            if (!home || rate <= 0 || rate == 1.0 || amount == 0.0)
                return amount;
            return before > 0 && before >= amount ? CZQProcess::SettledHome(before, amount, rate, digits)
                                                  : CZQProcess::BillHome(amount, rate, digits);
        };
        // The amounts are rounded in the document's own money before conversion, so the conversion
        // starts from the rounded figure.
        const double debt = inHome(ZQRound(rs.GetFieldValueDouble(QStringLiteral("NetDebtAmount")), digits));
        const double paid = inHome(ZQRound(rs.GetFieldValueDouble(QStringLiteral("PayAmount")), digits));
        const int type1 = rs.GetFieldValueInt(QStringLiteral("BillType1"));
        const int type2 = rs.GetFieldValueInt(QStringLiteral("BillType2"));
        QString kind, debit, credit;
        // Types 0 to 3 are the invoice's own BillType and share one caption; 6, 8 and 9 are the
        // fixed values from the parts table. All of them raise the debt.
        if ((type1 >= 0 && type1 <= 3) || type1 == 6 || type1 == 8 || type1 == 9) {
            static const QHash<int, const char*> keys{{6, "OTHER_AR"}, {8, "AR_INVBALANCE"}, {9, "DEBITNOTE"}};
            kind = ZQRes(QString::fromLatin1(type1 <= 3 ? "SALL_ITEM" : keys.value(type1)));
            debit = MoneyType(debt, digits);
            balance += debt;
        } else if (type1 == 7 && type2 == 2) {
            // A receipt's line using a credit note that stood open: the note's
            // amount, taken off when the note was made, is used up against the
            // bills the receipt pays whole.
            kind = ZQRes(QStringLiteral("AR_HISTORY_CREDIT_NOTE_USED"));
            debit = MoneyType(paid, digits);
            balance += paid;
        } else if (type1 == 5) {
            // A credit note takes its amount off what the customer owes.
            kind = ZQRes(QStringLiteral("CREDITNOTE"));
            credit = MoneyType(debt, digits);
            balance -= debt;
        } else if (type1 == 7) {
            // Receipt lines with type2 equal to 2 were taken by the earlier test. If this general
            // test came first, a used credit note would lower the balance instead of raising it.
            kind = ZQRes(QStringLiteral("RECEIPT_PAY"));
            credit = MoneyType(paid, digits);
            balance -= paid;
        }
        // From 1000 brought forward, an invoice of 500 gives 1500, a credit note of 200 gives 1300
        // and a receipt of 300 gives 1000. Rounding at each step keeps small floating-point errors
        // from adding up. A type that matches no branch is still listed, with no amount and the
        // balance unchanged.
        balance = ZQRound(balance, digits);
        ZQInquiryAppendRow(MovementGrid, {ZQInquiryDate(rs, "DocDate"), ZQInquiryDate(rs, "DueDate"), rs.GetFieldValue("DocNo"),
                                 rs.GetFieldValue("RefDocNo"), kind, debit, credit, MoneyType(balance, digits),
                                 QStringLiteral("0")});
    } while (rs.FetchRow());
}

// Moves the period by one and checks the result, but does not load it; the movement changes when
// the show button is used.
void CMyDlgArHistory::OnDeltaPosPeriod(int delta)
{
    if (!RequireCode())
        return;
    PeriodField->setFocus();
    const QString text = PeriodField->GetData().trimmed();
    if (delta == 1) {
        if (text.isEmpty())
            return CheckPeriod();
        const int n = text.toInt();
        // At the first period the number stays. With periods 1 to 24, 7 becomes 6 and 1 stays 1.
        PeriodField->SetData(QString::asprintf("%d", n == FirstPeriod ? n : n - 1));
    } else {
        // An empty field starts at the first period, and the last one stays: with periods 1 to 24,
        // 7 becomes 8 and 24 stays 24.
        const int n = text.isEmpty() ? FirstPeriod : (text.toInt() == LastPeriod ? LastPeriod : text.toInt() + 1);
        PeriodField->SetData(QString::asprintf("%d", n));
    }
    CheckPeriod();
}

// Tells the user when the number lies outside the existing periods and returns the focus, leaving
// the typed text as it is. The limits are read again here and not taken from FirstPeriod and
// LastPeriod, so periods added while the dialog is open count.
void CMyDlgArHistory::CheckPeriod()
{
    const QString text = PeriodField->GetData().trimmed();
    if (text.isEmpty())
        return;
    CQRowset rs(DataSource());
    // MIN and MAX without GROUP BY return a row even for an empty table, so IsEOF alone would not
    // show that there are no periods; the count does.
    if (!rs.Open(QStringLiteral("SELECT COUNT(*) AS N, MIN(PeriodNo) AS PeriodMin, MAX(PeriodNo) AS PeriodMax FROM ZQPeriod"))
        || rs.IsEOF() || rs.GetFieldValueInt(QStringLiteral("N")) == 0)
        return;
    const int n = text.toInt();
    if (n < rs.GetFieldValueInt(QStringLiteral("PeriodMin")) || n > rs.GetFieldValueInt(QStringLiteral("PeriodMax"))) {
        AfxMessageBox(ZQRes(QStringLiteral("PERIOD_LESSORMORE_INSERTNEW")));
        PeriodField->setFocus();
    }
}

void CMyDlgArHistory::OnKillFocusCode()
{
    // The trimmed text becomes the code that the loaders bind, so it must be stored before Reload.
    // An emptied field stops here, without a message and with the grids as they were.
    CustomerCode = CodeField->GetData().trimmed();
    if (CustomerCode.isEmpty())
        return;
    Reload();
    // A code no customer has shows nothing: the clerk is told so, back in the field.
    CQRowset rs(DataSource());
    // The message needs a query that succeeded and found nothing; a failed read does not call the
    // code wrong.
    if (rs.Open(QStringLiteral("SELECT Code FROM ZQAR WHERE Code = ?"), {CustomerCode}) && rs.IsEOF()) {
        ZQUi().MessageBox(this, QStringLiteral("%1 [%2]").arg(ZQRes(QStringLiteral("SET_ARCODE_WRONG")), CustomerCode), ZQUiCaption(),
                          MB_OK | MB_ICONEXCLAMATION);
        CodeField->setFocus();
        // The wrong code is selected so that typing replaces it at once.
        CodeField->lineEdit()->selectAll();
    }
}

void CMyDlgArHistory::OnBrowseCode()
{
    const QString code = ZQInquiryPickCode(this, DataSource(), CodeField, QStringLiteral("ArTransConfig"));
    // An empty result leaves the current customer and the loaded data alone. A picked code goes
    // straight to Reload, without the existence check that a typed one gets.
    if (code.isEmpty())
        return;
    CustomerCode = code;
    Reload();
}

bool CMyDlgArHistory::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the period field moves to the show button, and a second Enter there loads
            // the movement. Returning true ends the key press here, so the dialog does not act on
            // it as well.
            if (PeriodField && watched == PeriodField->lineEdit()) {
                m_show->setFocus();
                return true;
            }
            if (watched == m_show) {
                // The button is not auto-default, so Qt would not turn Enter into a click on it;
                // the load is started directly.
                LoadMovement();
                return true;
            }
        }
    }
    // Other keys, events and watched objects keep the base class's handling.
    return CMyBaseDialog::eventFilter(watched, e);
}
