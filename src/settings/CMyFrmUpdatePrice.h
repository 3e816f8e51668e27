#pragma once
// Changes the sale prices of many price-list rows at once: Show lists the rows
// of active items that match the filter, Calculate computes new prices from the
// loaded ones, Update writes them back by each row's identity in one unit of work.

#include "CBaseFormView.h"
#include "zq_settings_export.h"

class CBInputListWnd;
class CBMergeEdit;

class ZQ_SETTINGS_EXPORT CMyFrmUpdatePrice : public CMyBaseFormView {
    Q_OBJECT
public:
    enum { IDD = 32632, kCommand = 33711, IDC_GRID = 1, IDC_SHOW = 1021, IDC_CALC = 1020, IDC_UPDATE = 1274,
           IDC_FROM_ITEM = 1092, IDC_TO_ITEM = 1093, IDC_FROM_GROUP = 1094, IDC_TO_GROUP = 1095, IDC_FROM_TYPE = 1080,
           IDC_TO_TYPE = 1081, IDC_FROM_CATEGORY = 1082, IDC_TO_CATEGORY = 1083, IDC_FROM_FORMAT = 1084,
           IDC_TO_FORMAT = 1085, IDC_FROM_BRAND = 1086, IDC_TO_BRAND = 1087, IDC_CLASS = 1088, IDC_GRADE = 1090,
           IDC_COLOR = 1096, IDC_SIZE = 1098, IDC_TAXTYPE = 1029, IDC_MODE = 1164, IDC_LEVEL = 1167, IDC_KIND = 2091,
           IDC_VALUE1 = 1100 };
    // Grid columns; the price of level k is in COL_PRICE1 + k - 1.
    enum { COL_ITEM = 0, COL_NAME, COL_UNIT, COL_FROMQTY, COL_TOQTY, COL_START, COL_STOP, COL_SALETYPE, COL_TRANSPORT,
           COL_PRICE1, COL_TAX = 17 };
    // Hidden columns.
    enum { SH_ROWORDER = 0, SH_ITEM, SH_UNIT, SH_START, SH_STOP, SH_PRICE1, SH_SALETYPE = 13, SH_TRANSPORT, SH_TAX };
    enum { MODE_PLUS = 0, MODE_MINUS = 1, MODE_SET = 2 };
    enum { KIND_PERCENT = 0, KIND_AMOUNT = 1 };

    CMyFrmUpdatePrice();

    void Show();
    void Calculate();
    // Writes the grid; true when every row was written.
    bool Update();

    CBInputListWnd* Grid() const { return m_grid; }
    CBMergeEdit* Field(int id) const;
    // The change value field of a price level (1 to 8).
    CBMergeEdit* ValueField(int level) const;
    static int ValueId(int level);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool HasUnsavedChanges() const override;
    bool SaveUnsavedChanges() override { return Update(); }

private:
    CBInputListWnd* m_grid = nullptr;
};
