/*
 * Runs the journal voucher screen, where header fields, a grid of debit and credit lines, tax rows
 * and cheques make up one voucher. OnInitialUpdate reads the ledger switches and builds the grid
 * from them; OnLoadData fills the screen from a stored row and keeps that row's key and status in
 * the m_stored members, by which later writes find it even after the number or book on screen has
 * changed. ConfirmSaveData refuses or asks before anything is written, then OnSaveData writes
 * header, lines, tax rows, cheques and period balances in that order. ComputeTotals derives the
 * totals from the grid, and the print methods read the row being printed instead of the screen.
 */
#include "CGLFrmJournal.h"

#include "ZQRecordButtons.h"
#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CBStatusbarProgress.h"
#include "CGLDlgExtraDescription.h"
#include "CLIBDlgSaveCheck.h"
#include "CGLAutoProcess.h"
#include "CGLDlgVoucherPostInfo.h"
#include "CBComboPopup.h"
#include "CBaseDialog.h"
#include "CQAccountList.h"
#include "CZQTableItem.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQComboQuery.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQFrameworkHelpers.h"
#include "ZQMoney.h"
#include "ZQPeriodGuard.h"
#include "CMakeSQLScript.h"
#include "ZQGridFit.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <algorithm>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <cmath>
#include <memory>

ZQ_REGISTER_VIEW(CGLFrmJournal);

namespace {
// The confirmation dialog the cancel command opens by class name, and the
// result with which it reports the voucher's header marked cancelled.
constexpr const char* kCancelDocumentDialog = "CFADlgCancelDocument";
constexpr int kCancelDocumentDone = 11;

// The header's layout: control id, kind, caption key, row, column, column
// span; in reading order, the order in which Tab goes through them.
enum Kind { LABEL, EDIT, DATE, NUMBER, COMBO, RUNNING, BUTTON };
// A null caption becomes an empty string, as for edits and combos. Rows count from 0 within the
// table; the constructor adds 1 to the header's rows because the buttons take row 0 of the form,
// so the after-save combo at row 4 stands in layout row 5.
struct Ctl {
    int id;
    Kind kind;
    const char* caption;
    int row, col, span;
};
// The Tab order comes from this order because Qt chains widgets as they are created, and the
// constructor creates them entry by entry. The last row used is 5, layout row 6 after the offset;
// one more row here would land on row 7, where the line grid stands.
constexpr Ctl kHeader[] = {
    {2044, LABEL, "BOOKCODE", 0, 0, 1},          {CGLFrmJournal::IDC_BOOK, COMBO, nullptr, 0, 1, 1},
    {2023, LABEL, "DOCNO", 0, 2, 1},             {CGLFrmJournal::IDC_DOCNO, RUNNING, nullptr, 0, 3, 1},
    {2022, LABEL, "DOCDATE", 0, 4, 1},           {CGLFrmJournal::IDC_DOCDATE, DATE, nullptr, 0, 5, 1},
    {2173, LABEL, "REFERANCE_NO", 1, 0, 1},      {CGLFrmJournal::IDC_REFNO, EDIT, nullptr, 1, 1, 1},
    {2421, LABEL, "REFERANCE_DATE", 1, 2, 1},    {CGLFrmJournal::IDC_REFDATE, DATE, nullptr, 1, 3, 1},
    {2138, LABEL, "DESCRIPTION", 1, 4, 1},       {CGLFrmJournal::IDC_DESCRIPTION, EDIT, nullptr, 1, 5, 1},
    {2140, LABEL, "TAX_TYPE", 2, 0, 1},          {CGLFrmJournal::IDC_TAXTYPE, COMBO, nullptr, 2, 1, 1},
    {2026, LABEL, "TAXNO", 2, 2, 1},             {CGLFrmJournal::IDC_TAXNO, RUNNING, nullptr, 2, 3, 1},
    {2025, LABEL, "TAXDATE", 2, 4, 1},           {CGLFrmJournal::IDC_TAXDATE, DATE, nullptr, 2, 5, 1},
    {2666, LABEL, "TAX_GROUP", 3, 0, 1},         {CGLFrmJournal::IDC_TAXGROUP, COMBO, nullptr, 3, 1, 1},
    {2143, LABEL, "AMOUNT", 3, 2, 1},            {CGLFrmJournal::IDC_BEFORETAX, NUMBER, nullptr, 3, 3, 1},
    {2174, LABEL, "TAX", 3, 4, 1},               {CGLFrmJournal::IDC_TAX, NUMBER, nullptr, 3, 5, 1},
    {2142, LABEL, "TAXLINE_DESCRIPTION", 4, 0, 1}, {CGLFrmJournal::IDC_TAXDESC, EDIT, nullptr, 4, 1, 3},
    {CGLFrmJournal::IDC_VAT_EXCLUSIVE, BUTTON, "VAT_EXCLUSIVE", 4, 4, 1},
    {CGLFrmJournal::IDC_AFTERSAVE, COMBO, nullptr, 4, 5, 1},
    {CGLFrmJournal::IDC_VAT_INCLUSIVE, BUTTON, "VAT_INCLUSIVE", 5, 4, 1},
};
// These go into a layout of their own, so their columns do not widen the header's. They are
// created before the header fields and therefore come before them in the default Tab order.
constexpr Ctl kButtons[] = {
    {CGLFrmJournal::IDC_SAVE, BUTTON, "SAVE_F11", 0, 0, 1},      {CGLFrmJournal::IDC_FIND, BUTTON, "FIND_F11", 0, 1, 1},
    {CGLFrmJournal::IDC_NEW, BUTTON, "INSERT_GL", 0, 2, 1},      {CGLFrmJournal::IDC_DELETE, BUTTON, "DELETE_GL", 0, 3, 1},
    {CGLFrmJournal::IDC_TAXTABLE, BUTTON, "TAX_GL", 0, 4, 1},    {CGLFrmJournal::IDC_CHEQUES, BUTTON, "CHEQ_F9", 0, 5, 1},
    {CGLFrmJournal::IDC_EXDESC, BUTTON, "GL_EXDESC", 0, 6, 1},  {CGLFrmJournal::IDC_CURRENCY, BUTTON, "F5_EDESCRIPTION", 0, 7, 1},
    {CGLFrmJournal::IDC_BACKTO, BUTTON, "BACKTO", 0, 8, 1},      {CGLFrmJournal::IDC_RECALL, BUTTON, "GL_RECALL", 0, 9, 1},
    {CGLFrmJournal::IDC_RECUR, BUTTON, "GL_RECUR", 0, 10, 1},
};

// The commands of the forms of the source documents, by Source.
const QHash<int, unsigned>& sourceCommands()
{
    // Source 2 has no entry because SourceCommand picks its form from the invoice's status. A
    // source that is not listed, such as 6 or 26, gives 0 there, which GotoSource takes as no form
    // to open.
    static const QHash<int, unsigned> m{
        {1, 20196},  {3, 20083},  {4, 20199},  {5, 20202},  {7, 20204},  {8, 20205},  {9, 33092},  {10, 33148},
        {11, 33219}, {12, 33222}, {13, 33224}, {14, 33285}, {15, 33286}, {16, 33287}, {17, 33288}, {18, 33289},
        {19, 33291}, {20, 33292}, {21, 33319}, {22, 33320}, {23, 33321}, {24, 33489}, {25, 33220}, {27, 33223},
        {28, 33225}, {29, 33221}, {30, 33143}, {31, 33089}, {32, 33490}, {33, 33322}, {34, 33325}, {35, 33721},
        {36, 33720}, {37, 33722},
    };
    return m;
}

// Reads an amount as the screen shows it. Commas and spaces are taken out of a copy first, so
// "1,250.50" reaches MoneyValue as "1250.50".
double number(const QString& text, int digits)
{
    QString t = text;
    t.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    return MoneyValue(t, digits);
}
} // namespace

// Creates and connects the controls. What depends on data, such as the grid's columns, the book
// list and the number formats, waits for OnInitialUpdate.
CGLFrmJournal::CGLFrmJournal() : CMyEspeciallyFormView(IDD)
{
    SetFormTitle(QStringLiteral("100008"));
    SetMainTable(QStringLiteral("ZQTrans"));
    SetLineTable(QStringLiteral("ZQTransSub"));
    SetConfigKey(QStringLiteral("GLJournalConfig"));
    SetHelpKey(QStringLiteral("GLJOURNAL_HELP"));
    SetUserAuthorization(COMMAND);
    auto* lay = new QGridLayout(this);
    auto* buttons = new QGridLayout;
    lay->addLayout(buttons, 0, 0, 1, 6);
    // Makes the widget for one table entry, registers it under its id and puts it in the layout. A
    // new Kind needs a case here, otherwise w stays null and is still registered and placed.
    auto place = [&](QGridLayout* l, const Ctl& c, int rowOffset) {
        QWidget* w = nullptr;
        const QString caption = c.caption ? QString::fromLatin1(c.caption) : QString();
        switch (c.kind) {
        case LABEL: w = new QLabel(caption, this); break;
        case EDIT:
        case DATE:
        case NUMBER: {
            auto* e = new QLineEdit(this);
            if (c.kind == NUMBER)
                e->setAlignment(Qt::AlignRight);
            w = e;
            break;
        }
        case COMBO: w = new QComboBox(this); break;
        case RUNNING: w = new CBRunningEdit(this); break;
        case BUTTON: w = new QPushButton(caption, this); break;
        }
        RegisterControl(c.id, w);
        l->addWidget(w, c.row + rowOffset, c.col, 1, c.span);
    };
    for (const Ctl& c : kButtons)
        place(buttons, c, 0);
    for (const Ctl& c : kHeader)
        place(lay, c, 1);
    // The lookups work only after both loops have registered the widgets. The members are
    // shortcuts to the same controls that the id-based calls reach.
    m_book = GetDlgItemT<QComboBox>(IDC_BOOK);
    m_taxType = GetDlgItemT<QComboBox>(IDC_TAXTYPE);
    m_taxGroup = GetDlgItemT<QComboBox>(IDC_TAXGROUP);
    m_afterSave = GetDlgItemT<QComboBox>(IDC_AFTERSAVE);
    m_docNo = GetDlgItemT<CBRunningEdit>(IDC_DOCNO);
    m_taxNo = GetDlgItemT<CBRunningEdit>(IDC_TAXNO);
    // The group must be editable because it is filled with setEditText, which has no effect on a
    // combo without an editor, and because a stored group need not be in the list.
    m_taxGroup->setEditable(true);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    lay->addWidget(m_grid, 7, 0, 1, 6);
    lay->setRowStretch(7, 1);
    // Under the lines, the totals stand under their columns (set once the
    // columns are known) and the totals' caption before them.
    m_totals = new ZQGridFooter(m_grid, this);
    lay->addWidget(m_totals, 8, 0, 1, 6);
    for (int id : {int(IDC_TOTAL_LABEL), int(IDC_DEBIT_TOTAL), int(IDC_CREDIT_TOTAL)}) {
        auto* total = new QLabel(m_totals);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        RegisterControl(id, total);
    }
    m_totals->SetBefore(GetDlgItem(IDC_TOTAL_LABEL));
    m_grid->SetLineColor(0xE8F3FF);
    m_docNo->OnInit(this, IDC_DOCNO_BUTTON);
    m_taxNo->OnInit(this, IDC_TAXNO_BUTTON);

    auto click = [this](int id, auto fn) {
        connect(GetDlgItemT<QPushButton>(id), &QPushButton::clicked, this, fn);
    };
    // The record buttons are the record commands: the same rights, state and
    // question about unsaved changes as the record bar and the keys.
    ZQBindRecordButtons(this, {{IDC_SAVE, ZQRecCmd::Save}, {IDC_FIND, ZQRecCmd::Find}, {IDC_NEW, ZQRecCmd::New},
                               {IDC_DELETE, ZQRecCmd::Delete}});
    // A voucher deleted leaves an empty voucher, whatever the save mode.
    BindRecordCommand(ZQRecCmd::Delete, [this] { DeleteVoucher(); }, [this] {
        return !IsRunning() && !IsNewRecord() && CanDelete() && !IsLoadedCancelled() && !IsLoadedPosted();
    });
    click(IDC_TAXTABLE, [this] { editTaxTable(); });
    click(IDC_CURRENCY, [this] { EditCurrencyData(); });
    click(IDC_EXDESC, [this] { EditExtraDescription(); });
    click(IDC_CHEQUES, [this] { EditCheques(); });
    click(IDC_BACKTO, [this] { GotoSource(); });
    click(IDC_RECALL, [this] { RecallRecurringVoucher(); });
    click(IDC_RECUR, [this] { BaseRecur(); });
    click(IDC_VAT_EXCLUSIVE, [this] { ComputeVatLines(IDC_VAT_EXCLUSIVE); });
    click(IDC_VAT_INCLUSIVE, [this] { ComputeVatLines(IDC_VAT_INCLUSIVE); });
    connect(m_taxType, QOverload<int>::of(&QComboBox::activated), this, [this](int) { onTaxTypeChanged(); });
    // Leaving one of these header fields rewrites the single tax line from the header, so the tax
    // list follows what was typed without the tax table being opened.
    for (int id : {int(IDC_BEFORETAX), int(IDC_TAX), int(IDC_TAXDESC), int(IDC_TAXDATE)})
        connect(GetDlgItemT<QLineEdit>(id), &QLineEdit::editingFinished, this, [this] { SyncHeaderTaxLine(); });
    connect(m_taxNo, &CBRunningEdit::editingFinished, this, [this] { SyncHeaderTaxLine(); });
    // The edited flag is set before the code is passed on. onGrid has no case for these two codes,
    // so marking the voucher is all they cause here; the totals follow from the other
    // notifications.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_CHANGED || code == GN_ROW_DELETED)
            SetEdited(true);
        onGrid(code, col, row);
    });
    // What the user types or picks marks the voucher edited; what the form fills in does not.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, [this] { SetEdited(true); });
    // The after-save choice is a setting of the screen, not part of the voucher.
    for (QComboBox* c : findChildren<QComboBox*>())
        if (c != m_afterSave)
            connect(c, QOverload<int>::of(&QComboBox::activated), this, [this] { SetEdited(true); });
}

