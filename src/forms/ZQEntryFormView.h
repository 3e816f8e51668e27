#pragma once
// The base of the document entry forms. Beside the header and lines that each
// form writes itself, it holds the document's side records (tax, withholding
// tax, money, deposits, GL lines, serial numbers, lots) with their totals, the
// posting object through which a saved document becomes a voucher, and the
// document-status label; and it offers the document services every form uses.
//
// A document form declares its document (SetDocument with a ZQDocumentDecl)
// and the base runs its save, edit, delete and cancel on one road
// (ZQDocumentRoad), in one unit of work: the form writes only its header
// columns and lines (OnWriteHeader, OnWriteLines), says what is on screen
// (DocumentValues) and adds its own steps through the road's hooks; every
// declared side record, the balance effect, the sources' remainders, the
// queues, the voucher and the log follow from the declaration. After the
// commit the voucher is posted at once where the company asks for it, and the
// form's lists are taken again from what is stored.
//
// The entry-form contract of a form without a declaration:
//   - OnLoadData fills the fields and loads the side records with the Load...
//     members into the lists, then calls ShowDocStatus.
//   - OnClearData (a form's override calls this class's) empties every list.
//   - OnSaveData runs inside the framework's one unit of work: the form first
//     takes back the earlier document (Undo.../Delete... of the side records,
//     its balances), writes header and lines, then saves every side record with
//     the Save... members, and fills GLProcess (m_OldDocNo, m_DocNo, m_DocDate,
//     m_Source, m_GLGroup); with IsManualKey 1 it saves its GL lines with
//     SaveGLTrans. Any failure fails the whole unit: nothing of it remains and
//     the user is told. Posting_GL runs after the commit.
//   - OnDeleteData (also one unit of work) undoes and deletes the side records
//     and the voucher (DeleteGLTrans or CancelGLTrans).
//   - OnCancelDocument reverses what the document did; CancelDocument stamps the
//     header and calls it in one unit of work.

#include "CMyBaseDBFormView.h"
#include "CGLTLSProcess.h"
#include "ZQAccountList.h"
#include "ZQDocumentRoad.h"
#include "ZQPeriodGuard.h"
#include "ZQRowRecords.h"
#include "ZQSideCommon.h"
#include "ZQSideDeposits.h"
#include "ZQSideGLLines.h"
#include "ZQSideLots.h"
#include "ZQSideMoneyLines.h"
#include "ZQSideSerials.h"
#include "ZQSideTaxLines.h"
#include "ZQSideWTaxLines.h"

#include <QDate>
#include <functional>

#include "zq_forms_export.h"

class CBRunningEdit;
class CZQTableItem;

class ZQ_FORMS_EXPORT CMyEspeciallyFormView : public CMyBaseDBFormView, public ZQDocumentHooks {
    Q_OBJECT
    // First, so that it exists before the services that keep a reference to it.
    ZQSideContext m_side;

public:
    explicit CMyEspeciallyFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CMyEspeciallyFormView() override;

    // --- the framework's operations this class implements ---
    void OnBeginNewRecord() override;  // shows "N"
    void OnControlsReady() override;   // the declared date field checks the periods; the number proposed
    void OnNewRecordBegun() override { ProposeGroupNumber(); }
    // A document keeps its lines (deletion mode 2) while it holds serial
    // goods: the clerk empties the line's item code, its serials going with it.
    QString KeptLineReason() const override;
    // A new document whose numbering has document groups proposes its number
    // at once, in its type's group (the clerk's own, else the type's first), so
    // that it carries its prefix; a number already shown or drawn stays.
    void ProposeGroupNumber();
    void OnClearData() override;       // empties every list and total
    void OnSaveChecks(bool begin) override; // the road's own checks not read before it (ZQRoadChecks)
    int Posting_GL() override;         // posts at once or queues the saved document
    bool OnCancelDocument(const QString& docNo) override { return true; }
    int SaveDocument() override;       // the declared document's road, else the framework's
    // "saved", and what the road had to tell of the stock and of a petty-cash
    // fund paid below nothing (ZQRoadResult::stockNotice, pettyCashNotice)
    QString SavedStatusText() const override;
    int DeleteDocument() override;

