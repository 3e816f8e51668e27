#pragma once
// The balance side of posting: a document's effect on the balances of
// deposits, bank books and petty-cash funds, applied and taken back.
//
// Every operation runs as one transaction on its data source (a savepoint when
// the caller's unit of work is open, so it belongs to that unit). Balances are
// rounded to the amount decimals after each change. On PostgreSQL the balance
// rows are taken FOR UPDATE before they are read.
//
// Results: kZQProcessOk on success, kZQProcessFailed when a statement failed or
// the balance row does not exist, kZQProcessNotAvailable when the tables the
// operation works on are not part of the company database yet, and
// kZQProcessShort when a use would take more than is left (nothing changed).

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

#include "zq_posting_export.h"

class CQDataSource;
class CQRowset;

inline constexpr int kZQProcessOk = 1;
inline constexpr int kZQProcessFailed = 0;
inline constexpr int kZQProcessNotAvailable = -2;
inline constexpr int kZQProcessShort = -3;

// One move of a balance column by a document: table, key column and balance
// column are plain names; the row is the one whose key column holds key.
// floor marks a take from what is left of another document (a credit note's
// open amount, a cheque's balance): applied, it may not bring the balance
// below nothing.
struct ZQ_POSTING_EXPORT ZQBalanceMove {
    QString table, keyColumn, column, key;
    double amount = 0.0;
    bool floor = false;
};

// A document kind's effect on balances, computed from its stored rows (never
// from a screen): the moves its document makes when it is live. clearResidual,
// when given, runs after the moves were taken back by a cancel (sign -2), for
// what a cancel clears beside them (a note's open amount, for instance). Both
// return false when a statement failed.
struct ZQ_POSTING_EXPORT ZQDocumentEffect {
    std::function<bool(CQDataSource& ds, const QString& docNo, QList<ZQBalanceMove>& moves)> moves;
    std::function<bool(CQDataSource& ds, const QString& docNo)> clearResidual;
};

class ZQ_POSTING_EXPORT CZQProcess {
public:
    // Without a data source the company data source of the program is used.
    explicit CZQProcess(CQDataSource* ds = nullptr);

    void SetAmountDecimals(int digits) { m_digits = digits; }
    int AmountDecimals() const { return m_digits; }
    // Why the last operation did not succeed (empty after a success).
    QString GetLastError() const { return m_error; }

    // Deposit uses. The rowset is positioned on a row of ZQARDepositUse
    // (ZQAPDepositUse) with at least DocNo, DepositNo, Amount and RowOrder.
    // Sign -1 applies the use: the deposit's BillBalance goes down by the
    // amount used. Sign +1 gives it back. Each use row is applied at most once:
    // applying again replaces its earlier effect (also when the row now names
    // another deposit), and giving back a use that is not applied changes nothing.
    // The deposit's row is locked and what is left is read under the lock: a use
    // that would take more than is left (at two decimals) is refused with
    // kZQProcessShort, and ShortKey and ShortBalance say which deposit and how
    // much it still holds.
    int ProcessARDeposit(CQRowset* row, int sign);
    int ProcessAPDeposit(CQRowset* row, int sign);

    // Adds sign x amount x rate to the Balance of the bank book (money into the
    // book with +1, out of it with -1). The caller takes a stored document's
    // effect back by calling again with the stored amount and the other sign.
    int ProcessBankBook(const QString& bookNo, double amount, double rate, int sign);
    // The same effect kept under a key of the caller's (for example the
    // document table, number and line): applying a key again replaces its
    // earlier effect, on whatever book it was; taking it back removes it once.
    int ApplyBankBook(const QString& effectKey, const QString& bookNo, double amount, int sign);
    int TakeBackBankBook(const QString& effectKey);

    // Adds sign x amount to the Balance of the petty-cash fund with this Code.
    int ProcessPettyCash(const QString& code, double amount, int sign);

    // The balance row and what it held when the last use was refused as short.
    QString ShortKey() const { return m_shortKey; }
    double ShortBalance() const { return m_shortBalance; }
    double ShortAmount() const { return m_shortAmount; }