CGLFrmJournal::~CGLFrmJournal() = default;

// Carries the tax values both ways. The header is first written into the tax list, with a default
// description where it is empty, so the table opens on what the clerk typed; after it is accepted,
// the first tax row is shown in the header again. A dismissed table leaves the header fields as
// they were.
void CGLFrmJournal::editTaxTable()
{
    SyncHeaderTaxLine(true);
    if (EditTaxLines(taxType() == 1 ? 1 : 0, QStringLiteral("GLJournalConfig"), 0)) {
        _MULTITAX_LIST first;
        if (GetFirstTaxLineRecord(first)) {
            m_taxNo->SetData(first.TaxNo);
            setDate(IDC_TAXDATE, first.TaxDate);
            m_taxGroup->setEditText(first.TaxGroup);
            SetDlgItemText(IDC_BEFORETAX, MoneyType(first.BeforeTaxAmount, ZQApp().AmountPoint));
            SetDlgItemText(IDC_TAX, MoneyType(first.TaxAmount, ZQApp().AmountPoint));
            SetDlgItemText(IDC_TAXDESC, first.ShortTaxDesc);
        }
    }
    ComputeTotals();
}

bool CGLFrmJournal::EditExtraDescription()
{
    CGLDlgExtraDescription dlg;
    dlg.m_strText = GetDlgItemText(IDC_DESCRIPTION);
    if (dlg.DoModal() != IDOK)
        return false;
    SetDlgItemText(IDC_DESCRIPTION, dlg.m_strText);
    return true;
}

// The dialog works on copies, so leaving it without OK changes nothing and returns 0. A new
// voucher passes an empty batch number, since m_storedBatch describes a stored row.
int CGLFrmJournal::EditCurrencyData()
{
    CGLDlgVoucherPostInfo dlg(this);
    dlg.SetDataSource(&DataSource());
    dlg.SetCurrencyData(m_currency, m_rate, m_amount, m_famount);
    dlg.m_BatchNo = IsNewRecord() ? QString() : m_storedBatch;
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return 0;
    m_currency = dlg.m_Currency;
    m_rate = dlg.m_Rate;
    m_amount = dlg.m_Amount;
    m_famount = dlg.m_FAmount;
    SetEdited(true);
    return 1;
}

int CGLFrmJournal::ShowContextMenu(const QPoint& at)
{
    const QStringList entries{ZQRes(QStringLiteral("F3TAX")), ZQRes(QStringLiteral("F7PAYMENT")),
                              ZQRes(QStringLiteral("F5_EDESCRIPTION"))};
    // The popup opens up and to the left of the given point: with three entries the offset is 17 *
    // 3 + 17 = 68 pixels up and 150 to the left, the same 150 as in the option string below. The
    // height follows the number of entries, so an added entry moves the popup by 17 more.
    CBComboPopup popup(at - QPoint(150, 17 * int(entries.size()) + 17), this);
    popup.SetOption(QStringLiteral("Menu,X,150"), entries);
    if (ZQUi().DoModal(&popup) != IDOK)
        return -1;
    // The result is the index in the entries list, so their order must match the tests below; -1
    // is kept for a dismissed menu, because 0 is a real choice.
    const int chosen = popup.GetSelIndex();
    // The payment entry has no command on a journal voucher.
    if (chosen == 0)
        editTaxTable();
    else if (chosen == 2)
        EditCurrencyData();
    return chosen;
}

void CGLFrmJournal::contextMenuEvent(QContextMenuEvent* e)
{
    ShowContextMenu(e->globalPos());
}

void CGLFrmJournal::keyPressEvent(QKeyEvent* e)
{
    // The keys the buttons name.
    if (ZQSaveFindKeys(this, e))
        return;
    // F6, F3 and F9 act only without a modifier, so combinations with them still reach the base
    // class. F5 is handled apart because its modifier selects the action: with Ctrl, whatever else
    // is held, it cancels the voucher, and otherwise it opens the currency data.
    if (e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
        case Qt::Key_F6: ToggleFocus(); return;
        case Qt::Key_F3: editTaxTable(); return;
        case Qt::Key_F9: EditCheques(); return;
        default: break;
        }
    }
    if (e->key() == Qt::Key_F5) {
        if (e->modifiers() & Qt::ControlModifier)
            CancelVoucher();
        else
            EditCurrencyData();
        return;
    }
    CMyEspeciallyFormView::keyPressEvent(e);
}

// Has to accept the same ids that RunViewCommand acts on; both test kFocusToggleCommands and leave
// other ids to the base class, so a new toggle id belongs in that list and not in one of the
// methods.
bool CGLFrmJournal::HandlesViewCommand(quint32 id) const
{
    return std::find(std::begin(kFocusToggleCommands), std::end(kFocusToggleCommands), id) != std::end(kFocusToggleCommands)
        || CMyEspeciallyFormView::HandlesViewCommand(id);
}

bool CGLFrmJournal::RunViewCommand(quint32 id)
{
    if (std::find(std::begin(kFocusToggleCommands), std::end(kFocusToggleCommands), id) == std::end(kFocusToggleCommands))
        return CMyEspeciallyFormView::RunViewCommand(id);
    ToggleFocus();
    return true;
}

// Moves the focus between header and lines. At m_focusState 1 the focus counts as being in the
// header: the field is remembered and the first grid cell takes over. At 0 it returns to the
// remembered field. onGrid also sets 0 when a cell is picked or committed, so a toggle after
// working in the lines leads back to the header however the user got there.
void CGLFrmJournal::ToggleFocus()
{
    if (m_focusState == 1) {
        // The field left: a combo's own editor counts as the combo.
        QWidget* w = focusWidget();
        int id = w ? GetDlgCtrlID(w) : 0;
        if (id <= 0 && w && w->parentWidget())
            id = GetDlgCtrlID(w->parentWidget());
        // The grid and its inner widgets are not remembered, or the way back would lead into the
        // grid again. When no id is found, the field remembered earlier stays in use.
        if (id > 0 && id != IDC_GRID && !m_grid->isAncestorOf(w))
            m_focusField = id;
        m_grid->Select(0, 0);
        m_grid->setFocus();
        m_focusState = 0;
        return;
    }
    if (QWidget* field = GetDlgItem(m_focusField))
        field->setFocus();
    m_focusState = 1;
}

// An edited flag alone is not enough: without a line and without a document number there is
// nothing worth a question, so leaving such a screen does not ask about saving.
bool CGLFrmJournal::HasUnsavedChanges() const
{
    return CMyEspeciallyFormView::HasUnsavedChanges()
           && (m_grid->GetRecordCount() > 0 || !m_docNo->GetData().trimmed().isEmpty());
}

bool CGLFrmJournal::SaveUnsavedChanges() { return const_cast<CGLFrmJournal*>(this)->RecSave() == 1; }

// Gives the work date in stored form and falls back to today when the option is empty or cannot be
// converted, so the date fields and the running numbers start from a real date.
QString CGLFrmJournal::workDate() const
{
    const QString shown = ZQDlgOptions().WorkDate;
    const QString stored = XDateToStore(shown);
    return stored.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) : stored;
}

QString CGLFrmJournal::screenDate(int id) const { return XDateToStore(GetDlgItemText(id)); }

void CGLFrmJournal::setDate(int id, const QString& stored) { SetDlgItemText(id, XDateToShow(stored)); }

// Despite the name it only tells: a stop message with an OK button and no answer to return.
// Questions in this class call MessageBox directly with MB_YESNO.
void CGLFrmJournal::ask(const char* key)
{
    ZQUi().MessageBox(this, ZQRes(QString::fromLatin1(key)), ZQUiCaption(), MB_OK | MB_ICONSTOP);
}

// Gives 0 for output tax, 1 for input tax and -1 when nothing is selected. Callers that write tax
// rows test for 0 and 1 explicitly, so -1 leaves the tax side alone.
int CGLFrmJournal::taxType() const { return m_taxType->currentIndex() < 0 ? -1 : m_taxType->currentData().toInt(); }

double CGLFrmJournal::VatRate() const { return ZQApp().TaxRate; }

// Returns the message key that forbids changing the stored voucher, or null when nothing forbids
// it. Cancelled is tested first and holds in every mode. Posted refuses only while saving does not
// post: with m_storedConfirm 1 and posting on save switched on the result is null, since the save
// posts the voucher again.
const char* CGLFrmJournal::storedRefusal(const char* cancelled, const char* posted)
{
    if (m_storedCancel == 1)
        return cancelled;
    if (m_storedConfirm == 1 && !postOnSave())
        return posted;
    return nullptr;
}

// Reads date and status from the database by the stored key, not from the screen, because the
// clerk may have typed another date and another user may have posted the voucher since it was
// loaded. It is true only for a posted voucher whose own period is no longer open. A row that is
// gone gives false, and the write that follows then finds nothing to change.
bool CGLFrmJournal::storedInClosedPeriod()
{
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT DocDate, IsConfirm FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                 {m_storedNo, m_storedBook, m_source})
        || rs.IsEOF())
        return false;
    return rs.GetFieldValueInt(2) == 1 && !ZQIsPeriodOpen(DataSource(), ZQNormalizeDate(rs.GetFieldValue(1)));
}

// PostOnSave overrides the company setting when it is 0 or more, with 1 meaning yes; a negative
// value means not set and leaves the decision to GLConfirm.
bool CGLFrmJournal::postOnSave()
{
    if (PostOnSave >= 0)
        return PostOnSave == 1;
    return GLConfirm() == 1;
}

