#pragma once
// Recalculation of the open balances of receivable or payable bills and
// deposits, and of the quantities left on orders and approved requests: the
// documents of one kind, chosen by code, number and period, are recounted one
// by one from the lines of the documents that settle or take them. One run is
// one unit of work: it ends with every chosen document recounted, or, when a
// statement fails, with nothing changed.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBMergeEdit;
class CQDataSource;
class QLineEdit;
class QProgressBar;

class ZQ_SETTINGS_EXPORT CMyDlgBillProcessNew : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(int kind MEMBER m_Kind)
    Q_PROPERTY(int payables MEMBER m_Payables)
public:
    enum {
        IDD = 14221,
        IDC_START = 1060,
        IDC_CANCEL = 2,
        IDC_STATUS = 1238,
        IDC_PROGRESS = 1073,
        IDC_FROM_CODE = 1086,
        IDC_TO_CODE = 1087,
        IDC_FROM_DOCNO = 1088,
        IDC_TO_DOCNO = 1089,
        IDC_FROM_PERIOD = 1451,
        IDC_TO_PERIOD = 1078,
        IDC_START_DATE = 1306,
        IDC_STOP_DATE = 1307,
        IDC_PERIOD_LABEL = 1028,
        IDC_FROM_CODE_LABEL = 1029,
        IDC_TO_CODE_LABEL = 1030,
        IDC_FROM_NO_LABEL = 1031,
        IDC_TO_NO_LABEL = 1032,
    };
    explicit CMyDlgBillProcessNew(QWidget* parent = nullptr);

    // The document kind within the side: 0 invoices, 1 credit notes, 2 debit
    // notes, 3 brought-forward documents, 4 other debts, 5 deposits, 6 purchase
    // orders, 7 sales orders and reservations, 9 approved purchase requests.
    int m_Kind = 0;
    // 0 receivables (customer documents), 1 payables (supplier documents).
    int m_Payables = 0;

    // Does nothing without a connected company.
    int DoModal() override;
    bool OnInitDialog() override;
    // The Start button: one run over the chosen documents.
    void OnStart();

    // One document each; false when a statement failed.
    bool RecalcArInvoice(const QString& docNo);
    bool RecalcArCreditNote(const QString& docNo);
    bool RecalcArDebitNote(const QString& docNo);
    bool RecalcArBroughtForward(const QString& docNo);
    bool RecalcArOtherDebt(const QString& docNo);
    bool RecalcArDeposit(const QString& docNo);
    bool RecalcSaleOrderRemain(const QString& docNo);
    bool RecalcApInvoice(const QString& docNo);
    bool RecalcApCreditNote(const QString& docNo);
    bool RecalcApDebitNote(const QString& docNo);
    bool RecalcApBroughtForward(const QString& docNo);
    bool RecalcApOtherDebt(const QString& docNo);
    bool RecalcApDeposit(const QString& docNo);
    bool RecalcPurchaseOrderRemain(const QString& docNo);
    bool RecalcPurchaseApprovalRemain(const QString& docNo);

    // Recounts what a receivable document of the kind (BillType 0 to 4 of the
    // settling lines, 8 a special deposit) has left to bill, to receive and to
    // take by temporary receipts, from every current line that settles it: the
    // rule of this recalculation, which the documents that settle bills apply
    // after their work. True for a kind it does not keep; false when a
    // statement failed.
    static bool RecountReceivable(CQDataSource& ds, int billType, const QString& docNo, int digits);
    // The same for a payable document (BillType 0 to 4 of the lines of
    // payments, write-offs and received billing notes, 8 a supplier deposit).
    static bool RecountPayable(CQDataSource& ds, int billType, const QString& docNo, int digits);
    // What follows the recount of a receivable bill, or of a payable one
    // (BillType 0 to 4): the module of the documents that bill it (billing
    // notes, supplier statements) recounts them from the bill's new balance.
    // Set once by that module; false when a statement failed.
    using Follower = bool (*)(CQDataSource& ds, int billType, const QString& docNo, int digits);
    static void SetFollower(bool payables, Follower follower);

private:
    struct Bill;
    static const Bill* ReceivableBill(int billType);
    static const Bill* PayableBill(int billType);
    bool RecalcBill(const Bill& bill, const QString& docNo);
    static bool RecountBill(CQDataSource& ds, const Bill& bill, const QString& docNo, int digits);
    static bool RecountAndFollow(CQDataSource& ds, const Bill& bill, const QString& docNo, int digits);
    bool RecalcDeposit(bool suppliers, const QString& docNo);
    static bool RecountDeposit(CQDataSource& ds, bool suppliers, const QString& docNo, int digits);
    bool RunKind(const QString& docNo);
    bool Walk(CQDataSource& ds, class CBStatusbarProgress& bar);
    void SetStatus(const QString& key, const QString& docNo);
    void ShowPeriodDates();
    void Lookup(CBMergeEdit* field, bool documentNumber);
    int PeriodValue(QLineEdit* field) const;

    CQDataSource* m_ds = nullptr;
    CBMergeEdit* m_fromCode = nullptr;
    CBMergeEdit* m_toCode = nullptr;
    CBMergeEdit* m_fromDoc = nullptr;
    CBMergeEdit* m_toDoc = nullptr;
    QLineEdit* m_fromPeriod = nullptr;
    QLineEdit* m_toPeriod = nullptr;
    QProgressBar* m_progress = nullptr;
};
