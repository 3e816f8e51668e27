#pragma once
// The one rule of a bank book's balance: the signed sum of the movements that
// the documents of the company have recorded against the book. A live
// document applies its own movements through the balance effect registered
// here (CZQProcess, kind = its table), the money lines of other documents move
// the book as they are written, and the recalculation sums the same movements
// again; so a recalculation after any document changes nothing.
//
// Movement sources are tables whose rows name a book: money lines that
// transfer into or out of a book, the bank and cash documents, the cheque and
// card status lines. A source counts where its table and columns are part of
// the company database.

#include <QList>
#include <QString>
#include <functional>

#include "zq_bank_export.h"

class CQDataSource;
struct ZQBalanceMove;

struct ZQ_BANK_EXPORT ZQBankMovementSource {
    const char* table;
    const char* bookColumn;
    const char* amountColumn;
    int mark;                  // 0 money into the book, 1 out of it
    int type;                  // the kind of movement, 0 to 15
    const char* condition;     // on the rows besides the book, or nullptr
    const char* conditionColumn; // the column the condition needs, or nullptr
    const char* numberColumn;  // the cheque or card number, or nullptr
    bool description;          // the rows carry MyDescription
    // The rate of a row whose amount is in the document's own currency, or
    // nullptr: the book is kept in home money, so such a row moves it by the
    // amount at its rate (a rate not above 0 counting as 1).
    const char* rateColumn = nullptr;
};

// Every source, in the order of the movement list.
ZQ_BANK_EXPORT const QList<ZQBankMovementSource>& ZQBankMovementSources();

// One movement of a book, its amount in home money.
struct ZQ_BANK_EXPORT ZQBankMovement {
    QString bookNo, docDate, description, number, docNo;
    int mark = 0, type = 0;
    double amount = 0;
};

// The movements of one book (every source present), by date, direction and
// number, each amount at digits decimals; false when a statement failed.
ZQ_BANK_EXPORT bool ZQBankBookMovements(CQDataSource& ds, const QString& bookNo, QList<ZQBankMovement>& out, int digits = 2);
// The balance of one book by the rule, at the amount decimals.
ZQ_BANK_EXPORT bool ZQBankBookBalance(CQDataSource& ds, const QString& bookNo, int digits, double& balance);

// The balance moves of one stored document of a source table (its live rows
// with that DocNo): what the document adds to or takes from each book.
ZQ_BANK_EXPORT bool ZQBankDocumentMoves(CQDataSource& ds, const QString& table, const QString& docNo, QList<ZQBalanceMove>& moves);

// The books from fromBook to toBook (fromBook empty: every book; toBook
// empty: fromBook alone), each set to its balance by the rule, each in its
// own short unit under the book's lock. progress is called after each book.
// The number of books recalculated, or -1 when a statement failed.
ZQ_BANK_EXPORT int ZQRecalcBankBooks(CQDataSource& ds, const QString& fromBook, const QString& toBook, int digits,
                      const std::function<void(int done, int total)>& progress = {});

// Registers the balance effect of the bank and cash documents with CZQProcess
// (kinds ZQCashBankIn, ZQCashBankOut, ZQBankExpense, ZQBankIncome,
// ZQBankTransfer). Safe to call more than once.
ZQ_BANK_EXPORT void ZQRegisterBankBookEffects();