    // --- printing of a declared document ---
    // The voucher slip is offered when the document makes a voucher, the serial
    // numbers when it carries serials. TableData fills the tables every
    // document prints alike from the stored side records of the printed
    // document: "SLIP_TABLE" (its voucher lines), "SERIAL_TABLE" (its serial
    // numbers, in the serial print selection) and "WTAX_TABLE" (its withholding
    // tax); 1 when it filled the table. GetMaxDataFromMainTable counts the rows
    // of the table of each print kind. Forms fill their own tables and call
    // these for the rest.
    bool HasVoucherSlip() const override { return m_document.IsDeclared() && m_document.glGroup >= 0; }
    int TableData(CZQTableItem* item, const QString& tableName) override;
    // With the company's serial print choice on, a document with a current
    // line of a serial item asks first which serial value it prints
    // (CLIBDlgSelectPrintSerial); the choice becomes SerialPrintSelection.
    void OnPrintForm() override;
    long GetMaxDataFromMainTable(int table, CQRowset& rs) override;
    // Which serial value prints (0 control numbers, 1 case numbers, 2 serial
    // numbers), as the serial print choice gives it.
    int SerialPrintSelection = 0;

    // --- printing through the Select Form dialog, by warehouse ---
    // The print command of the forms that print a document split by the
    // warehouses of its lines (CMyDlgSelectForm over the document type's
    // forms, with "Print Serial Number" shown when showSerialOption is set):
    // a range of documents as the framework prints them; or the document on
    // screen as one printed document per warehouse of its lines (the lines of
    // the first declared line table, by WHCode), all in one run or, with a
    // printer per warehouse, one run each, announced by a message naming the
    // warehouse (a preview shows the first warehouse only). The documents
    // printed are counted by UpdatePrintLog once each. Returns their number.
    int PrintBySelectForm(int showSerialOption = 0);
    // The warehouse of the printed document while printing by warehouse, else empty.
    QString PrintWarehouse() const;
    // The printed lines of a document, in line order: its current lines of the
    // first declared line table and, while printing by warehouse, only those
    // of that warehouse. Forms fill their "MAIN_DETAIL" from it.
    bool OpenPrintLines(CQRowset& rs, const QString& docNo);
    // "WHCODE" and "WHNAME" of the warehouse printing, while printing by
    // warehouse, and the withholding tax of a document that declares it;
    // forms answer their own variables and call this for the rest.
    int GetFormData(QString& variable, int lastPage) override;
    // The withholding tax the document declares, as its printed form names
    // it: BASE_WTAX (the base of its lines), WTAX_BOOKNO and WTAX_PAYDATE (of
    // its first line), WTAX_AMOUNT_WORD and WTAX_AMOUNT_WORD_ENG (the
    // header's SumOfWTax in Thai, and in English with its money's name).
    // False for any other variable.
    bool PrintWTaxVariable(QString& variable);
    int OpenFormRowset(const QString& keyField, const QString& first, const QString& last) override;
    int ReOpenMainTable(int index) override;

    // --- the document road ---
    void SetDocument(const ZQDocumentDecl& decl)
    {
        m_document = decl;
        SetAllowPrintSerial(decl.serialKind >= 0);
    }
    const ZQDocumentDecl& Document() const { return m_document; }
    // The document on screen as the road writes it. The base fills the number
    // from the declared number field; forms add the date, the partner and the rest.
    virtual void DocumentValues(ZQDocValues& values);
    // The form's side-record services, as the road works with them.
    ZQDocumentSides DocumentSides();
    // What became of the last save, delete or cancel run on the road.
    const ZQRoadResult& LastRoadResult() const { return m_roadResult; }

    // --- side records and their services ---
    // The context the side-record services work in: the form's data source, the
    // company's decimals and options. Refreshed by every member below; a form that
    // calls a service object directly refreshes it first.
    ZQSideContext& RefreshSideContext();
    ZQSideContext& SideContext() { return m_side; }

    ZQSideTaxLines TaxLines;
    ZQSideWTaxLines WTaxLines;
    ZQSideMoneyLines MoneyLines;
    ZQSideDeposits Deposits;
    ZQSideSerials Serials;
    ZQSideLots Lots;
    ZQSideGLLines GLLines;

    CGLTLSProcess GLProcess;
    ZQGLLineList& GLList = GLLines.GLList;

    // The lists and totals, by the names the forms use (they live in the services).
    ZQTaxList& TaxList = TaxLines.TaxList;
    ZQWTaxList& WTaxList = WTaxLines.WTaxList;
    ZQMoneyRecList& MoneyList = MoneyLines.MoneyList;
    ZQDepositList& DepositList = Deposits.DepositList;
    ZQSerialList& SerialList = Serials.SerialList;
    ZQSerialList& SerialList2 = Serials.SerialList2;
    ZQLotList& LotList = Lots.LotList;