    // Balance effects of whole documents, by kind. Each document module
    // registers its kind's effect; the engine applies it and takes it back, and
    // a rebuild sums the same moves over the live documents, so that one rule
    // serves both. An empty effect removes the kind.
    static void RegisterDocumentEffect(const QString& kind, ZQDocumentEffect effect);
    static bool HasDocumentEffect(const QString& kind);
    // The moves of one stored document of the kind (false: unknown kind or a
    // failed statement).
    bool DocumentMoves(const QString& kind, const QString& docNo, QList<ZQBalanceMove>& moves);
    // Sign +1 applies the stored document's moves, -1 takes them back, -2 takes
    // them back and runs the kind's clearResidual. The balance rows are locked
    // first, in one order (table, then key), and what a floored move takes from
    // is read under the lock: applying more than is left is refused with
    // kZQProcessShort (ShortKey, ShortBalance and ShortAmount say which row,
    // what it holds and what the document takes), nothing changed.
    // kZQProcessNotAvailable for a kind nobody registered; kZQProcessFailed
    // when a row is missing or a statement failed.
    int ProcessDocument(const QString& kind, const QString& docNo, int sign);

    // Progress of the long rebuilds below: called after each step with the
    // steps done and the steps in all, so that a window can show it and stay
    // responsive.
    void SetProgress(std::function<void(int done, int total)> progress) { m_progress = std::move(progress); }

