#pragma once
// The one voucher builder: a document becomes its voucher from its posting
// format. A kind of document takes part by an adapter that says which rows it
// selects, the Source its vouchers carry, and the amount each condition
// number of a format line stands for; the builder does the rest the same way
// for every kind (old voucher replaced, rate, dimensions the account takes,
// rounding line, header after the lines, cheque lines, balances, posted mark).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "zq_posting_export.h"

class CQDataSource;
class CQRowset;
class CGLTLSProcess;

// Part of a condition's amount with the dimension codes it was booked under
// (empty: none).
struct ZQ_POSTING_EXPORT ZQCodedAmount {
    double value = 0;
    QString depart, project, allocate;
};

struct ZQ_POSTING_EXPORT ZQVoucherAdapter {
    QString table;          // the document table
    int source = 0;         // Source of its vouchers
    QString kindCondition;  // fixed condition on the table's rows (the adapter's own text), or empty
    // Further columns read with each document row (the adapter's own text,
    // "expression AS name", the row named by the table's name), or empty: a
    // sum of the document's lines that a condition needs comes in the
    // document's own read instead of a read of its own.
    QString readWith;
    QString partnerColumn = QStringLiteral("ARCode");
    // Document columns copied into the lines, where the account takes the dimension.
    QString departColumn = QStringLiteral("DepartCode");
    QString projectColumn = QStringLiteral("ProjectCode");
    QString allocateColumn = QStringLiteral("AllocateCode");
    // Received or paid money rows whose cheques become the voucher's cheque lines.
    QString moneyTable;
    int moneySaveFrom = 0;
    int chqType = 0;
    // Conditions whose amount is already in home money (the cost the stock
    // engine gave the goods): a foreign-currency document does not convert them.
    std::function<bool(int condition)> homeCondition;
    // The same where it depends on the document: a note giving deposits in
    // foreign money back takes them at their own rates, in home money.
    std::function<bool(CQDataSource& db, CQRowset& doc, int condition)> homeConditionOf;
    // A condition in home money worked out from foreign amounts at the
    // document's rate (what a note takes off the bills it lowers: each bill's
    // balance at the rate less what it leaves at it): up to a unit from its
    // amount at the rate alone, which the rounding lines may take.
    std::function<bool(CQDataSource& db, CQRowset& doc, int condition)> settlesAtRate;
    // The amount in the document's own money of such a condition, where its
    // home amount is not that amount at the document's rate (a note lowering
    // bills booked at other rates moves the account by its own amount in its
    // money all the same); unset: the home amount at the rate.
    std::function<double(CQDataSource& db, CQRowset& doc, int condition)> settledOwn;
    // The format's rounding lines (conditions 90 and 91) take a difference of
    // up to one unit, as cash rounded to the coins leaves; where only the
    // rate can leave one (a bill's lines each converted to home money and
    // rounded), no more than half a unit for each line the rate converted,
    // and nothing in home money: any other difference is the document's.
    bool roundsRateOnly = false;
    // The amount of a format line's condition for the current document row;
    // it may replace the line's account (an amount paid into a bank book goes
    // to the book's account). 0 when the condition has no amount.
    std::function<double(CQDataSource& db, CQRowset& doc, int condition, QString& account)> amount;
    // A condition whose amount other documents booked, each under its own
    // dimension codes (the deposits a bill uses, on the deposit account):
    // its parts with those codes, in the condition's money, so that the
    // account is cleared under the codes each part was booked with. What the
    // parts leave of the amount, or all of it where there are none, takes the
    // document's codes.
    std::function<std::vector<ZQCodedAmount>(CQDataSource& db, CQRowset& doc, int condition)> codedParts;
    // The conditions amount values, where the adapter names them: a voucher
    // that does not balance says which of them have an amount and no line in
    // its format (what the format lacks).
    std::vector<int> conditions;
    // Why the document is not ready for its voucher yet (empty: it is): its
    // earlier voucher is removed and it is left out, the reason reported, so
    // that it stays queued until it is ready.
    std::function<QString(CQDataSource& db, CQRowset& doc)> waits;
    // The format of a document that names its accounts and journal book itself
    // and stores no posting format (empty GLFormat): the book, the description
    // template and the lines; false when the document gives none (it is left out).
    struct FormatLine {
        int condition = 0;
        int isDebit = 0; // 0 a debit line, 1 a credit line
        QString account;
    };
    std::function<bool(CQDataSource& db, CQRowset& doc, QString& book, QString& description, QList<FormatLine>& lines)>
        ownFormat;
};