// The order matters: the switches decide which columns buildGrid makes, and the book and tax lists
// must be filled before clearScreen at the end selects their first entries.
void CGLFrmJournal::OnInitialUpdate()
{
    CQDataSource& ds = DataSource();
    m_switches = ZQReadLedgerSwitches(ds);
    m_grid->SetDataSource(&ds);
    buildGrid();
    m_book->clear();
    {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT Code, Name FROM ZQGLBook ORDER BY Code")))
            for (; !rs.IsEOF(); rs.FetchRow())
                m_book->addItem(rs.GetFieldValue(1).trimmed() + QStringLiteral(" ") + rs.GetFieldValue(2),
                                rs.GetFieldValue(1).trimmed());
    }
    m_taxType->clear();
    m_taxType->addItem(ZQRes(QStringLiteral("TAXOUT")), 0);
    m_taxType->addItem(ZQRes(QStringLiteral("TAXIN")), 1);
    m_afterSave->clear();
    // The data values steer OnClearData: 1 empties the whole screen, 0 keeps the voucher as the
    // start of the next. Methods that need an empty screen select index 1 for a moment, so the
    // positions must agree with the data values.
    m_afterSave->addItem(ZQRes(QStringLiteral("SAVE_NOTCLEAR_SCREEN")), 0);
    m_afterSave->addItem(ZQRes(QStringLiteral("SAVE_NEW_REC")), 1);
    m_afterSave->setCurrentIndex(0);
    const ZQTransDocConfig cfg = ZQReadTransDocConfig(ds, QStringLiteral("GLJournalConfig"));
    m_docNo->SetOption(&ds, QStringLiteral("ZQTrans"), cfg.docFormat, cfg.docGroups, QStringLiteral("DocNo"));
    m_docNo->Edit()->setMaxLength(20);
    m_taxNo->Edit()->setMaxLength(20);
    m_docNo->SetRunningDate(workDate());
    m_taxNo->SetRunningDate(workDate());
    onTaxTypeChanged();
    EnableControl(IDC_TAX, ZQDlgOptions().IsUserEditTax != 0);
    CMyEspeciallyFormView::OnInitialUpdate();
    clearScreen();
}

// Columns 0 and 1 are account and name throughout; the positions of the rest depend on the
// switches and are kept in members. With the extra description and two dimensions on, the
// description is column 2, the dimensions 3 and 4, debit 5 and credit 6. Code that uses an
// optional column tests its index for 0 or more first.
void CGLFrmJournal::buildGrid()
{
    m_grid->DeleteContents();
    int col = 0;
    m_grid->InsertColumn(col++, ZQRes(QStringLiteral("ACCOUNTCODE")), 80, GRID_PICK);
    const int nameCol = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("ACCOUNTNAME")), 120, GRID_TEXT_LOCKED);
    if (m_switches.exDescription)
        m_colExDesc = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("EXDESCRIPTION")), 70, GRID_TEXT);
    const auto& dims = ZQLedgerDimensions();
    for (size_t i = 0; i < dims.size(); ++i) {
        if (!m_switches.on[i])
            continue;
        m_colDim[i] = m_grid->InsertColumn(col++, ZQRes(QString::fromLatin1(dims[i].caption)), 70, GRID_LIST);
        m_grid->AddComboData(m_colDim[i], QStringLiteral("Code,Code,50^%1,Name,150").arg(QString::fromLatin1(dims[i].listName)));
        m_grid->AddComboData(m_colDim[i], QStringLiteral("SELECT Code,Name FROM %1").arg(QString::fromLatin1(dims[i].table)));
        m_grid->AddComboData(m_colDim[i], QStringLiteral("Code"));
    }
    m_colDebit = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("DEBIT")), 80, GRID_AMOUNT, QString(), ZQApp().AmountPoint);
    m_colCredit = m_grid->InsertColumn(col++, ZQRes(QStringLiteral("CREDIT")), 80, GRID_AMOUNT, QString(), ZQApp().AmountPoint);
    // Keeps the stored line's RowOrder beside the visible cells. OnSaveData tells by it whether a
    // grid row updates a stored line or is inserted as a new one, so it has to travel with the row
    // and be empty in a line not yet stored.
    m_grid->InsertShadowColumn(0, QStringLiteral("RowOrder"));
    m_totals->SetUnder(m_colDebit, GetDlgItem(IDC_DEBIT_TOTAL));
    m_totals->SetUnder(m_colCredit, GetDlgItem(IDC_CREDIT_TOTAL));
    // The lines fill the window: the codes, dimensions and amounts keep their
    // widths and the line's description (the account's name where the
    // company keeps no description of its own) takes the room left.
    QList<int> widths;
    // The widths are copied before the fit starts stretching a column, so the function handed over
    // returns the widths the columns were built with, not stretched ones.
    for (int c = 0; c < m_grid->GetColumnCount(); ++c)
        widths << m_grid->columnWidth(c);
    ZQFitGridColumns(m_grid, [widths](int) { return widths; }, 0, 20, m_colExDesc >= 0 ? m_colExDesc : nameCol);
}

// The result indexes ZQLedgerDimensions, and equally m_switches.on, m_colDim and the dims of an
// account's rules, which share one order. A column that is not a dimension gives -1, on which the
// callers do nothing.
int CGLFrmJournal::dimensionOfCol(int col) const
{
    for (size_t i = 0; i < m_colDim.size(); ++i)
        if (m_colDim[i] >= 0 && m_colDim[i] == col)
            return int(i);
    return -1;
}

// --- clearing and loading ------------------------------------------------------------------

void CGLFrmJournal::clearScreen()
{
    // With 1, ConfirmDeleteData asks before it agrees; CancelVoucher sets 0 for the time of its
    // own check.
    m_askDelete = 1;
    // Source 0 stands for a voucher of the journal itself; other values mark vouchers that came
    // from elsewhere, which this screen shows but does not save.
    m_source = 0;
    ClearTaxLines();
    m_cheques.clear();
    for (int id : {int(IDC_REFNO), int(IDC_DESCRIPTION), int(IDC_BEFORETAX), int(IDC_TAX), int(IDC_TAXDESC),
                   int(IDC_TOTAL_LABEL), int(IDC_DEBIT_TOTAL), int(IDC_CREDIT_TOTAL)})
        SetDlgItemText(id, QString());
    m_recurName.clear();
    m_docNo->ClearData();
    m_taxNo->ClearData();
    m_taxGroup->setEditText(QString());
    const QString date = workDate();
    setDate(IDC_DOCDATE, date);
    setDate(IDC_REFDATE, date);
    setDate(IDC_TAXDATE, date);
    if (m_book->count() > 0)
        m_book->setCurrentIndex(0);
    m_taxType->setCurrentIndex(0);
    m_grid->DeleteContents();
    m_currency.clear();
    m_amount = m_famount = m_rate = 0.0;
    m_debitTotal = m_creditTotal = 0.0;
    m_storedNo.clear();
    m_storedBook.clear();
    m_storedBatch.clear();
    // With the stored status at zero, storedRefusal has nothing to refuse, and a new voucher saved
    // without posting does not trigger the balance processing in OnSaveData.
    m_storedType = m_storedCancel = m_storedConfirm = 0;
    GotoDlgCtrl(IDC_BOOK);
    // The focus has just gone to the book field, so the state must say header; otherwise the next
    // toggle would go to the header again instead of to the lines.
    m_focusState = 1;
}

void CGLFrmJournal::OnClearData()
{
    m_source = 0;
    m_askDelete = 1;
    m_cheques.clear();
    EnableControl(IDC_BACKTO, false);
    // The after-save choice decides how much is cleared. With 1 everything goes; otherwise the
    // lines stay without amounts and most of the header remains, so that a similar voucher can be
    // entered next.
    if (!m_afterSave || m_afterSave->currentData().toInt() == 1) {
        CMyEspeciallyFormView::OnClearData();
        if (m_grid)
            clearScreen();
        return;
    }
    // The voucher stays on screen as the start of the next one: new lines, no amounts.
    CMyEspeciallyFormView::OnClearData();
    m_docNo->ClearData();
    m_taxNo->ClearData();
    for (int id : {int(IDC_BEFORETAX), int(IDC_TAX), int(IDC_TOTAL_LABEL), int(IDC_DEBIT_TOTAL), int(IDC_CREDIT_TOTAL)})
        SetDlgItemText(id, QString());
    ClearTaxLines();
    // Accounts, descriptions and dimensions stay in the lines, but amounts and RowOrder are
    // emptied. A RowOrder left behind would still name a line of the voucher just finished, while
    // these rows are now meant to become new ones.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        m_grid->SetData(QString(), m_colDebit, r);
        m_grid->SetData(QString(), m_colCredit, r);
        m_grid->SetShadowData(QString(), QStringLiteral("RowOrder"), r);
    }
    m_debitTotal = m_creditTotal = 0.0;
    m_storedNo.clear();
    m_storedBook.clear();
    m_storedBatch.clear();
    m_storedType = m_storedCancel = m_storedConfirm = 0;
}

void CGLFrmJournal::OnBeginNewRecord()
{
    CMyEspeciallyFormView::OnBeginNewRecord();
    SetEdited(false);
    m_docNo->SetDuplicate(1);
    // A number is drawn at once only when no document groups are configured and the field is still
    // empty, so a number already there is not replaced.
    if (m_docNo->DocGroups().isEmpty() && m_docNo->GetData().isEmpty())
        m_docNo->RunningAgain();
    m_grid->setFocus();
}

