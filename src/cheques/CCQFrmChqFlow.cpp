/*
 * Takes a cheque picked from one of the two registers, reads its register row, and from that row's
 * own keys runs two queries that fill the money list and the status list. The radio buttons decide
 * the register, and with it the tables, the browse configuration, the captions and the commands.
 * pick gets the number and RowOrder, ShowCheque empties the view and reads the row, then
 * fillMoneyDocs and fillStatusDocs fill the grids. Each grid row carries its document type in a
 * hidden column, which OpenDocument later turns into a command. The row has to be read before the
 * lists, because they search by the bank, branch, book and RowOrder it supplies.
 */
#include "CCQFrmChqFlow.h"

#include "CCQFrmChqInRegister.h"
#include "CCQFrmChqOutRegister.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQChequeStatus.h"
#include "ZQDataAccess.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

ZQ_REGISTER_VIEW(CCQFrmChqFlow);

namespace {

// The shown texts: id and label key.
const struct {
    int id;
    const char* label;
} kShown[] = {{CCQFrmChqFlow::IDC_DUEDATE, "DUE_DATE"},     {CCQFrmChqFlow::IDC_BANK, "BANK/BRANCH"},
              {CCQFrmChqFlow::IDC_PARTNER, "AR_AP_NAME"},   {CCQFrmChqFlow::IDC_AMOUNT, "CHQ_AMOUNT2"},
              {CCQFrmChqFlow::IDC_BOOKNO, "BANK_ACCNO"},    {CCQFrmChqFlow::IDC_STATUS, "CHQ_STATUS2"}};

// The status documents of each register, by their type in the list: tables and caption key.
struct StatusDoc {
    // The type is both the number selected as MyType in the status query and, less one, the
    // position of the entry in its array.
    int type;
    const char* header;
    const char* lines;
    const char* caption;
    int command;
};
// Entries must stay in type order without gaps, since the code reads docs[type - 1]. Type 4, for
// example, is taken from index 3 and gives the ZQChqInCancel tables and command 33220. A new
// document goes at the end with the next number.
const StatusDoc kReceivedDocs[] = {
    {1, "ZQChqInSale", "ZQChqInSaleSub", "CB_CHEQ_TYPE_6", 33221},  {2, "ZQChqInDeposit", "ZQChqInDeposSub", "CHQ_DEPO", 33218},
    {3, "ZQChqInPass", "ZQChqInPassSub", "CB_CHEQ_TYPE_3", 33219},  {4, "ZQChqInCancel", "ZQChqInCancelSub", "CB_CHEQ_TYPE_5", 33220},
    {5, "ZQChqInReturn", "ZQChqInRetSub", "CB_CHEQ_TYPE_4", 33489}, {6, "ZQChqInDeposit2", "ZQChqInDepo2Sub", "CB_CHEQ_TYPE_7", 33490},
};
// The same rule holds here: type 1 is index 0 and type 2 is index 1. These numbers overlap those
// of the received documents, so a type means something only together with its register.
const StatusDoc kPaidDocs[] = {
    {1, "ZQChqOutPass", "ZQChqOutPassSub", "CB_CHEQ_TYPE_3", 33222},
    {2, "ZQChqOutCancel", "ZQChqOutCancelSub", "CB_CHEQ_TYPE_5", 33223},
};

// The money documents by SaveFrom of the line, as the registers list them.
const ZQChqMoneyKind* moneyKind(int reg, int saveFrom)
{
    // Both declarations are function statics, so the pointer returned from this loop stays valid
    // after the call.
    const ZQChqRegisterDecl& d = reg == 1 ? CCQFrmCheqOut::Declaration() : CCQFrmCheqIn::Declaration();
    for (const ZQChqMoneyKind& k : d.moneyKinds)
        if (k.saveFrom == saveFrom)
            return &k;
    // A SaveFrom outside the register's list gives null. The caller then shows an empty caption,
    // or finds no command to open.
    return nullptr;
}

// An unknown SaveFrom gives an empty caption, but its line is still listed with number, date and
// amount.
QString moneyCaption(int reg, int saveFrom)
{
    const ZQChqMoneyKind* k = moneyKind(reg, saveFrom);
    if (!k)
        return QString();
    // "GL" is plain text.
    return saveFrom == -1 ? QStringLiteral("GL") : ZQRes(k->caption);
}

// Builds either grid with locked cells and no typed rows. Both column sets must keep DOCNO at
// position 1, because OpenDocument reads the number from there whichever grid was clicked.
CBInputListWnd* makeList(QWidget* parent, int id, const QList<QPair<const char*, int>>& columns)
{
    auto* g = new CBInputListWnd(parent, id);
    for (int c = 0; c < columns.size(); ++c)
        g->InsertColumn(c, ZQRes(columns[c].first), columns[c].second, GRID_TEXT_LOCKED);
    // Hidden column 0 holds the SaveFrom of a money document, but the status document type in the
    // other grid. OpenDocument tells the two apart by the grid, not by the value.
    g->InsertShadowColumn(0, QStringLiteral("SaveFrom"));
    g->InsertShadowColumn(1, QStringLiteral("BookCode")); // of a journal voucher's money line
    g->ModifyStyle(0, GRID_NO_APPEND);
    g->SetLineColor(0xF2F2E6); // RGB(230, 242, 242)
    return g;
}

} // namespace