// Builds the vouchers of the documents the posting object selects (one
// document, a list of numbers, or a date and number range) in the open
// transaction of the caller. The numbers of the documents whose voucher was
// written go to p.m_PostedDocs; documents left out and vouchers that do not
// balance are described in p.m_Problems. A voucher an accountant confirmed in
// a posting batch is written anew in that batch, confirmed; where the new one
// would not balance, the batch's voucher stays as it is and the document is
// named (m_Problems, m_Unbalanced). 1 when at least one voucher header
// was written; 0 when none was; -1 when a statement failed (the caller rolls
// back, p's error says why).
ZQ_POSTING_EXPORT int ZQBuildVouchers(CGLTLSProcess& p, const ZQVoucherAdapter& adapter);

// The document table a voucher's Source marks as posted (IsPostGL), with the
// condition that picks the rows of that source; empty when the source marks
// nothing.
struct ZQ_POSTING_EXPORT ZQSourceMark {
    QString table;
    QString condition; // e.g. "PosStatus > 0", or empty
    QString keyColumn = QStringLiteral("DocNo");
};
ZQ_POSTING_EXPORT ZQSourceMark ZQSourceMarkOf(int source);
// Sets IsPostGL (1 posted, 0 not) on the document of a voucher. True also
// when the source marks nothing or its table is not in this database.
ZQ_POSTING_EXPORT bool ZQMarkSourcePosted(CQDataSource& db, const QString& docNo, int source, int posted);

// Whether a source's vouchers are documents' own (the source marks a
// document table). A document has one voucher, in the book its posting format
// names now, whatever book an earlier format named: its voucher is found by
// number and source alone. A source that marks no document (a voucher typed in
// the ledger, depreciation put to the ledger) keys its vouchers by book too,
// and one number may stand in several books.
ZQ_POSTING_EXPORT bool ZQSourceIsDocument(int source);
// The condition that finds a voucher's rows (header, lines, cheque lines,
// period-balance record) by that rule, its values appended to params.
ZQ_POSTING_EXPORT QString ZQVoucherWhere(const QString& docNo, int source, const QString& book, QVariantList& params);
// Removes the voucher that rule finds: its lines, header and cheque lines.
// The books it stood in, and those its period balances were last summed in,
// are appended to books: the caller sums those balances again once it has
// written what replaces it. False when a statement failed.
ZQ_POSTING_EXPORT bool ZQRemoveVoucher(CQDataSource& db, const QString& docNo, int source, const QString& book,
                                       QStringList& books);

// A voucher whose lines the caller worked out itself, not from a posting format.
struct ZQ_POSTING_EXPORT ZQVoucherLine {
    QString account;
    QString depart;
    double debit = 0, credit = 0;
    int lineNumber = 0;
};
struct ZQ_POSTING_EXPORT ZQVoucherData {
    QString docNo, docDate, bookCode, description;
    int source = 0;
    std::vector<ZQVoucherLine> lines;
};
// Writes it by the builder's rules in the caller's open unit of work: the
// voucher of that number and source replaced (in that book, or in whatever book
// it stood for a document, ZQRemoveVoucher); a line only where its
// amount is above 0 and its account set; the department kept only where the
// account takes it; the header after the lines, its amount the credit total;
// confirmed only when confirm is set and it balances (balanced tells); the
// period balances brought up to date. A voucher it replaces that an
// accountant confirmed in a posting batch is written anew in that batch,
// confirmed (keptIn names the batch, empty where none); where the new one
// does not balance the old one stays as it is and 0 is returned. 1 written,
// -1 a statement failed.
ZQ_POSTING_EXPORT int ZQWriteVoucher(CQDataSource& db, const ZQVoucherData& v, bool confirm, int digits, bool* balanced = nullptr,
                                     QString* keptIn = nullptr);
// The company's option that confirms vouchers as they are written (AutoPostGL).
ZQ_POSTING_EXPORT bool ZQConfirmVouchersAsWritten(CQDataSource& db);
