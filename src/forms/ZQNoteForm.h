#pragma once
// The entry form of a note that corrects trade already done with a customer
// or a supplier: the credit note (goods sent back, or bills lowered) and the
// debit note (goods or debt added). Every note keeps one header, its goods
// lines (grid 1) and the bills the note corrects (grid 2); the notes differ
// in their tables, their note types, the credit note's check boxes and the
// debit note's credit terms, which the kind of note gives, and in their
// party (customer or supplier), which the kind's side gives. A save, edit,
// delete or cancel runs on the document road in one unit of work: the
// party's balance, the balances of the bills it names, the quantities still
// returnable on the invoice lines, the stock of its goods and its voucher
// move with it.

#include "ZQEntryFormView.h"
#include "ZQDepositVat.h"

#include <QPair>
#include <array>
#include <functional>
#include <optional>
#include <QStringList>

#include "zq_forms_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class QCheckBox;
struct ZQRemainRule;

class CQDataSource;

// The party a note is with: its master and invoice tables, the texts that
// name it, and the balance rules of its side.
struct ZQ_FORMS_EXPORT ZQNoteSide {
    bool customer;
    const char* partyColumn;     // ArCode / ApCode
    const char* partyTable;      // ZQAR / ZQAP
    const char* partyCaption;    // caption key of the party field
    const char* wrongPartyKey;   // the party typed does not exist
    const char* noPartyKey;      // a save without a party
    const char* usedColumn;      // the header flag set once a later document carries the note
    const char* usedKey;         // an edit of such a note refused
    const char* invoiceHeader;   // the party's invoices
    const char* invoiceLines;
    const char* invoiceFilter;   // which of their rows are invoices a note may name
    const char* invoiceNotFoundKey;
    const char* itemWH;          // the item's default warehouse, shelf, unit and price for this side
    const char* itemShelf;
    const char* itemUnit;
    const char* itemPrice;
    QList<QPair<const char*, const char*>> carriers; // the line tables that carry a note as a bill, and their texts
    // Registers the balance effects and posting routines of the side's notes; safe to call often.
    void (*registerPosting)();
    // How the returnable quantities of the side's invoice lines are recounted.
    const ZQRemainRule& (*returnRule)();
    // Recounts the open balance of a bill of the side: the note itself (its bill kind) ...
    bool (*recountOwn)(CQDataSource& ds, int billType, const QString& docNo, int digits);
    // ... and those its invoice lines name, by "<line BillType>\t<number>" keys. False when a statement failed.
    bool (*recountBills)(CQDataSource& ds, const QStringList& billKeys, int digits);
    // The party's deposits a credit note may give back (ZQARDeposit / ZQAPDeposit); null when its notes credit none.
    const char* depositHeader = nullptr;
    // The party's balances brought forward and other debts a credit note may lower, with their pickers' settings.
    const char* broughtForward = nullptr;
    const char* broughtForwardConfig = nullptr;
    const char* otherDebts = nullptr;
    const char* otherDebtsConfig = nullptr;
    // The invoice lines as a note reads them, when the side keeps them in more
    // than one table: a FROM text giving DocNo, LineNumber, ItemCode, UnitCode,
    // Price, CNQty (what is left to send back), DiscountWord, Amount, WHCode,
    // ShelfCode, TransState, PackingRate1, PackingRate2 and Qty (what the line
    // sold or bought). Null: invoiceLines.
    const char* invoiceLineSource = nullptr;
    const char* InvoiceLineSource() const { return invoiceLineSource ? invoiceLineSource : invoiceLines; }
    // The posting conditions of the side's notes that take the goods before
    // VAT and the stock's value of them: a note's format with the first and
    // not the second puts all the goods on one account, which an item set
    // (kept in no stock) may not join. 0: the side's notes are not checked.
    int goodsCondition = 0;
    int stockCondition = 0;
    // The stock line's condition of the side's debit notes, where it is
    // another (0: stockCondition).
    int debitStockCondition = 0;
    // The refusals of an item set and of a service (kept in no stock) on a
    // note whose format would put it on the stock account with the goods.
    const char* setOnGoodsLine = "SET_ON_STOCK_LINE_OF_FORMAT";
    const char* serviceOnGoodsLine = nullptr;
    // The conditions by which the side's credit (debit) notes may take the
    // goods before VAT instead, less what the sales of services sold (0:
    // none), and which of the side's invoices those sales are (a condition
    // on invoiceHeader): their lines are in the services' share, not in it.
    int creditRestOfGoods = 0;
    int debitRestOfGoods = 0;
    const char* servicesSale = nullptr;
};