CCQFrmChqFlow::CCQFrmChqFlow() : CMyBaseFormView(IDD)
{
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("70065")));
    SetUserAuthorization(kCommand);
    auto* lay = new QGridLayout(this);
    m_received = RegisterControlT(IDC_RECEIVED, new QRadioButton(ZQRes("MST_CHQIN"), this));
    m_paid = RegisterControlT(IDC_PAID, new QRadioButton(ZQRes("MST_CHQOUT"), this));
    // One button must be checked from the start, because Register reads the paid button alone and
    // everything else follows from it.
    m_received->setChecked(true);
    lay->addWidget(m_received, 0, 0);
    lay->addWidget(m_paid, 0, 1);
    lay->addWidget(new QLabel(ZQRes("CHEQ_NO"), this), 1, 0);
    m_number = RegisterControlT(IDC_CHQNO, new CBMergeEdit(this, IDC_CHQNO));
    // The lookup is what loads a cheque here. It supplies the RowOrder as well as the number, and
    // the number alone would not tell two cheques with the same number apart.
    m_number->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        pick();
        return true;
    });
    lay->addWidget(m_number, 1, 1);
    int row = 2;
    for (const auto& s : kShown) {
        lay->addWidget(new QLabel(ZQRes(s.label), this), row, 0);
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        lay->addWidget(RegisterControlT(s.id, e), row++, 1, 1, 3);
    }
    lay->addWidget(new QLabel(ZQRes("DAY_TRANS"), this), row++, 0);
    m_moneyDocs = RegisterControlT(IDC_MONEY_DOCS, makeList(this, IDC_MONEY_DOCS,
                                                            {{"TRANS_TYPE", 70}, {"DOCNO", 60}, {"DOCDATE", 55},
                                                             {"AMOUNT", 55}, {"DESCRIPTION", 160}}));
    lay->addWidget(m_moneyDocs, row++, 0, 1, 4);
    lay->addWidget(new QLabel(ZQRes("CHQ_TRANS"), this), row++, 0);
    m_statusDocs = RegisterControlT(IDC_STATUS_DOCS, makeList(this, IDC_STATUS_DOCS,
                                                              {{"TRANS_TYPE", 70}, {"DOCNO", 60}, {"DOCDATE", 55},
                                                               {"DESCRIPTION", 160}}));
    lay->addWidget(m_statusDocs, row++, 0, 1, 4);
    lay->setColumnStretch(3, 1);
    // The lambda keeps its own copy of the grid pointer, so one handler serves both lists, and
    // comparing it with m_statusDocs at the time of the click picks the right type table.
    for (CBInputListWnd* g : {m_moneyDocs, m_statusDocs})
        g->SetNotifyHandler([this, g](CBInputListWnd*, int code, int, int at) {
            if (code == GN_ROW_COMMAND)
                OpenDocument(g == m_statusDocs, at);
        });
}

