#pragma once
// What the printed other income and other expenses vouchers and advance
// requests share: amounts in words, the first row of a side table, and the
// printed tables of their voucher lines and of their cheques.

#include <QString>
#include <QVariantList>

#include "zq_bank_export.h"

class CQDataSource;
class CZQTableItem;

// An amount in Thai words, or in English words completed with the home
// currency's word; empty for an amount of 0 at two decimals when blankZero.
ZQ_BANK_EXPORT QString ZQBankWordsTh(double amount, bool blankZero);
ZQ_BANK_EXPORT QString ZQBankWordsEn(double amount, bool blankZero);

// The text of one column of the first row a statement returns; empty when
// there is none. money: the column as money text at the amount decimals.
ZQ_BANK_EXPORT QString ZQBankFirstValue(CQDataSource& ds, const QString& sql, const QVariantList& params, const QString& column,
                         bool money = false);

// The voucher lines of a document (its source), one printed row each: every
// column variable first takes the line's column of that name, then the
// account's code and names (ACCOUNTNAME the name the clerk sees, ZQMasterName,
// when englishName, else always Name1), the description, the
// names of the line's codes and the amounts as money text.
ZQ_BANK_EXPORT void ZQBankFillSlip(CZQTableItem* item, CQDataSource& ds, const QString& docNo, int source, bool englishName);

// The cheques among a document's money lines (PaymentType 2, its SaveFrom,
// by line), one printed row each: the line's columns, then the cheque's
// number, dates, bank and branch and amount. bankOfBook: the bank and branch
// are those of the bank book the cheque is drawn on (paid cheques), else the
// line's own (received cheques).
ZQ_BANK_EXPORT void ZQBankFillCheques(CZQTableItem* item, CQDataSource& ds, const QString& moneyTable, int saveFrom,
                       const QString& docNo, bool bankOfBook);
