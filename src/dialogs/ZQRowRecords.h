#pragma once
// Row records of a document's side records: money lines, tax lines,
// withholding-tax lines, deposits used, cheque lines of a voucher, lots and
// serial numbers. While a document is open each side row is one record in a
// list owned by the form; the dialogs edit the lists and the side-record
// services load and store them. Records are plain values: a list owns its
// records, and copying a list copies them.
//
// A record read from its table carries the stored row's RowOrder; a record
// not yet stored carries -1.

#include <QList>
#include <QString>

#include "zq_dialogs_export.h"

// One money line (received or paid). Both record classes below share it.
struct ZQ_DIALOGS_EXPORT ZQMoneyLine {
    int PaymentType = 0;          // 0 cash, 1 card, 2 cheque, 3 transfer, 4 petty cash (5-8 adjustments)
    QString RefNo;                // cheque, card or bank book number, or petty-cash code
    QString RefDate;              // cheque due date or card date
    QString TransBankDate;        // date of a transfer
    double PayAmount = 0.0;       // amount of the line (for a cheque: the part used here)
    QString MyDescription;
    int RowOrder = -1;
    double ChqTotalAmount = 0.0;  // cheque used in part: its face value; card: amount with charge
    int PayChqState = 0;          // cheque: 0 registered by this document, 1 taken from a registered cheque
    QString ChargeWord;           // card: charge as typed
    QString BankCode;
    QString BankBranchCode;
    QString BookNo;               // paid cheque: the bank book it is drawn on
    QString CreditType;           // card type
    double ChargeAmount = 0.0;    // card charge
    QString ConfirmNo;            // card approval number
    int IsDeleted = 0;            // 1: a stored line the user removed; the saver deletes its row

    ZQMoneyLine() = default;
    ZQMoneyLine(int paymentType, const QString& refNo, const QString& refDate, const QString& transBankDate,
                double payAmount, const QString& myDescription, double chqTotalAmount, int payChqState,
                const QString& bankCode, const QString& bankBranchCode, const QString& bookNo,
                const QString& creditType, const QString& chargeWord, double chargeAmount,
                const QString& confirmNo, int rowOrder)
        : PaymentType(paymentType), RefNo(refNo), RefDate(refDate), TransBankDate(transBankDate),
          PayAmount(payAmount), MyDescription(myDescription), RowOrder(rowOrder),
          ChqTotalAmount(chqTotalAmount), PayChqState(payChqState), ChargeWord(chargeWord),
          BankCode(bankCode), BankBranchCode(bankBranchCode), BookNo(bookNo), CreditType(creditType),
          ChargeAmount(chargeAmount), ConfirmNo(confirmNo), IsDeleted(0)
    {
    }
};

// Money line of the receive/pay money dialog and of the document forms
// (rows of ZQRecMoney and ZQPayMoney).
struct ZQ_DIALOGS_EXPORT _MONEYREC_LIST : ZQMoneyLine {
    using ZQMoneyLine::ZQMoneyLine;
    _MONEYREC_LIST() = default;
    explicit _MONEYREC_LIST(const ZQMoneyLine& m) : ZQMoneyLine(m) {}
};

// Money line of the supplier payment preparation (rows of ZQPayMoney2).
struct ZQ_DIALOGS_EXPORT _MONEYPAY_LIST : ZQMoneyLine {
    using ZQMoneyLine::ZQMoneyLine;
    _MONEYPAY_LIST() = default;
    explicit _MONEYPAY_LIST(const ZQMoneyLine& m) : ZQMoneyLine(m) {}
};

// One output or input tax line (rows of ZQOutputTax and ZQInputTax).
struct ZQ_DIALOGS_EXPORT _MULTITAX_LIST {
    QString TaxNo;
    QString TaxDate;
    QString TaxDate2;             // input tax only
    QString ShortTaxDesc;
    double TaxRate = 0.0;
    double BeforeTaxAmount = 0.0;
    double TaxAmount = 0.0;
    QString TaxGroup;
    double ExceptTaxAmount = 0.0;
    double ZeroTaxAmount = 0.0;
    int RowOrder = -1;
    int ReturnTax = 0;            // input tax only

