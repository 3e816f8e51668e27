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
//   print     RecPrint -> GetPrepareFormData, OnPrintForm (the printed-form support
//             calls GetFormData and TableData), UpdatePrintLog
//
// OnSaveData and OnDeleteData return false, or call FailSave, when the work did not
// succeed; a failed statement fails the unit too. Nothing of a failed unit remains,
// and the user is told.

#include <QLabel>
#include <functional>

#include "CBaseDBFormView.h"

class CZQTableItem;
class CMyBaseDBFormView;

// The printed-form support: prints the form's document; non-zero when printed.
using ZQPrintFormHandler = std::function<int(CMyBaseDBFormView& form, const QString& formFile, const QString& filter)>;

// The document-status label: a text with its own text and background colours.
class CZQStatusLabel : public QLabel {
    Q_OBJECT
public:
    explicit CZQStatusLabel(QWidget* parent = nullptr);
    void SetStatusText(const QString& text);
    void SetTextColor(const QColor& c);
    void SetBkColor(const QColor& c);
    QColor TextColor() const { return m_text; }
    QColor BkColor() const { return m_bk; }

private:
    void restyle();
    QColor m_text = Qt::black, m_bk = Qt::white;
};

// A field that stays editable after the document was used.
struct ZQCanEditField {
    QString field, caption;
    int kind = 0;
};

class CMyBaseDBFormView : public CBaseDBFormView {
    Q_OBJECT
public:
    explicit CMyBaseDBFormView(int templateId = 0, QWidget* parent = nullptr);
    ~CMyBaseDBFormView() override;

    // --- the form's virtual operations ---
    virtual void OnClearPrimary() {}
    virtual void OnBeginNewRecord() {}
    virtual void OnPrintForm();
    virtual void CallProcess() {}
    virtual int Posting_GL() { return 1; }
    virtual int GetPrepareFormData(QString& formFile, QString& filter);
    virtual int OpenFormRowset(const QString& table, const QString& filter, const QString& sort);
    virtual void OnLoadData(CQRowset& rs) {}
    virtual void OnClearData() {}
    virtual bool OnSaveData() { return true; }
    virtual bool OnDeleteData() { return true; }
    virtual int ConfirmSaveData() { return 1; }
    virtual int ConfirmDeleteData() { return 1; }
    virtual void OnRecFind();
    virtual void OnRecNew();
    virtual void OnRecNext();
    virtual void OnRecPrev();
    virtual void BeforeCloseForm() {}
    virtual long GetMaxDataFromMainTable(int mode, CQRowset& rs);
    virtual void PleaseUpdateRecurName(const QString& name);
    virtual void TableData() {}
    virtual int TableData(CZQTableItem* item, const QString& tableName) { return 0; }
    virtual int GetFormData(QString& variable, int lastPage) { return 0; }
    // A printed-form variable whose name begins with "#", from the view's own
    // values: "#COMPANYNAME" (ZQConfigurations.CompanyName), "#USERCODE",
    // "#USERNAME", "#TODAY" (DD/MM/YYYY in the year the screen shows),
    // "#NOWTIME" (HH:MM:SS) and "#DOCNO" (the key of the loaded record); names
    // compared in any case. 1 with the value, 0 for an unknown name (value
    // emptied). Forms add their own by overriding and calling this one.
    virtual int GetOwnerVariableData(const QString& name, QString& value);
    virtual int ReOpenMainTable(int mode);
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
    // Loads the stored record of that key; 1 when found.
    int LoadRecord(const QString& key);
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
    void SetNewRecord(int flag) { m_newRecord = flag; }
    QString CurrentKey() const { return m_currentKey; }
    void SetClearAfterSave(bool clear) { m_clearAfterSave = clear; }
    bool ClearAfterSave() const { return m_clearAfterSave; }
    // The version (RowVersion) of the loaded record; -1 when it has none or none is loaded.
    int LoadedVersion() const { return m_loadedVersion; }

    // Non-zero when the loaded document is posted to the ledger; with a non-zero
    // argument the user is told.
    int IsPostGL(int showMessage = 1);

    void AddCanEditField(const QString& field, const QString& caption, int kind = 0);
    const QList<ZQCanEditField>& CanEditFields() const { return m_canEdit; }
    bool IsCanEditField(const QString& field) const;

    // The document-status label (created on first use; the form places it).
    CZQStatusLabel* DocStatusLabel();
    void SetDocStatus(const QString& text, const QColor& textColor, const QColor& bkColor);

    static void SetPrintFormHandler(ZQPrintFormHandler handler);

protected:
    void OnInitialUpdate() override;
    void closeEvent(QCloseEvent* e) override;
    // For forms that run a save of their own: the number of tries it took, and
    // the new-record state (the form's fields kept).
    void SetLastSaveAttempts(int n) { m_attempts = n; }
    void BeginNewRecord() { beginNew(); }
    bool IsRunning() const { return m_running; }
    void SetRunning(bool running) { m_running = running; }

private:
    enum class Work { Save, Delete, Cancel };
    bool runUnit(Work work, const std::function<bool()>& body);
    bool openMainRow(CQRowset& rs, const QString& where, const QVariantList& params, const QString& order);
    void loadFrom(CQRowset& rs);
    void beginNew();
    int m_newRecord = 1;
    QString m_currentKey;
    int m_loadedVersion = -1;
    bool m_failed = false;
    QString m_failMessage;
    int m_attempts = 0;
    int m_postingResult = 0;
    bool m_recall = false;
    bool m_clearAfterSave = true;
    bool m_running = false;
    int m_printed = 0;
    QString m_printFile, m_printFilter;
    QList<ZQCanEditField> m_canEdit;
    CZQStatusLabel* m_status = nullptr;
};