    double& PettyCashAmount = MoneyLines.PettyCashAmount;
    double& SumCashAmount = MoneyLines.SumCashAmount;
    double& SumChqAmount = MoneyLines.SumChqAmount;
    double& SumCreditAmount = MoneyLines.SumCreditAmount;
    double& ChargeAmount = MoneyLines.ChargeAmount;
    double& SumBankAmount = MoneyLines.SumBankAmount;
    double& ExcessAmount1 = MoneyLines.ExcessAmount1;
    double& ExcessAmount2 = MoneyLines.ExcessAmount2;
    double& OtherIncome = MoneyLines.OtherIncome;
    double& OtherExpense = MoneyLines.OtherExpense;
    double& ChangeAmount = MoneyLines.ChangeAmount;
    int& KeepChequesOnUndo = MoneyLines.KeepChequesOnUndo;
    double& ExchangeProfit = Deposits.ExchangeProfit;
    double& SumOfDeposit1 = Deposits.SumOfDeposit1;
    double& SumOfDeposit2 = Deposits.SumOfDeposit2;
    int& DepositIncTax = Deposits.DepositIncTax;
    double& TaxAmount = TaxLines.TaxAmount;
    double& BeforeTaxAmount = TaxLines.BeforeTaxAmount;
    int& TaxLineCount = TaxLines.TaxLineCount;
    QString& TaxSource = TaxLines.TaxSource;
    QString& TaxBookCode = TaxLines.TaxBookCode;
    QString& GLFormat = TaxLines.GLFormat;   // posting format of the document
    double& SumOfWTax = WTaxLines.SumOfWTax;

    double GLAmount1 = 0.0, GLAmount2 = 0.0; // handed to the GL-lines dialog and back
    int HoldingStatus = 0;                   // sales orders and reservations only
    int& IsManualKey = GLLines.IsManualKey;  // 1: GL lines keyed by hand, no automatic posting

    // Company options of the posting; -1 reads them from ZQConfigurations.
    int CreateGLTransOption = -1;            // IsCreateGLTrans: 1 posts at once, else queues
    int& GLConfirmOption = GLLines.ConfirmOption; // AutoPostGL: hand-keyed vouchers are confirmed
    int CreateGLTrans();
    int GLConfirm();

    // --- list clearers ---
    void ClearTaxLines();
    void ClearWTaxLines();
    void ClearMoneyLines();   // also the money, withholding-tax and deposit totals and the change
    void ClearDepositLines();
    void ClearGLLines();
    void ClearSerialLines();
    void ClearLotLines();

    // --- document status: "CC" cancelled, "0.00" settled, "CF" confirmed, "N" open ---
    void ShowDocStatus(int confirmed, int cancelled, double balance);

