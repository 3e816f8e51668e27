#pragma once
// The base of the supplier's documents kept in the return note's tables
// beside the return note itself: the supplier credit note (BillType 1) and
// the goods return to the supplier (BillType 2). It holds what both do alike
// with their header: the supplier and currency fields, the checks of a stored
// document's state before a save, delete or cancel (read again under the
// road's locks), the cancel and confirm keys, the recurring name, the print
// key and count, and the word to the processing service.

#include "ZQEntryFormView.h"
#include "zq_purchasing_export.h"

class CBMergeEdit;
class CBRunningEdit;

class ZQ_PURCHASING_EXPORT ZQStkRefundForm : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDC_DOCNO = 1023,
        IDC_DOCDATE = 1022,
        IDC_APCODE = 1114,
        IDC_APNAME = 1137,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_CAUSE = 1037,
        IDC_ALLOCATE = 1039,
        IDC_BILLGROUP = 1111,
        IDC_RATE = 1239,
    };
    // What tells the documents apart.
    struct Kind {
        int idd, billType, command, formatGroup;
        const char* titleKey;
        const char* configKey;
        int remarkId, currencyId, currencyButton;
    };
    static constexpr int kSource = 3;

    explicit ZQStkRefundForm(const Kind& kind);
    ~ZQStkRefundForm() override;

    void OnBeginNewRecord() override;
    int ConfirmDeleteData() override;
    void PleaseUpdateRecurName(const QString& name) override;
    void DocumentValues(ZQDocValues& values) override;
    bool OnCheckStored(ZQDocRoad& road) override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    void UpdatePrintLog(const QString& from, const QString& to) override;

    // Ctrl+F5 cancels the stored document, Shift+F5 confirms it, F2 opens its
    // GL lines and F7 does nothing; true when the key was taken.
    virtual bool OnKey(int key, Qt::KeyboardModifiers modifiers);
    // The stored document cancelled after its checks; 1 when it was.
    int CancelStored();

protected:
    CBMergeEdit* Field(int id) const;
    QString Code(int id) const;
    double Amount(int id) const;
    void SetAmount(int id, double value);
    bool Refuse(const char* key, int focusId = 0);
    // Sets up the fields both documents have: number, date, supplier, department,
    // cause, project, allocation, currency and rate; then the date's period is checked.
    void SetUpCommonFields();
    // Shows the stored header values both documents have.
    void LoadCommonHeader(CQRowset& rs);
    // The supplier typed or picked: its name shown, an unknown code refused.
    void SupplierTyped(CBMergeEdit* field);
    // The supplier list; true when one was chosen.
    bool PickSupplier(CBMergeEdit* field);
    // The currency chosen: its rate.
    void CurrencyChanged();
    // A number longer than a document number may be is cut.
    void CheckNumberLength();
    // The checks every save makes of the header and of the stored document's
    // state; false after telling the user.
    bool CheckHeaderForSave();
    // The last checks of a save: a new number still free, the posting format.
    bool FinishSaveChecks();
    // The stored document's state and recurring name, shown on its status label.
    void LoadState(CQRowset& rs);
    void ClearState();
    // The stored document's refusal of the work, read from its row; null when none.
    const char* StoredRefusal(CQDataSource& ds, const QString& no, ZQRoadWork work);
    // A document's own refusal beside its state (a later document using it); null when none.
    virtual const char* UsedRefusal(CQDataSource& ds, const QString& no, ZQRoadWork work)
    {
        Q_UNUSED(ds) Q_UNUSED(no) Q_UNUSED(work) return nullptr;
    }
    // A printed variable of the document's supplier (APNAME, APADDRESS, APTEL, ...); false when the name is none of them.
    bool SupplierPrintVariable(QString& variable, CQRowset& printed);
    // Tells the processing service of the saved document; false when a statement failed.
    static bool QueueProcessDoc(CQDataSource& ds, const QString& no);

    const Kind m_kind;
    CBRunningEdit* m_number = nullptr;
    int m_loadedConfirm = 0, m_loadedCancel = 0;
    double m_loadedBalance = 0;
    QString m_recurName;
};