    _MULTITAX_LIST() = default;
    _MULTITAX_LIST(const QString& taxNo, const QString& taxDate, const QString& taxDate2,
                   const QString& shortTaxDesc, double taxRate, double beforeTaxAmount, double taxAmount,
                   const QString& taxGroup, double exceptTaxAmount, double zeroTaxAmount, int rowOrder,
                   int returnTax)
        : TaxNo(taxNo), TaxDate(taxDate), TaxDate2(taxDate2), ShortTaxDesc(shortTaxDesc), TaxRate(taxRate),
          BeforeTaxAmount(beforeTaxAmount), TaxAmount(taxAmount), TaxGroup(taxGroup),
          ExceptTaxAmount(exceptTaxAmount), ZeroTaxAmount(zeroTaxAmount), RowOrder(rowOrder), ReturnTax(returnTax)
    {
    }
};

// One withholding-tax line. Both record classes below share it.
struct ZQ_DIALOGS_EXPORT ZQWTaxLine {
    double BaseOfTax = 0.0;
    double WTaxRate = 0.0;
    double WTaxAmount = 0.0;
    QString Paydate;
    QString BookNo;               // certificate book number
    QString ShortDesc;            // income type; a line without it counts as removed
    QString TaxGroup;
    int RowOrder = -1;

    ZQWTaxLine() = default;
    ZQWTaxLine(const QString& shortDesc, double baseOfTax, double wTaxRate, double wTaxAmount,
               const QString& taxGroup, int rowOrder, const QString& paydate, const QString& bookNo)
        : BaseOfTax(baseOfTax), WTaxRate(wTaxRate), WTaxAmount(wTaxAmount), Paydate(paydate), BookNo(bookNo),
          ShortDesc(shortDesc), TaxGroup(taxGroup), RowOrder(rowOrder)
    {
    }
};

// Withholding tax of payments and receipts (ZQARWTaxList, ZQAPWTaxList).
struct ZQ_DIALOGS_EXPORT _WTAX_LIST : ZQWTaxLine {
    using ZQWTaxLine::ZQWTaxLine;
    _WTAX_LIST() = default;
};

// Withholding tax of cash sales and purchases (ZQARWTaxCashList, ZQAPWTaxCashList).
struct ZQ_DIALOGS_EXPORT _WTAXCASH_LIST : ZQWTaxLine {
    using ZQWTaxLine::ZQWTaxLine;
    _WTAXCASH_LIST() = default;
};

// One deposit applied to a bill (rows of ZQARDepositUse and ZQAPDepositUse).
struct ZQ_DIALOGS_EXPORT _DEPOSIT_LIST {
    double DPExchangeRate = 0.0;
    double NewExchangeRate = 0.0;
    double HomeAmount1 = 0.0;
    double HomeAmount2 = 0.0;
    double ExchangeProfit = 0.0;
    QString DepositNo;            // a line without it counts as removed
    QString MyDescription;
    QString RefNo;                // customer deposits: the deposit's refno
    double Balance = 0.0;
    double Amount = 0.0;
    double NetAmount = 0.0;
    int DeposTaxType = 0;
    int RowOrder = -1;

    _DEPOSIT_LIST() = default;
    _DEPOSIT_LIST(const QString& depositNo, const QString& myDescription, double balance, double amount,
                  int deposTaxType, double netAmount, double newExchangeRate, double dpExchangeRate,
                  double homeAmount1, double homeAmount2, double exchangeProfit, int rowOrder,
                  const QString& refNo)
        : DPExchangeRate(dpExchangeRate), NewExchangeRate(newExchangeRate), HomeAmount1(homeAmount1),
          HomeAmount2(homeAmount2), ExchangeProfit(exchangeProfit), DepositNo(depositNo),
          MyDescription(myDescription), RefNo(refNo), Balance(balance), Amount(amount), NetAmount(netAmount),
          DeposTaxType(deposTaxType), RowOrder(rowOrder)
    {
    }
};

// One cheque line of a journal voucher (rows of ZQGLChq).
struct ZQ_DIALOGS_EXPORT _GLCHQ_LIST {
    QString BankCode;
    QString Chqno;
    double Amount = 0.0;
    QString DueDate;
    QString MyDescription;
    QString BookNo;
    int RowOrder = -1;

    _GLCHQ_LIST() = default;
    _GLCHQ_LIST(const QString& bankCode, const QString& chqno, double amount, const QString& dueDate,
                const QString& myDescription, const QString& bookNo, int rowOrder)
        : BankCode(bankCode), Chqno(chqno), Amount(amount), DueDate(dueDate), MyDescription(myDescription),
          BookNo(bookNo), RowOrder(rowOrder)
    {
    }
};

// A GL line of an other-debt document: account, description, debit, credit.
struct ZQ_DIALOGS_EXPORT _ARAPOTHERDEBT_GL_LIST {
    QString AccountCode;
    QString MyDescription;
    double DebitAmount = 0.0;
    double CreditAmount = 0.0;

