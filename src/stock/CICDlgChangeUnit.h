#pragma once
// The unit conversion: goods kept in one packing unit repacked into another,
// possibly into another warehouse and shelf (cartons opened and stored as
// pieces). Each grid row becomes a pair of lines of one stock adjustment (a
// correction): a "-" line takes the old quantity in the old unit out of the
// old place and a "+" line puts the converted quantity in the new unit into
// the new place, the "+" line taking the value its "-" partner took out, so
// that the value is kept. The adjustment is saved on the document road (one
// unit of work, its items queued for the stock engine, its voucher posted).

#include "ZQStockTools.h"
#include "zq_stock_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CQDataSource;

class ZQ_STOCK_EXPORT CICDlgChangeUnit : public CICStockToolDialog {
    Q_OBJECT
public:
    enum { IDD = 32602, IDC_DOCDATE = 1022, IDC_SAVE = 1020, IDC_CLOSE = 1021, IDC_GRID = 1546 };
    enum Col { ColItem, ColName, ColOldWH, ColOldShelf, ColOldUnit, ColNewWH, ColNewShelf, ColNewUnit, ColOldQty, ColNewQty, ColRatio };
    enum Shadow { ShRowOrder, ShStock, ShOldRatio, ShNewRatio };

    explicit CICDlgChangeUnit(QWidget* parent = nullptr);
    bool OnInitDialog() override;

    // Saves the rows as one adjustment; its number, or empty when nothing was saved.
    QString OnSave();
    void OnCellEdited(int col, int row);
    CBInputListWnd* Grid() const { return m_grid; }

    // The ratio of an item's unit: Rate1 / Rate2 of its packing, 0 when it has none.
    static double UnitRatio(CQDataSource& ds, const QString& item, const QString& unit);

    // One repacking: a quantity of an item out of a place and unit, into a place and unit.
    struct Change {
        QString item, oldWH, oldShelf, oldUnit, newWH, newShelf, newUnit;
        double oldQty = 0, newQty = 0;
    };
    // Saves the changes as the pairs of lines of one correction dated date
    // ("YYYY/MM/DD"); its number, or empty when it was not saved.
    static QString SaveChanges(QWidget* parent, const QString& date, const QList<Change>& changes);

private:
    CQDataSource* m_ds = nullptr;
    CBInputListWnd* m_grid = nullptr;
    CBMergeEdit* m_date = nullptr;
};