void CGLFrmJournal::OnRecNew()
{
    if (!CanInsert()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("GL_CANNOT_ADDNEW")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    // A voucher typed and not saved: Yes saves it first, Cancel stays with it.
    if (!ConfirmDropChanges())
        return;
    // Selected so that OnClearData, which the clearing goes through, empties the screen fully
    // instead of keeping the lines for a next voucher.
    m_afterSave->setCurrentIndex(1);
    CMyEspeciallyFormView::OnRecNew();
    m_afterSave->setCurrentIndex(0);
    SetEdited(false);
}

int CGLFrmJournal::LoadVoucher(const QString& docNo, const QString& bookCode, int source)
{
    // The screen cleared whole, then the voucher of the whole key shown, as
    // the record commands go on from it.
    const int keep = m_afterSave->currentIndex();
    // The full clear is forced for the load, as the lines of the voucher shown before must not
    // stay. The clerk's own choice is put back afterwards, whether or not a voucher was found.
    m_afterSave->setCurrentIndex(1);
    const int loaded = LoadRecordOf({{QStringLiteral("DocNo"), docNo}, {QStringLiteral("BookCode"), bookCode},
                                     {QStringLiteral("Source"), source}});
    m_afterSave->setCurrentIndex(keep);
    return loaded;
}

// Serves two purposes. A normal load also takes over the identity: key, source, status, batch and
// the RowOrder of the lines. A recall takes the content only and leaves the m_stored members
// alone, so the result is saved as a new voucher and its template stays untouched.
void CGLFrmJournal::OnLoadData(CQRowset& rs)
{
    SetEdited(false);
    const bool recall = IsRecallMode();
    const int dec = ZQApp().AmountPoint;
    EnableControl(IDC_BACKTO, true);
    const QString docNo = rs.GetFieldValue(QStringLiteral("DocNo")).trimmed();
    const QString book = rs.GetFieldValue(QStringLiteral("BookCode")).trimmed();
    m_docNo->SetData(docNo);
    const int bi = m_book->findData(book);
    if (bi >= 0)
        m_book->setCurrentIndex(bi);
    if (!recall)
        setDate(IDC_DOCDATE, rs.GetFieldValue(QStringLiteral("DocDate")));
    SetDlgItemText(IDC_REFNO, rs.GetFieldValue(QStringLiteral("RefDocNo")));
    setDate(IDC_REFDATE, rs.GetFieldValue(QStringLiteral("RefDate")));
    SetDlgItemText(IDC_DESCRIPTION, rs.GetFieldValue(QStringLiteral("MyDescription")));
    m_amount = rs.GetFieldValueDouble(QStringLiteral("Amount"), dec);
    m_famount = rs.GetFieldValueDouble(QStringLiteral("FAmount"), dec);
    m_rate = rs.GetFieldValueDouble(QStringLiteral("FExchangeRate"), 9);
    m_currency = rs.GetFieldValue(QStringLiteral("FCurrency")).trimmed();
    const int type = rs.GetFieldValueInt(QStringLiteral("TransType"));
    // OnSaveData stores type 3 for a voucher without a tax number. That value is not in the list,
    // so findData gives -1 and the combo falls back to its first entry, output tax.
    const int ti = m_taxType->findData(type);
    m_taxType->setCurrentIndex(ti >= 0 ? ti : 0);
    m_recurName = rs.GetFieldValue(QStringLiteral("RecurName"));
    const int cancelled = rs.GetFieldValueInt(QStringLiteral("IsCancel"));
    const int confirmed = rs.GetFieldValueInt(QStringLiteral("IsConfirm"));
    const int source = rs.GetFieldValueInt(QStringLiteral("Source"));
    if (source == -1)
        EnableControl(IDC_BACKTO, false);
    if (recall) {
        // The recalled voucher becomes one of the journal itself and does not take over the
        // template's recurring name. The lines below are still read with the local source value,
        // because they belong to the template's key.
        m_recurName.clear();
        m_source = 0;
    } else {
        m_source = source;
        m_storedNo = docNo;
        m_storedBook = book;
        m_storedType = type;
        m_storedCancel = cancelled;
        m_storedConfirm = confirmed;
        m_storedBatch = rs.GetFieldValue(QStringLiteral("BatchNo"));
        m_docNo->SetDuplicate(0);
    }
    ShowDocStatus(confirmed, cancelled, 1.0);

    m_grid->DeleteContents();
    CQRowset lines(DataSource());
    // RowOrder settles the order of lines with equal LineNumber, so a voucher comes up in the same
    // order at each load. CancelVoucher reads the lines in this order too.
    if (lines.Open(QStringLiteral("SELECT * FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ? "
                                  "ORDER BY LineNumber, RowOrder"),
                   {docNo, book, source})) {
        CBStatusbarProgress bar(QStringLiteral("Load Res"));
        bar.SetText(QStringLiteral("%d%% Complete"));
        const auto& dims = ZQLedgerDimensions();
        for (; !lines.IsEOF(); lines.FetchRow()) {
            const int r = m_grid->GetRecordCount();
            const QString account = lines.GetFieldValue(QStringLiteral("AccountCode")).trimmed();
            m_grid->SetData(account, 0, r);
            m_grid->SetData(GetAccountName(account), 1, r);
            if (!recall)
                m_grid->SetShadowData(lines.GetFieldValue(QStringLiteral("RowOrder")), QStringLiteral("RowOrder"), r);
            if (m_colExDesc >= 0)
                m_grid->SetData(lines.GetFieldValue(QStringLiteral("ExtDescription")), m_colExDesc, r);
            for (size_t i = 0; i < dims.size(); ++i)
                if (m_colDim[i] >= 0)
                    m_grid->SetData(lines.GetFieldValue(QString::fromLatin1(dims[i].column)).trimmed(), m_colDim[i], r);
            m_grid->SetData(MoneyType(lines.GetFieldValueDouble(QStringLiteral("Debit"), dec), dec), m_colDebit, r);
            m_grid->SetData(MoneyType(lines.GetFieldValueDouble(QStringLiteral("Credit"), dec), dec), m_colCredit, r);
            m_grid->AppendRow();
        }
    }
    ComputeTotals();
    // A recall stops here: cheques and tax rows belong to the template and are not copied. The
    // amounts are blanked after ComputeTotals has run, so its totals do not remain on screen.
    if (recall) {
        blankRecalledVoucher();
        return;
    }
    loadCheques();
    // Only types 0 and 1 have tax rows to read. For type 3 the header's tax fields are left as the
    // clearing before the load made them.
    if (type == 0 || type == 1) {
        if (type == 0)
            LoadVoucherOutputTaxLines(book, docNo, 0);
        else
            LoadVoucherInputTaxLines(book, docNo, 0);
        _MULTITAX_LIST first;
        if (GetFirstTaxLineRecord(first)) {
            m_taxNo->SetData(first.TaxNo);
            m_taxNo->SetDuplicate(0);
            setDate(IDC_TAXDATE, first.TaxDate);
            m_taxGroup->setEditText(first.TaxGroup);
            SetDlgItemText(IDC_BEFORETAX, MoneyType(first.BeforeTaxAmount, dec));
            SetDlgItemText(IDC_TAX, MoneyType(first.TaxAmount, dec));
            SetDlgItemText(IDC_TAXDESC, first.ShortTaxDesc);
        }
    }
}

// Reads by m_storedNo, m_storedBook and m_source, so OnLoadData must have set these before the
// call. The list is emptied first, so cheques of the voucher shown before cannot mix in.
void CGLFrmJournal::loadCheques()
{
    m_cheques.clear();
    CQRowset rs(DataSource());
    if (!rs.Open(QStringLiteral("SELECT * FROM ZQGLChq WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                 {m_storedNo, m_storedBook, m_source}))
        return;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        _GLCHQ_LIST c;
        c.BankCode = rs.GetFieldValue(QStringLiteral("BankCode"));
        c.Chqno = rs.GetFieldValue(QStringLiteral("Chqno"));
        c.Amount = rs.GetFieldValueDouble(QStringLiteral("Amount"), ZQApp().AmountPoint);
        c.DueDate = rs.GetFieldValue(QStringLiteral("Duedate"));
        c.MyDescription = rs.GetFieldValue(QStringLiteral("MyDescription"));
        c.BookNo = rs.GetFieldValue(QStringLiteral("BookNo"));
        m_cheques << c;
    }
}

// Leaves accounts, descriptions and dimensions as the pattern and takes away what belongs to a
// single voucher: the numbers, the tax amounts and the line amounts. The member totals are set to
// zero here because the labels are emptied without a new ComputeTotals.
void CGLFrmJournal::blankRecalledVoucher()
{
    m_docNo->ClearData();
    m_taxNo->ClearData();
    for (int id : {int(IDC_BEFORETAX), int(IDC_TAX), int(IDC_TOTAL_LABEL), int(IDC_DEBIT_TOTAL), int(IDC_CREDIT_TOTAL)})
        SetDlgItemText(id, QString());
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        m_grid->SetData(QString(), m_colDebit, r);
        m_grid->SetData(QString(), m_colCredit, r);
    }
    m_debitTotal = m_creditTotal = 0.0;
}

// --- line rules --------------------------------------------------------------------------------

void CGLFrmJournal::ComputeTotals()
{
    // Rows without an account are left out because OnSaveData does not store them, so the totals
    // match what would be written. The sums are rounded once at the end, which removes binary
    // remainders: 0.1 + 0.2 adds up to slightly more than 0.3 and becomes 0.30 at two decimals.
    const int dec = ZQApp().AmountPoint;
    double debit = 0.0, credit = 0.0;
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        if (m_grid->GetData(0, r).trimmed().isEmpty())
            continue;
        debit += number(m_grid->GetData(m_colDebit, r), 6);
        credit += number(m_grid->GetData(m_colCredit, r), 6);
    }
    m_debitTotal = ZQRound(debit, dec);
    m_creditTotal = ZQRound(credit, dec);
    // The voucher's amount is its credit total; in a voucher that may be saved the debit total is
    // the same. OnSaveData stores this member as Amount, so it recomputes the totals before it
    // collects the fields.
    m_amount = m_creditTotal;
    SetDlgItemText(IDC_DEBIT_TOTAL, MoneyType(m_debitTotal, dec));
    SetDlgItemText(IDC_CREDIT_TOTAL, MoneyType(m_creditTotal, dec));
}

// Empties the visible cells and leaves the shadow RowOrder. If another account is entered in the
// row, the save updates the same stored line; if the row stays empty, the save deletes that line.
void CGLFrmJournal::clearLine(int row)
{
    for (int c = 0; c < m_grid->GetColumnCount(); ++c)
        m_grid->SetData(QString(), c, row);
}

// An account is refused when it is a heading or when it is not open to ledger entries. Both tests
// run, so an account that fails both brings two messages.
bool CGLFrmJournal::accountUsable(const ZQAccountRules& a, bool showMessage)
{
    bool ok = true;
    if (a.isHeader == 1) {
        if (showMessage)
            ask("CANNOT_DO_TITLE_GL");
        ok = false;
    }
    if (a.isGLAccess == 0) {
        if (showMessage)
            ask("CANNOT_DO_TITLEGL");
        ok = false;
    }
    return ok;
}

// Checks the account of a line and puts its upper-case code and its name in the row. Rows 0 up to
// and including the record count are accepted, as the row after the last record is where a new
// line is typed; with 3 records that is 0 to 3. An empty account is in order, since the row then
// counts as unused.
bool CGLFrmJournal::validateLineAccount(int row, bool fromLookup)
{
    if (row < 0 || row >= m_grid->GetRecordCount() + 1)
        return false;
    const QString code = m_grid->GetData(0, row).trimmed();
    if (code.isEmpty())
        return true;
    const ZQAccountRules a = ZQReadAccountRules(DataSource(), code);
    // An unknown code is emptied without a message, together with the name, which would otherwise
    // still show the previous account.
    if (!a.found) {
        m_grid->SetData(QString(), 0, row);
        m_grid->SetData(QString(), 1, row);
        return false;
    }
    if (!accountUsable(a, true)) {
        // A forbidden account picked from the list clears the whole line, while a typed one loses
        // just code and name, so amounts already entered in the line stay.
        if (fromLookup) {
            clearLine(row);
        } else {
            m_grid->SetData(QString(), 0, row);
            m_grid->SetData(QString(), 1, row);
        }
        return false;
    }
    m_grid->SetData(a.code.toUpper(), 0, row);
    m_grid->SetData(ZQMasterName(ZQNameKind::Account, a.name1, a.name2), 1, row);
    return true;
}

void CGLFrmJournal::onAccountLookup(int row)
{
    CQAccountList list(this, 1);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // While the cell is being edited, the typed text is still in the editor and not in the grid,
    // so the search text comes from there.
    list.SetTypedText(m_grid->IsEditing() ? m_grid->GetControlData() : m_grid->GetData(0, row));
    if (!list.Browse(QStringLiteral("GLChartOfAccountConfig")))
        return;
    // The open editor gets the picked code too, as it would otherwise still hold the partial text
    // that started the search.
    if (m_grid->IsEditing())
        m_grid->SetControlData(list.PickedCode());
    m_grid->SetData(list.PickedCode(), 0, row);
    validateLineAccount(row, true);
    ComputeTotals();
}

// Empties a dimension code that the line's account does not allow. A code in a line without an
// account goes as well, because the account decides which codes are allowed.
void CGLFrmJournal::checkDimensionCell(int col, int row)
{
    const int dim = dimensionOfCol(col);
    if (dim < 0)
        return;
    const QString code = m_grid->GetData(col, row).trimmed();
    if (code.isEmpty())
        return;
    const QString account = m_grid->GetData(0, row).trimmed();
    // An account that does not use the dimension leaves the code to the save's check.
    if (account.isEmpty()
        || !ZQDimensionCodeAllowed(DataSource(), ZQReadAccountRules(DataSource(), account), dim, code, true))
        m_grid->SetData(QString(), col, row);
}

// Runs as the list opens, so it uses the account the line has at that moment. An empty filter
// means no restriction, and the list is then left as it is.
void CGLFrmJournal::filterDimensionCombo(int col, int row)
{
    const int dim = dimensionOfCol(col);
    if (dim < 0)
        return;
    const QString filter = ZQDimensionListFilter(ZQReadAccountRules(DataSource(), m_grid->GetData(0, row).trimmed()), dim);
    if (!filter.isEmpty())
        m_grid->SetComboFilter(filter);
}

void CGLFrmJournal::onGrid(int code, int col, int row)
{
    // Working in the lines: the next toggle goes back to the header.
    if (code == GN_PICK || code == GN_CELL_COMMITTED)
        m_focusState = 0;
    switch (code) {
    case GN_PICK:
        if (col == 0)
            onAccountLookup(row);
        break;
    case GN_ROW_LEFT:
        // The grid reports the row it has moved to, so the one left is the row before it. For row
        // 0 this gives -1, which validateLineAccount turns away.
        validateLineAccount(row - 1, false);
        ComputeTotals();
        break;
    case GN_CELL_COMMITTED:
        if (col == 0) {
            validateLineAccount(row, false);
        } else if ((col == m_colDebit || col == m_colCredit) && number(m_grid->GetData(col, row), 6) < 0) {
            // An amount stands on its side: a negative debit is a credit.
            m_grid->SetData(QString(), col, row);
            ask("MSG_AMOUNT_NEGATIVE");
        } else {
            // Reached for the remaining columns as well, name and description included;
            // checkDimensionCell returns at once for a column that is not a dimension.
            checkDimensionCell(col, row);
        }
        ComputeTotals();
        break;
    case GN_LIST_OPENING:
        filterDimensionCombo(col, row);
        break;
    case GN_CELL_LEFT:
    case GN_TOTALS:
    case GN_ROWS_CHANGED:
        ComputeTotals();
        break;
    default:
        break;
    }
}

// --- tax side, tax line, VAT split --------------------------------------------------------------

void CGLFrmJournal::onTaxTypeChanged()
{
    // Tax numbers run separately per side, in ZQOutputTax for output tax and in ZQInputTax
    // otherwise. The table has to be switched before a number is drawn, which is why
    // ComputeVatLines calls this ahead of RunningAgain.
    const ZQTransDocConfig cfg = ZQReadTransDocConfig(DataSource(), QStringLiteral("GLJournalConfig"));
    const bool output = taxType() == 0;
    m_taxNo->SetOption(&DataSource(), output ? QStringLiteral("ZQOutputTax") : QStringLiteral("ZQInputTax"),
                       cfg.taxFormat, cfg.taxGroups, QStringLiteral("TaxNo"));
    m_taxNo->SetRunningDate(workDate());
}

// Writes the header's tax fields as a single tax line, which is the form the save and the tax
// table work with. The default description goes into that line and not into the edit, so the field
// on screen stays as typed until the table is accepted.
void CGLFrmJournal::SyncHeaderTaxLine(bool defaultText)
{
    const int side = taxType();
    if (side != 0 && side != 1)
        return;
    const int dec = ZQApp().AmountPoint;
    const double before = number(GetDlgItemText(IDC_BEFORETAX), dec);
    const double tax = number(GetDlgItemText(IDC_TAX), dec);
    QString desc = GetDlgItemText(IDC_TAXDESC);
    if (defaultText && desc.isEmpty())
        desc = ZQRes(side == 1 ? QStringLiteral("BUY_ITEM") : QStringLiteral("SALE_ITEM"));
    SetSingleTaxLine(m_taxNo->GetData().trimmed(), screenDate(IDC_TAXDATE), VatRate(), before, 0.0, tax, desc,
                     m_taxGroup->currentText().trimmed(), 0.0);
}

void CGLFrmJournal::ComputeVatLines(int buttonId)
{
    const int dec = ZQApp().AmountPoint;
    const double rate = VatRate();
    QString amountText = GetDlgItemText(IDC_BEFORETAX), taxText = GetDlgItemText(IDC_TAX);
    amountText = amountText.remove(QLatin1Char(',')).trimmed();
    taxText = taxText.remove(QLatin1Char(',')).trimmed();
    double b = 0.0, t = 0.0;
    // With only the tax entered, the base is worked back from it: 70.00 at a rate of 7 gives
    // 1000.00. A zero rate is left out, as it would divide by zero. When an amount is entered too,
    // the block below replaces both values.
    if (!taxText.isEmpty() && rate != 0.0) {
        t = MoneyValue(taxText, dec);
        b = t * 100.0 / rate;
        XRound(b, dec);
    }
    if (!amountText.isEmpty()) {
        const double amount = MoneyValue(amountText, 6);
        if (buttonId == IDC_VAT_EXCLUSIVE) {
            b = amount;
            XRound(b, dec);
        } else {
            b = amount * 100.0 / (rate + 100.0);
            XRound(b, dec);
        }
        // The tax comes from the base already rounded, so the stored tax fits the stored base.
        // Inclusive 100.00 at a rate of 7 gives the base 93.46 and the tax 6.54.
        t = rate * b * 0.01;
        XRound(t, dec);
    }
    // The sign is dropped because the side of the entry carries it: negative amounts are refused
    // both in the grid and on saving.
    b = std::fabs(b);
    t = std::fabs(t);
    SetDlgItemText(IDC_BEFORETAX, MoneyType(b, dec));
    SetDlgItemText(IDC_TAX, MoneyType(t, dec));
    const int side = taxType();
    if (side != 0 && side != 1) {
        ask("GL_MSG_JOURNAL_CALTAX");
        return;
    }
    while (m_grid->GetRecordCount() < 3)
        m_grid->AppendRow();
    // Amounts are removed from all rows, also those past the third; what remained there would put
    // the voucher out of balance once the three new amounts are in.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        m_grid->SetData(QString(), m_colDebit, r);
        m_grid->SetData(QString(), m_colCredit, r);
    }
    auto put = [&](int row, int col, double v) { m_grid->SetData(MoneyType(v, dec), col, row); };
    // A purchase debits base and tax and credits the total, a sale debits the total and credits
    // base and tax. With 1000.00 and 70.00, input tax gives debits of 1000.00 and 70.00 against a
    // credit of 1070.00. The accounts in the rows are not changed, so the clerk has to have them
    // in this order.
    if (side == 1) {
        put(0, m_colDebit, b);
        put(1, m_colDebit, t);
        put(2, m_colCredit, b + t);
    } else {
        put(0, m_colDebit, b + t);
        put(1, m_colCredit, b);
        put(2, m_colCredit, t);
    }
    ComputeTotals();
    GotoDlgCtrl(IDC_TAX);
    if (m_taxNo->GetData().trimmed().isEmpty()) {
        onTaxTypeChanged();
        m_taxNo->RunningAgain();
    }
    // Comes last because it reads the tax number, which may have been drawn just above, together
    // with the amounts set earlier.
    SyncHeaderTaxLine();
}