    _ARAPOTHERDEBT_GL_LIST() = default;
    _ARAPOTHERDEBT_GL_LIST(const QString& accountCode, const QString& myDescription, double debitAmount,
                           double creditAmount)
        : AccountCode(accountCode), MyDescription(myDescription), DebitAmount(debitAmount),
          CreditAmount(creditAmount)
    {
    }
};

// One lot of a goods line (rows of ZQLotMaster for lots coming in, ZQLotOut for lots going out).
struct ZQ_DIALOGS_EXPORT _LOTITEM_LIST {
    QString ItemCode;
    QString LotNumber;
    QString ExpireDate;
    QString MyDescription;
    QString WHCode;
    QString ShelfCode;
    double Amount = 0.0;          // lot coming in: its value; going out: the lot's remaining value
    double LotQty = 0.0;          // in the item's stock unit
    double CostOfLot = 0.0;
    int BillLineNumber = 0;       // the goods line
    int RowOrder = -1;

    _LOTITEM_LIST() = default;
    _LOTITEM_LIST(const QString& itemCode, const QString& lotNumber, const QString& expireDate,
                  const QString& myDescription, const QString& whCode, const QString& shelfCode, double amount,
                  double lotQty, double costOfLot, int billLineNumber, int rowOrder)
        : ItemCode(itemCode), LotNumber(lotNumber), ExpireDate(expireDate), MyDescription(myDescription),
          WHCode(whCode), ShelfCode(shelfCode), Amount(amount), LotQty(lotQty), CostOfLot(costOfLot),
          BillLineNumber(billLineNumber), RowOrder(rowOrder)
    {
    }
};

// One serial unit of a goods line, or one line of serial text printed under it.
struct ZQ_DIALOGS_EXPORT _SERIAL_NUMBER_LIST {
    int IsSerialText = 0;         // 0 a unit, 1 a text line (the text is in ItemRemark)
    QString ItemCode;
    QString CtrlNo;               // control number: the unit's key
    QString OldCtrlNo;            // the control number it is stored under; empty for a new unit
    QString CaseNo;
    QString RegisterNo;
    QString ItemRemark;
    QString WHCode;
    QString ShelfCode;
    int LineNumber = 0;           // row in the serial dialog's grid (the goods line when loaded)
    int ItemLineNumber = 0;       // the goods line
    int StockStatus = 0;          // 0 in stock, 1 issued, 2 sold, 5 returned to the supplier
    int IsRemoved = 0;            // 1: the user emptied the control number of a stored unit
    int RowOrder = -1;
    QString SerialNo;

    _SERIAL_NUMBER_LIST() = default;
    _SERIAL_NUMBER_LIST(const QString& itemCode, const QString& ctrlNo, const QString& caseNo,
                        const QString& registerNo, const QString& itemRemark, const QString& oldCtrlNo,
                        const QString& whCode, const QString& shelfCode, int isRemoved, int lineNumber,
                        int itemLineNumber, int stockStatus, int rowOrder, int isSerialText,
                        const QString& serialNo)
        : IsSerialText(isSerialText), ItemCode(itemCode), CtrlNo(ctrlNo), OldCtrlNo(oldCtrlNo), CaseNo(caseNo),
          RegisterNo(registerNo), ItemRemark(itemRemark), WHCode(whCode), ShelfCode(shelfCode),
          LineNumber(lineNumber), ItemLineNumber(itemLineNumber), StockStatus(stockStatus), IsRemoved(isRemoved),
          RowOrder(rowOrder), SerialNo(serialNo)
    {
    }
};

// A serial row kept for older documents; nothing fills or reads it.
struct ZQ_DIALOGS_EXPORT _SERIAL_LIST {
    int Kind = 0;
    QString Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
    int Value1 = 0;
    int Value2 = 0;
    int RowOrder = -1;
};

using ZQMoneyRecList = QList<_MONEYREC_LIST>;
using ZQMoneyPayList = QList<_MONEYPAY_LIST>;
using ZQTaxList = QList<_MULTITAX_LIST>;
using ZQWTaxList = QList<_WTAX_LIST>;
using ZQDepositList = QList<_DEPOSIT_LIST>;
using ZQGLChqList = QList<_GLCHQ_LIST>;
using ZQLotList = QList<_LOTITEM_LIST>;
using ZQSerialList = QList<_SERIAL_NUMBER_LIST>;
