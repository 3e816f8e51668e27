#pragma once
// The withholding-tax lines of a payment, receipt or cash document: the base
// amount of the document split into lines of income kind, base, rate, tax,
// tax group, running certificate number (mode 1) and pay date. A new line
// proposes the base still left and a rate of 3 percent.
//
// The caller sets m_BaseAmount, m_WTaxAmount, m_Mode and m_pWTaxList, runs the
// dialog and, after IDOK, takes m_WTaxAmount and WTaxLines() (one record per
// grid line, in grid order). The caller's list is only read.

#include "CBaseDialog.h"
#include "ZQGridDialogShared.h"
#include "ZQRowRecords.h"
#include "zq_dialogs_export.h"

class CBInputListWnd;

class ZQ_DIALOGS_EXPORT CLIBDlgPayTax : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgPayTax(QWidget* parent = nullptr);
    ~CLIBDlgPayTax() override;

    double m_BaseAmount = 0.0;   // in: the amount the lines split
    double m_WTaxAmount = 0.0;   // in and out: total tax withheld
    QString m_BaseNote;          // in: what the status line says of the base while the dialog is open
    int m_Mode = 0;              // 1 shows the running-number column
    CBInputListWnd* m_Grid = nullptr;
    const ZQWTaxList* m_pWTaxList = nullptr;

    enum { ColDesc, ColBase, ColRate, ColTax, ColGroup, ColBookNo, ColPayDate };

    bool OnInitDialog() override;
    void AddWTaxLine(const ZQWTaxLine& r);
    void CalcWTaxTotal();
    void ShowWTaxTotal();
    void OnLineAdded(int line);
    void OnCellEdited(int col, int line);

    // The grid lines as records.
    ZQWTaxList WTaxLines() const;

protected:
    // The lines the dialog opens with.
    virtual QList<ZQWTaxLine> SourceLines() const;
    // Totals of the lines that have an income kind: tax and base.
    virtual void StoreTotals(double tax, double base);
    QList<ZQWTaxLine> GridLines() const;
    void onNotify(int code, int col, int row);
    ZQGridDialogShared m_parts;
    ZQNewLineWatch m_newLines;
    QString m_openNote;          // what the status line said as the dialog opened
    bool m_toldUnnamed = false;  // the status line says a line lacks its kind of income
};