// What tells one kind of note from another.
struct ZQ_FORMS_EXPORT ZQNoteKind {
    bool credit;
    int idd, command;
    const char* title;      // menu text key and Thai title
    const char* configKey;
    const char* helpKey;
    const char* header;     // ZQCreditNote / ZQDebitNote1
    const char* lines;      // ZQCreditNoteSub / ZQDebitNoteSub1
    const char* invoices;   // ZQInvCreditNote / ZQInvDebitNote1
    const char* noteColumn; // the invoice lines' note number: CreditNoteNo / DebitNoteNo
    const char* rateColumn; // the header's exchange rate column
    const char* numberCaption;
    int noteTypeId;         // the note type field
    QStringList noteTypes;  // their text keys
    QList<int> formatGroups; // the default posting format of each note type
    int taxFrom, taxSource, serialKind, queueKind, processDocType, glGroup;
    int billType;           // the note's own kind among the receivable bills
    const char* logSave;
    const char* logDelete;
    const char* logCancel;
    const char* taxLineText; // the description of its tax line
    const ZQNoteSide* side;
    int headerBillType = -1; // the header's BillType, for notes that share their tables with others; -1 none
    const char* movementCaption = nullptr; // the document movement's caption and header text keys
    const char* movementHeader = nullptr;
    int depositFormatGroup = 53; // the posting format kind of a note that credits deposits
    // The SaveFrom of the money a note pays back to the party (a cash refund); -1: its notes pay none back.
    int refundMoneyFrom = -1;
};

// The object name of the layout that holds a credit note's choices in one row.
inline constexpr const char* kNoteChoicesRow = "ZQNoteChoices";

