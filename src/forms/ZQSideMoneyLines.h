#pragma once
// Money lines of a document: how money was received (ZQRecMoney) or paid
// (ZQPayMoney), and the payment preparation's own lines (ZQPayMoney2).
// Saving and undoing them also keeps the registers in step: bank books and
// petty-cash funds (through the posting engine), the received and paid cheque
// registers (ZQChqIn, ZQChqOut) and the card-charge register (ZQCreditCard).
//
// Modes: 0 receipt, 1 payment, 2 other income, 3 other expense; 0 and 2
// receive (ZQRecMoney, ZQChqIn, ArCode), 1 and 3 pay (ZQPayMoney, ZQChqOut, ApCode).
// Document kinds (SaveFrom): 0 deposit, 1 invoice paid at once, 2 receipt /
// supplier payment, 3 other income / expense, 8 advance receipt / special
// supplier deposit, 9 refunds, 10 sales credit note, 30 advance request;
// ZQPayMoney2 uses 2 for the supplier payment preparation.

#include "ZQRowRecords.h"
#include "ZQSideCommon.h"
#include "zq_forms_export.h"

#include <QList>

struct ZQBalanceMove;

class ZQ_FORMS_EXPORT ZQSideMoneyLines {
public:
    explicit ZQSideMoneyLines(const ZQSideContext& ctx) : m_ctx(&ctx) {}

    ZQMoneyRecList MoneyList;
    double SumCashAmount = 0.0;
    double SumChqAmount = 0.0;
    double SumCreditAmount = 0.0;
    double ChargeAmount = 0.0;     // card charges
    double SumBankAmount = 0.0;    // transfers
    double PettyCashAmount = 0.0;
    double ExcessAmount1 = 0.0;    // over-payment kept in this document
    double ExcessAmount2 = 0.0;    // earlier over-payment deducted here
    double OtherIncome = 0.0;
    double OtherExpense = 0.0;
    double ChangeAmount = 0.0;     // change given back
    int KeepChequesOnUndo = 0;     // 1 while a cancel undoes: registered cheques stay, balance restored
    int DocKind = 0;               // the document kind of the last load or save
    int MoneyDirection = 0;        // 1 receiving, 0 paying
    // The last money dialog closed with OK changed a line or a total (one
    // closed on what it was shown is no change of the document).
    bool LastEditChanged = false;

    bool LoadRecMoneyList(int saveFrom, const QString& docNo);
    bool LoadPayMoneyList(int saveFrom, const QString& docNo);
    bool LoadPayMoney2List(int saveFrom, const QString& docNo);
    bool LoadMoneyList(const QString& table, int saveFrom, const QString& docNo);

    // 1 when the money lines add up to the net amount (at the amount decimals).
    int IsPaymentBalanced(int mode, double netAmount);

    // keyDocNo: the number the lines are stored under; docNo: the number to store.
    bool SaveRecMoneyList(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                          const QString& customerCode, const QString& currencyCode, double exchangeRate,
                          const QString& departCode, const QString& saleCode, const QString& projectCode);
    bool SavePayMoneyList(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                          const QString& supplierCode, const QString& currencyCode, double exchangeRate,
                          const QString& departCode, const QString& projectCode);
    bool SaveMoneyLines(int mode, int saveFrom, const QString& keyDocNo, const QString& docNo,
                        const QString& docDate, const QString& partyCode, const QString& currencyCode,
                        double exchangeRate, const QString& departCode, const QString& saleCode,
                        const QString& projectCode);
    bool SavePayMoney2List(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                           const QString& supplierCode, const QString& currencyCode, double exchangeRate,
                           const QString& departCode, const QString& projectCode);

    // Take the stored lines' effects off the registers, then delete the lines.
    // Nothing is deleted unless every effect was taken back.
    bool UndoRecMoney(int saveFrom, const QString& docNo);
    bool UndoPayMoney(int saveFrom, const QString& docNo);
    bool UndoPayMoney2(int saveFrom, const QString& docNo);

