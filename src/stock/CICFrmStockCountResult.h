#pragma once
// The results of a stock count: per line of a count document the counted
// quantity, its difference to the book quantity and a remark, saved on the
// count's lines in one unit of work. The book quantities can first be brought
// to the stock at the count date. The counted lines wait for the stock
// adjustment, which takes their differences (the view makes it, a correction
// of every waiting line, on request); a line an adjustment took keeps the
// result it was taken with and is not taken again.

#include "CBaseFormView.h"
#include "zq_stock_export.h"

class CBInputListWnd;

class ZQ_STOCK_EXPORT CICFrmStockInspectResult : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 31019,
        IDC_DOCNO = 1474,
        IDC_DOCDATE = 1477,
        IDC_REMARK = 1483,
        IDC_RESULTDESC = 1485,
        IDC_PROCESS = 1478,
        IDC_RELOAD = 1293,
        IDC_APPLY = 1479,
        IDC_GRID = 1246,
    };
    enum Col { ColItem, ColName, ColUnit, ColWH, ColShelf, ColBook, ColCounted, ColDiff, ColRemark };
    enum Shadow { ShRowOrder, ShUnit, ShWH, ShShelf };

    CICFrmStockInspectResult();

    bool OnCommand(int id);
    // Loads a count's lines into the grid; false when there is no such count.
    bool LoadCount(const QString& countNo);
    // Writes the counted quantities, differences and remarks; false when nothing was written.
    bool SaveResults();
    // The book quantities of the lines at the count date (asks before it changes them).
    void ReloadBookQty();
    // Takes the waiting differences of the count into one new stock
    // correction (its save one unit of work); the correction's number, or
    // empty when no line waits, so that applying a count again changes nothing.
    QString ApplyResults(const QString& countNo);
    void ClearView();
    CBInputListWnd* Grid() const { return m_grid; }

protected:
    void OnInitialUpdate() override;

private:
    void onGridNotify(int code, int col, int row);
    double cell(int col, int row) const;
    void showPlacesWhole();

    CBInputListWnd* m_grid = nullptr;
    QString m_date; // the count date, stored form
    QString m_countNo; // the count whose lines are shown
};