// --- save ---------------------------------------------------------------------------------------

int CGLFrmJournal::ConfirmSaveData()
{
    const bool isNew = IsNewRecord();
    CQDataSource& ds = DataSource();
    // Moving the selection and then the focus ends the entry in progress: a tax field that loses
    // the focus sends editingFinished, which brings its value into the tax line before the checks
    // read it.
    m_grid->Select(0, 0);
    GotoDlgCtrl(IDC_DOCNO);
    const QString docNo = m_docNo->GetData().trimmed();
    // Applies to new vouchers with output tax. Yes draws the next number and No empties the field,
    // but the save stops in both cases, so the clerk sees the changed number and saves again.
    if (isNew && taxType() == 0 && !m_taxNo->GetData().trimmed().isEmpty() && m_taxNo->IsDuplicate()) {
        if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("GL_TAXNO_DUPLICATED")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
            == IDYES)
            m_taxNo->RunningAgain();
        else
            m_taxNo->ClearData();
        GotoDlgCtrl(IDC_TAX);
        return 0;
    }
    if (isNew && !docNo.isEmpty()) {
        // The number is taken when any voucher of the journal's book holds it.
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT DocNo FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = 0"),
                    {docNo, m_book->currentData().toString()})
            && !rs.IsEOF()) {
            if (ZQUi().MessageBox(this, ZQRes(QStringLiteral("GL_DOCNO_DUPLICATED")), ZQUiCaption(),
                                  MB_YESNO | MB_ICONQUESTION)
                == IDYES)
                m_docNo->RunningAgain();
            else
                m_docNo->ClearData();
            GotoDlgCtrl(IDC_DOCNO);
            return 0;
        }
    }
    if (!isNew) {
        if (const char* refusal = storedRefusal("NOT_SAVE_ISCANCEL", "CANNOT_SAVE_POSTOK")) {
            ask(refusal);
            return 0;
        }
        // Vouchers made by another part of the ledger can be shown here but not saved. The line
        // statements of OnSaveData rely on this refusal, since they name Source 0 outright.
        if (m_source != 0) {
            ask("JONAL_MESS_NOT_SAVE");
            return 0;
        }
        // A posted voucher of a closed period stays as it is, where it is.
        if (storedInClosedPeriod()) {
            ask("DOC_IN_CLOSED_PERIOD");
            return 0;
        }
    }
    if (docNo.isEmpty()) {
        ask("CANNOT_SAVE_NOTDOCNO");
        return 0;
    }
    if (docNo.size() > 20) {
        ask("MESS_ERROR_DOCNO_LENGTHOVER20");
        return 0;
    }
    if (m_book->currentIndex() < 0 || m_book->currentData().toString().isEmpty()) {
        ask("CANNOT_SAVE_NOTACCOUNTCODE");
        return 0;
    }
    // A voucher without lines is possible, but only after the clerk has confirmed it; with no rows
    // both totals are zero and the balance check further down lets it pass.
    if (m_grid->GetRecordCount() == 0
        && ZQUi().MessageBox(this, ZQRes(QStringLiteral("NOT_ACC_LIST")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return 0;
    // Stops a new voucher where a line carries a code in a dimension its account does not use,
    // which checkDimensionCell lets stand while typing. Rows without an account or with an unknown
    // one are passed over.
    if (isNew) {
        const auto& dims = ZQLedgerDimensions();
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            const QString account = m_grid->GetData(0, r).trimmed();
            if (account.isEmpty())
                continue;
            const ZQAccountRules a = ZQReadAccountRules(ds, account);
            if (!a.found)
                continue;
            for (size_t i = 0; i < dims.size(); ++i) {
                if (m_colDim[i] < 0 || m_grid->GetData(m_colDim[i], r).trimmed().isEmpty() || a.dims[i].uses)
                    continue;
                ZQUi().MessageBox(this,
                                  ZQRes(QStringLiteral("NOT_SEPARATE")) + QLatin1Char(' ')
                                      + ZQRes(QStringLiteral("Chart_Of_Account")) + QLatin1Char(' ') + account,
                                  ZQUiCaption(), MB_OK | MB_ICONSTOP);
                return 0;
            }
        }
    }
    const QString date = screenDate(IDC_DOCDATE);
    {
        CQRowset rs(ds);
        // The document date has to lie in a period, both end dates included, and if several cover
        // it the one with the lowest PeriodNo decides. An empty date is caught before the query
        // and gets the same message. Status 0 means closed. This tests the date on screen;
        // storedInClosedPeriod tests the stored one.
        if (date.isEmpty()
            || !rs.Open(QStringLiteral("SELECT PeriodNo, Status FROM ZQPeriod WHERE StartDate <= ? AND StopDate >= ? "
                                       "ORDER BY PeriodNo"),
                        {date, date})
            || rs.IsEOF()) {
            ask("NOT_PERIOD_DATE");
            return 0;
        }
        if (rs.GetFieldValueInt(2) == 0) {
            ask("DATE_CLOSE_PERIOD");
            return 0;
        }
    }
    // The tax list is what gets stored, so the header is brought into line with its first row
    // before the save.
    _MULTITAX_LIST first;
    if (GetFirstTaxLineRecord(first)) {
        const int dec = ZQApp().AmountPoint;
        m_taxNo->SetData(first.TaxNo);
        setDate(IDC_TAXDATE, first.TaxDate);
        m_taxGroup->setEditText(first.TaxGroup);
        SetDlgItemText(IDC_BEFORETAX, MoneyType(first.BeforeTaxAmount, dec));
        SetDlgItemText(IDC_TAX, MoneyType(first.TaxAmount, dec));
        SetDlgItemText(IDC_TAXDESC, first.ShortTaxDesc);
    }
    // The check on a typed cell does not reach lines that came from a load, so the amounts are
    // tested once more here, for the rows that will be stored.
    for (int r = 0; r < m_grid->GetRecordCount(); ++r)
        if (!m_grid->GetData(0, r).trimmed().isEmpty()
            && (number(m_grid->GetData(m_colDebit, r), 6) < 0 || number(m_grid->GetData(m_colCredit, r), 6) < 0)) {
            ask("MSG_AMOUNT_NEGATIVE");
            return 0;
        }
    ComputeTotals();
    // The totals are compared at the amount's decimals and not bit by bit, so a remainder of the
    // binary sum does not refuse a voucher that balances on screen.
    if (!IsDoubleEqual(m_creditTotal, m_debitTotal, ZQApp().AmountPoint)) {
        ask("MSG_CREDIT_NOTEQUAL_DEBIT");
        return 0;
    }
    return 1;
}

// Brings the period balances in line with the voucher as it now stands in the database, so it has
// to run after the lines are written. It is fixed to Source 0; OnDeleteData, which may face
// another source, calls the processor itself.
bool CGLFrmJournal::processBalances(const QString& docNo, const QString& book)
{
    CGLAutoProcess periods(&DataSource());
    periods.SetAmountDecimals(ZQApp().AmountPoint);
    return periods.OnProcessPeriod(docNo, QString(), book, 0) == 1;
}

QString CGLFrmJournal::SavedStatusText() const
{
    const QString saved = CMyEspeciallyFormView::SavedStatusText();
    // The list is filled by OnSaveData, so the addition appears after a save whose lines touch a
    // bank book's account and the text is otherwise the base one.
    if (m_bankBooksKept.isEmpty())
        return saved;
    return saved + QStringLiteral("  ") + ZQRes(QStringLiteral("JOURNAL_BANKBOOK_KEPT")).arg(m_bankBooksKept.join(QStringLiteral(", ")));
}

bool CGLFrmJournal::OnSaveData()
{
    CQDataSource& ds = DataSource();
    const bool isNew = IsNewRecord();
    // Checked again inside the unit: a close may have come in between.
    if (!isNew && storedInClosedPeriod())
        return false;
    const int dec = ZQApp().AmountPoint;
    const QString docNo = m_docNo->GetData().trimmed();
    const QString book = m_book->currentData().toString();
    const QString date = screenDate(IDC_DOCDATE);
    const int confirm = postOnSave() ? 1 : 0;
    const int side = taxType();
    const QString taxNo = m_taxNo->GetData().trimmed();
    ComputeTotals();

    // The field list is shared by the header and line writes; it has to be emptied before it is
    // filled, or fields of an earlier write would go into this statement.
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("BookCode"), book);
    AddFieldForSave(QStringLiteral("DocDate"), date, ZQFIELD_DATE);
    AddFieldForSave(QStringLiteral("DocNo"), docNo);
    AddFieldForSave(QStringLiteral("RefDocNo"), GetDlgItemText(IDC_REFNO));
    AddFieldForSave(QStringLiteral("RefDate"), screenDate(IDC_REFDATE), ZQFIELD_DATE);
    AddFieldForSave(QStringLiteral("Amount"), m_amount, dec);
    AddFieldForSave(QStringLiteral("FAmount"), m_famount, dec);
    AddFieldForSave(QStringLiteral("FCurrency"), m_currency);
    AddFieldForSave(QStringLiteral("FExchangeRate"), m_rate, 9);
    AddFieldForSave(QStringLiteral("MyDescription"), GetDlgItemText(IDC_DESCRIPTION));
    // Without a tax number the voucher counts as having no tax side and gets type 3, whatever the
    // combo shows; OnLoadData then reads no tax rows for it.
    AddFieldForSave(QStringLiteral("TransType"), taxNo.isEmpty() ? 3 : side);
    AddFieldForSave(QStringLiteral("RecurName"), m_recurName);
    AddFieldForSave(QStringLiteral("IsConfirm"), confirm);
    AddFieldForSave(QStringLiteral("TaxCount"), TaxLineCount);
    AddFieldForSave(QStringLiteral("BatchNo"), QStringLiteral("GLNULL"));
    bool written;
    if (isNew) {
        AddFieldForSave(QStringLiteral("Source"), 0);
        written = InsertDB(QStringLiteral("ZQTrans")) == 1;
    } else {
        // The row is found by its stored key, while the fields carry the number and book now on
        // screen. A renumbering is thus an update of the same row and not a second voucher.
        written = UpdateDB(QStringLiteral("ZQTrans"), QStringLiteral("DocNo = ? AND BookCode = ? AND Source = ?"),
                           {m_storedNo, m_storedBook, m_source})
                  == 1;
    }
    if (!written) {
        FailSave(ZQRes(QStringLiteral("GL_CANNOT_SAVE")));
        return false;
    }
    // From here two keys are in use: the old one finds rows not yet moved, the new one is written.
    // For a new voucher they are equal, which lets the statements below serve both cases.
    const QString oldNo = isNew ? docNo : m_storedNo, oldBook = isNew ? book : m_storedBook;

    // Lines by their identity: stored lines updated, new ones inserted, and a
    // stored line whose account was emptied, or whose row was removed, deleted.
    QList<qint64> stored;
    // The stored RowOrders are collected before a line is written. Read later, they would include
    // the rows just inserted, which are not in the kept set and would be deleted again.
    if (!isNew) {
        CQRowset rs(ds);
        if (!rs.Open(QStringLiteral("SELECT RowOrder FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = 0"),
                     {oldNo, oldBook}))
            return false;
        for (; !rs.IsEOF(); rs.FetchRow())
            stored << rs.GetFieldValue(1).toLongLong();
    }
    QSet<qint64> kept;
    const auto& dims = ZQLedgerDimensions();
    for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
        const QString rowOrder = m_grid->GetShadowData(QStringLiteral("RowOrder"), r).trimmed();
        const QString account = m_grid->GetData(0, r).trimmed().toUpper();
        if (account.isEmpty())
            continue;
        ClearFieldDataTemp();
        AddFieldForSave(QStringLiteral("DocNo"), docNo);
        AddFieldForSave(QStringLiteral("BookCode"), book);
        AddFieldForSave(QStringLiteral("DocDate"), date, ZQFIELD_DATE);
        AddFieldForSave(QStringLiteral("AccountCode"), account);
        if (m_colExDesc >= 0)
            AddFieldForSave(QStringLiteral("ExtDescription"), m_grid->GetData(m_colExDesc, r));
        for (size_t i = 0; i < dims.size(); ++i)
            if (m_colDim[i] >= 0) {
                const QString code = m_grid->GetData(m_colDim[i], r).trimmed().toUpper();
                AddFieldForSave(QString::fromLatin1(dims[i].column), code);
            }
        AddFieldForSave(QStringLiteral("Debit"), number(m_grid->GetData(m_colDebit, r), dec), dec);
        AddFieldForSave(QStringLiteral("Credit"), number(m_grid->GetData(m_colCredit, r), dec), dec);
        AddFieldForSave(QStringLiteral("IsConfirm"), confirm);
        // The line number is the row's place in the grid. Rows without an account leave gaps,
        // which does no harm because the number serves for sorting.
        AddFieldForSave(QStringLiteral("LineNumber"), r);
        AddFieldForSave(QStringLiteral("BatchNo"), QStringLiteral("GLNULL"));
        if (rowOrder.isEmpty() || isNew) {
            AddFieldForSave(QStringLiteral("Source"), 0);
            if (InsertDB(QStringLiteral("ZQTransSub")) != 1)
                return false;
        } else {
            kept.insert(rowOrder.toLongLong());
            // The update must hit exactly one row. If the line has been removed in the meantime,
            // the count differs from 1 and the save fails instead of losing the line unnoticed.
            if (UpdateDB(QStringLiteral("ZQTransSub"), QStringLiteral("DocNo = ? AND BookCode = ? AND Source = 0 AND RowOrder = ?"),
                         {oldNo, oldBook, rowOrder.toLongLong()})
                != 1)
                return false;
        }
    }
    if (!isNew) {
        // Removes stored lines that no grid row claimed. With 11, 12 and 13 stored and a grid
        // holding 11, 13 and a new line, the kept set is 11 and 13, so 12 is deleted.
        for (qint64 ro : stored)
            if (!kept.contains(ro) && ds.Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE RowOrder = ? AND DocNo = ? AND BookCode = ? AND Source = 0"),
                           {ro, oldNo, oldBook})
                < 0)
                return false;
        // The lines kept follow a changed number or book.
        if ((oldNo != docNo || oldBook != book)
            && ds.Execute(QStringLiteral("UPDATE ZQTransSub SET DocNo = ?, BookCode = ? WHERE DocNo = ? AND BookCode = ? AND Source = 0"),
                          {docNo, book, oldNo, oldBook})
                   < 0)
            return false;
    }

    // A bank book's balance moves with the bank documents and the documents'
    // money lines only: the books whose accounts the voucher's lines touch are
    // named to the clerk once the voucher is kept.
    m_bankBooksKept.clear();
    {
        // Asks by the new key, so it must come after the lines have been written and moved. The
        // result waits in m_bankBooksKept for SavedStatusText.
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT DISTINCT b.BookNo FROM ZQBankBook b JOIN ZQTransSub s ON s.AccountCode = b.AccountCode "
                                   "WHERE s.DocNo = ? AND s.BookCode = ? AND s.Source = 0 ORDER BY b.BookNo"),
                    {docNo, book}))
            for (; !rs.IsEOF(); rs.FetchRow())
                m_bankBooksKept << rs.GetFieldValue(1).trimmed();
    }

    // Tax rows: those stored under the old key go, on either side; the list is
    // written on the side now chosen.
    if (!isNew && (!DeleteTempOutputTax(oldBook, oldNo) || !DeleteTempInputTax(oldBook, oldNo)))
        return false;
    if (side == 0 || side == 1) {
        const bool ok = side == 0 ? SaveVoucherOutputTaxLines(docNo, docNo, book, book, date, QString(), 0)
                                  : SaveVoucherInputTaxLines(docNo, docNo, book, book, date, QString(), 0);
        if (!ok)
            return false;
    }

    // Cheque lines, written anew.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQGLChq WHERE DocNo = ? AND BookCode = ? AND Source = 0"), {oldNo, oldBook}) < 0)
        return false;
    // The old cheques were deleted under the old key and these go in under the new one. ChqType is
    // 1 on the input tax side and 0 otherwise, the same rule by which EditCheques sets the
    // dialog's mode.
    for (const _GLCHQ_LIST& c : m_cheques) {
        if (ds.Execute(QStringLiteral("INSERT INTO ZQGLChq (DocNo, BookCode, DocDate, Source, BankCode, Chqno, Duedate, "
                                      "Amount, MyDescription, BookNo, ChqType) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"),
                       {docNo, book, date, c.BankCode, c.Chqno, c.DueDate, ZQRound(c.Amount, dec), c.MyDescription,
                        c.BookNo, side == 1 ? 1 : 0})
            != 1)
            return false;
    }
    if (ds.Execute(QStringLiteral("UPDATE ZQTrans SET CheqCount = ? WHERE DocNo = ? AND BookCode = ? AND Source = 0"),
                   {int(m_cheques.size()), docNo, book})
        < 0)
        return false;

    // Period balances of what the voucher held and holds.
    if (confirm || m_storedConfirm) {
        if ((oldNo != docNo || oldBook != book) && !processBalances(oldNo, oldBook))
            return false;
        if (!processBalances(docNo, book))
            return false;
    }
    AddUserLogBook(ds, ZQRes(QStringLiteral("SAVE_GL")), 0, isNew ? LOGBOOK_NEW : LOGBOOK_EDIT, COMMAND, date, docNo,
                   m_grid->GetRecordCount());
    return true;
}

