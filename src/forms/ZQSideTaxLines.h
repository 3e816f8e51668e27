#pragma once
// Output and input tax lines of a document (ZQOutputTax, ZQInputTax).
//
// Document kinds (SaveFrom, Process, Source) as the forms pass them:
//   ZQOutputTax: deposit receipt 0,1,5; sales invoice 1,1,6; receipt 2,1,10;
//     other income 3,1,19; debit note 4,1,8; credit note 5,2,7;
//     other receivable 6,1,30; stock adjustment -9,1,34.
//   ZQInputTax: supplier deposit 0,1,1; purchase invoice 1,1,2; payment 2,1,9;
//     other expense 3,1,20; debit note 4,1,4; credit note / return 5,2,3;
//     other payable 6,1,31; card cash-in 7,1,13.
//   Both: a ledger voucher's own rows carry SaveFrom -1, Source 0 and its book.

#include "ZQAccountList.h"
#include "ZQRowRecords.h"
#include "ZQSideCommon.h"

#include <QStringList>

#include "zq_forms_export.h"

class ZQ_FORMS_EXPORT ZQSideTaxLines {
public:
    explicit ZQSideTaxLines(const ZQSideContext& ctx) : m_ctx(&ctx) {}

    ZQTaxList TaxList;
    double TaxAmount = 0.0;       // totals of the tax-line dialog
    double BeforeTaxAmount = 0.0;
    int TaxLineCount = 0;
    QString TaxBookCode;          // ledger book of the rows; kept across saves once set
    QString TaxSource;
    QString GLFormat;             // posting format of the document

    // True when an output-tax record of another document carries the tax
    // number (a document's own are those of its SaveFrom and number).
    static bool OutputTaxNumberTaken(CQDataSource& ds, const QString& taxNo, int saveFrom, const QString& docNo);
    // True when an input-tax record of another document of the same supplier
    // carries the supplier's tax number: one tax invoice is claimed once.
    static bool InputTaxNumberTaken(CQDataSource& ds, const QString& taxNo, const QString& supplier, int saveFrom,
                                    const QString& docNo);

    // The company's VAT accounts: where its purchases put their input VAT, or
    // its sales their output VAT, by their posting formats. A hand-keyed line
    // on one of them is VAT that a tax record must hold.
    static QStringList VatAccounts(CQDataSource& ds, bool input);
    // The VAT hand-keyed on those accounts among voucher lines (input VAT as
    // debit less credit, output VAT as credit less debit); firstLine, where
    // given, the index of the first such line (-1 when none).
    static double KeyedVat(CQDataSource& ds, bool input, const QList<_ACCOUNT_LIST>& lines, int digits, int* firstLine = nullptr);
    // Why hand-keyed voucher lines (home money) cannot be saved with the tax
    // invoices of TaxList: a line on a VAT account without a tax invoice, or
    // VAT lines that differ from the invoices' VAT. Empty when they agree;
    // firstLine is then, or else, the index of the first line on a VAT account.
    // The first tax number of TaxList that another document already keeps: the
    // company's own numbers are used once, a supplier's tax invoice is claimed
    // once for that supplier. Empty when none is (the document's own records
    // are those of its SaveFrom and its stored number).
    QString TakenTaxNumber(CQDataSource& ds, bool input, const QString& partner, int saveFrom, const QString& docNo) const;
    // TaxAmount and BeforeTaxAmount as the tax-line dialog gives them: the
    // sums of TaxList (for a form whose header keeps the totals of its lines).
    void TotalsFromLines();
    // The VAT the save keeps: that of the lines with a tax number and date (a
    // rate of 0 keeps none); numbered tells whether there is such a line.
    double KeptTaxAmount(bool* numbered = nullptr) const;
    QString KeyedVatRefusal(CQDataSource& ds, bool input, const QList<_ACCOUNT_LIST>& lines, int digits,
                            int* firstLine = nullptr) const;

    // Append the document's rows to TaxList (the list is not emptied first).
    bool LoadOutputTaxLines(int saveFrom, const QString& docNo, int source);
    bool LoadInputTaxLines(int saveFrom, const QString& docNo, int source);
    bool LoadVoucherOutputTaxLines(const QString& bookCode, const QString& docNo, int source);
    bool LoadVoucherInputTaxLines(const QString& bookCode, const QString& docNo, int source);
    bool LoadTaxLines(const QString& table, int saveFrom, const QString& docNo, int source);

    // Replace the rows stored under keyDocNo by the lines of TaxList, under docNo.
    bool SaveOutputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                            const QString& partyCode, int process, int source, const QString& defaultTaxGroup,
                            int isMultiCurrency);
    bool SaveInputTaxLines(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                           const QString& partyCode, int process, int source, const QString& defaultTaxGroup,
                           int isMultiCurrency);
    bool SaveVoucherOutputTaxLines(const QString& keyDocNo, const QString& docNo, const QString& taxSource,
                                   const QString& bookCode, const QString& docDate, const QString& partyCode,
                                   int process);
    bool SaveVoucherInputTaxLines(const QString& keyDocNo, const QString& docNo, const QString& taxSource,
                                  const QString& bookCode, const QString& docDate, const QString& partyCode,
                                  int process);
    bool WriteTaxLines(int isInput, int saveFrom, const QString& keyDocNo, const QString& docNo,
                       const QString& docDate, const QString& partyCode, int process, int source,
                       const QString& defaultTaxGroup, int isMultiCurrency);

    // Cancelled rows keep their tax number: description "ยกเลิก", amounts 0.
    bool CancelOutputTax(int saveFrom, const QString& docNo, int source);
    bool CancelInputTax(int saveFrom, const QString& docNo, int source);
    bool DeleteOutputTax(int saveFrom, const QString& docNo, int source);
    bool DeleteInputTax(int saveFrom, const QString& docNo, int source);
    bool DeleteTempOutputTax(const QString& bookCode, const QString& docNo);
    bool DeleteTempInputTax(const QString& bookCode, const QString& docNo);

    // Keeps a one-line list in step with a form's header tax fields.
    void SetSingleTaxLine(const QString& taxNo, const QString& taxDate, double taxRate, double beforeTaxAmount,
                          double exceptTaxAmount, double taxAmount, const QString& shortTaxDesc,
                          const QString& taxGroup, double zeroTaxAmount);
    void GetFirstTaxLine(double& beforeTaxAmount, double& taxAmount, QString& taxNo, QString& taxDate) const;
    int GetFirstTaxLineRecord(_MULTITAX_LIST& out) const;
    // Hands the records over and empties the list.
    ZQTaxList DetachTaxLines();
    void ClearTaxLines();

    // The rows of a printed table: one per stored row, a text per variable.
    ZQPrintRows FillPrintOutputTaxLines(const QStringList& variables, int saveFrom, const QString& docNo) const;
    ZQPrintRows FillPrintInputTaxLines(const QStringList& variables, int saveFrom, const QString& docNo) const;
    ZQPrintRows FillPrintTaxLines(const QStringList& variables, const QString& table, int kind,
                                  const QString& docNo) const;

private:
    bool changeRows(bool isInput, bool cancel, int saveFrom, const QString& docNo, int source);
    const ZQSideContext* m_ctx;
};
