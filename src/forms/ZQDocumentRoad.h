#pragma once
// The one road every document's save, edit, delete and cancel runs, from the
// document's declaration (ZQDocumentDecl), in one unit of work:
//
//   1. (before, the form's own checks that need no lock)
//   2. lock what the document takes from and every row it writes, in one
//      order: source lines, the keys of what is not stored yet (the number
//      being given, new cheques), then the rows (deposits, registered
//      cheques, bank books, what the stored version's effect moves, what the
//      form declares it writes, the document's own header) by table and key;
//      the header's version raised, so that a stale edit is refused; re-check
//      what depends on other rows (number free, period open, the form's checks);
//   3. take back the stored version's effects (its balance effect with -1);
//   4. write the header, the lines and every declared side record, each side
//      record's saver taking back its stored rows first; recount the sources;
//   5. apply the effects (+1; -1 for a delete, -2 for a cancel); queue the
//      stock items, the document log, the voucher's queue row; log the work;
//      a document that posts at once gets its voucher here (its items
//      costed first where the program costs them itself; where they are
//      costed after the commit it is only valued here, and built once
//      then), and a voucher that does not balance refuses the work;
//   6. commit; then cost the items (when a costing hook is installed) and
//      hand over to the form (posting again a document whose voucher reads
//      the costs a processing service gives its items, refreshing its lists).
//
// Hooks of ZQDocumentHooks add a form's own steps at those points. The road
// talks to no window: it runs on any thread over its own connection, and says
// what became of the work in its result, which the form shows.

#include "ZQDocumentDecl.h"
#include "ZQPostingUtil.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "zq_forms_export.h"

class CGLTLSProcess;
class CMakeSQLScript;
class CQDataSource;
class ZQSideDeposits;
class ZQSideGLLines;
class ZQSideLots;
class ZQSideMoneyLines;
class ZQSideSerials;
class ZQSideTaxLines;
class ZQSideWTaxLines;
struct ZQSideContext;
struct ZQVoucherAdapter;

enum class ZQRoadWork { Save, Delete, Cancel };

// What the form hands over about the document on screen.
struct ZQ_FORMS_EXPORT ZQDocValues {
    QString docNo;          // the number to store (the save), or the document's number
    QString docDate;        // as the date field shows it, or stored ("YYYY/MM/DD")
    QString bookCode;       // key values of documents keyed by book and source
    int source = 0;
    QString partyCode;      // customer or supplier
    QString currencyCode;
    double exchangeRate = 1.0;
    QString departCode, saleCode, projectCode;
    QString description;    // the remark the hand-keyed voucher's description takes
    QString supplierCode;   // serials: the supplier the goods came from
    QStringList lineLocations; // serials: "item\twarehouse\tshelf" per goods line
    QString taxGroup;       // the tax group of tax lines that have none
    QString taxNo;          // the declared tax number (the declared field's text where the form gives none)
    QStringList taxNos;     // further numbers the document gives (its tax lines'), checked as that one
    // The source documents the lines on screen take from, by declared source:
    // locked before anything is written (optional; they are locked later otherwise).
    QList<QStringList> sourceNumbers;
};

class ZQDocRoad;


// A form's own steps on the road. Each returns false when the work must not go
// on (call road.Refuse(message) to tell the user why); a failed statement
// fails the unit by itself.
class ZQ_FORMS_EXPORT ZQDocumentHooks {
public:
    virtual ~ZQDocumentHooks() = default;
    // 2. Checks that depend on other rows, made again under the locks
    // (a later document using this one, a balance the lines need).
    virtual bool OnCheckStored(ZQDocRoad&) { return true; }
    // 2. A save's questions of the form's own (ZQDocRoad::Ask), asked with
    // the road's check read, before the checks are made.
    virtual void OnAskWithChecks(ZQDocRoad&) {}
    // 2. The rows beyond the declared records that the work writes, for the
    // stored version and the one on screen (the partner's row, the bills it
    // settles, the balances its effect will move): the road takes them in its
    // lock phase, with the declared ones, in one order for every document.
    virtual bool OnDeclareWrites(ZQDocRoad&, QList<ZQRowLock>&) { return true; }
    // 3. What the form takes back beside the declared records, from the stored rows.
    virtual bool OnTakeBack(ZQDocRoad&) { return true; }
    // 4. The header's own columns; the road adds the number and key, the
    // creator or editor stamps, IsCompleteSave and the version.
    virtual bool OnWriteHeader(ZQDocRoad&, CMakeSQLScript&) { return true; }
    // 4. The lines; the stored lines of the declared line tables are deleted already.
    virtual bool OnWriteLines(ZQDocRoad&) { return true; }
    // 4. Side records of the form's own, after the declared ones.
    virtual bool OnWriteSide(ZQDocRoad&) { return true; }
    // 5. Effects of the form's own, after the declared ones.
    virtual bool OnApply(ZQDocRoad&) { return true; }
    // 5. A document whose GL group has no queue routine to fall back on posts
    // at once by its own adapter (true: adapter filled): its voucher is built
    // in the save's unit of work, and one that does not balance refuses the save.
    virtual bool OnOwnVoucher(ZQDocRoad&, ZQVoucherAdapter&) { return false; }
    // 6. After the commit.
    virtual void OnCommitted(ZQDocRoad&) {}
};