// --- delete and cancel --------------------------------------------------------------------------

int CGLFrmJournal::ConfirmDeleteData()
{
    // Shared by delete and cancel; m_askDelete is what tells them apart. As in saving, the
    // selection is moved first to end an entry in progress in the grid.
    m_grid->Select(0, 0);
    if (m_docNo->GetData().trimmed().isEmpty()) {
        ask("CANNOT_DELETE");
        return 0;
    }
    const bool isNew = IsNewRecord();
    if (!isNew) {
        if (const char* refusal = storedRefusal("NOT_DELETE_ISCANCEL", "CANNOT_DELETE_POSTOK")) {
            ask(refusal);
            return 0;
        }
        // Nothing posted leaves a closed period, by a delete or a cancel.
        if (storedInClosedPeriod()) {
            ask("DOC_IN_CLOSED_PERIOD");
            return 0;
        }
    }
    // A new voucher counts as the journal's own. Source -2, a fixed assets voucher, may be deleted
    // after a question that names its origin, source 0 after the plain question, and the remaining
    // sources are refused.
    const int source = isNew ? 0 : m_source;
    if (source == -2)
        return ZQUi().MessageBox(this,
                                 ZQRes(QStringLiteral("MSG_FROM_OTHER")) + QStringLiteral(" (Fixed Assets)\n")
                                     + ZQRes(QStringLiteral("DELETE_MSG")),
                                 ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
               == IDYES;
    if (source == 0)
        return !m_askDelete
               || ZQUi().MessageBox(this, ZQRes(QStringLiteral("DELETE_MSG")), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION)
                      == IDYES;
    ask("JONAL_MESS_NOT_DELETE");
    return 0;
}

bool CGLFrmJournal::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    // The stored key is used and not the fields on screen, which may have been changed since the
    // load.
    const QString no = m_storedNo, book = m_storedBook;
    const int source = m_source;
    const QVariantList key{no, book, source};
    if (storedInClosedPeriod())
        return false;
    const long n = ds.Execute(QStringLiteral("DELETE FROM ZQTrans WHERE DocNo = ? AND BookCode = ? AND Source = ?"), key);
    // The header goes first: if its row no longer exists, the delete fails here before lines or
    // cheques are touched.
    if (n < 1)
        return false;
    if (ds.Execute(QStringLiteral("DELETE FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ?"), key) < 0)
        return false;
    if (source == 0) {
        if (m_storedType == 0 && !DeleteTempOutputTax(book, no))
            return false;
        if (m_storedType == 1 && !DeleteTempInputTax(book, no))
            return false;
    }
    if (ds.Execute(QStringLiteral("DELETE FROM ZQGLChq WHERE DocNo = ? AND BookCode = ? AND Source = ?"), key) < 0)
        return false;
    // Runs after the rows are deleted, so that the balances are worked out without them. A voucher
    // that was not posted is not in the balances and needs no processing.
    if (m_storedConfirm) {
        CGLAutoProcess periods(&ds);
        periods.SetAmountDecimals(ZQApp().AmountPoint);
        if (periods.OnProcessPeriod(no, QString(), book, source) != 1)
            return false;
    }
    AddUserLogBook(ds, ZQRes(QStringLiteral("SUBTRACT_GL")), 0, LOGBOOK_DELETE, COMMAND, screenDate(IDC_DOCDATE), no,
                   m_grid->GetRecordCount());
    return true;
}

