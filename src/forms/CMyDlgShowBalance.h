#pragma once
// The stock balance of a document line's item: per warehouse, shelf and unit,
// and the stock of its substitute items. The user ticks rows; the form takes
// each ticked row (PickList) as an item line. The dialog can also break packs
// of other units into the line's unit at its warehouse and shelf, by writing a
// stock adjustment in one unit of work (its button is hidden).

#include "CBaseDialog.h"

#include <QList>
#include <functional>

#include "zq_forms_export.h"

class CQDataSource;
class QTreeWidget;

// One row of the dialog's lists.
struct ZQ_FORMS_EXPORT _SELSTOCK_ITEM {
    int SplitMark = 0;     // 0 none, 2 a source of the split, 1 the split's target
    QString ItemCode, WHCode, ShelfCode, UnitCode;
    double Qty = 0;        // in UnitCode; for the target, the quantity gained
    double SplitQty = 0;   // for a source, the quantity of its unit the split takes
    unsigned RowColor = 0xFFFFFF; // 0x00BBGGRR
};
using ZQSelStockList = QList<_SELSTOCK_ITEM>;

class ZQ_FORMS_EXPORT CMyDlgShowBalance : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 151, IDC_STOCK = 1099, IDC_SUBSTITUTE = 1098, IDC_SPLIT = 1081, IDC_OK = 1008 };
    explicit CMyDlgShowBalance(QWidget* parent = nullptr);

    // Set by the opener.
    QString ItemCode, WHCode, ShelfCode, UnitCode;
    QString NeedQty;      // the line's quantity in UnitCode, as typed
    QString DisplayDate;  // the document date as shown
    QString RequestKey;   // the form's menu text key and the document number
    // Read after DoModal.
    int IsSplitDone = 0;
    ZQSelStockList PickList;

    ZQSelStockList RowList;
    unsigned HereColor = 0xC7CDFA;
    QTreeWidget* StockList = nullptr;
    QTreeWidget* SubstituteList = nullptr;
    QString InfoText;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSplitPack();
    void BuildRowRecords();
    // Paints the stock rows in the colours of their records.
    void OnCustomDrawStockList();
    void SetChecked(QTreeWidget* list, int row, bool checked);

    double GetPackingRate(const QString& item, const QString& unit);
    double GetDefaultUnitRate();
    double GetStockQtyHere();
    // Writes the split as one stock adjustment; false (nothing written) when it failed.
    bool SaveSplitAdjustment();
    QString SplitDocNo() const { return m_docNo; }

    // Runs the dialog over a document line; picks gets the locations ticked.
    // 0 cancelled, 1 locations picked, 2 a pack was split (the line stays).
    enum LineAnswer { LineCancelled = 0, LinePicked = 1, LineSplit = 2 };
    static int AskForLine(QWidget* parent, const QString& item, const QString& wh, const QString& shelf, const QString& unit,
                          const QString& qty, const QString& date, const QString& requestKey, ZQSelStockList& picks);

    // The stock posting of an adjustment document, run inside its unit of work.
    using StockPosting = std::function<bool(CQDataSource& ds, const QString& docNo, int kind)>;
    static void SetStockPosting(StockPosting posting);
    // The default: every line moves the quantity of its warehouse and shelf.
    static bool PostAdjustmentStock(CQDataSource& ds, const QString& docNo, int kind);

private:
    void addStockRow(const QStringList& cells);
    void enableButtons(bool enable);
    QString m_docNo;
};