class ZQ_FORMS_EXPORT ZQNoteForm : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDC_GOODS = 1,
        IDC_INVOICES = 2,
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_TAXDATE = 1025,
        IDC_TAXNO = 1026,
        IDC_ARCODE = 1027,
        IDC_ARNAME = 1028,
        IDC_TAXTYPE = 1029,
        IDC_DEPART = 1035,
        IDC_TAXRATE = 1040,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_NOREFRETURN = 1220, // the note does not touch the receivable balance (ReturnMoney)
        IDC_REDUCETAX = 1653,   // the note lowers the invoices it names (ReturnStatus)
        IDC_LIMITBACK = 1654,   // the credit limit is given back (DebtLimitState)
        IDC_DEPOSITNOTE = 1060, // the note credits deposits (IsCNDeposit)
        IDC_CASHREFUND = 1061,  // the note is paid back in money (ReturnCash)
        IDC_SUMITEM = 1401,
        IDC_BEFORETAX = 1402,
        IDC_TAXAMOUNT = 1403,
        IDC_NET = 1412,
    };
    enum { CMD_CANCEL = 33572, CMD_CONFIRM = 33573, CMD_MOVEMENT = 33673, CMD_CHECK_STOCK = 1293 };
    static constexpr quint32 kFunctionMenuCommand = 519;
    enum Col { ColItem, ColName, ColInvoice, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount };
    enum Shadow {
        ShRowOrder, ShItemType, ShDesc, ShProject, ShAllocate, ShOppQty, ShOppUnit, ShExceptTax, ShBarCode, ShCategory,
        ShGroup, ShBrand, ShTypeCode, ShFormat, ShWHCode, ShShelfCode, ShNetAmount, ShHomeAmount, ShBillQty, ShRefDocNo,
        ShOldQty, ShSetCode, ShDepart, ShCurrency, ShExchange, ShStockProcess, ShLotScript, ShDiscountAmount, ShOldPrice,
        ShLineNumber, ShRefLine, ShLotNumber, ShLotExpire, ShLotDesc, ShOldWH, ShOldShelf, ShOldUnit, ShColor, ShSize,
        ShStyle, ShBehind, ShOldItem,
        // The amount and discount word of an invoice line taken whole ("amount<tab>word"); empty when not.
        ShInvoiceLine,
        // "1" once the clerk typed the unit, quantity or price of a line not
        // taken from an invoice: an invoice typed after keeps the line's unit.
        ShTypedUnit,
    };
    enum InvCol { InvNo, InvDiscount, InvOld, InvDiff, InvTrue };
    enum InvShadow {
        IvRowOrder, IvExchange, IvNewExchange, IvHome1, IvHome2, IvProfit, IvBillType, IvItemAmount, IvDiscount,
        IvZeroTax, IvExceptTax, IvBalance, IvCredited,
        // A deposit line: the VAT its deposit charged (DepositVat).
        IvDepositVat,
    };
    // The VAT a deposit charged: none (no tax invoice, or no VAT on it),
    // included in its amount and balance (a zero-rated one under its tax
    // invoice at no VAT), or added on top of its balance, which is then kept
    // before VAT.
    using DepositVat = ZQDepositVat;
    static constexpr DepositVat DepositNoVat = ZQDepositNoVat, DepositVatIncluded = ZQDepositVatIncluded, DepositVatOnTop = ZQDepositVatOnTop;

    explicit ZQNoteForm(const ZQNoteKind& kind);
    ~ZQNoteForm() override;

    const ZQNoteKind& Kind() const { return m_kind; }
    CBInputListWnd* Grid() const { return m_goods; }
    CBInputListWnd* InvoiceGrid() const { return m_invoices; }
    bool OnCommand(int id);

    // --- the framework's operations ---
    void OnBeginNewRecord() override;
    void OnClearData() override;
    void OnLoadData(CQRowset& rs) override;
    QString SavedStatusText() const override;
    void OnCommitted(ZQDocRoad& road) override;
    int ConfirmSaveData() override;
    int ConfirmDeleteData() override;
    void PleaseUpdateRecurName(const QString& name) override;
    // True when the loaded note may be cancelled; tells the user why not.
    bool CanCancel();
    // The receivable documents that carry the note as a bill.
    void ShowDocMovement();
    // Handles a function key with its modifiers; true when the form took it.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The other header details dialog; on OK every goods line is worked out again. 1 on OK.
    virtual int EditOtherDetails() { return 0; }
    // The price inquiry dialog of the note's side (Shift+F12).
    virtual void ShowPriceInquiry() {}
    // The other details of a goods line (its row button); the line is not worked out again.
    virtual void EditGoodsLineDetails(int row) { (void)row; }
    // The exchange rates and home amounts of an invoice line (its row button).
    virtual void EditInvoiceExchange(int row) { (void)row; }
    // F9: the goods of the selected invoice row (on a credit note those still
    // returnable, at what is left of them), each a goods line; lines of those
    // items already on the note are left out. The number of lines added.
    int PullInvoiceGoods();
    // Ctrl+F2 on a debit note: the stock of a goods line's item by location; the
    // locations picked replace the line and add lines of their own, to be given
    // their quantities. 1 when the line stays as it was.
    int ChooseStockLocations(int row);
    // Ctrl+F9: the serial numbers of a goods line whose item keeps them.
    void EditGoodsSerials(int row);
    // Shift+F9: the lot of a goods line of a lot-costed item: the lot goods come
    // back into, or the lots goods going out are taken from.
    void EditGoodsLot(int row);
    // Shift+F8: the selected goods line's second unit and quantity.
    void AskGoodsParallelUnit(int row);
    // "<BillType>\t<number>" keys of the bills a stored credit note's invoice lines name.
    QStringList NoteBills(CQDataSource& ds, const QString& noteNo, bool* ok = nullptr) const;
    // The texts of the function popup, in its order; the popup itself (command 519) at a point: the entry chosen, -1 none.
    QStringList FunctionMenuTexts() const;
    void RunFunctionMenuEntry(int index);
    int OnFunctionMenu(const QPoint& at);
    // The commands the main window sends the form: 519 opens the function
    // pop-up at the pointer, 33673 the document movement.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;

    // --- totals refresh tool ---
    // Stored notes whose net amount is nothing or less though an invoice line
    // credits a positive difference get their totals from that difference, in
    // one unit of work with the customer and bill balances following; the
    // voucher batches of those notes are listed first in the batch-number file.
    // The number of notes repaired, -1 when it failed (nothing changed).
    int RefreshNoteTotals();
    // The tool as the clerk runs it (Shift+Ctrl+F7): for a clerk who may change
    // the kind's notes, once asked; the work logged and its result told. The
    // number of notes repaired, -1 when refused, not wanted or failed.
    int RunNoteTotalsTool();
    // The batch-number file of the note kind, in the data folder.
    QString BatchNumberFile() const;

    // --- printing ---
    // A print variable naming the note's invoices, as its kind prints it; false for other names.
    bool invoiceVariable(const QString& variable, const QString& no, QString& value);
    // The values of the printed form's variables and tables, read from the
    // stored note the print driver stands on; each print counts once.
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // --- stock of back-dated goods sent (the debit note) ---
    // The stock request key of the note: its menu text key and the number.
    QString StockRequestKey() const;
    // A changed document date before today asks the stock of that day, once a day.
    void OnDocDateKillFocus();
    // The check asked for again (the Home key).
    void CheckBackDatedStockCommand();
    // The balances at the document date against the goods lines; the shortages told together.
    void CheckBackDatedStock();

    // --- the document road ---
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    bool OnTakeBack(ZQDocRoad& road) override;
    bool OnWriteHeader(ZQDocRoad& road, CMakeSQLScript& fields) override;
    bool OnWriteLines(ZQDocRoad& road) override;
    bool OnApply(ZQDocRoad& road) override;
    bool OnWriteSide(ZQDocRoad& road) override;

    // --- header and totals ---
    // The default posting format of the note type (of group 53 for a deposit note).
    QString GetNoteGLFormat() const;
    // The bill totals from the invoice lines, the tax line kept in step.
    void SumInvoiceLines();
    void CalcBillTax();
    void SyncTaxLine();
    // The save's tax checks: the tax number not another document's; VAT kept
    // only with a tax number (each refuses with its reason).
    bool taxRecordKept();
    // A customer's credit or debit note on credit sales of services not yet
    // paid, whose tax invoice their receipt is still to issue.
    bool serviceVatWaits();
    // The goods amounts carried into the invoice lines they name.
    void SpreadGoodsToInvoices();
    // The discount an invoice's bill discount word gives on goods of it (of
    // the invoice given; none: goods of no invoice), to the digits.
    double invoiceDiscountOn(double goods, const QString& word, const QString& invoice, int digits);
    // A goods line's value as stored (value: its hidden column shadow's,
    // the net or home amount) after its share of its invoice's bill discount.
    double lineAfterInvoiceDiscount(int row, double value, int shadow);
    // The invoice a goods line names; "." for none.
    QString lineInvoice(int row) const;
    // Whether a goods line's amount bears its invoice's bill discount.
    bool bearsBillDiscount(int row) const;
    // The note's goods of an invoice ("." of none) that bear its bill
    // discount, and what that discount takes off them.
    std::pair<double, double> billDiscountOfGoods(const QString& invoice);
    void CalcLineAmount(int row);
    // What a goods line of that amount comes to before VAT and in home money.
    std::pair<double, double> netAndHomeOf(int row, double amount);
    // The loaded goods lines' net and home amounts as before their share of
    // their bill's discount, which the save takes off again.
    void lineValuesBeforeBillDiscount();
    // The home amounts of an invoice line (its difference, with its
    // zero-rated and exempt parts, at the note's rate: home2), and what the
    // partner's account takes off for it (home1): where the note lowers a
    // bill booked at another rate, the bill's share at its own rate of what it
    // owed before the note (before; the difference alone when not known),
    // else home2. home1 - home2 is the line's exchange gain or loss.
    struct InvoiceLineHome {
        double noteRate = 1, home1 = 0, home2 = 0;
        bool atBillRate = false; // the line lowers a bill at another rate than the note's
    };
    InvoiceLineHome invoiceLineHome(int row, double diff, double before = -1) const;
    void setInvoiceLineHome(int row, const InvoiceLineHome& h);
    // Whether the invoice line lowers a bill the partner's account keeps at
    // the bill's own rate whatever the note's (a sales invoice; a purchase or
    // an invoice of goods received earlier), the note ticked to lower it.
    bool lowersAtItsOwnRate(int row) const;
    // Fills an invoice line from the customer's invoice of that number; false when there is none.
    // picked: chosen from the list, a credit invoice shows what is left of it rather than its whole amount.
    bool FillInvoiceLine(const QString& customer, const QString& number, int row, bool picked = false);
    // An amount typed on an invoice line: what the note credits (or adds) on
    // that invoice, its zero-rated and exempt parts split off as the invoice
    // was made up when no goods lines say otherwise. What the line now changes.
    double splitTypedCredit(int row);

    // --- a credit note that gives deposits back ---
    // True when the note credits the party's deposits instead of its invoices.
    bool CreditsDeposits() const;

    // --- a credit note paid back in money ---
    // True when the note's amount is paid back to the party in money lines.
    bool RefundsMoney() const;
    // F7: the money paid back, in the pay-money dialog, for a note paid back in
    // money that has a number. 1 when the dialog closed with OK.
    int EditRefundMoney();
    // Fills an invoice line from the party's deposit of that number with what is
    // left of it to give back; false when there is no such open deposit.
    bool FillDepositLine(const QString& party, const QString& number, int row);
    // Appends the open deposits of the party ticked in the picker; the number appended.
    int PickDeposits();
    // The columns named of the party's deposit of that number; false when there is none.
    bool readDeposit(CQRowset& rs, const QString& columns, const QString& number);
    // The VAT the party's deposit of that number charged.
    DepositVat depositVat(const QString& number);
    // What a deposit line gives back of a deposit's balance: with the VAT added
    // on top of it when the deposit charged VAT so and the note has a tax number.
    double depositCredit(double balance, DepositVat vat) const;
    // The part of a deposit note that gives back deposits which charged no VAT.
    double depositsWithoutVat() const;
    // Why the party's deposit of that number is not given back on this note: a
    // deposit kept with its tax invoice goes back on a note with a tax number
    // (which reverses its VAT), one kept without on a note without. Empty when
    // it may be (or there is no such deposit).
    QString depositTaxInvoiceRefusal(const QString& number);
    // Why the customer's deposit of that number is not given back on this
    // note: another note gave it back already (its given-back mark), which
    // it names. Empty when it may be.
    QString depositGivenBackRefusal(const QString& number);
    // The deposit lines' amounts again after the note's tax number, tax type or
    // rate changed: the VAT added on top of a deposit comes back only with a tax number.
    void refreshDepositLines();
    // The save's check that every deposit line fits the note's tax number.
    bool depositsFitTaxInvoice();
    // A deposit given back whose cheque never brought its money (returned
    // or cancelled): the clerk is asked first; false when the answer is no.
    bool depositsGivenBackAnswered();
    // A note giving deposits back carries no goods lines: the first one is
    // refused at its item cell, saying why; true when there is none.
    bool depositsCarryNoGoods();
    // The first goods line of a note giving deposits back (-1: none, or no such note).
    int depositGoodsRow() const;
    // A loaded note giving deposits back that carries goods says so in the status line.
    void tellDepositGoodsSaved();
    // A credit note ticked to leave the party's debt alone that pays no money
    // back through its own lines: its posting format has nothing to set in the
    // debt's place, unless its ledger lines are keyed by hand.
    bool debtLeftWithNothingInItsPlace() const;
    // The lookup of the invoice number cell: the deposits of a deposit note,
    // else the party's invoices, or for a customer's credit note a choice of
    // invoices, brought-forward balances or other debts. The rows appended.
    virtual int OnInvoiceLookup(const QPoint& at);
    // Appends the party's open invoices ticked in the picker; for a supplier
    // those of one receipt status when it is given (0 goods invoiced, 2 goods
    // received before their invoice) under the picker settings named. The
    // first invoice picked onto an empty grid gives the note its currency,
    // exchange rate and tax rate.
    int PickInvoices(int receiptStatus = -1, const QString& configKey = QString());
    // Appends the party's open brought-forward balances (1) or other debts (2) ticked in the picker.
    int PickOpenDebts(int billType);
    // The currency, exchange rate and tax rate of the party's invoice become the note's.
    void TakeInvoiceTerms(const QString& invoice);
    // The rate follows the tax type chosen or taken from a bill: a zero-rated
    // note charges no VAT, and its tax record and paper hold no rate.
    void FollowTaxType();
    // The note takes the tax type of the bill it names first; of a bill that
    // charged no VAT (no rate and no VAT on it, as a supplier who is not
    // registered bills), no rate either: what comes back of it has no VAT
    // to reverse, whatever the party's card or the company's rate says.
    void TakeInvoiceTaxType(const QString& invoice);
    // A note of no money yet that names only this invoice (beside the goods
    // line and the invoice row given, -1 for none) takes the invoice's money
    // and rate when they are foreign: a dollar invoice's goods and amounts
    // are credited or debited in its dollars, not booked as baht.
    bool NamesOnlyInvoice(const QString& no, int goodsRow, int invoiceRow) const;
    void TakeForeignInvoiceTerms(const QString& invoice);
    int NoteType() const;
    // A supplier's note of a company that keeps goods receipts and their
    // purchase invoices apart (the company's receipt-invoice setting).
    bool ReceiptInvoice() const;
    // True when the note's goods leave stock (a supplier's credit note, a customer's debit note).
    bool GoodsLeave() const;
    // True when the note's goods lines move goods: a price-only note (or a
    // debit note of added debt) moves neither goods nor their lots.
    bool MovesGoods() const;
    // A whole-number column of an item (StockType, UnitType, one of the program's names); 0 when none.
    static int ItemInt(CQDataSource& ds, const QString& item, const char* column);
    // The item's placement row for the warehouse and shelf, made when missing; false when a statement failed.
    static bool EnsureItemPlace(CQDataSource& ds, const QString& item, const QString& wh, const QString& shelf);
    int TaxType() const;

    // The header values without a field of their own, and the loaded note's state.
    QString MyDescription, ProjectCode, AllocateCode, SaleCode, CurrencyCode, BillGroup, DiscountWord, CauseCode,
        SaleAreaCode;
    double ExchangeRate = 1, TaxRate = 0, CustomerTaxRate = 0;
    double SumOldAmount = 0, SumTrueAmount = 0, SumOfBeforeTax = 0, SumOfTaxAmount = 0, SumOfTotalTax = 0,
           NetDebtAmount = 0, SumOfItemAmount = 0, DiscountAmount = 0, SumOfZeroTax = 0, SumOfExceptTax = 0;
    int LoadedConfirm = 0, LoadedCancel = 0, LoadedPayBillStatus = 0, LoadedReturnStatus = 0, LoadedReturnMoney = 0;
    double LoadedBillBalance = 0, LoadedNet = 0;
    // The stored note kept VAT under no tax number (its services' VAT was still waiting).
    bool LoadedVatWaited = false;
    // What the status line adds to the save's word: why the note keeps no tax record.
    QString m_taxNotice;
    // What the status line adds to the save's word: a supplier's price on
    // more goods than were on hand on the note's day, gone into the value of
    // those left (OnCommitted).
    QString m_priceNotice;
    // What the status line adds to the save's word: the invoice lines whose
    // rate or exchange profit typed in their exchange dialog gave way to the
    // note's rate (ConfirmSaveData).
    QString m_rateNotice;
    QString RecurName;