// After a successful delete the full clear is forced for one call, because the mode that keeps the
// lines would leave the deleted voucher on screen as a draft.
int CGLFrmJournal::DeleteVoucher()
{
    const int done = RecDelete();
    if (done) {
        m_afterSave->setCurrentIndex(1);
        OnClearData();
        m_afterSave->setCurrentIndex(0);
    }
    return done;
}

int CGLFrmJournal::CancelVoucher()
{
    if (IsNewRecord())
        return 0;
    // The plain delete question is switched off for this check because the cancel asks its own
    // confirmation below. It must go back to 1 right after, or the next delete would run unasked.
    m_askDelete = 0;
    const int allowed = ConfirmDeleteData();
    m_askDelete = 1;
    if (!allowed || m_source != 0)
        return 0;
    // CancelRight decides when it is 0 or more; a negative value means it is not set, and the
    // right to delete then counts.
    const bool right = CancelRight >= 0 ? CancelRight == 1 : CanDelete();
    if (!right) {
        ask("GL_NO_CANCEL_RIGHT");
        return 0;
    }
    const QString no = m_storedNo, book = m_storedBook;
    // The confirmation: the "Cancel Document" dialog of the fixed assets when
    // that module is linked (it only asks and checks the right, ending with 11;
    // the cancel below marks the header in its unit of work), otherwise the
    // user types YES.
    if (ZQViewFactory::Has(QString::fromLatin1(kCancelDocumentDialog))) {
        std::unique_ptr<QWidget> w(ZQViewFactory::Create(QString::fromLatin1(kCancelDocumentDialog)));
        auto* dlg = qobject_cast<CBaseDialog*>(w.get());
        if (dlg) {
            // The window flags are passed along because setParent without them would turn the
            // dialog into an embedded child widget. The unique_ptr remains the owner; destroying a
            // child takes it off its parent, so it is not deleted twice.
            dlg->setParent(this, dlg->windowFlags());
            dlg->setProperty("DocNo", no);
            dlg->setProperty("BookCode", book);
            dlg->setProperty("TableName", QStringLiteral("ZQTrans"));
            dlg->setProperty("ConfirmOnly", true);
        }
        // A created widget that is not a CBaseDialog counts as not confirmed, the same as a dialog
        // ended in another way than with the expected result.
        if (!dlg || dlg->DoModal() != kCancelDocumentDone) {
            OnRecNew();
            return 0;
        }
    } else {
        QString typed;
        if (!ZQUi().GetText(this, ZQUiCaption(), ZQRes(QStringLiteral("CANCEL_DOC_ASK")).arg(m_storedNo), typed, false)
            || typed.trimmed().compare(QLatin1String("YES"), Qt::CaseInsensitive) != 0) {
            OnRecNew();
            return 0;
        }
    }
    const int type = m_storedType, confirmed = m_storedConfirm;
    const QString date = screenDate(IDC_DOCDATE);
    const int lineCount = m_grid->GetRecordCount();
    const int done = RecCancel(no, [&]() {
        CQDataSource& ds = DataSource();
        const QVariantList key{no, book};
        if (storedInClosedPeriod())
            return false;
        // Marks the header and goes on only if exactly one row was changed, so a voucher deleted
        // meanwhile does not get mirror lines.
        if (ds.Execute(QStringLiteral("UPDATE ZQTrans SET IsCancel = 1 WHERE DocNo = ? AND BookCode = ? AND Source = 0"), key) != 1)
            return false;
        struct Line {
            qint64 rowOrder;
            QVariantList mirror;
            bool isDebit;
        };
        // The lines are read to the end before the first write; an open query over the same rows
        // could otherwise meet the mirror lines inserted further down.
        std::vector<Line> lines;
        {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT * FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = 0 "
                                        "ORDER BY LineNumber, RowOrder"),
                         key))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow()) {
                auto v = [&rs](const char* c) { return rs.GetFieldValue(QString::fromLatin1(c)); };
                // Keeps an absent dimension code as NULL in the mirror line; read as plain text it
                // would turn into an empty string, which is a different value in SQL.
                auto nullable = [&rs](const char* c) {
                    const QString col = QString::fromLatin1(c);
                    return rs.IsNull(col) ? QVariant() : QVariant(rs.GetFieldValue(col));
                };
                Line l;
                l.rowOrder = v("RowOrder").toLongLong();
                l.isDebit = !IsDoubleEqual(rs.GetFieldValueDouble(QStringLiteral("Debit"), 6), 0.0, 2);
                // The values stand in the order of the INSERT below, with the sides exchanged:
                // Credit is bound to the Debit column and Debit to Credit, and likewise the
                // foreign amounts. A line with debit 100 and credit 0 gets a mirror with debit 0
                // and credit 100, so each account nets to zero.
                l.mirror = {v("BatchNo"), v("BookCode"), v("DocDate"), v("DocNo"), v("AccountCode"),
                            nullable("DepartCode"), nullable("ProjectCode"), nullable("AllocateCode"),
                            nullable("PartCode"), nullable("SideCode"), nullable("JobCode"), nullable("BranchCode"),
                            rs.GetFieldValueInt(QStringLiteral("IsManualKey")), rs.GetFieldValueInt(QStringLiteral("IsConfirm")),
                            rs.GetFieldValueDouble(QStringLiteral("Credit"), 6), rs.GetFieldValueDouble(QStringLiteral("Debit"), 6),
                            rs.GetFieldValueDouble(QStringLiteral("FCredit"), 6), rs.GetFieldValueDouble(QStringLiteral("FDebit"), 6)};
                lines.push_back(l);
            }
        }
        const int n = int(lines.size());
        // Numbers originals and mirrors so that debits come before credits: k runs from 0 to 2n -
        // 1, a debit gets k and a credit k + 2n. With n = 2, a debit line and then a credit line,
        // the debit keeps 0 and its credit mirror gets 5, the credit line gets 6 and its debit
        // mirror 3. The order is then 0, 3, 5, 6.
        int k = 0;
        for (const Line& l : lines) {
            if (ds.Execute(QStringLiteral("UPDATE ZQTransSub SET LineNumber = ? WHERE RowOrder = ?"),
                           {l.isDebit ? k : k + 2 * n, l.rowOrder})
                != 1)
                return false;
            ++k;
            QVariantList p = l.mirror;
            p << (l.isDebit ? k + 2 * n : k);
            if (ds.Execute(QStringLiteral("INSERT INTO ZQTransSub (BatchNo, BookCode, DocDate, DocNo, AccountCode, "
                                          "DepartCode, ProjectCode, AllocateCode, PartCode, SideCode, JobCode, BranchCode, "
                                          "IsManualKey, IsCancel, IsConfirm, Debit, Credit, FDebit, FCredit, Source, LineNumber) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 0, ?)"),
                           p)
                != 1)
                return false;
            ++k;
        }
        if (type == 0 || type == 1) {
            // The cancel calls take the number but not the book, so the book has to be set in this
            // member before them.
            TaxBookCode = book;
            if (!(type == 0 ? CancelOutputTax(-1, no, 0) : CancelInputTax(-1, no, 0)))
                return false;
        }
        // The mirror lines are already inserted as cancelled; this update marks the original lines
        // as well.
        if (ds.Execute(QStringLiteral("DELETE FROM ZQGLChq WHERE DocNo = ? AND BookCode = ? AND Source = 0"), key) < 0
            || ds.Execute(QStringLiteral("UPDATE ZQTransSub SET IsCancel = 1 WHERE DocNo = ? AND BookCode = ? AND Source = 0"), key) < 0)
            return false;
        // Needed only for a posted voucher, and only after the mirror lines exist, since it is
        // they that cancel the amounts out.
        if (confirmed && !processBalances(no, book))
            return false;
        return AddUserLogBook(ds, ZQRes(QStringLiteral("CANCEL_GL")), 0, LOGBOOK_EDIT, COMMAND, date, no, lineCount) == 1;
    });
    OnRecNew();
    return done;
}

// --- recurring vouchers, source documents -----------------------------------------------------

void CGLFrmJournal::PleaseUpdateRecurName(const QString& name)
{
    if (IsNewRecord())
        return;
    // The member changes only when exactly one row was updated, so it does not show a name that
    // the table does not hold.
    if (DataSource().Execute(QStringLiteral("UPDATE ZQTrans SET RecurName = ? WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                             {name, m_storedNo, m_storedBook, m_source})
        == 1)
        m_recurName = name;
}

int CGLFrmJournal::RecallRecurringVoucher()
{
    // The framework's recurring command recalls on a new voucher; "0" names no template.
    if (!IsNewRecord()) {
        m_afterSave->setCurrentIndex(1);
        OnClearData();
        m_afterSave->setCurrentIndex(0);
        BeginNewRecord();
    }
    // The filter is replaced for this one call and put back afterwards. In SQL the comparison also
    // drops rows whose RecurName is NULL, since NULL <> '0' is not true.
    const QString filter = BaseFilter();
    SetBaseFilter(QStringLiteral("RecurName <> '0'"));
    const int done = BaseRecur();
    SetBaseFilter(filter);
    return done;
}

int CGLFrmJournal::EditCheques()
{
    CLIBDlgSaveCheck dlg(this);
    dlg.m_Mode = taxType() == 1 ? 1 : 0;
    dlg.m_pChqList = &m_cheques;
    if (dlg.DoModal() != CBaseDialog::IDOK_CODE)
        return 0;
    m_cheques = dlg.ChqLines();
    return 1;
}

// Gives the command of the form a voucher came from, or 0 for none: source 4 leads to 20199.
// Source 2 is shared by three forms, so the invoice itself is read and its status decides; a
// missing invoice or another status gives 0.
unsigned CGLFrmJournal::SourceCommand() const
{
    if (m_source == 2) {
        CQRowset rs(DataSource());
        if (!rs.Open(QStringLiteral("SELECT GrIRBillStatus FROM ZQApInvoice WHERE DocNo = ?"), {m_storedNo}) || rs.IsEOF())
            return 0;
        switch (rs.GetFieldValueInt(1)) {
        case 0: return 20076;
        case 1: return 33653;
        case 2: return 33654;
        default: return 0;
        }
    }
    return sourceCommands().value(m_source, 0);
}

void CGLFrmJournal::GotoSource()
{
    if (IsNewRecord()) {
        ask("GL_MSG_SAVE_ERROR");
        return;
    }
    if (m_source == 0) {
        ask("GL_MSG_SAVE");
        return;
    }
    const unsigned cmd = SourceCommand();
    if (!cmd)
        return;
    // The source's form takes the filter as it opens, then shows that document.
    ZQApp().ParamString = QStringLiteral("DOCNO='%1'").arg(ZQEscape(m_storedNo));
    ZQSendMainCommand(cmd);
    ZQSendMainCommand(1353);
}

// --- printing -----------------------------------------------------------------------------------

int CGLFrmJournal::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    // Names the document number alone as the key. Numbers may repeat between books, so
    // OpenFormRowset adds the book to the filter.
    keyField = QStringLiteral("ZQTrans.DocNo");
    keyValue = m_docNo->GetData().trimmed();
    return 1;
}

long CGLFrmJournal::GetMaxDataFromMainTable(int table, CQRowset& rs)
{
    if (table != 0)
        return 0;
    CQRowset c(DataSource());
    // Counts the lines of the row being printed, taking the key from that row and not from the
    // screen, because a print run may cover several vouchers.
    if (!c.Open(QStringLiteral("SELECT COUNT(*) FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                {rs.GetFieldValue(QStringLiteral("DocNo")), rs.GetFieldValue(QStringLiteral("BookCode")),
                 rs.GetFieldValueInt(QStringLiteral("Source"))})
        || c.IsEOF())
        return 0;
    return c.GetFieldValueInt(1);
}

namespace {
// Looks up the name for a code, and gives an empty string for an empty or unknown code. A table
// name cannot be bound as a parameter, so it is put into the statement; the callers pass literals,
// and the code itself is bound.
QString codeName(CQDataSource& ds, const char* table, const QString& code)
{
    if (code.trimmed().isEmpty())
        return QString();
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT Name FROM %1 WHERE Code = ?").arg(QString::fromLatin1(table)), {code.trimmed()})
        || rs.IsEOF())
        return QString();
    return rs.GetFieldValue(1);
}
} // namespace

