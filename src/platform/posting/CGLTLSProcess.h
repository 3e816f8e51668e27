#pragma once
// Vouchers of documents: the posting header a document form fills, the
// posting routines by number, the map from a document's GL group to its
// routine, and the posting queue for documents that are posted later.
//
// The routines themselves are registered by the ledger module (one generic
// voucher builder driven by a table). A document whose routine is not there
// is put into the posting queue ZQGLPostque and the result says so: no
// document is dropped.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "zq_posting_export.h"

struct ZQVoucherReads; // what the valuing of a voucher read (the builder's own)

class CQDataSource;

// The posting header of a voucher whose lines the caller wrote itself.
struct ZQ_POSTING_EXPORT _GLHEADER_DATA {
    QString OldBookCode;   // book of the voucher stored before this save
    QString OldDocNo;      // number stored before this save
    QString BookCode;
    QString DocDate;       // as the form's date field shows it
    QString DocNo;
    QString MyDescription;
    QString CurrencyCode;  // empty for the home currency
    double Amount = 0.0;
    double FAmount = 0.0;
    double ExchangeRate = 1.0;
    int Source = -100;     // no source
    int HeaderFlag = 0;
};
ZQ_POSTING_EXPORT void ResetGLHeader(_GLHEADER_DATA& header);

// A voucher's description from its posting format's description, the
// partner's code and the document's remark: the non-empty parts, each on one
// line of text, joined by single spaces.
ZQ_POSTING_EXPORT QString GetGLDesc(const QString& glDescription, const QString& partnerCode, const QString& description);

// What became of a document handed to the posting.
enum class ZQPostStatus {
    Nothing,  // nothing to post (no document number, or hand-keyed lines)
    Posted,   // its routine made the voucher
    Queued,   // it waits in ZQGLPostque
    NoTable,  // its source has no document table: neither posted nor queued
    Failed,   // a statement failed; see GetLastError()
};
// The text key that describes a status to the user (texts/posting.tsv).
ZQ_POSTING_EXPORT const char* ZQPostStatusTextKey(ZQPostStatus status);

// How the immediate posting waits for the document's own processing: the
// number of tries and the pause before each (the pause is the caller's, so
// that a window stays responsive and tests do not sleep).
struct ZQ_POSTING_EXPORT ZQPostWait {
    int maxTries = 60;
    std::function<void(int milliseconds)> pause;          // default: none
    std::function<void(const QString& text)> statusText;  // "Post GL is running please wait"
};

class ZQ_POSTING_EXPORT CGLTLSProcess {
public:
    // Without a data source the company data source of the program is used.
    explicit CGLTLSProcess(CQDataSource* ds = nullptr);
    virtual ~CGLTLSProcess() = default;

    CQDataSource* DataSource() const;
    // The connection it posts on (nullptr: the company's).
    void SetDataSource(CQDataSource* ds) { m_ds = ds; }
    QString GetLastError() const { return m_error; }
    void SetLastError(const QString& error) { m_error = error; }

    // --- the posting header of a document, filled by the form before posting
    QString m_OldDocNo;   // number the document had when loaded (empty when new)
    QString m_DocNo;
    QString m_DocDate;    // as the form's date field shows it
    int m_Source = 0;
    int m_GLGroup = -1;   // -1: not given
    QString m_SecondCode;
    QString m_ProcessMark; // set to "55" by PostGLNow before the routine runs
    int m_NoPost = 0;      // set by a form that must not be posted
    // Range of a re-posting run of the ledger tools.
    int m_RangeMode = 0;
    QString m_FromDate, m_ToDate, m_FromDocNo, m_ToDocNo;
    // Range mode: the listed document numbers only (the posting queue), when
    // not empty; otherwise the dates and numbers above.
    QStringList m_DocList;
    int m_SubKind = 0;
    // Documents already posted are posted again (re-posting); a document's own
    // posting after its save always replaces its voucher.
    int m_IncludePosted = 0;
    // Vouchers confirmed as they are written: -1 as the company's option says.
    int m_ConfirmAsWritten = -1;
    int m_AmountDecimals = 2;
    // The routine values the document's voucher and tells whether it would
    // balance (m_Unbalanced, m_NumberTaken, m_Problems), writing nothing: the
    // check of a save whose voucher the posting queue builds later.
    bool m_CheckOnly = false;
    // The posting queue's runs: a voucher that would not balance is not
    // written (m_Problems says why, m_Unbalanced names it) and its document
    // is not among m_PostedDocs, so that it stays queued.
    bool m_RefuseUnbalanced = false;
    // What valuing one document's voucher read of its posting format and its
    // accounts, kept for building that document's voucher next (after its
    // commit, once its items are costed): that build reads them no more.
    // Any other build, or the next valuing, lets them go.
    std::shared_ptr<ZQVoucherReads> m_Kept;
    // What the last routine did: the documents whose voucher it wrote, and
    // what it left out or wrote unbalanced (one line each).
    QStringList m_PostedDocs;
    QStringList m_Problems;
    // The documents whose voucher the last routine found out of balance
    // (written unconfirmed, or not at all under m_RefuseUnbalanced); a save
    // that posts at once refuses them.
    QStringList m_Unbalanced;
    // The documents the last routine left out because their number already
    // stands for another source's voucher in the book of their format; a save
    // that posts at once refuses them.
    QStringList m_NumberTaken;
    // The last routine left its one document out without writing anything
    // (no format, an incomplete one, or the document gone or cancelled), and
    // whether the document itself is gone or cancelled (then nothing is queued).
    bool m_LeftOut = false;
    bool m_DocGone = false;
    // Numbers whose vouchers' period balances the routine already brought up
    // to date in every book (the voucher builder does so for each document it
    // posts), so that the document's own posting does not go over them again.
    QStringList m_BalancedDocs;
    // Header of a voucher whose lines the caller wrote (OwnerProcessHeader).
    _GLHEADER_DATA m_GLHeader;

