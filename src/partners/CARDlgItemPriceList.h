#pragma once
// The item price sheet of one customer (customer mode: a row per item) or of
// one item (item mode: a row per customer or group): unit, quantity range,
// eight prices by sale type and eight price formulas. The dialog edits its
// caller's list: OK checks every row and rebuilds the list, Cancel leaves it.
// In item mode a row may name customer groups without a customer.
// A price typed with VAT excluded fills its partner with VAT included (and the
// reverse) while the partner is still empty.

#include "CBaseDialog.h"
#include "ZQArPriceRow.h"
#include "zq_partners_export.h"

class CBInputListWnd;

class ZQ_PARTNERS_EXPORT CARDlgItemPriceList : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 30660, IDC_GRID = 1, IDC_OK = 1, IDC_CANCEL = 2 };
    enum { COL_CODE = 0, COL_NAME, COL_GROUP, COL_UNIT, COL_FROM, COL_TO, COL_PRICE1, COL_FORMULA1 = 14, COL_COUNT = 22 };
    enum { MODE_CUSTOMER = 0, MODE_ITEM = 1 };

    CARDlgItemPriceList(ZQArPriceRows* rows, QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    // The VAT fill of the price pair of a price cell.
    void FillVatPartner(int col, int row);
    // The browse of a cell: items (customer mode; with Shift held several,
    // each further one a new line), a customer (item mode) or the customer
    // groups of a line (item mode, column 2). True when something was chosen.
    bool Pick(int col, int row);
    // A code entered in column 0: its name and default stock unit.
    void CodeEntered(int row);
    // The row number (from 1) of the first row OK refuses, 0 when all pass.
    int FirstWrongRow() const;

    int m_mode = MODE_CUSTOMER;
    QString m_masterCode;
    CBInputListWnd* Grid() const { return m_grid; }
    // The sale type of price column n (1 to 16; 9 to 16 the formulas of 1 to 8).
    static QString SaleTypeOfPrice(int n);
    // The legend under the grid: the amounts' part, then the formulas'.
    QString AmountLegend() const;
    QString FormulaLegend() const;

private:
    ZQArPriceRows* m_rows;
    CBInputListWnd* m_grid = nullptr;
    class QLabel* m_amountLegend = nullptr;
    class QLabel* m_formulaLegend = nullptr;
};