// Translates the hidden type of the row into a command, through the status arrays for one grid and
// the register's money kinds for the other. A received row of type 2 in the status grid gives
// 33218, while SaveFrom 2 in the money grid gives 33148.
bool CCQFrmChqFlow::OpenDocument(bool statusDocs, int row)
{
    CBInputListWnd* g = statusDocs ? m_statusDocs : m_moneyDocs;
    if (row < 0 || row >= g->GetRecordCount())
        return false;
    const QString docNo = g->GetData(1, row).trimmed();
    const QString typeText = g->GetShadowData(0, row).trimmed();
    // The type text is tested before it is converted: an empty text would become 0, and 0 is a
    // real SaveFrom that has a command of its own.
    if (docNo.isEmpty() || typeText.isEmpty())
        return false;
    const int type = typeText.toInt();
    const int reg = Register();
    int command = 0;
    if (statusDocs) {
        const StatusDoc* docs = reg == 1 ? kPaidDocs : kReceivedDocs;
        const int n = reg == 1 ? int(std::size(kPaidDocs)) : int(std::size(kReceivedDocs));
        if (type >= 1 && type <= n)
            command = docs[type - 1].command;
    } else if (const ZQChqMoneyKind* k = moneyKind(reg, type)) {
        command = k->command;
    }
    // The journal book is passed for money documents alone, and its hidden cell is filled only
    // where SaveFrom is -1. A type with no command stops here, before anything is sent to the main
    // window.
    return command != 0 && ZQOpenDocumentByCommand(unsigned(command), docNo, statusDocs ? QString() : g->GetShadowData(1, row).trimmed());
}

void CCQFrmChqFlow::OnInitialUpdate()
{
    CMyBaseFormView::OnInitialUpdate();
    m_number->InitialLink(0, nullptr, QString(), QStringLiteral("Code"), QString());
    m_moneyDocs->SetDataSource(&DataSource());
    m_statusDocs->SetDataSource(&DataSource());
}

// Radio buttons under one parent exclude each other in Qt, so testing the paid button is enough.
int CCQFrmChqFlow::Register() const { return m_paid->isChecked() ? 1 : 0; }

// Values other than 1 select the received cheques. The lists are not reloaded here; that is the
// work of ShowCheque.
void CCQFrmChqFlow::SetRegister(int reg) { (reg == 1 ? m_paid : m_received)->setChecked(true); }

// The two registers number their statuses differently, so the register must come with the number:
// status 1 is CB_CHEQ_TYPE_2 for a received cheque but CB_CHEQ_TYPE_3 for a paid one. A number
// outside the array gives an empty text.
QString CCQFrmChqFlow::StatusText(int reg, int status)
{
    // Paid cheques read as their own register lists them: issued, cleared,
    // cancelled, prepared payment.
    static const char* const received[] = {"CB_CHEQ_TYPE_1", "CB_CHEQ_TYPE_2", "CB_CHEQ_TYPE_3", "CB_CHEQ_TYPE_4",
                                           "CB_CHEQ_TYPE_5", "CB_CHEQ_TYPE_6", "CB_CHEQ_TYPE_7"};
    static const char* const paid[] = {"CB_CHEQ_TYPE_1", "CB_CHEQ_TYPE_3", "CB_CHEQ_TYPE_5", "PREPAIR_PAYMENT"};
    if (reg == 1)
        return status >= 0 && status < int(std::size(paid)) ? ZQRes(paid[status]) : QString();
    return status >= 0 && status < int(std::size(received)) ? ZQRes(received[status]) : QString();
}

// Leaving the browse list without a row keeps the cheque already on show, because ShowCheque,
// which empties the view, is called only after a choice.
void CCQFrmChqFlow::pick()
{
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(DataSource());
    if (!list.Browse2(rs, Register() == 1 ? QStringLiteral("CQFrmCheqOutConfig") : QStringLiteral("CQFrmCheqInConfig"),
                      QString())
        || rs.IsEOF())
        return;
    const QString number = rs.GetFieldValue(QStringLiteral("ChqNumber")).trimmed();
    // The field may come with thousands separators, and toInt turns a text such as "1,234" into 0,
    // so the commas are removed first to give 1234.
    const int rowOrder = rs.GetFieldValue(QStringLiteral("RowOrder")).remove(QLatin1Char(',')).toInt();
    m_number->SetData(number);
    m_number->setFocus();
    ShowCheque(number, rowOrder);
}

