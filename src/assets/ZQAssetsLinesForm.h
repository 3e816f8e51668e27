#pragma once
// The cost-lines card shared by the construction and the renovation records:
// a code, a name or description, a grid of dated cost lines (date, document,
// description, amount) and their total. The total stored is always the sum of
// the lines stored, so that a line the save leaves out does not linger in it.

#include "CMyBaseDBFormView.h"
#include "zq_assets_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class CZQTableItem;

class ZQ_ASSETS_EXPORT ZQAssetsLinesForm : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum { IDC_CODE = 1003, IDC_NAME = 1417, IDC_TOTAL = 1622, IDC_GRID = 1042 };
    enum Col { ColDate, ColDocNo, ColDesc, ColAmount };

    CBInputListWnd* Grid() const { return m_grid; }
    CBMergeEdit* Field(int id) const;
    QString Code() const;
    void SetCode(const QString& code);
    // The code as a document-number field, on forms whose code is numbered.
    CBRunningEdit* RunningCode() const { return m_running; }

    // The sum of the amount column into the total ("0.0" without lines).
    void RecalcTotal();
    // Shows the stored lines of a code.
    void LoadLines(const QString& code);
    void OnClearData() override;
    // Printing: the code and the total, and the stored lines as the table "MAIN_DETAIL".
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    // An amount as printed: thousands separators, "-" for zero.
    static QString PrintedAmount(double value, int digits);

protected:
    ZQAssetsLinesForm(int templateId, const QString& headerTable, const QString& lineTable, const char* nameCaption,
                      bool numberedCode = false);
    void OnInitialUpdate() override;
    // Replaces the stored lines of the code by the grid rows whose cell in
    // keyColumn is not empty; their total in *total. False on a failed statement.
    bool WriteLines(const QString& oldCode, const QString& code, int keyColumn, double* total);
    // Counts printed copies by the record's code.
    void CountPrint(const QString& from, const QString& to);
    QString m_headerTable, m_lineTable;

private:
    CBInputListWnd* m_grid = nullptr;
    CBRunningEdit* m_running = nullptr;
};
