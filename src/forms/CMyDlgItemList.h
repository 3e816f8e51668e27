#pragma once
// Quick entry of item lines over a form's line grid: the user types a
// quantity, then scans or types a barcode (or picks an item code with F4);
// each code confirmed with Enter adds a line to the grid, or adds the quantity
// to the line of the same item and unit, priced for the new quantity. The
// status line shows the grid's total quantity. The window stays open for the
// next code until the user closes it; it writes nothing to the database.
//
// The opener sets FormRect and the context (grid, column numbers, partner,
// date, price option, buy side), then runs DoModal. A column number of -1 is
// a column the form does not have: it is never written. BarcodeCol is a
// shadow (hidden) column of the grid.

#include "CBaseDialog.h"

#include <QRect>
#include <QString>

#include "zq_forms_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_FORMS_EXPORT CMyDlgItemList : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 25229 };
    explicit CMyDlgItemList(QWidget* parent = nullptr);

    QRect FormRect;            // the calling form's window, screen co-ordinates
    QString LastCode;          // the code last read from the code field
    double EntryQuantity = 1.0;
    int ByItemCode = 0;        // 1 while the code field holds a code picked from the item list

    CBMergeEdit* QtyField = nullptr;  // 1078
    CBMergeEdit* CodeField = nullptr; // 2078
    CBMergeEdit* UnitField = nullptr; // 1198, hidden: the unit of the last barcode

    CBInputListWnd* LineGrid = nullptr;
    QString PartnerCode;       // customer (sales) or supplier (buy side)
    int ItemCodeCol = -1, ItemNameCol = -1, WarehouseCol = -1, ShelfCol = -1, UnitCol = -1;
    int QtyCol = -1, PriceCol = -1, DiscountCol = -1, AmountCol = -1, BarcodeCol = -1, MarkCol = -1;
    int PriceOption = 0;       // non-zero: the second price of the customer's price list
    QString DocumentDate;      // as shown on the form
    int IsBuySide = 0;

    // Settings; -1 reads them from the company (ZQConfigurations.DISCOUNTMETHOD)
    // and the options of the program (the default line quantity).
    int DiscountMethod = -1;   // 1: the discount lowers the unit price
    double DefaultLineQty = -1.0;

    bool OnInitDialog() override;
    // F4 or the code field's lookup: the item list of "ItemTransConfig".
    void BrowseItem();
    // The entry step of a code left in the code field; lines are added only
    // when the code was confirmed with Enter.
    void OnCodeKillFocus(bool enterDown);
    void OnUnitFieldNotify();

signals:
    // A code confirmed with Enter and found, before its line is added.
    void ItemCodeEntered(const QString& code);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void AddItemLine(const QString& itemCode, const QString& itemName, const QString& whCode,
                     const QString& shelfCode, const QString& unitCode, double qty);
    double GetItemListSalePrice(const QString& itemCode, const QString& partnerCode, int priceOption,
                                const QString& unitCode, double qty, QString& discountWord,
                                const QString& docDate);
    // The unit price for a quantity and the discount word that goes with it.
    double LookupPrice(const QString& itemCode, const QString& unitCode, double qty, QString& discountWord);
    // The amount of a line; price receives the unit price after the discount
    // when the discount lowers the unit price.
    double LineAmount(double qty, double& price, const QString& discountWord) const;
    void ShowTotalQuantity();
    void ResetQuantity();
    void SetCell(int col, int row, const QString& text);
    bool m_inStep = false;
};