    // --- tax lines (ZQOutputTax, ZQInputTax) ---
    bool LoadOutputTaxLines(int saveFrom, const QString& docNo, int source);
    bool LoadInputTaxLines(int saveFrom, const QString& docNo, int source);
    bool SaveOutputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                            const QString& partyCode, int process, int source, const QString& defaultTaxGroup = QString());
    bool SaveInputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                           const QString& partyCode, int process, int source, const QString& defaultTaxGroup = QString());
    bool CancelOutputTax(int saveFrom, const QString& docNo, int source);
    bool CancelInputTax(int saveFrom, const QString& docNo, int source);
    bool DeleteOutputTax(int saveFrom, const QString& docNo, int source);
    bool DeleteInputTax(int saveFrom, const QString& docNo, int source);
    bool LoadTaxLines(const QString& table, int saveFrom, const QString& docNo, int source);
    bool WriteTaxLines(int isInput, int saveFrom, const QString& keyDocNo, const QString& docNo,
                       const QString& docDate, const QString& partyCode, int process, int source,
                       const QString& defaultTaxGroup, int isMultiCurrency);
    // A ledger voucher's own tax rows (SaveFrom -1, Source 0, under its book).
    bool LoadVoucherOutputTaxLines(const QString& bookCode, const QString& docNo, int source);
    bool LoadVoucherInputTaxLines(const QString& bookCode, const QString& docNo, int source);
    bool SaveVoucherOutputTaxLines(const QString& keyDocNo, const QString& docNo, const QString& taxSource,
                                   const QString& bookCode, const QString& docDate, const QString& partyCode,
                                   int process);
    bool SaveVoucherInputTaxLines(const QString& keyDocNo, const QString& docNo, const QString& taxSource,
                                  const QString& bookCode, const QString& docDate, const QString& partyCode,
                                  int process);
    bool DeleteTempOutputTax(const QString& bookCode, const QString& docNo);
    bool DeleteTempInputTax(const QString& bookCode, const QString& docNo);
    // Keeps a one-line tax list in step with the header's tax fields.
    void SetSingleTaxLine(const QString& taxNo, const QString& taxDate, double taxRate, double beforeTaxAmount,
                          double exceptTaxAmount, double taxAmount, const QString& shortTaxDesc,
                          const QString& taxGroup, double zeroTaxAmount);
    void GetFirstTaxLine(double& beforeTaxAmount, double& taxAmount, QString& taxNo, QString& taxDate) const;
    int GetFirstTaxLineRecord(_MULTITAX_LIST& out) const;
    // Hands the records over to the caller and empties the list.
    ZQTaxList DetachTaxLines();
    // Printed tables of the stored tax rows.
    void FillPrintOutputTaxLines(CZQTableItem* item, int saveFrom, const QString& docNo);
    void FillPrintInputTaxLines(CZQTableItem* item, int saveFrom, const QString& docNo);
    void FillPrintTaxLines(CZQTableItem* item, const QString& table, int kind, const QString& docNo);
    // Appends the currency symbol of the current document to a non-empty amount
    // text, when the company works in several currencies.
    void AppendCurrencySymbol(QString& amountText);

    // --- withholding tax ---
    bool LoadARWTaxList(int saveFrom, const QString& docNo);
    bool LoadAPWTaxList(int saveFrom, const QString& docNo);
    bool SaveARWTaxList(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                        const QString& partyCode);
    bool SaveAPWTaxList(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                        const QString& partyCode);
    bool DeleteARWTaxList(int saveFrom, const QString& docNo);
    bool DeleteAPWTaxList(int saveFrom, const QString& docNo);
    bool LoadWTaxList(const QString& table, int saveFrom, const QString& docNo);
    bool SaveWTaxList(int isPayable, int saveFrom, const QString& keyDocNo, const QString& docNo,
                      const QString& docDate, const QString& partyCode);
    // Stored lines of the document; 0 when they cannot be read.
    int CountARWTaxLines(int saveFrom, const QString& docNo);
    int CountAPWTaxLines(int saveFrom, const QString& docNo);
    int CountWTaxLines(const QString& table, int saveFrom, const QString& docNo);
    void FillPrintARWTaxLines(CZQTableItem* item, int saveFrom, const QString& docNo);
    void FillPrintAPWTaxLines(CZQTableItem* item, int saveFrom, const QString& docNo);
    // The cheques of a document's money lines (ZQPayMoney when paid, else
    // ZQRecMoney) of the kind, one printed row each: every column the table
    // names as stored, and CHQ_NO, CHQ_DATE, CHQDUE_DATE, the bank and branch
    // with their names and CHQ_AMOUNT.
    void FillPrintChequeLines(CZQTableItem* item, bool paid, int saveFrom, const QString& docNo);
    // Also the withholding tax of a cash sale (ZQARWTaxCashList).
    void FillPrintWTaxLines(CZQTableItem* item, const QString& table, int kind, const QString& docNo);
    // The invoice items a receipt pays (ZQRecBillItemSub of the receipt kind).
    void FillPrintBillItemLines(CZQTableItem* item, int recType, const QString& docNo);

    // --- deposits used ---
    bool LoadARDepositUse(const QString& docNo);
    bool LoadAPDepositUse(const QString& docNo);
    bool SaveARDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate);
    bool SaveAPDepositUse(const QString& keyDocNo, const QString& docNo, const QString& docDate);
    bool UndoARDepositUse(const QString& docNo);
    bool UndoAPDepositUse(const QString& docNo);
    bool LoadDepositUse(const QString& table, const QString& docNo);
    bool SaveDepositUse(int isSupplier, const QString& keyDocNo, const QString& docNo, const QString& docDate);

    // --- money lines ---
    bool LoadRecMoneyList(int saveFrom, const QString& docNo);
    bool LoadPayMoneyList(int saveFrom, const QString& docNo);
    bool SaveRecMoneyList(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                          const QString& customerCode, const QString& currencyCode = QString(),
                          double exchangeRate = 1.0, const QString& departCode = QString(),
                          const QString& saleCode = QString(), const QString& projectCode = QString());
    bool SavePayMoneyList(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                          const QString& supplierCode, const QString& currencyCode = QString(),
                          double exchangeRate = 1.0, const QString& departCode = QString(),
                          const QString& projectCode = QString());
    bool UndoRecMoney(int saveFrom, const QString& docNo);
    bool UndoPayMoney(int saveFrom, const QString& docNo);
    bool LoadMoneyList(const QString& table, int saveFrom, const QString& docNo);
    // Modes 0 receipt, 1 payment, 2 other income, 3 other expense.
    bool SaveMoneyLines(int mode, int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                        const QString& partyCode, const QString& currencyCode, double exchangeRate,
                        const QString& departCode, const QString& saleCode, const QString& projectCode);
    // 1 when the money lines add up to the net amount.
    int IsPaymentBalanced(int mode, double netAmount);
    // The supplier payment preparation's own money lines (ZQPayMoney2): they move no balance.
    bool LoadPayMoney2List(int saveFrom, const QString& docNo);
    bool SavePayMoney2List(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                           const QString& supplierCode, const QString& currencyCode = QString(),
                           double exchangeRate = 1.0, const QString& departCode = QString(),
                           const QString& projectCode = QString());
    bool UndoPayMoney2(int saveFrom, const QString& docNo);
    // Moves a customer's (isSupplier 0) or supplier's cheques on hand by sign x amount.
    bool UpdateChqOnHand(int isSupplier, const QString& code, double amount, int sign);

    // --- serial numbers and lots (kinds 0 to 10) ---
    bool LoadSerialTrans(int kind, const QString& docNo);
    bool SaveSerialStatus(int kind, const QString& oldDocNo, const QString& docNo, const QString& docDate,
                          const QString& supplierCode = QString(), const QStringList* lineLocations = nullptr);
    bool UndoSerialTrans(int kind, const QString& docNo);
    bool LoadLotLines(int kind, const QString& docNo);
    bool SaveLotLines(int kind, const QString& oldDocNo, const QString& docNo, const QString& docDate);
    bool UndoLotLines(int kind, const QString& docNo);

    // --- GL lines of the document (ZQTrans, ZQTransSub) ---
    // Appends the stored lines of the voucher to GLList and reads IsManualKey.
    bool LoadGLTrans(const QString& docNo, int source);
    void AddGLLine(const QString& account, const QString& extDescription, const QString& depart,
                   const QString& project, const QString& allocate, double debit, double credit, int rowOrder,
                   const QString& job);
    // Opens the GL-lines dialog on GLList; 1 when it closed with OK.
    int EditGLEntries(int mode = 0);
    // Writes GLList as the hand-keyed voucher, replacing the one stored under the
    // old number; keeps the period balances. Inside the save's unit of work.
    bool SaveGLTrans(const QString& oldDocNo, const QString& docNo, const QString& docDate, int source,
                     const QString& partnerCode = QString(), const QString& description = QString());
    bool DeleteGLTrans(const QString& docNo, int source);
    // Cancels the voucher: removeLines non-zero zeroes the header and deletes the
    // lines, 0 adds mirror lines dated today.
    bool CancelGLTrans(const QString& docNo, int source, int removeLines);
    // Fills a printed table with the voucher lines of the document (by number and
    // source): amounts formatted, department, project and allocation names looked
    // up, and ACCOUNTNAME added to every row. The third argument is not used.
    void FillPrintGLLines(CZQTableItem* item, const QString& docNo, const QString& unused, int source);
    // Posts the document of GLProcess through its GL group's routine.
    ZQPostStatus PostGLNow();
    ZQPostStatus LastPostStatus() const { return m_postStatus; }
    // The pause of the immediate posting's wait (tests install one that does not sleep).
    static void SetPostWaitPause(std::function<void(int milliseconds)> pause);

    // --- editors of tax, withholding-tax and deposit lines (ZQFormTaxEditors.cpp) ---
    // Each opens its dialog over the form's list; 1 when it closed with OK and the
    // list and totals were taken back, 0 when cancelled (nothing changes).
    int EditOutputTaxLines(const QString& transKey, int taxType);
    int EditInputTaxLines(const QString& transKey, int taxType);
    int EditTaxLines(int mode, const QString& transKey, int taxType);   // mode 1 input tax, else output
    // baseNote: what the status line says of the base while the dialog is open.
    int EditARWTaxLines(double documentAmount, const QString& baseNote = QString());
    int EditAPWTaxLines(double documentAmount, const QString& baseNote = QString());
    int EditWTaxLines(int mode, double documentAmount, const QString& baseNote = QString()); // mode 1 payable, 0 receivable
    int EditARDepositLines(const QString& partyCode, int taxType, const QString& currencyCode, double exchangeRate);
    int EditAPDepositLines(const QString& partyCode, int taxType, const QString& currencyCode, double exchangeRate);
    int EditDepositLines(int mode, const QString& partyCode, int taxType, const QString& currencyCode,
                         double exchangeRate);                          // mode 0 customer, 1 supplier
    // --- end of the tax editors ---

    // --- editors of money lines, serial numbers and lots (ZQFormMoneyEditors.cpp) ---
    // The money dialog over MoneyList and the ten money totals, in mode 0 receipt,
    // 1 payment, 2 other income, 3 other expense. remark is the description the
    // dialog proposes, docNo the document number; option and the third text pass
    // through for the forms and the dialog does not use them. After a receipt in
    // cash with the small-change option on, the change dialog shows the change,
    // which becomes ChangeAmount when it is confirmed. 1 when the dialog closed with
    // OK and the lines and totals were taken back, 0 when cancelled (nothing changes).
    int EditReceiveMoneyLines(double netAmount, int option, const QString& remark, const QString& docNo,
                              const QString& text3);
    int EditPayMoneyLines(double netAmount, int option, const QString& remark, const QString& docNo,
                          const QString& text3);
    int EditIncomeMoneyLines(double netAmount, int option, const QString& remark, const QString& docNo,
                             const QString& text3);
    int EditExpenseMoneyLines(double netAmount, int option, const QString& remark, const QString& docNo,
                              const QString& text3);
    // flag 0: no petty cash (the receipt), 1: petty cash allowed.
    int EditMoneyLines(int mode, double netAmount, int option, int flag, const QString& remark, const QString& docNo,
                       const QString& text3);
    // A save refused because the money lines do not come to the amount
    // (IsPaymentBalanced in mode): the refusal, its text key's with what to do
    // next, says that the money window opens with what is still to settle and
    // that the document is then saved again; edit opens the form's own money
    // window (non-zero on OK). Once the money comes to the amount, the status
    // line says the save is the clerk's again. Always 0: the save is refused.
    int RefuseMoneyNotBalanced(const QString& key, int mode, double amount, const std::function<int()>& edit);
    // The payment preparation's pay-money dialog over MoneyList (no change dialog).
    int EditPaymentMoney(double netAmount, int option, const QString& remark, const QString& docNo,
                         const QString& text3);
    // The currency code of the document's figures as the form holds them now
    // (empty: the company's home money). The money dialogs name it where it
    // is foreign money, so that a clerk sees whether the amounts are euros or baht.
    virtual QString MoneyCurrency() const { return QString(); }

    // Serial numbers of one goods line (ZQFormStockEditors.cpp). itemKey is the item
    // code, followed by up to three comma-separated values the dialog reads itself.
    // On OK the line's records are replaced by the dialog's grids; a receipt (kind
    // 2) then drops the serials of a later line that repeat an earlier line's.
    int EditSerialNumbers(int kind, int quantity, const QString& itemKey, int lineNumber,
                          const QString& referenceText);
    void RemoveLineSerials(int lineNumber);
    int HasLineSerials(const QString& itemCode, int lineNumber);
    int IsLineSerialCountEqual(const QString& itemCode, int lineNumber, double quantity);
    int IsLineSerialElsewhere(const QString& itemCode, int lineNumber, const QString& whCode,
                              const QString& shelfCode);
    int IsLineSerialStatusClear(const QString& itemCode, int lineNumber);
    // Printed lines the serials of a stored document take (the company database).
    static int CountSerialPrintLines(int kind, const QString& docNo, int mode);
    void FillPrintSerialLines(CZQTableItem* item, int kind, const QString& docNo, const QString& itemCode,
                              int lineNumber, int mode);

    // Lots of a goods line: the lot text of the line turned into a LotList record.
    int AddLotLine(const QString& itemCode, const QString& whCode, const QString& shelfCode, const QString& lotText,
                   double quantity, const QString& unitCode, double amount, int lineNumber);
    // The lots a goods line going out is taken from: the lot-out dialog over the line's item, place and
    // quantity (turned into the item's stock unit). On OK the lot text and the place the lot lies in go
    // into the line's shadow cells; 1 on OK. receivedFrom: goods going back to
    // that supplier, whose lots alone the dialog's list offers.
    int ChooseLineLotsOut(class CBInputListWnd* grid, int row, int lotTextShadow, int lotWHShadow, int lotShelfShadow,
                          const QString& itemCode, const QString& whCode, const QString& shelfCode, QString unitCode,
                          double quantity, const QString& docNo, const QString& docDate,
                          const QString& receivedFrom = QString());
    int AddLotLineAtLotCost(const QString& itemCode, const QString& whCode, const QString& shelfCode,
                            const QString& lotText, double quantity, const QString& unitCode, int lineNumber);
    // Lines naming no lot whose lots the program takes (ZQSideLots): when the
    // lots at a line's place cannot hold its goods, says so naming the line
    // (select shows it) and answers false.
    // values: the cost at which each line naming no lot leaves.
    bool RefuseUncoveredLots(const QList<ZQSideLots::Need>& needs, int kind, const std::function<void(int row)>& select,
                             QList<double>* values = nullptr);
    QString GetLineLotNumber(const QString& docNo, const QString& itemCode, int lineNumber, int kind);
    // The default warehouse and shelf of a document group of a transaction key;
    // the outputs keep their values when the group has no row.
    void GetDocGroupLocation(const QString& docGroupCode, const QString& transKey, QString& whCode,
                             QString& shelfCode);
    // Asks for the default warehouse and shelf; copies them back only on OK (1).
    static int AskAutoWHShelf(QString& whCode, QString& shelfCode);
    // --- end of the money editors ---

    // --- cancel, confirm, print count ---
    // 1 when the document was cancelled (its header stamped and OnCancelDocument
    // run, in one unit of work) and the form cleared.
    int CancelDocument(const QString& tableName, const QString& docNo);
    int ConfirmDocument(const QString& tableName, const QString& docNo, const QString& keyField = QString());
    // Counts a print of the rows of the range of keys; with also, of those
    // of them whose column holds that value (the vouchers of one book).
    bool IncPrintCount(const QString& fromNo, const QString& toNo, const QString& tableName,
                       const QString& keyField = QString(), const QPair<QString, QVariant>& also = {});

    // The customer's card gives the document's tax type (the combo fieldId,
    // 0 VAT added, 1 included, 2 none) when the customer is chosen. Where it
    // replaces the type on screen, the status line says so with both, for the
    // amounts change with it.
    void TakeCardTaxType(int fieldId, int type, const QString& customer);

    // --- line checks ---
    int CheckCreditLimit(const QString& customerCode, double amount, int& approveFlag, QString& approver);
    int CheckStockQty(const QString& itemCode, const QString& unitCode, double& qty);
    int GetItemDescGroup(const QString& code, int isCustomer);
    int WarnItemOnOrder(const QString& supplierCode, const QString& itemCode, const QString& unitCode);
    // A line's quantity in the unit against what the order's line (number)
    // has left, with heldBase (in the item's base unit) more: the part this
    // document holds of it already, less what its other lines take. Above
    // that, the clerk is told and qty is cut to it (1); else 0.
    int CheckPORemainQty(const QString& orderNo, int lineNumber, const QString& itemCode, const QString& unitCode,
                         double& qty, double heldBase);
    int CheckReqConfirmRemainQty(const QString& docNo, const QString& itemCode, const QString& unitCode, double& qty);
    int CheckQuotationRemainQty(const QString& docNo, const QString& itemCode, const QString& unitCode, double& qty);
    int CheckSaleOrderRemainQty(const QString& docNo, const QString& itemCode, const QString& unitCode, double& qty,
                                int lineNumber);
    int CheckStockLocation(const QString& itemCode, QString& whCode, QString& shelfCode, const QString& unitCode,
                           double& qty);
    // A line of an item with a parallel unit (UnitType 2) gets both units and
    // quantities, and the second unit's price when showPrice is non-zero, from the
    // parallel-unit dialog. 1 when the dialog closed with OK; 0 leaves the outputs
    // as they were for other items, and empties units and quantities otherwise.
    int AskParallelUnit(const QString& itemCode, QString& unit1, QString& unit2, double& qty1, double& qty2,
                        double& price2, int showPrice);

    // Opens the quick-entry item list over a line grid; each code confirmed in it
    // adds a line to the grid or adds to the line of the same item and unit.
    // Defined with the item list dialog (CMyDlgItemList.cpp).
    void ShowItemList(class CBInputListWnd* lineGrid, int itemCodeCol, int itemNameCol, int warehouseCol,
                      int shelfCol, int unitCol, int qtyCol, int priceCol, int discountCol, int amountCol,
                      int barcodeCol, const QString& partnerCode, const QString& documentDate, int priceOption,
                      int markCol, bool isBuySide);

    // Opens a dialog of another module by its class name: runs setup before and,
    // when it closed with OK, takeBack after. Tells the user when that dialog is
    // not part of the program yet. The dialog's result, or 0.
    int OpenNamedDialog(const QString& className, const std::function<void(QWidget&)>& setup,
                        const std::function<void(QWidget&)>& takeBack);

