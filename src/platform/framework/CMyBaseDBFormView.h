#pragma once
// The base of the entry forms: record navigation and the save, delete, cancel and
// print drivers, which call the form's virtual operations in a fixed order:
//
//   new       OnRecNew -> OnClearPrimary, OnClearData, OnBeginNewRecord
//   next/prev OnRecNext / OnRecPrev -> OnClearData, OnLoadData(row)
//   find      OnRecFind -> OnRecFind2 (the find list), OnClearData, OnLoadData(row)
//   save      RecSave -> [right IsInsert or IsEdit] ConfirmSaveData, SaveDocument:
//             in one unit of work OnSaveData (retried on a retryable failure,
//             OnSaveRetry before each retry), commit, Posting_GL;
//             then OnClearData, OnBeginNewRecord
//   delete    RecDelete -> [right IsDelete] ConfirmDeleteData, DeleteDocument:
//             in one unit of work OnDeleteData, commit; then OnClearData, OnBeginNewRecord
//   cancel    RecCancel(docNo, stamp) -> in one unit of work stamp, OnCancelDocument,
//             commit, OnClearData, OnBeginNewRecord
//   print     RecPrint -> GetPrepareFormData (key field and number), OnPrintForm:
//             the print dialog (form, range, kinds; print, preview or PDF), then
//             for each kind ticked PrintDocuments: OpenFormRowset (the documents
//             of the range), GetMaxDataFromMainTable per document, and the run,
//             which calls ReOpenMainTable, TableData and GetFormData for each
//             document; then UpdatePrintLog(key, key) once for each document of
//             which a page went to the printer or a PDF file (never for a
//             preview, nor for a document whose pages were all left out)
//
// OnSaveData and OnDeleteData return false, or call FailSave, when the work did not
// succeed; a failed statement fails the unit too. Nothing of a failed unit remains,
// and the user is told.

#include <QLabel>
#include <functional>

#include "CBaseDBFormView.h"
#include "ZQDataAccess.h"
#include "ZQPrintItemColumns.h"
#include "zq_framework_export.h"

class CZQTableItem;
class CMyBaseDBFormView;
enum class ZQPrintTarget;

// The kinds of printed form of a document; the number is the table number
// GetMaxDataFromMainTable is asked with for that kind.
enum class ZQPrintKind { Document = 0, Slip = 1, WTax = 2, Serial = 3 };

// The document-status label: a text with its own text and background colours.
class ZQ_FRAMEWORK_EXPORT CZQStatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit CZQStatusLabel(QWidget* parent = nullptr);
    void SetStatusText(const QString& text);
    void SetTextColor(const QColor& c);
    void SetBkColor(const QColor& c);
    void SetColors(const QColor& text, const QColor& bk);
    QColor TextColor() const { return m_text; }
    QColor BkColor() const { return m_bk; }

private:
    void restyle();
    QColor m_text = Qt::black, m_bk = Qt::white;
};

// A field that stays editable after the document was used.
struct ZQ_FRAMEWORK_EXPORT ZQCanEditField {
    QString field, caption;
    int kind = 0;
};

class ZQ_FRAMEWORK_EXPORT CMyBaseDBFormView : public CBaseDBFormView {
    Q_OBJECT
public:
    explicit CMyBaseDBFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CMyBaseDBFormView() override;