// Empties everything before searching, so nothing of the previous cheque remains when the number
// is blank or the row is not found.
void CCQFrmChqFlow::ShowCheque(const QString& chqNumber, int rowOrder)
{
    for (const auto& s : kShown)
        SetDlgItemText(s.id, QString());
    // -1 stands for no row shown. It stays that way unless the query below finds the row, and
    // fillStatusDocs returns at once on a negative value.
    m_rowOrder = -1;
    m_moneyDocs->DeleteContents();
    m_statusDocs->DeleteContents();
    const QString number = chqNumber.trimmed();
    if (number.isEmpty())
        return;
    const int reg = Register();
    const QString table = reg == 1 ? QStringLiteral("ZQChqOut") : QStringLiteral("ZQChqIn");
    const QString partnerTable = reg == 1 ? QStringLiteral("ZQAP") : QStringLiteral("ZQAR");
    const QString partnerColumn = reg == 1 ? QStringLiteral("ApCode") : QStringLiteral("ArCode");
    QString bank, branch, book;
    CQRowset rs(DataSource());
    // Only the table and partner column are put into the text, and both come from the constants
    // above. Fields are then read by position counted from 1, so a change to the select list must
    // be carried into the numbers below: 5 is BookNo, 6 the partner, 7 the status.
    if (rs.Open(QStringLiteral("SELECT Amount, DueDate, BankCode, BankBranchCode, BookNo, %1, Status FROM %2 "
                               "WHERE ChqNumber = ? AND RowOrder = ?")
                    .arg(partnerColumn, table),
                {number, rowOrder})
        && !rs.IsEOF()) {
        m_rowOrder = rowOrder;
        bank = rs.GetFieldValue(3).trimmed();
        branch = rs.GetFieldValue(4).trimmed();
        book = rs.GetFieldValue(5).trimmed();
        SetDlgItemText(IDC_AMOUNT, FormatMoneyText(rs.GetFieldValueDouble(1), ZQApp().AmountPoint));
        SetDlgItemText(IDC_DUEDATE, XDateToShow(rs.GetFieldValue(2).trimmed()));
        SetDlgItemText(IDC_BANK, OLEDBGetTableData(QStringLiteral("ZQBank"), QStringLiteral("Code"), QStringLiteral("Name"), bank)
                                     + QStringLiteral(" / ")
                                     + OLEDBGetTableData(QStringLiteral("ZQBankBranch"), QStringLiteral("Code"),
                                                         QStringLiteral("Name"), branch));
        SetDlgItemText(IDC_BOOKNO, book);
        SetDlgItemText(IDC_PARTNER, OLEDBGetTableData(partnerTable, QStringLiteral("Code"), QStringLiteral("Name1"),
                                                      rs.GetFieldValue(6).trimmed()));
        SetDlgItemText(IDC_STATUS, StatusText(reg, rs.GetFieldValueInt(7)));
    }
    rs.Close();
    // Both calls are made even when no row was found. Empty bank, branch and book keep the first
    // from querying, and m_rowOrder at -1 stops the second.
    fillMoneyDocs(number, bank, branch, book);
    fillStatusDocs(number, m_rowOrder);
}