protected:
    // A status text about one line that holds until the line is mended (a
    // line left without a price, the price then typed): shown at once, and
    // taken off the status line by LineMended(row) while it still shows it.
    void SetLineStatusText(int row, const QString& text);
    void LineMended(int row);
    // A stored document of a declared road dated in a closed period: its road
    // refuses to change, delete or cancel it, so the bar greys Save and
    // Delete from the start and, asked for either, says why.
    bool LoadedInClosedPeriod(CQRowset& row) override;
    // A refusal of the road that names a line (its LineNumber) and a column
    // of the line table puts the cursor on the cell showing it: the grid of
    // the lines (the form's first by default), the row of that line (its
    // LineNumber by default) and the grid's column of that table column (the
    // grid's current column where the form names none).
    virtual CBInputListWnd* RefusedLinesGrid();
    virtual int RefusedLineRow(int lineNumber) const { return lineNumber; }
    virtual int RefusedLineColumn(const QString& lineColumn) const { return -1; }
    // The grid column of a goods line's table column (item, warehouse and
    // shelf, the source place where the line moves goods between two, unit,
    // quantity), from where the form shows each (-1: not shown).
    struct GoodsLineCols {
        int item, wh, shelf, unit, qty;
    };
    static int GoodsLineColumn(const QString& lineColumn, const GoodsLineCols& cols);