    // --- the form's virtual operations ---
    virtual void OnClearPrimary() {}
    virtual void OnBeginNewRecord() {}
    // After the form began its new record (OnBeginNewRecord, or a recalled
    // pattern), whatever began it.
    virtual void OnNewRecordBegun() {}
    virtual void OnPrintForm();
    virtual void CallProcess() {}
    virtual int Posting_GL() { return 1; }
    // The key field of the printed documents ("Table.Column", or a column of
    // the main table) and the number of the document on screen.
    virtual int GetPrepareFormData(QString& keyField, QString& keyValue);
    // Opens the print rowset on the documents whose key lies in the range (both
    // ends included, in key order, within the form's base filter), leaving out
    // those already printed as many times as the print limit of a print or
    // PDF command allows; the number of documents, 0 when none or the key
    // field is not a plain name.
    virtual int OpenFormRowset(const QString& keyField, const QString& first, const QString& last);
    virtual void OnLoadData(CQRowset& rs) {}
    virtual void OnClearData() {}
    virtual bool OnSaveData() { return true; }
    // The status line's text once a save is kept; a form adds there what the
    // clerk should know of what it kept.
    virtual QString SavedStatusText() const;
    virtual bool OnDeleteData() { return true; }
    virtual int ConfirmSaveData() { return 1; }
    // Around the form's own checks of a save (ConfirmSaveData): a form whose
    // save makes some of them again inside its unit of work lets the others
    // know for the time they run (begin true, then false).
    virtual void OnSaveChecks(bool begin) {}
    virtual int ConfirmDeleteData() { return 1; }
    virtual void OnRecFind();
    virtual void OnRecNew();
    virtual void OnRecNext();
    virtual void OnRecPrev();
    virtual void BeforeCloseForm() {}
    // The rows a printed table of the document of the print rowset needs
    // (table: the print kind's number). By default, for the document form,
    // the document's rows in the line table; else 0.
    virtual long GetMaxDataFromMainTable(int table, CQRowset& rs);
    virtual void PleaseUpdateRecurName(const QString& name);
    virtual void TableData() {}
    virtual int TableData(CZQTableItem* item, const QString& tableName) { return 0; }
    // The value of a field variable of the printed document (the print
    // rowset's row); lastPage is 1 on the document's last page. 0, or the name
    // left as it was, gives the print rowset's column of that name.
    virtual int GetFormData(QString& variable, int lastPage) { return 0; }
    // A printed-form variable whose name begins with "#", from the view's own
    // values: "#COMPANYNAME" (ZQConfigurations.CompanyName), "#USERCODE",
    // "#USERNAME", "#TODAY" (DD/MM/YYYY in the year the screen shows),
    // "#NOWTIME" (HH:MM:SS) and "#DOCNO" (the key of the document being printed,
    // else of the loaded record); names
    // compared in any case. 1 with the value, 0 for an unknown name (value
    // emptied). Forms add their own by overriding and calling this one.
    virtual int GetOwnerVariableData(const QString& name, QString& value);
    // Moves the print rowset to the document of that index of the run; 0 when
    // it cannot be read.
    virtual int ReOpenMainTable(int index);
    virtual void UpdatePrintLog(const QString& from, const QString& to) {}
    virtual void OnEditDesc() {}
    // The cancel driver's hand-over of a cancelled document to its form.
    virtual bool OnCancelDocument(const QString& docNo) { return true; }
    // Called before the save is tried again after a retryable failure (attempt 2, 3, ...).
    virtual void OnSaveRetry(int attempt) {}
    // The save and the delete themselves, after the rights and the form's checks;
    // 1 when done. A form whose document runs on a declared road replaces them.
    virtual int SaveDocument();
    virtual int DeleteDocument();

    // --- drivers (the commands of the form) ---
    int RecSave();
    int RecDelete();
    // stamp writes the cancellation of the header; it runs in the unit of work.
    int RecCancel(const QString& docNo, const std::function<bool()>& stamp = {});
    int RecPrint();
    // The print command of a form whose printed documents are not the one on
    // screen (those it has just written): the print dialog offers the range
    // of keys; 1 when a document was printed.
    int RecPrintRange(const QString& keyField, const QString& first, const QString& last);
    // Loads the stored record of that key; 1 when found. Where the table
    // tells its records apart by more than the key field (a voucher's number
    // is kept once per book and source), the first record of the number, in
    // the order of the rest of the table's key.
    int LoadRecord(const QString& key);
    // Loads the stored record whose columns of the table's key hold these
    // values: the key field's, and those of the rest of the key the caller
    // knows (a voucher's book and source), named in any case; where some are
    // not given, the first of the records left, in the order of the rest of
    // the key. 1 when found; 0 without the key field's value or with a
    // column outside the key.
    int LoadRecordOf(const QList<QPair<QString, QVariant>>& values);
    // Shows the record a handed-on condition names: equalities of the key
    // field and of other columns of the table's key (a table prefix
    // allowed), joined by AND, each with a quoted text or a whole number, as
    // the views that open a document write it ("DOCNO='IV-1'", "DocNo =
    // 'JV-1' AND BookCode = 'GL' AND Source = 0"). 1 when it was shown; any
    // other condition is not run.
    int ShowRecordOf(const QString& filter);
    // Command 33615 after a view opened this form on a record: the parameter
    // text "@DocNo='...'" names the record, and the form shows it.
    bool HandlesViewCommand(quint32 id) const override;
    bool RunViewCommand(quint32 id) override;
    // Recurring documents: on a loaded document asks for its recurring name and
    // stores it (PleaseUpdateRecurName); on a new one lets the user pick a stored
    // recurring document and loads it as the pattern of a new one (recall mode).
    int BaseRecur(int command = 520);
    bool IsRecallMode() const { return m_recall; }