protected:
    void OnInitialUpdate() override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    void buildControls();
    void onFieldNotify(CBMergeEdit* field, int code);
    // The note's or the tax invoice's number left after a change: cut to its
    // length; a tax number dates the tax invoice and reworks the totals.
    void numberLeft(int id);
    void onGoodsNotify(int code, int col, int row);
    void onInvoicesNotify(int code, int col, int row);
    void onCheckBox(int id);
    void customerChanged(bool picked);
    void noteTypeChanged();
    void applyCellKinds();
    // lineNumber: the invoice line the goods row takes; -1 the first of its item.
    void fillItem(int row, int lineNumber = -1);
    void fillFromInvoiceLine(int row, int lineNumber = -1);
    // The lookup of a goods line's item cell: without a key held a credit
    // note's goods are picked from the lines of the invoices it names (a debit
    // note's from the item list); with Shift from the item finder, with Ctrl
    // from the item list. The lines filled.
    enum class GoodsLookup { Plain, Finder, ItemList };
    int LookUpGoods(int row, GoodsLookup how);
    // The invoice lines of the invoices on the invoice grid ticked in a picker,
    // each a goods line from row on. The lines added.
    int PickInvoiceGoods(int row);
    // The condition on ZQItem of the items a goods line may take; empty when any.
    QString goodsItemFilter() const;
    // The warehouse, shelf and unit lists of a goods line narrowed to its item's.
    void narrowGoodsList(int col, int row);
    // A goods line that names an item of an invoice line.
    bool takenFromInvoice(int row) const;
    // The unit of the invoice line a goods line was taken from (its own when none).
    QString invoiceLineUnit(int row) const;
    // A credit note's line taken from an invoice may give back no more than the
    // line still holds (compared in the item's base unit) at no more than its
    // price (in the line's unit): above either the clerk is told, and unit and
    // quantity, or the price, go back to the invoice line's. False then.
    bool withinInvoiceLine(int col, int row);
    // The invoice line's price a line may give back, in the invoice line's
    // unit: of a price corrected, less what other notes of a price took off it.
    double invoicePriceLeft(int row);
    // A line taken from an invoice put in a unit another line of the
    // invoice sold the item in: the status line says so and how to take it.
    void tellOtherLineOfUnit(int row);
    // Of a price corrected, the column of an invoice line with nothing left to
    // credit (its quantity or its price), or -1.
    int nothingLeftToCredit(int row);
    // Every line taken from an invoice held to its invoice line at the save,
    // whatever order the clerk typed it in: the first that is not is told, put
    // back and selected. False then.
    bool goodsWithinInvoices();
    // False (refused with the reason) where the note's posting format would
    // put an item set or a service, which move no stock, on the stock
    // account with all its goods.
    bool setsOffGoodsAccount();
    // The amount of the invoice line a goods line gives back whole, at the
    // line's unit, quantity, price and discount; none when the line differs.
    std::optional<double> wholeInvoiceLineAmount(int row) const;
    // A line taken from an invoice in another unit than the invoice line's,
    // at the invoice line's price in that unit: the invoice line's price of
    // the line's quantity counted in the invoice line's unit, rounded once
    // (5 pieces of a dozen at 10.00 come to 4.17, not 5 x 0.83 = 4.15, so
    // the note, the debt and the stock take one figure). None otherwise.
    std::optional<double> otherUnitGross(int row);
    // A part of an invoice line given back takes its share of the line's
    // discount of an amount, by the quantity given back.
    void shareInvoiceDiscount(int row);
    // The reminder of the Home key's stock check, shown when a note is loaded.
    void remindStockKey();
    // A credit note's line taken from an invoice, given another unit: its price
    // becomes the invoice line's price in that unit.
    void priceInvoiceLineUnit(int row);
    // A customer's note of a price corrected lowers the price of every unit
    // the invoice line still holds, a quantity the clerk does not type: a line
    // taken from an invoice that shows another quantity takes that one. What
    // the clerk is told of it (the line, the quantity kept and the one shown
    // before), empty where the line already held it.
    QString holdPriceCorrectedQty(int row);
    // A quantity typed on a line whose goods leave stock, under the company's
    // refusal of shortages: when the place does not hold it the clerk is asked
    // whether to choose other locations (the quantity then emptied).
    void askStockOfQuantity(int row);
    // What the stored version of this note took of an invoice line, in the invoice line's unit.
    double storedTakeOf(const QString& invoice, int lineNumber);
    // What an invoice line that sold (bought) `sold` still holds for this
    // note, in its unit and unrounded: less what the side's other live notes
    // took of it, each counted from its own unit.
    double exactLeftOf(const QString& invoice, int lineNumber, const QString& item, double sold);
    void showTotals();
    bool box(int id) const;
    void setBox(int id, bool on);
    QString storedDate(int id) const;
    double cell(int col, int row) const;
    double invCell(int col, int row) const;
    bool refuseKey(const char* key, int focusId = 0);
    // An invoice typed that the note cannot take (item: of the goods line,
    // empty on the invoice grid): not found, or cleared with its lines at a
    // year end, which the refusal says.
    void refuseInvoice(const QString& no, const QString& item);
    // The invoices the goods lines on screen name, each once.
    QStringList goodsInvoices() const;
    // The header's own refusal of a save, delete or cancel of the stored note read under its lock; null when none.
    const char* storedRefusal(CQDataSource& ds, const QString& no, ZQRoadWork work);
    void loadGoods(const QString& no);
    // The key of a goods line's serial numbers: its stored line number, else its row.
    int serialLineKey(int row) const;
    // Every serial-numbered line carries as many numbers as its quantity; a
    // stored line of goods that came back still finds them where it put them.
    // Else the clerk is told, the serial entry opens, and false.
    bool goodsSerialsReady();
    // Every lot-costed line names its lot: the lot goods come back into, or the
    // lot goods going out leave, where the line takes them and holding enough.
    // The lot number is then kept on the line; else the clerk is told, false.
    bool goodsLotsReady();
    // Whether the program chooses the lots of a line of the item naming
    // none: goods sent back to a supplier, more goods sent to a customer or
    // goods a customer gives back, under the automatic choice.
    bool programChoosesLot(const QString& item);
    // The lots the invoice of a goods line brought in (its line): taken first;
    // none for a customer's note.
    QStringList invoiceLots(int row);
    // The supplier goods sent out go back to (empty on a customer's note).
    QString goodsSupplier();
    // The lot texts of the loaded lines whose goods left stock, from the note's lot records.
    void loadLotsOut();
    // The goods sent are covered by the stock of their place at the document date; tells the user which are not.
    bool stockCoversGoods();
    // What the stored version of the note sent out of the item's warehouse on or before the date, in the stock unit.
    double storedGoodsOut(const QString& item, const QString& wh, const QString& date);
    void loadInvoices(const QString& no);
    // What this stored note gave back of a deposit: open to it again while it is edited.
    double ownDepositUse(const QString& noteNo, const QString& number);
    // The loaded rows' limits, as when each bill was named: a deposit's balance with what this
    // note gave back of it, an invoice's net (its balance for the other kinds of bill).
    void loadBillBalances(const QString& noteNo);
    // What each bill of the rows (invoices, by number) owed before this note,
    // in its money, for a note lowering them; false when a statement failed.
    bool owedBeforeNote(CQDataSource& ds, QHash<QString, double>& owedBefore);
    // What is left of a deposit line's deposit to give back on this note, and its VAT kind noted on the row.
    double depositLineBalance(const QString& noteNo, const QString& number, int row);
    // The deposit-use rows the save writes: the stored ones removed, one for each deposit line.
    void depositUsesForSave();
    // The header columns of the money totals of a note paid back in money, with the form's totals.
    std::array<std::pair<const char*, double*>, 10> refundTotals();
    // The paid cheque of the stored note's refund is used by another document: told, true.
    bool refundChequeUsed();
    // Deposits given back by the stored note are open again (its take-back).
    bool reopenStoredDeposits(ZQDocRoad& road);
    QString depositUseTable() const;
    bool marksDepositsGivenBack() const;
    int nextInvoiceRow() const;
    // Runs the multi-row picker over the table's rows of the filter not yet on the grid; each
    // row ticked goes to the next invoice row through fill. The rows appended.
    int pickInto(const QString& table, QString filter, const QString& configKey,
                 const std::function<bool(const QString& no, int row)>& fill);
    void commitInvoiceRow(int row);

    const ZQNoteKind& m_kind;
    CBRunningEdit* m_number = nullptr;
    // A supplier's note draws the tax invoice's number by the tax-number format (null on a customer's).
    CBRunningEdit* m_taxNumber = nullptr;
    CBInputListWnd* m_goods = nullptr;
    CBInputListWnd* m_invoices = nullptr;
    // The bills the stored version named, recounted with the new ones.
    QStringList m_storedBills, m_storedInvoices;
    bool m_filling = false;
};