// The side-record services of the document (owned by the form).
struct ZQ_FORMS_EXPORT ZQDocumentSides {
    ZQSideContext* ctx = nullptr;
    ZQSideTaxLines* tax = nullptr;
    ZQSideWTaxLines* wtax = nullptr;
    ZQSideMoneyLines* money = nullptr;
    ZQSideDeposits* deposits = nullptr;
    ZQSideSerials* serials = nullptr;
    ZQSideLots* lots = nullptr;
    ZQSideGLLines* gl = nullptr;
    CGLTLSProcess* posting = nullptr; // the voucher's posting header, filled by the save
    // IsCreateGLTrans: 1 builds the voucher inside the save's unit of work, so
    // that a document is never stored without it nor with one that does not
    // balance; anything else leaves it queued.
    // A document that moves stock has its items costed in the unit first
    // where the program costs them itself; where they are costed after the
    // commit its voucher is valued in the unit and built once they are.
    int createGLTrans = 0;
};

struct ZQ_FORMS_EXPORT ZQRoadResult {
    enum Outcome {
        Done,
        Refused,   // a check refused it; message says why
        Stale,     // changed, cancelled or deleted by another user since it was loaded
        Cancelled, // the document is cancelled: it is not changed again
        Duplicate, // the number is another document's
        Failed,    // a statement failed; nothing was changed
    };
    Outcome outcome = Failed;
    QString message; // what the user is told (empty for Done, Duplicate and Failed)
    int field = 0;   // the control of the field the refusal names (0: none)
    int line = -1;      // the line the refusal names: its LineNumber (-1: none)
    QString lineColumn; // and the column of its line table that holds what is refused
    int attempts = 0;
    QString docNo;   // the number now stored (the save)
    bool posted = false;    // its voucher was written with it, in its unit of work
    bool postAgain = false; // its voucher is built after the commit, once its items are costed
    // Why the voucher of a document that posts by its own adapter was not
    // written (no format, no accounts): the document is kept, the clerk told.
    QStringList voucherLeftOut;
    // What the clerk is told of a new stock document saved within the same
    // ten seconds of the same day as another whose costs its goods change:
    // such documents are costed by their kind, not in the order saved.
    QString stockNotice;
    // What the clerk is told of a saved document that paid a petty-cash fund
    // below nothing: the payment is kept (the fund is filled again later),
    // but the clerk learns that the fund did not hold the money.
    QString pettyCashNotice;
    // The documents of a closed period whose costs the save's costing changed
    // (a stock document dated before them): their vouchers could not be
    // posted again and wait in the posting queue, one line each.
    QStringList recostedLeftWaiting;
    bool ok() const { return outcome == Done; }
};

// The work under way, as the hooks see it.
class ZQ_FORMS_EXPORT ZQDocRoad {
public:
    ZQRoadWork Work() const { return m_work; }
    bool IsNew() const { return m_storedNo.isEmpty(); }
    CQDataSource& DataSource() const { return *m_ds; }
    const ZQDocumentDecl& Decl() const { return *m_decl; }
    const ZQDocValues& Values() const { return *m_values; }
    // The number stored before this work (empty for a new document), and after it.
    QString StoredNo() const { return m_storedNo; }
    QString DocNo() const { return m_docNo; }
    // The document's date as stored ("YYYY/MM/DD"), and the stored version's.
    QString DocDate() const { return m_docDate; }
    QString StoredDate() const { return m_storedDate; }
    int Attempt() const { return m_attempt; }
    // Refuses the work with the message: nothing of it remains. With a field,
    // the cursor goes to that control of the form.
    void Refuse(const QString& message, int field = 0);
    // Refuses the work for what one line holds: its LineNumber and the column
    // of the line table, so that the form puts the cursor on that cell.
    void RefuseLine(const QString& message, int line, const QString& column);
    // Refuses the work because its number is another document's: the clerk
    // is offered the next one, as for a number stored at the same moment.
    void RefuseNumberTaken();
    bool IsRefused() const { return m_refused; }
    // Whether no live later document of the declared group of takers takes
    // the stored document; false when one does (the work refused with the
    // group's message) or the read failed. Every group is counted by the
    // first ask, in one statement; a group a form asked for is not asked
    // again by the road.
    bool NotTaken(int group);
    // The condition of the document's key in a table ("DocNo = ?" and the book
    // and source columns where the document is keyed by them), its values
    // appended to params.
    QString KeyWhere(const QString& table, const QString& number, QVariantList& params) const;
    bool HasColumn(const QString& table, const QString& column) const;
    bool HasTable(const QString& table) const;
    // A question of one value (an SQL expression over its parameters) a form
    // asks from OnAskWithChecks: it goes in the save's check read, in the
    // same round trip. Its number; the answer is Answer's once the check
    // read ran (empty for a null, or where it failed, which fails the save).
    int Ask(const QString& expression, const QVariantList& params);
    QString Answer(int n) const { return m_answers.value(n); }
    bool Answered() const { return m_answered; }

private:
    friend class ZQDocumentRoad;
    ZQRoadWork m_work = ZQRoadWork::Save;
    CQDataSource* m_ds = nullptr;
    const ZQDocumentDecl* m_decl = nullptr;
    const ZQDocValues* m_values = nullptr;
    QString m_storedNo, m_docNo, m_docDate, m_storedDate;
    int m_attempt = 1;
    bool m_refused = false;
    ZQRoadResult::Outcome m_outcome = ZQRoadResult::Refused;
    QString m_message;
    int m_field = 0;
    int m_line = -1;
    QString m_lineColumn;
    mutable QHash<QString, bool> m_schema;
    QList<int> m_takerCounts; // per declared group of takers, once counted
    QList<bool> m_takerAsked;
    QStringList m_asks, m_answers; // the form's questions of the check read, and their answers
    QVariantList m_askParams;
    bool m_answered = false;
};