// Money lines are matched by what is written on the cheque, not by its RowOrder: number and book
// for a paid cheque, number, bank and branch for a received one. With one of these keys blank the
// query is not run and the list stays empty.
void CCQFrmChqFlow::fillMoneyDocs(const QString& number, const QString& bank, const QString& branch, const QString& book)
{
    const int reg = Register();
    CQRowset rs(DataSource());
    bool open = false;
    if (reg == 1 && !book.isEmpty())
        open = rs.Open(QStringLiteral("SELECT SaveFrom, DocNo, DocDate, PayAmount, MyDescription FROM ZQPayMoney "
                                      "WHERE PaymentType = 2 AND RefNo = ? AND BookNo = ? ORDER BY DocDate, DocNo"),
                       {number, book});
    else if (reg == 0 && !bank.isEmpty() && !branch.isEmpty())
        open = rs.Open(QStringLiteral("SELECT SaveFrom, DocNo, DocDate, PayAmount, MyDescription FROM ZQRecMoney "
                                      "WHERE PaymentType = 2 AND RefNo = ? AND BankCode = ? AND BankBranchCode = ? "
                                      "ORDER BY DocDate, DocNo"),
                       {number, bank, branch});
    for (; open && !rs.IsEOF(); rs.FetchRow()) {
        // The record count is the index of the next free row. Its cells are filled first and
        // AppendRow then counts it in, so the next pass gets the following index.
        const int at = m_moneyDocs->GetRecordCount();
        const int saveFrom = rs.GetFieldValueInt(1);
        m_moneyDocs->SetData(moneyCaption(reg, saveFrom), 0, at);
        m_moneyDocs->SetData(rs.GetFieldValue(2).trimmed(), 1, at);
        m_moneyDocs->SetData(XDateToShow(rs.GetFieldValue(3).trimmed()), 2, at);
        m_moneyDocs->SetData(FormatMoneyText(rs.GetFieldValueDouble(4), ZQApp().AmountPoint), 3, at);
        m_moneyDocs->SetData(rs.GetFieldValue(5), 4, at);
        m_moneyDocs->SetShadowData(QString::number(saveFrom), 0, at);
        // The number of a journal voucher does not name it alone, since its key includes the book.
        // The book is worked out now and kept hidden for the moment the row is opened.
        if (saveFrom == -1)
            m_moneyDocs->SetShadowData(ZQChqJournalBook(DataSource(), rs.GetFieldValue(2), number, bank, rs.GetFieldValue(3)), 1, at);
        m_moneyDocs->AppendRow();
    }
    m_moneyDocs->Redraw();
}

// Builds one query with a SELECT for each status document of the register, joined by UNION ALL, so
// a single pass fills the list. A received cheque gives six parts and twelve parameters, a paid
// one two parts and four.
void CCQFrmChqFlow::fillStatusDocs(const QString& number, int rowOrder)
{
    if (rowOrder < 0)
        return;
    const int reg = Register();
    QStringList parts;
    QVariantList params;
    const StatusDoc* docs = reg == 1 ? kPaidDocs : kReceivedDocs;
    const int n = reg == 1 ? int(std::size(kPaidDocs)) : int(std::size(kReceivedDocs));
    for (int i = 0; i < n; ++i) {
        // The lines name their register row by key: another cheque of the same number is not mixed in.
        parts << QStringLiteral("SELECT DISTINCT %1 AS MyType, h.DocNo, h.DocDate, h.MyDescription FROM %2 h JOIN %3 l "
                                "ON l.DocNo = h.DocNo WHERE l.ChqNumber = ? AND l.ChqRowOrder = ?")
                     .arg(docs[i].type)
                     .arg(QLatin1String(docs[i].header), QLatin1String(docs[i].lines));
        // One pair for each SELECT, appended in the same loop, because the placeholders are filled
        // strictly in order.
        params << number << QString::number(rowOrder);
    }
    CQRowset rs(DataSource());
    // The sort names columns by position, as suits a union: type, then date, then number. DISTINCT
    // in each part lists a document once even if several of its lines hold this cheque.
    if (!rs.Open(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3, 2"), params))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const int type = rs.GetFieldValueInt(1);
        const int at = m_statusDocs->GetRecordCount();
        m_statusDocs->SetData(type >= 1 && type <= n ? ZQRes(docs[type - 1].caption) : QString(), 0, at);
        m_statusDocs->SetData(rs.GetFieldValue(2).trimmed(), 1, at);
        m_statusDocs->SetData(XDateToShow(rs.GetFieldValue(3).trimmed()), 2, at);
        m_statusDocs->SetData(rs.GetFieldValue(4), 3, at);
        // Kept as the key for opening the row. The caption in column 0 is translated text and
        // could not be turned back into a type.
        m_statusDocs->SetShadowData(QString::number(type), 0, at);
        m_statusDocs->AppendRow();
    }
    m_statusDocs->Redraw();
}
