#pragma once
// The customer card's credit page: price level, tax type and rate, payment
// condition, account, credit group, the credit line and the credit still
// open, credit days, and the balances kept by the documents (shown only).
//
// The open credit of a stored card changes only when the user changes the
// credit line and agrees to recount it; the card then writes it from the
// balances as they stand at the save, never from the figures on the screen.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CARPageMasterCredit : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 141, IDC_PRICELEVEL = 1767, IDC_TAXTYPE = 1090, IDC_CONDPAY = 1199, IDC_ACCOUNT = 1058,
           IDC_TAXRATE = 1000, IDC_LAST_CONTACT = 1053, IDC_USEGROUP = 1200, IDC_CREDITGROUP = 1202,
           IDC_LIMIT = 1059, IDC_OPEN = 1956, IDC_BILLDAYS = 1151, IDC_TRANSPORTDAYS = 1152, IDC_WTAX = 1439,
           IDC_CHQ_RETURN = 1062, IDC_CHQ = 1061, IDC_CREDIT_ON_HAND = 1060, IDC_DEBT = 1026, IDC_TOTAL = 1074,
           IDC_EARNEST = 1313, IDC_LIMIT2 = 1150 };

    explicit CARPageMasterCredit(QWidget* parent = nullptr);
    void LoadFields(const CQRowset& rs) override;
    void ClearPage() override;

    // The credit line was left: a new card's open credit follows it; a stored
    // card's is recounted when the user agrees ("UPDATE_LIMIT").
    void CreditLineLeft();
    // The open credit to write for a new card.
    double NewCardOpenCredit() const;
    // True when the user agreed to recount the stored card's open credit.
    bool RecountOpenCredit() const { return m_recount; }
    double Total() const;
    // The enabling of the credit line, the open credit and the second limit.
    void UpdateEnabling(bool loading);

    int m_isNew = 1; // the card's new-record state, refreshed by the card

protected:
    // Enter on the group check box: on to the credit group when it is ticked.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool m_recount = false;
    double m_held = 0.0; // what the customer's cheques and slips hold of its credit, when loaded
};