    // Rebuild of the period balances (EndAmount of ZQARPeriodState or
    // ZQAPPeriodState: what a customer owes, or is owed by a supplier, at the
    // stop date of a period) of the codes of ZQAR (ZQAP) between fromCode and
    // toCode: an empty fromCode takes every code, an empty toCode fromCode
    // alone. Each balance is recounted from the documents dated up to the
    // period's stop date, never moved by plus and minus, by the rule of the
    // partner's card (PartnerBalances: home money where the company keeps
    // foreign money):
    //   + credit bills (BillType 1 or 3), debit notes, brought-forward and
    //     other debts, not cancelled;
    //   - credit notes not settled by money back, and the receipt (payment)
    //     lines that settle bills, a line that uses up a credit note counting
    //     the other way; deposits are no debt.
    // periodNo > 0: that period, and with flag 1 every later one as well (a
    // change carries forward); periodNo <= 0: every period of ZQPeriod.
    // One transaction (a savepoint inside an open unit of work): a failure
    // leaves every balance as it was. kZQProcessNotAvailable when the company
    // database has no period-balance, master or period table.
    int arRecalculate(const QString& fromCode, const QString& toCode, int periodNo, int flag);
    int apRecalculate(const QString& fromCode, const QString& toCode, int periodNo, int flag);
    // What each customer owes (suppliers: each supplier is owed) by the rule of
    // the rebuild above, from every document whatever its date, by code, as
    // the partner's card keeps it (ZQAR.DebtAmount, ZQAP.DebtAmount); false
    // when a statement failed. A company that keeps foreign money keeps the
    // card in home money: a bill at its own rate, a line that settles one by
    // its share of the bill at the bill's rate (what is left of the bill at
    // its rate stays owed; the exchange difference of a new rate is the
    // ledger's, on the gain and loss accounts), a cancelled cheque's put-back
    // by its home amount. The period balances above keep the same money, so
    // that a partner's state of the month of its last document is its card.
    static bool PartnerBalances(CQDataSource& db, bool suppliers, QHash<QString, double>& balance, int digits = 2);
    // The same from the documents dated up to stop: what the rebuild above
    // writes as each partner's state of a period ending on that day.
    static bool PartnerStatesAt(CQDataSource& db, bool suppliers, const QString& stop, QHash<QString, double>& balance,
                                int digits = 2);
    // The home money of the rule, for the documents' effects: whether the
    // company keeps foreign money (its multi-currency setting); a bill's
    // amount at its rate; a part of a bill's balance at the bill's rate
    // (ZQSettledAtRate); a rate of 0 or less counts as 1. The Partner forms
    // give the amount as it is where the company keeps no foreign money.
    static bool KeepsForeignMoney(CQDataSource& db);
    static double BillHome(double amount, double rate, int digits);
    static double SettledHome(double balance, double part, double rate, int digits);
    static double PartnerHome(CQDataSource& db, double amount, double rate, int digits);
    static double PartnerSettledHome(CQDataSource& db, double balance, double part, double rate, int digits);
    // A credit note (a supplier's return note) that lowers the bills it
    // names: at its rate, each of its parts of a bill booked at that rate
    // taking the bill's balance at the rate less what is left after it, as
    // its voucher takes it off the account, so that nothing is left on the
    // card once the bill is settled. NoteLoweredApart gives, by note number
    // (every note, or the one named), what those parts take beyond the parts
    // alone at the rate; false when a statement failed. NoteHome is the
    // note's home amount on its partner (its net as it is where the company
    // keeps no foreign money).
    // A bill lowered at another rate than its own is lowered on the card by
    // its share at its own rate all the same (the note's voucher books the
    // difference as an exchange gain or loss). NotePartApart is one part's:
    // the bill's balance before it at the bill's rate less what is left
    // after it at that rate, less the part at the note's rate.
    static bool NoteLoweredApart(CQDataSource& db, bool suppliers, const QString& noteNo, int digits, QHash<QString, double>& apart);
    static double NotePartApart(double before, double part, double billRate, double noteRate, int digits);
    static double NoteHome(CQDataSource& db, bool suppliers, const QString& noteNo, double net, double rate, int digits);
    // The same rule by document, in the documents' own money: what each
    // document gives its partner's balance, keyed by the document's header
    // table, a tab and its number.
    static bool PartnerDocumentBalances(CQDataSource& db, bool suppliers, QHash<QString, double>& byDocument);
    // The same rule by partner and the money the documents are kept in, from
    // the documents dated up to stop: keyed by code, a tab and the currency
    // code in capitals (empty where a document names none).
    static bool PartnerBalancesByCurrency(CQDataSource& db, bool suppliers, const QString& stop, QHash<QString, double>& byCurrency);

private:
    // A balance column of a table, found by a key column.
    struct Balance {
        QString table, keyColumn, column;
    };
    static Balance BankBook();
    CQDataSource* ds() const;
    int Fail(const QString& message);
    int Run(const std::function<bool(CQDataSource&)>& body);
    int ProcessDeposit(const QString& useTable, const QString& depositTable, CQRowset* row, int sign);
    int Move(const Balance& b, const QString& key, double delta);
    // Adds delta to the balance of the rows of one key; false when there is none.
    bool AddToBalance(const Balance& b, const QString& key, double delta);
    // The same for several columns of the rows of one key (a column and its
    // amount each), read and written in one statement each.
    bool AddToBalances(const QString& table, const QString& keyColumn, const QList<QPair<QString, double>>& moves,
                       const QString& key);
    // The effect of a document row kept under kind and key: applying replaces
    // its earlier effect, taking back removes it once.
    // floor: the balance may not fall below 0 by this effect (a use of what is left).
    bool ApplyEffect(CQDataSource& db, const Balance& b, const QString& kind, const QString& key,
                     const QString& target, double delta, const QString& docNo, bool floor = false);
    bool TakeBackEffect(CQDataSource& db, const Balance& b, const QString& kind, const QString& key);
    // Whether what the rows of key hold, less already (a part of it this use
    // holds itself), covers the move delta; false and the short values set
    // when it does not, false alone when the read failed.
    bool Covers(CQDataSource& db, const Balance& b, const QString& key, double already, double delta);

    int RecalculatePartners(bool suppliers, const QString& fromCode, const QString& toCode, int periodNo, int flag);

    // What the rows of one key of a balance table hold, as read under this
    // work's lock (the lock's own read, the cover check's) and as written
    // since: the balance moved next is not read again. Kept only while one
    // Run's body runs.
    struct Known {
        long rows = 0;         // the rows under the key
        QStringList columns;   // with one row: its columns read
        QList<double> values;  // and their values, in the same order
    };
    static QString KnownKey(const QString& table, const QString& keyColumn, const QString& key);
    QHash<QString, Known> m_known;

    CQDataSource* m_ds = nullptr;
    std::function<void(int, int)> m_progress;
    int m_digits = 2;
    QString m_error;
    bool m_short = false;
    QString m_shortKey;
    double m_shortBalance = 0.0;
    double m_shortAmount = 0.0;
};