    // --- posting routines
    using Routine = std::function<int(CGLTLSProcess&)>;
    // Installs routine n (0 to 44); an empty function removes it.
    static void RegisterRoutine(int n, Routine routine);
    static bool HasRoutine(int n);
    // The routine that posts a document of this GL group; -1 when none.
    static int RoutineOfGroup(int glGroup);
    // A GL group whose routine is n (for queueing a document whose form gave
    // no group); n itself when no group maps to it.
    static int GroupOfRoutine(int n);
    // The table of a source's documents as the immediate posting reads it
    // (GLStartPosting); empty when the source has none.
    static QString SourceTable(int source);

    // Runs routine n on this header. Without the routine the document is
    // queued. A routine that reports failure leaves nothing of its work and
    // the document is queued. Inside an open unit of work a document the
    // routine left out without writing stays as queued by that unit, and the
    // unit goes on. A document gone or cancelled meanwhile gets no voucher and
    // leaves the queue (Nothing).
    ZQPostStatus ProcessConditionGroup(int n);
    // Runs a builder routine's result the way a routine reports it: a failed
    // statement, or a single document that got no voucher, is a failure
    // (then the error says why); a run over many documents succeeds with
    // whatever it wrote. The routine's return value.
    int RoutineResult(int built);
#define ZQ_GL_ROUTINE(n) \
    ZQPostStatus ProcessConditionGroup##n() { return ProcessConditionGroup(n); }
    ZQ_GL_ROUTINE(0) ZQ_GL_ROUTINE(1) ZQ_GL_ROUTINE(2) ZQ_GL_ROUTINE(3) ZQ_GL_ROUTINE(4) ZQ_GL_ROUTINE(5)
    ZQ_GL_ROUTINE(6) ZQ_GL_ROUTINE(7) ZQ_GL_ROUTINE(8) ZQ_GL_ROUTINE(9) ZQ_GL_ROUTINE(10) ZQ_GL_ROUTINE(11)
    ZQ_GL_ROUTINE(12) ZQ_GL_ROUTINE(13) ZQ_GL_ROUTINE(14) ZQ_GL_ROUTINE(15) ZQ_GL_ROUTINE(16) ZQ_GL_ROUTINE(17)
    ZQ_GL_ROUTINE(18) ZQ_GL_ROUTINE(19) ZQ_GL_ROUTINE(20) ZQ_GL_ROUTINE(21) ZQ_GL_ROUTINE(22) ZQ_GL_ROUTINE(23)
    ZQ_GL_ROUTINE(24) ZQ_GL_ROUTINE(25) ZQ_GL_ROUTINE(26) ZQ_GL_ROUTINE(27) ZQ_GL_ROUTINE(28) ZQ_GL_ROUTINE(29)
    ZQ_GL_ROUTINE(30) ZQ_GL_ROUTINE(31) ZQ_GL_ROUTINE(32) ZQ_GL_ROUTINE(33) ZQ_GL_ROUTINE(34) ZQ_GL_ROUTINE(35)
    ZQ_GL_ROUTINE(36) ZQ_GL_ROUTINE(37) ZQ_GL_ROUTINE(38) ZQ_GL_ROUTINE(39) ZQ_GL_ROUTINE(40) ZQ_GL_ROUTINE(41)
    ZQ_GL_ROUTINE(42) ZQ_GL_ROUTINE(43) ZQ_GL_ROUTINE(44)
#undef ZQ_GL_ROUTINE

    // Posts the document of the header through the routine of its GL group;
    // nothing when the lines were keyed by hand (isManualKey non-zero). A group
    // without a routine queues the document.
    ZQPostStatus PostGLNow(int isManualKey = 0);

    // The posting of a saved document: with isCreateGLTrans 1 it is posted at
    // once, after waiting for its processing stamp (GLStartPosting) when the
    // inventory method is perpetual; any other value queues it. A document
    // whose stamp stays negative is queued, not skipped. Stock issues and their
    // returns (sources 21 and 22) post at once only when their lines carry a
    // cost (SumOfCost above 0); otherwise they are queued without waiting.
    ZQPostStatus PostDocument(int isManualKey, int isCreateGLTrans, int inventoryMethod,
                              const ZQPostWait& wait = ZQPostWait());

    // Replaces the document's row of the posting queue (one per number and source).
    ZQPostStatus QueueDocument();

    // Cancels a document's voucher. With removeLines non-zero the header is
    // marked cancelled with zero amounts and the lines are deleted; otherwise
    // mirror lines (debit and credit exchanged, numbered from 100, dated
    // cancelDate) are added and the header gets the new debit total. A
    // document's voucher is found in whatever book it stands (the book code
    // keys only a source that marks no document, ZQVoucherWhere). A voucher
    // already cancelled gets no second set of mirror lines. The period
    // balances of the voucher are brought up to date. 1 on success.
    int CancelVoucher(const QString& docNo, const QString& bookCode, int source, int removeLines,
                      const QString& cancelDate);

    // Writes the ZQTrans header of m_GLHeader over the lines the caller wrote,
    // replacing the header stored under the earlier number and book. 1 on success.
    int OwnerProcessHeader();

private:
    int Fail(const QString& message);
    CQDataSource* m_ds = nullptr;
    QString m_error;
};