    // Reports the failure of the running save, delete or cancel (the message is shown
    // instead of the general one).
    void FailSave(const QString& message = QString());
    bool SaveFailed() const { return m_failed; }
    int LastSaveAttempts() const { return m_attempts; }
    int LastPostingResult() const { return m_postingResult; }
    static void SetMaxSaveAttempts(int n);

    // --- record state ---
    int IsNewRecord() const { return m_newRecord; }
    // A form that sets the new-record state itself starts previous and next
    // again from the first or the last record.
    void SetNewRecord(int flag)
    {
        m_newRecord = flag;
        if (flag)
            m_navRow.clear();
    }
    QString CurrentKey() const { return m_currentKey; }
    void SetClearAfterSave(bool clear) { m_clearAfterSave = clear; }
    bool ClearAfterSave() const { return m_clearAfterSave; }
    // The version (RowVersion) of the loaded record; -1 when it has none or none is loaded.
    int LoadedVersion() const { return m_loadedVersion; }

    // Non-zero when the loaded document is posted to the ledger; with a non-zero
    // argument the user is told.
    int IsPostGL(int showMessage = 1);

    // The state of the loaded record that the record commands follow, as it
    // was read: cancelled (IsCancel), posted to the ledger (IsPostGL) and
    // confirmed (IsConfirm 1). A cancelled record is neither saved nor
    // deleted; a posted one is not deleted, and saved only where fields stay
    // editable after posting; a confirmed one as its form says
    // (SetConfirmedLocks). One stored in a closed period (LoadedInClosedPeriod)
    // is neither saved nor deleted.
    bool IsLoadedCancelled() const { return m_loadedCancelled; }
    bool IsLoadedPosted() const { return m_loadedPosted; }
    bool IsLoadedConfirmed() const { return m_loadedConfirmed; }
    bool IsLoadedInClosedPeriod() const { return m_loadedClosed; }
    // A form whose state changes while the record is on screen sets it anew.
    void SetLoadedState(bool cancelled, bool posted);
    void SetLoadedConfirmed(bool confirmed);
    // A form that no longer changes (save) or removes (remove) a confirmed
    // document says so once; the bar then greys those commands for one.
    void SetConfirmedLocks(bool save, bool remove);

    void AddCanEditField(const QString& field, const QString& caption, int kind = 0);
    const QList<ZQCanEditField>& CanEditFields() const { return m_canEdit; }
    bool IsCanEditField(const QString& field) const;

    // The document-status label (created on first use). A form places it in
    // its layout; one that does not gets it at the top right when it is first
    // shown.
    CZQStatusLabel* DocStatusLabel();
    void SetDocStatus(const QString& text, const QColor& textColor, const QColor& bkColor);