int CGLFrmJournal::GetFormData(QString& variable, int lastPage)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    // The parameter brings the variable's name in and takes its value out, so the name is copied
    // before the first assignment overwrites it.
    const QString name = variable;
    const int dec = ZQApp().AmountPoint;
    if (name == QLatin1String("DOCDATE") || name == QLatin1String("REFDATE")) {
        variable = XDateToShow(rs.GetFieldValue(name == QLatin1String("DOCDATE") ? QStringLiteral("DocDate")
                                                                                 : QStringLiteral("RefDate")).trimmed());
        return 1;
    }
    // The totals and the amount in words close the voucher: a voucher that
    // runs over several pages shows them on its last page only.
    static const char* const kLastPageOnly[] = {"SUM_DEBIT", "SUM_CREDIT", "AMOUNT_WORD", "AMOUNTWORD", "AMOUNT_WORD_ENG",
                                                "AMOUNTWORD_ENG"};
    // This test has to stand before the branches that work out these values; on earlier pages the
    // variable is emptied and still reported as handled, so the form prints a blank.
    for (const char* n : kLastPageOnly)
        if (!lastPage && name == QLatin1String(n)) {
            variable.clear();
            return 1;
        }
    if (name == QLatin1String("BOOKNAME") || name == QLatin1String("BOOK_NAME")) {
        variable = codeName(ds, "ZQGLBook", rs.GetFieldValue(QStringLiteral("BookCode")));
        return 1;
    }
    if (name == QLatin1String("AMOUNT_WORD") || name == QLatin1String("AMOUNTWORD")) {
        variable = XMoneyWord(rs.GetFieldValueDouble(QStringLiteral("Amount"), dec), 1);
        return 1;
    }
    if (name == QLatin1String("AMOUNT_WORD_ENG") || name == QLatin1String("AMOUNTWORD_ENG")) {
        variable = ZQApp().GetEngWord_Currency(XMoneyEngWord(rs.GetFieldValueDouble(QStringLiteral("Amount"), dec), 0), QString());
        return 1;
    }
    if (name == QLatin1String("SUM_DEBIT") || name == QLatin1String("SUM_CREDIT")) {
        CQRowset s(ds);
        // The sums come from the stored lines, not from the header's Amount, and so show each side
        // as it is.
        if (s.Open(QStringLiteral("SELECT SUM(Debit) AS SumDebit, SUM(Credit) AS SumCredit FROM ZQTransSub "
                                  "WHERE DocNo = ? AND BookCode = ? AND Source = ?"),
                   {rs.GetFieldValue(QStringLiteral("DocNo")), rs.GetFieldValue(QStringLiteral("BookCode")),
                    rs.GetFieldValueInt(QStringLiteral("Source"))})
            && !s.IsEOF()) {
            variable = MoneyType(s.GetFieldValueDouble(name == QLatin1String("SUM_DEBIT") ? 1 : 2, dec), dec);
            return 1;
        }
    }
    if (name == QLatin1String("AMOUNT") || name == QLatin1String("FAMOUNT") || name == QLatin1String("FEXCHANGERATE")) {
        const QString col = name == QLatin1String("AMOUNT")    ? QStringLiteral("Amount")
                            : name == QLatin1String("FAMOUNT") ? QStringLiteral("FAmount")
                                                               : QStringLiteral("FExchangeRate");
        variable = QString::number(rs.GetFieldValueDouble(col, 6), 'f', 2);
        return 1;
    }
    if (name == QLatin1String("FCURRENCY")) {
        variable = rs.GetFieldValue(QStringLiteral("FCurrency"));
        return 1;
    }
    // Other names are taken as columns of the printed row. Field positions start at 1, so a result
    // above 0 means found; an unknown name prints as empty.
    variable = rs.FieldIndex(name) > 0 ? rs.GetFieldValue(name) : QString();
    return 1;
}

int CGLFrmJournal::TableData(CZQTableItem* item, const QString& tableName)
{
    CQRowset& rs = PrintRowset();
    CQDataSource& ds = DataSource();
    const QString no = rs.GetFieldValue(QStringLiteral("DocNo")), book = rs.GetFieldValue(QStringLiteral("BookCode"));
    const int source = rs.GetFieldValueInt(QStringLiteral("Source"));
    if (tableName == QLatin1String("MAIN_DETAIL") || tableName == QLatin1String("SLIP_TABLE")) {
        CQRowset lines(ds);
        if (!lines.Open(QStringLiteral("SELECT * FROM ZQTransSub WHERE DocNo = ? AND BookCode = ? AND Source = ? ORDER BY LineNumber"),
                        {no, book, source}))
            return 0;
        CBStatusbarProgress bar(QStringLiteral("Load Res"));
        bar.SetText(QStringLiteral("%d%% Complete"));
        // The book is the same for the whole voucher, so its name is looked up once before the
        // loop, unlike the names that differ from line to line.
        const QString bookName = codeName(ds, "ZQGLBook", book);
        int n = 0;
        for (; !lines.IsEOF(); lines.FetchRow(), ++n) {
            for (int c = 0; c < item->GetColSize(); ++c) {
                const QString var = item->GetColVariable(c);
                if (var == QLatin1String("DEBIT") || var == QLatin1String("CREDIT"))
                    item->InsertData(var, MoneyType(lines.GetFieldValueDouble(var == QLatin1String("DEBIT") ? QStringLiteral("Debit")
                                                                                                          : QStringLiteral("Credit"),
                                                                            2),
                                                  2));
                else
                    item->InsertData(var, lines.FieldIndex(var) > 0 ? lines.GetFieldValue(var) : QString());
            }
            // Writes the same value under both spellings, with and without the underscore, so that
            // a form may use either.
            auto both = [item](const char* a, const char* b, const QString& v) {
                item->InsertData(QString::fromLatin1(a), v);
                item->InsertData(QString::fromLatin1(b), v);
            };
            both("BOOK_NAME", "BOOKNAME", bookName);
            both("ACCOUNT_NAME", "ACCOUNTNAME", GetAccountName(lines.GetFieldValue(QStringLiteral("AccountCode")).trimmed()));
            both("DEPART_NAME", "DEPARTNAME", codeName(ds, "ZQDepartment", lines.GetFieldValue(QStringLiteral("DepartCode"))));
            both("PROJECT_NAME", "PROJECTNAME", codeName(ds, "ZQProject", lines.GetFieldValue(QStringLiteral("ProjectCode"))));
            both("ALLOCATE_NAME", "ALLOCATENAME", codeName(ds, "ZQAllocate", lines.GetFieldValue(QStringLiteral("AllocateCode"))));
            both("PART_NAME", "PARTNAME", codeName(ds, "ZQPart", lines.GetFieldValue(QStringLiteral("PartCode"))));
            both("SIDE_NAME", "SIDENAME", codeName(ds, "ZQSide", lines.GetFieldValue(QStringLiteral("SideCode"))));
            both("JOB_NAME", "JOBNAME", codeName(ds, "ZQJob", lines.GetFieldValue(QStringLiteral("JobCode"))));
            both("BRANCH_NAME", "BRANCHNAME", codeName(ds, "ZQBranch", lines.GetFieldValue(QStringLiteral("BranchCode"))));
            item->AddNewRow();
        }
        return 1;
    }
    if (tableName == QLatin1String("CHQ_TABLE")) {
        CQRowset chq(ds);
        if (!chq.Open(QStringLiteral("SELECT * FROM ZQGLChq WHERE DocNo = ? AND BookCode = ? AND Source = ?"), {no, book, source}))
            return 0;
        for (; !chq.IsEOF(); chq.FetchRow()) {
            for (int c = 0; c < item->GetColSize(); ++c) {
                const QString var = item->GetColVariable(c);
                if (var == QLatin1String("BANKNAME")) {
                    item->InsertData(var, codeName(ds, "ZQBank", chq.GetFieldValue(QStringLiteral("BankCode"))));
                } else if (var == QLatin1String("BANKBRANCH")) {
                    // The cheque row holds no branch, so it is found in two steps: the bank book
                    // gives the branch code and ZQBankBranch its name. If either is missing, the
                    // cell is empty.
                    CQRowset b(ds);
                    QString branch;
                    if (b.Open(QStringLiteral("SELECT BranchCode FROM ZQBankBook WHERE BookNo = ?"),
                               {chq.GetFieldValue(QStringLiteral("BookNo")).trimmed()})
                        && !b.IsEOF())
                        branch = codeName(ds, "ZQBankBranch", b.GetFieldValue(1));
                    item->InsertData(var, branch);
                } else {
                    item->InsertData(var, chq.FieldIndex(var) > 0 ? chq.GetFieldValue(var) : QString());
                }
            }
            item->AddNewRow();
        }
        return 1;
    }
    // A table name this screen does not serve gives 0, the same as a query that fails to open.
    return 0;
}

int CGLFrmJournal::OpenFormRowset(const QString& keyField, const QString& first, const QString& last)
{
    const QString book = m_book->currentData().toString().trimmed();
    const QString filter = BaseFilter();
    // Restricts printing to the book on screen, since the same number can exist in another one.
    // The existing filter is put in parentheses: without them a filter such as A OR B would let
    // rows of other books through after the AND.
    if (!book.isEmpty())
        SetBaseFilter(QStringLiteral("ZQTrans.BookCode = %1").arg(ZQQuote(book))
                      + (filter.trimmed().isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(filter)));
    const int documents = CMyEspeciallyFormView::OpenFormRowset(keyField, first, last);
    // The filter is put back after the rows are opened; left in place, the restriction to this
    // book would be added once more at the next print.
    SetBaseFilter(filter);
    return documents;
}

void CGLFrmJournal::UpdatePrintLog(const QString& from, const QString& to)
{
    const QString book = m_book->currentData().toString().trimmed();
    // The print count is limited to the same book that OpenFormRowset printed; without a book an
    // empty pair is passed, so the number range alone applies.
    IncPrintCount(from, to, QStringLiteral("ZQTrans"), QStringLiteral("DocNo"),
                  book.isEmpty() ? QPair<QString, QVariant>() : QPair<QString, QVariant>(QStringLiteral("BookCode"), book));
    AddUserLogBook(ZQRes(QStringLiteral("PRINTFORM")), 0, LOGBOOK_PRINT, COMMAND, screenDate(IDC_DOCDATE),
                   m_docNo->GetData().trimmed(), m_grid->GetRecordCount());
}
