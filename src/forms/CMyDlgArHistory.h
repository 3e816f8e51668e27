#pragma once
// Read-only inquiry about one customer: the card's summary, the account
// movement of one accounting period with the balance brought forward and a
// running balance, the ten latest invoice lines, the received cheques still on
// hand and the documents still open. The opener may preset the customer code
// (CustomerCode) before DoModal; nothing is returned and nothing is written.

#include "CBaseDialog.h"

#include <QString>

#include "zq_forms_export.h"

class CBInputListWnd;
class CBMergeEdit;
class QListWidget;
class QPushButton;

class ZQ_FORMS_EXPORT CMyDlgArHistory : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 31018 };
    explicit CMyDlgArHistory(QWidget* parent = nullptr);

    QString CustomerCode;
    CBInputListWnd* LastSalesGrid = nullptr; // 4
    CBInputListWnd* OpenDocsGrid = nullptr;  // 2
    CBInputListWnd* ChequesGrid = nullptr;   // 1
    CBInputListWnd* MovementGrid = nullptr;  // 3
    int FirstPeriod = 0, LastPeriod = 0;
    QListWidget* SummaryList = nullptr;      // 1693
    CBMergeEdit* PeriodField = nullptr;      // 1694
    CBMergeEdit* CodeField = nullptr;        // 1027

    bool OnInitDialog() override;

    // The five loaders, always run together in this order.
    void Reload();
    void LoadCustomerInfo();
    void LoadChequesOnHand();
    void LoadLastSales();
    void LoadOpenDocuments();
    void LoadMovement();

    // Sums of the debit and credit notes of an invoice, as money texts.
    QString GetDebitNoteSum(const QString& customerCode, const QString& invoiceNo);
    QString GetCreditNoteSum(const QString& customerCode, const QString& invoiceNo);

    // The period arrows: -1 is the up arrow (the next period), +1 the down arrow.
    void OnDeltaPosPeriod(int delta);
    void CheckPeriod();
    // The code field was left / its lookup list asked for.
    void OnKillFocusCode();
    void OnBrowseCode();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool RequireCode();
    QString noteSum(const char* table, const QString& customerCode, const QString& invoiceNo);
    QPushButton* m_show = nullptr;
};