    // --- printing ---
    // Prints the documents of the range on one form file (a name in the form
    // folder, else the shipped form of that name) to the target: the keys of
    // the documents of which a page was printed (empty after a preview, a
    // cancel or a failure, which is told).
    QStringList PrintDocuments(ZQPrintKind kind, const QString& formFile, const QString& first, const QString& last,
                               ZQPrintTarget target);
    // The print kind of the run and whether serial numbers are to be printed
    // (the print dialog's choice), for TableData and GetMaxDataFromMainTable.
    ZQPrintKind PrintKind() const { return m_printKind; }
    bool IsPrintSerial() const { return m_printSerial; }
    void SetPrintSerial(bool on) { m_printSerial = on; }
    // Whether the print dialog offers the serial numbers (forms of serial items).
    void SetAllowPrintSerial(bool on) { m_allowSerial = on; }
    CQRowset& PrintRowset() { return m_printRs; }
    // The document forms offered for the configuration key: (name shown, form
    // file), each file by its display names, else by its own name; without
    // files of its own, the shipped defaults of the key.
    QList<QPair<QString, QString>> PrintFormChoices() const;
    // The voucher slip form: the configuration's, else the shipped slip when
    // the document makes a voucher (HasVoucherSlip); empty when none.
    QString SlipFormFile() const;
    virtual bool HasVoucherSlip() const { return false; }
    // Fills a printed table of item lines from the lines rowset (ZQFillItemLineTable)
    // with the company's decimals and this view's '#' variables; the rows put.
    int FillPrintItemLines(CZQTableItem* item, CQRowset& lines, const ZQItemColumnRule& own = {},
                           const ZQItemRowDone& afterRow = {});
    // Documents counted by the last print command.
    int LastPrintedCount() const { return m_printed; }

protected:
    void OnInitialUpdate() override;
    void closeEvent(QCloseEvent* e) override;
    // A new record's code or number left holding one a stored record has:
    // the field does not bring that record (Find does) and a save would ask
    // for another code, so the status line says so, and the code alone is no
    // unsaved change to ask about.
    void OnCodeFieldLeft(CBRunningEdit* field) override;
    // For forms that run a save of their own: the number of tries it took, and
    // the new-record state (the form's fields kept).
    void SetLastSaveAttempts(int n) { m_attempts = n; }
    // The documents of the print run by index, as OpenFormRowset leaves them,
    // for forms that print one document several times (once per warehouse).
    QStringList& PrintKeys() { return m_printKeys; }
    // A print run keeps to the document type's print limit: documents already
    // printed that many times are left out, and named to the user when the run
    // ends. A preview is never limited.
    void BeginPrintLimit(ZQPrintTarget target);
    void EndPrintLimit();
    void BeginNewRecord() { beginNew(); }
    bool IsRunning() const { return m_running; }
    void SetRunning(bool running) { m_running = running; }
    // True when the stored record on screen may not take the command (Save or
    // Delete) in its state beyond cancelled and posted: by default, a
    // confirmed one the form locks. A form with more states (settled, taken
    // over) answers for them; its ConfirmSaveData and ConfirmDeleteData still
    // say why when the state changed after loading.
    virtual bool RefusesStored(ZQRecCmd cmd) const;
    // True when the stored record of the main row being loaded lies in a
    // closed accounting period, where what is stored stays as it is; by
    // default none does (the document forms tell by their document's date).
    virtual bool LoadedInClosedPeriod(CQRowset& row)
    {
        (void)row;
        return false;
    }
    // A stored record that is cancelled, posted, in a closed period or locked
    // by its confirmation says so when Save or Delete is asked for.
    QString RecordCommandRefusal(ZQRecCmd cmd) const override;

private:
    enum class Work { Save, Delete, Cancel };
    bool runUnit(Work work, const std::function<bool()>& body);
    bool openMainRow(CQRowset& rs, const QString& where, const QVariantList& params, const QString& order);
    // The columns that tell the main table's records apart, the key field
    // first: the key field alone, or with the rest of the table's own key
    // where the key field is only part of it (a voucher's number is kept once
    // per book and source).
    QStringList recordKey() const;
    // The values of the record key in the row; empty when the row lacks one of its columns.
    QVariantList recordKeyOf(const CQRowset& rs, const QStringList& key) const;
    // The condition of the loaded record (by its record key), its values added to params.
    QString currentRecordCondition(QVariantList& params) const;
    // Opens the main row of those key values; false when it is not stored.
    bool openRecord(CQRowset& rs, const QStringList& key, const QVariantList& values);
    // Next (forward) or previous from the loaded record, or on a new record
    // from the one last shown; from none, the first or the last.
    void step(bool forward);
    void loadFrom(CQRowset& rs);
    void beginNew();
    void bindRecordCommands();
    void recordDone();
    int m_newRecord = 1;
    bool m_loadedCancelled = false, m_loadedPosted = false, m_loadedConfirmed = false, m_loadedClosed = false;
    bool m_confirmedLocksSave = false, m_confirmedLocksDelete = false;
    QString m_currentKey;
    QVariantList m_currentRow;   // the record key of the loaded record
    QVariantList m_navRow;       // the record key previous and next go from on a new record
    int m_loadedVersion = -1;
    bool m_failed = false;
    QString m_failMessage;
    int m_attempts = 0;
    int m_postingResult = 0;
    bool m_recall = false;
    bool m_clearAfterSave = true;
    bool m_running = false;
    int m_printed = 0;
    QString m_printKeyField, m_printKey, m_printLastKey;
    CQRowset m_printRs;
    QStringList m_printKeys;     // the documents of the run, by index
    QList<QVariantList> m_printRows; // their whole record keys, where the key field alone does not tell them apart
    QString m_printTable, m_printColumn;
    QString m_printingKey;       // the document being printed
    ZQPrintKind m_printKind = ZQPrintKind::Document;
    bool m_printSerial = false, m_allowSerial = false;
    int m_printLimit = 0;          // of the print command running; 0 none
    QStringList m_printOverLimit;  // documents it left out for the limit
    QStringList m_printCancelled;  // cancelled documents a certificate run left out
    QList<ZQCanEditField> m_canEdit;
    void PlaceDocStatusLabel();
    void reloadNumbering();
    CZQStatusLabel* m_status = nullptr;
};