private:
    // The checks of the save under way that its road makes inside (OnSaveChecks).
    ZQRoadChecksInside m_roadChecks;
    // The document's date its field last found in an open period, as the clerk left it.
    QString m_openDay;
    bool sideCall(const std::function<bool()>& call);
    // Tells the clerk of a voucher the last posting wrote out of balance.
    void tellUnbalanced();
    // Tells the clerk of the closed periods' documents the last work recosted
    // whose vouchers wait in the posting queue (ZQRoadResult::recostedLeftWaiting).
    void tellRecostedLeftWaiting();
    // The document's number field (the declared one), null where it has none.
    CBRunningEdit* numberEdit() const;
    // A new document dated in another month than its number runs by: the status line says so.
    void tellNumberDate(const QDate& day);
    double readNumber(const QString& sql, const QVariantList& params, bool* found = nullptr);
    int remainMessage(const char* messageKey, const char* numberKey, const char* balanceKey, int dashes,
                      const QString& itemCode, double& qty, const QString& docNo, double remain);
    // Tells the user what became of a work the road did not do; stale and
    // cancelled documents are shown again as stored.
    void tellRoadResult(ZQRoadWork work, const QString& storedNo);
    // Runs one work of the declared document on its road and tells the user
    // what did not happen; the outcome.
    ZQRoadResult::Outcome runRoad(ZQRoadWork work, const QString& docNo, int version,
                                  const std::function<bool(CQDataSource&)>& afterStamp = {});
    QString printLineTable() const;
    ZQPostStatus m_postStatus = ZQPostStatus::Nothing;
    // Printing by warehouse: the warehouses of the document's lines, the one
    // printing, and the one a run of its own is limited to (-1: all of them).
    bool m_printByWarehouse = false;
    QStringList m_printWarehouses;
    int m_printWarehouseIndex = -1;
    int m_printWarehouseOnly = -1;
    ZQDocumentDecl m_document;
    ZQRoadResult m_roadResult;
    QString m_saleCode, m_saleCodeUser;
    const CQDataSource* m_saleCodeDs = nullptr;
    // The status text SetLineStatusText showed of a line, and the line.
    QString m_lineStatusText;
    int m_lineStatusRow = -1;
};
