#pragma once
// The delivery dates of a customer's open credit invoices (mode 0), or the
// bill dates of a supplier's open purchase invoices (mode 1), with due dates
// recounted from them: the customer's transport credit days (or the typed
// credit days) after the delivery date. OK writes the dates of every row in
// one unit of work, when the user holds the edit right of the command.

#include "CBaseDialog.h"
#include "zq_sales_export.h"

class CBInputListWnd;
class CQRowset;

class ZQ_SALES_EXPORT CBILLDlgUpdateDeliveryDate : public CMyBaseDialog {
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER m_Mode)
public:
    enum { IDD = 420 };
    enum { SALES = 0, PURCHASING = 1 };
    enum { SALES_COMMAND = 33607, PURCHASING_COMMAND = 33093 };
    enum {
        IDC_PARTY = 1027,
        IDC_PARTYNAME = 1028,
        IDC_PARTYLABEL = 1308,
        IDC_SELECTBILL = 1775,
        IDC_UPDATECREDIT = 1776,
        IDC_OK = 1008,
    };
    enum { COL_DOCNO, COL_DOCDATE, COL_CREDIT, COL_OLDDUE, COL_DATE, COL_DAYS, COL_NEWDUE };
    explicit CBILLDlgUpdateDeliveryDate(QWidget* parent = nullptr);

    int m_Mode = SALES;

    bool OnInitDialog() override;
    void OnOK() override;
    // Adds the party's open invoices the user picks (those not in the grid yet).
    void SelectBills();
    // The invoices the picker offers: the condition and its values.
    QString BillFilter() const;
    // Adds one invoice row from a rowset on an invoice.
    void AddBill(const CQRowset& rs);
    // Every row's new due date from its date and days.
    void UpdateCredit();
    void RecountRow(int row);
    CBInputListWnd* Grid() const { return m_grid; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool purchasing() const { return m_Mode == PURCHASING; }
    void partyLookup();
    void showPartyName();
    CBInputListWnd* m_grid = nullptr;
    double m_transportCredit = 0;
};