    // Moves a customer's (supplier's) cheques on hand by sign x amount; nothing when amount <= 0.
    bool UpdateChqOnHand(int isSupplier, const QString& code, double amount, int sign);
    // Whether the lines on screen register a cheque of their own (not one
    // that takes from a cheque already registered).
    bool RegistersCheque() const;

    // What a live document's stored money lines move of its partner beside
    // its debt. The cheques they register are no move: the partner's
    // cheques on hand are recounted from the register by the document's
    // road (ZQChequeFigures), as the cheque documents recount them. A
    // receiving document's card slips come onto the customer's slips on hand
    // (CreditOnHand) at their totals, until cashed. Every document kind
    // whose balance effect keeps these appends its moves by this one rule.
    // False when a statement failed.
    // With the company's option that a customer's cheques and card slips
    // count for the credit only once their money reaches the bank
    // (ChqCreditBalance), they hold as much of a customer's credit left
    // (DebtLimitBal, for a customer with a credit line) from the save until
    // their clearing or cashing gives it back: the receipt having given the
    // settled bills' credit back at once, the clearing would count it twice.
    // What each paper held is kept on its money row (CreditHeld), written at
    // the save by the option and the credit line as they stand then: the
    // document's delete or cancel and the status documents give back exactly
    // that (CreditHeldBy), never what the line or the option says later.
    static bool ChequesOnHandMove(CQDataSource& ds, bool receive, int saveFrom, const QString& docNo, const QString& partner,
                                  QList<ZQBalanceMove>& moves);
    // The same of a receiving document for a caller that reads its own row
    // with it: the one-row read of the two sums (card slips' totals, credit
    // held) under "SaveFrom = ? AND DocNo = ?", to join with that read, and
    // the moves those sums make.
    static QString ReceivedPapersSums();
    static void ReceivedPapersMoves(const QString& customer, double slips, double credit, QList<ZQBalanceMove>& moves);
    // The company's option above.
    static bool CreditWaitsForTheBank(CQDataSource& ds);
    // Whether the papers a customer pays with now hold its credit: the option
    // on and the customer with a credit line.
    static bool CreditHeldFor(CQDataSource& ds, const QString& customer);
    // What a received cheque's (card slip's) register row held of its
    // customer's credit, from the money row of the document that registered it.
    static bool CreditHeldBy(CQDataSource& ds, bool card, int registerRow, double& held);
    // What a customer's papers still hold of its credit: the cheques on hand
    // or handed to the bank and the card slips not cashed that held it at
    // their save (what a recount of the credit left keeps off it).
    static bool CreditHeldOpen(CQDataSource& ds, const QString& customer, double& held);

    void ClearMoneyLines();

private:
    bool undoPaid(const QString& table, int saveFrom, const QString& docNo, bool chequesOnly);
    // Registers a cheque the line brings in (receiving) or draws (paying); a
    // cheque another live document holds is refused ("Chq Duplicate").
    bool registerCheque(bool receive, const ZQMoneyLine& r, int saveFrom, const QString& keyDocNo,
                        const QString& docNo, const QString& docDate, const QString& partyCode,
                        const QString& currencyCode, double exchangeRate, const QString& departCode,
                        const QString& saleCode, int status, bool recomputeBalance);
    // Takes amount from the unused balance of a registered cheque, refusing more than is left.
    bool useCheque(bool receive, const ZQMoneyLine& r, double amount);
    bool registerCard(const ZQMoneyLine& r, int saveFrom, const QString& keyDocNo, const QString& docNo,
                      const QString& docDate, const QString& partyCode, const QString& currencyCode,
                      double exchangeRate, const QString& departCode, const QString& saleCode,
                      QList<int>& usedRows);
    bool deleteCheque(bool receive, const ZQMoneyLine& r);
    const ZQSideContext* m_ctx;
};
