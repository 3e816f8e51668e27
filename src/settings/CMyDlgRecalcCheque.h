#pragma once
// Rebuild of the status and unused balance of received or paid cheques for a
// range of cheque numbers: missing customer, supplier, bank and branch codes
// on the status-document lines are filled first, then each cheque gets its
// balance from the money lines that used it and its status by the rule of the
// status documents; last the cheques on hand and the returned (suppliers':
// cancelled) cheques of every customer (supplier) are recounted from the
// register (RecountPartnerFigures), whatever the range. One run is
// one unit of work: every chosen cheque is rebuilt, or, when a statement
// fails, nothing changes and the user is told.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBMergeEdit;
class CQDataSource;
class CBStatusbarProgress;
class QProgressBar;

class ZQ_SETTINGS_EXPORT CMyDlgRecalcCheque : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1761,
        IDC_START = 1060,
        IDC_CANCEL = 2,
        IDC_PROGRESS = 1088,
        IDC_FROM_CHQ = 1371,
        IDC_TO_CHQ = 1372,
        IDC_CHQ_IN = 1373,
        IDC_CHQ_OUT = 1374,
        IDC_FROM_LABEL = 1026,
        IDC_TO_LABEL = 1027,
        IDC_STATUS = 1238,
        IDC_CONDITION = 1239,
    };
    explicit CMyDlgRecalcCheque(QWidget* parent = nullptr);

    // The status of a cheque's register rows is recounted by the rule of the
    // status documents, which the cheque module gives here (register 0
    // received, 1 paid; false when a statement failed). Without it the
    // statuses are left as they are.
    using StatusRule = bool (*)(CQDataSource& ds, int reg, const QString& number, const QString& bank, const QString& branch);
    static void SetStatusRule(StatusRule rule);
    static StatusRule GetStatusRule();

    // A cheque's unused balance by the rule of the rebuild: its amount less
    // what the money lines took from it (register 0 received, 1 paid, whose
    // branch is not used); false when a statement failed.
    static bool ChequeBalance(CQDataSource& ds, int reg, const QString& chqNumber, const QString& bankCode,
                              const QString& branchCode, double amount, double& balance);

    // A customer's (register 0) or supplier's (1) cheques on hand by the rule
    // of the registers: the faces of its cheques still open (received: on
    // hand or deposited; paid: issued), which the documents that bring a
    // cheque put on the counter and the status documents that settle it take
    // off; false when a statement failed.
    static bool ChequesOnHand(CQDataSource& ds, int reg, const QString& partner, double& faces);

    // A customer's returned cheques (register 0) or a supplier's cancelled
    // cheques (1), ChqReturn, by the rule of the registers: the faces of the
    // customer's cheques the bank returned and not yet deposited again or
    // cancelled, or of the supplier's cheques a cancellation of paid cheques
    // took (a payment's own cancel puts none there); false when a statement
    // failed.
    static bool ChequesReturned(CQDataSource& ds, int reg, const QString& partner, double& faces);

    // The customers' (register 0) or suppliers' (1) ChqOnHand and ChqReturn
    // set to what the two rules above give: of the partners named, or of
    // every partner when none is named (0 for a partner without cheques). A
    // figure is written only where it differs, so that a partner never given
    // one (NULL) keeps it while it is nothing. The cheque status engine
    // recounts the partners of a document's cheques with it after every
    // apply and take-back, so that the figures never drift from the
    // register. False when a statement failed.
    static bool RecountPartnerFigures(CQDataSource& ds, int reg, const QStringList& partners);

    // 0 received cheques, 1 paid cheques.
    int m_Register = 0;

    // Does nothing without a connected company.
    int DoModal() override;
    bool OnInitDialog() override;
    // The Start button: one run over the chosen cheques.
    void OnStart();

    // One cheque each; false when a statement failed. The customer code is
    // not used, nor the branch code of a paid cheque.
    bool RecalcChequeIn(const QString& chqNumber, const QString& bankCode, const QString& branchCode, double amount,
                        const QString& arCode);
    bool RecalcChequeOut(const QString& chqNumber, const QString& bankCode, const QString& branchCode, double amount,
                         const QString& apCode);

private:
    bool Walk(CQDataSource& ds, CBStatusbarProgress& bar);
    bool RepairLines(CQDataSource& ds);
    void Lookup(CBMergeEdit* field);

    CQDataSource* m_ds = nullptr;
    CBMergeEdit* m_fromChq = nullptr;
    CBMergeEdit* m_toChq = nullptr;
    QProgressBar* m_progress = nullptr;
};
