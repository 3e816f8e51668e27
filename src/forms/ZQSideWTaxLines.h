#pragma once
// Withholding-tax lines of a document: receivable side ZQARWTaxList (tax the
// customer withheld), payable side ZQAPWTaxList (tax withheld from a supplier).
// Document kinds (SaveFrom): 0 deposit, 1 invoice, 2 receipt / payment,
// 3 other income / expense, 4 debit note, 5 credit note / return, 6 other debt.

#include "ZQRowRecords.h"
#include "ZQSideCommon.h"

#include <QStringList>

#include "zq_forms_export.h"

// The columns of one withholding-tax line as every withholding-tax table keeps
// them; partyColumn names the customer or supplier column.
ZQ_FORMS_EXPORT void ZQWTaxLineFields(ZQSideFields& f, const ZQWTaxLine& r, int saveFrom, const QString& docNo, const QString& docDate,
                      const QString& partyColumn, const QString& partyCode, int lineNumber);

// The withholding tax deducted from the money of a cash sale or purchase
// (ZQARWTaxCashList, ZQAPWTaxCashList): the stored lines of the document (under
// its stored and its new number) give way to the lines of the list, lines
// without a description left out; keep false writes none. False when a statement failed.
ZQ_FORMS_EXPORT bool ZQSaveWTaxCashList(CQDataSource& ds, const QString& table, int saveFrom, const QString& storedNo, const QString& docNo,
                        const QString& docDate, const QString& partyColumn, const QString& partyCode,
                        const QList<_WTAXCASH_LIST>& lines, bool keep = true);
// The stored lines of the document, in line order (amounts at the digits).
ZQ_FORMS_EXPORT QList<_WTAXCASH_LIST> ZQLoadWTaxCashList(CQDataSource& ds, const QString& table, int saveFrom, const QString& docNo, int digits);

class ZQ_FORMS_EXPORT ZQSideWTaxLines {
public:
    explicit ZQSideWTaxLines(const ZQSideContext& ctx) : m_ctx(&ctx) {}

    ZQWTaxList WTaxList;
    double SumOfWTax = 0.0;

    bool LoadARWTaxList(int saveFrom, const QString& docNo);
    bool LoadAPWTaxList(int saveFrom, const QString& docNo);
    bool LoadWTaxList(const QString& table, int saveFrom, const QString& docNo);
    int CountARWTaxLines(int saveFrom, const QString& docNo) const;
    int CountAPWTaxLines(int saveFrom, const QString& docNo) const;
    int CountWTaxLines(const QString& table, int saveFrom, const QString& docNo) const;

    // Writes WTaxList: new lines are inserted, stored lines updated under their
    // RowOrder (taking docNo), stored lines without description deleted.
    bool SaveARWTaxList(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                        const QString& partyCode, const QString& = QString(), const QString& = QString());
    bool SaveAPWTaxList(int saveFrom, const QString& keyDocNo, const QString& docNo, const QString& docDate,
                        const QString& partyCode, const QString& = QString(), const QString& = QString());
    bool SaveWTaxList(int isPayable, int saveFrom, const QString& keyDocNo, const QString& docNo,
                      const QString& docDate, const QString& partyCode);
    bool DeleteARWTaxList(int saveFrom, const QString& docNo);
    bool DeleteAPWTaxList(int saveFrom, const QString& docNo);
    void ClearWTaxLines();

    ZQPrintRows FillPrintARWTaxLines(const QStringList& variables, int saveFrom, const QString& docNo) const;
    ZQPrintRows FillPrintAPWTaxLines(const QStringList& variables, int saveFrom, const QString& docNo) const;
    // Also used for the cash-sale withholding tax (ZQARWTaxCashList).
    ZQPrintRows FillPrintWTaxLines(const QStringList& variables, const QString& table, int kind,
                                   const QString& docNo) const;

private:
    const ZQSideContext* m_ctx;
};