class ZQ_FORMS_EXPORT ZQDocumentRoad {
public:
    ZQDocumentRoad(const ZQDocumentDecl& decl, const ZQDocumentSides& sides, ZQDocumentHooks& hooks);

    // storedNo: the number the document was loaded with (empty: a new one);
    // loadedVersion: its RowVersion when loaded (-1: not known).
    ZQRoadResult Save(const QString& storedNo, int loadedVersion, const ZQDocValues& values);
    ZQRoadResult Delete(const QString& docNo, int loadedVersion, const ZQDocValues& values);
    // afterStamp runs in the unit right after the header was stamped cancelled.
    ZQRoadResult Cancel(const QString& docNo, int loadedVersion, const ZQDocValues& values,
                        const std::function<bool(CQDataSource&)>& afterStamp = {});

    // The live rows of each declared group of takers naming the document, in
    // one statement (-1 each when it failed); what the form checks before the
    // work with what the road checks inside it.
    static QList<int> TakerCounts(CQDataSource& ds, const ZQDocumentDecl& decl, const QString& docNo);

    // The column of a header's version, raised by every save, delete and cancel.
    static QString VersionColumn() { return QStringLiteral("RowVersion"); }

    // Costs the items a committed document queued (the stock engine installs
    // it; it decides itself whether a processing service does the costing).
    using StockCosting = std::function<void(CQDataSource& ds, const QStringList& items, const QString& fromDate)>;
    static void SetStockCosting(StockCosting costing);
    // Costs the items now, as after a document's commit, for a work that writes
    // its documents itself; false when no costing is installed (the processing
    // service then costs them later).
    static bool CostStock(CQDataSource& ds, const QStringList& items, const QString& fromDate);

    // The moment the stamps of a work take (the current time unless set; tests fix it).
    static void SetClock(std::function<QDateTime()> clock);

private:
    struct Run;
    ZQRoadResult run(ZQRoadWork work, const QString& storedNo, int loadedVersion, const ZQDocValues& values,
                     const std::function<bool(CQDataSource&)>& afterStamp);
    bool body(Run& run);
    bool lockPhase(Run& run);
    bool lockHeader(Run& run);
    bool checkPhase(Run& run);
    // The declared tax numbers the save gives (the field's and the document's
    // further ones), their lock keys, and whether no other document holds any.
    QStringList taxNumbers(const Run& run) const;
    QStringList taxNumberKeys(const Run& run) const;
    // Whether no live later document takes the stored one (false: refused, or the read failed).
    bool notTakenByLater(Run& run);
    bool taxNumberFree(Run& run);
    bool takeBackPhase(Run& run);
    bool writePhase(Run& run);
    // 4. No written line names a warehouse or shelf that is not there.
    bool refuseUnknownPlaces(Run& run);
    bool undoSides(Run& run);
    bool sourcesPhase(Run& run);
    bool applyPhase(Run& run);
    // The declared balance effect of the stored document (+1, -1 or -2).
    bool balance(Run& run, const QString& docNo, int sign);
    bool queuePhase(Run& run);
    // 5. The voucher of a document that posts at once, inside the unit.
    bool postPhase(Run& run);
    bool postAtOnce(Run& run, const std::function<bool(const CGLTLSProcess&)>& refused);
    bool checkQueuedVoucher(Run& run, const std::function<bool(const CGLTLSProcess&)>& refused);
    bool checkVoucher(Run& run, const std::function<bool(const CGLTLSProcess&)>& refused);

    const ZQDocumentDecl& m_decl;
    ZQDocumentSides m_sides;
    ZQDocumentHooks& m_hooks;
};
