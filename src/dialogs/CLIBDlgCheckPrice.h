#pragma once
// The stored sale prices of one item in one unit: the eight price levels of
// the price list by quantity break, and the promotion prices valid on the
// document date. In choosing mode the user may change the unit and the
// quantity range and click one price; after IDOK the calling line takes
// m_UnitCode, m_Quantity and m_Price (a price of 0 means none was chosen). In
// look-only mode (m_Mode 999) the quantity fields, the chosen price and OK are
// hidden. A note the caller gives (m_Note) names the sources of the line's
// price that the lists do not show.

#include "CBaseDialog.h"
#include "zq_dialogs_export.h"

class CBMergeEdit;
class QTreeWidget;
class QTreeWidgetItem;

class ZQ_DIALOGS_EXPORT CLIBDlgCheckPrice : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32621 };
    enum { LookOnlyMode = 999 };
    enum { IDC_NOTE = 1139 };
    explicit CLIBDlgCheckPrice(QWidget* parent = nullptr);

    QString m_ItemCode;     // in
    QString m_DocDate;      // in: as the form's date field gives it
    QString m_UnitCode;     // in and out
    int m_BillTaxType = 0;  // in: 0 taxes excluded, 1 tax included
    double m_Quantity = 0;  // in and out
    double m_Price = 0;     // out: price of the last row clicked
    int m_Mode = 0;         // 999 look-only
    // in: what else the line's price may come from, which the lists do not
    // show (shown under them; nothing when empty)
    QString m_Note;

    QTreeWidget* m_PriceList = nullptr; // 1334
    QTreeWidget* m_PromoList = nullptr; // 1335
    CBMergeEdit* m_UnitEdit = nullptr;    // 1134
    CBMergeEdit* m_TaxTypeEdit = nullptr; // 1029
    CBMergeEdit* m_FromQtyEdit = nullptr; // 1131
    CBMergeEdit* m_ToQtyEdit = nullptr;   // 1133

    // Columns of the price-level list (6: the level number) and of the promotion list.
    enum { PColFromQty = 2, PColToQty, PColExcluded, PColIncluded, PColLevel };
    enum { MColFromQty = 1, MColToQty, MColExcluded, MColIncluded };

    bool OnInitDialog() override;
    void OnOK() override;
    // Reloads both lists for the unit and the quantity range of the fields.
    void LoadPrices();
    // A click on a row of either list.
    void ChoosePriceRow(QTreeWidget* list, QTreeWidgetItem* row);
    // Sets the check box of one row of the price-level list.
    void SetRowCheck(int row, bool checked);
    // The name of price level n (1 to 8), empty otherwise.
    static QString LevelName(int level);
    // The file the last price query is written to, for support.
    static QString PriceQueryFile();

private:
    void unitFilter();
    void addPriceRow(int level, double from, double to, double excluded, double included);
    void addPromoRow(double from, double to, double excluded, double included);
};
