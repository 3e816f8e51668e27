#pragma once
// The tax lines of one document: output tax (mode 0, tax invoices the company
// issues) or input tax (mode 1, tax invoices received). One grid line per tax
// invoice; F4 in the number cell runs the next tax invoice number of the
// document kind from its number format; OK checks that every line with a
// number has a date and every line with a date a number.
//
// The caller sets m_Mode, m_TransKey, m_pTaxList and its two totals, runs the
// dialog and, after IDOK, takes the totals, m_TaxLineCount and TaxLines() (one
// record per grid line, in grid order). The caller's list is only read.
// m_DocNo and m_SaveFrom name the document being edited, so that its own
// stored tax numbers are not taken for duplicates.

#include "CBaseDialog.h"
#include "ZQGridDialogShared.h"
#include "ZQRowRecords.h"

#include <QStringList>

#include "zq_dialogs_export.h"

class CBInputListWnd;
class QLabel;

class ZQ_DIALOGS_EXPORT CLIBDlgSetListTax : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CLIBDlgSetListTax(QWidget* parent = nullptr);
    ~CLIBDlgSetListTax() override;

    double m_TaxAmount = 0.0;        // out: tax over the lines with a tax number
    double m_BeforeTaxAmount = 0.0;  // out: base over the same lines
    int m_TaxLineCount = 0;          // out: lines with a tax number
    int m_Mode = 0;                  // 0 output tax, 1 input tax
    CBInputListWnd* m_Grid = nullptr;
    const ZQTaxList* m_pTaxList = nullptr;
    QString m_TransKey;
    QString m_TaxFormat;
    QStringList m_TaxGroups;         // "GoupCode\tGoupDesc"
    QString m_DocNo;                 // the document being edited (may stay empty)
    int m_SaveFrom = 0;

    // Grid columns.
    enum { ColTaxNo, ColTaxDate, ColDesc, ColRate, ColBase, ColTax, ColExcept, ColGroup, ColTaxDate2, ColReturn };
    enum { ShadowRowOrder, ShadowZeroTax };

    bool OnInitDialog() override;
    void LoadTaxConfig();
    void AddTaxLine(const _MULTITAX_LIST& r);
    void CalcTotals();
    void RunTaxNumber(int line);
    void CheckLines();
    void OnLineAdded(int line);
    void OnCellEdited(int col, int line);

    // The grid lines as records (what the caller rebuilds its list from).
    ZQTaxList TaxLines() const;
    // The table whose tax numbers a configuration key continues.
    static QString RunningTable(const QString& transKey, int mode);
    // The candidate number of a format ("YYMM-@@#####") for a group, a date
    // (year as shown, month, day) and the last number used.
    static QString FormatTaxNumber(const QString& format, const QString& group, int year, int month, int day,
                                   long lastNumber);

private:
    void onNotify(int code, int col, int row);
    bool isDuplicateTaxNo(int line) const;
    bool dateParts(int& year, int& month, int& day) const;
    QString advancePastGrid(QString number, int line) const;
    ZQGridDialogShared m_parts;
    ZQNewLineWatch m_newLines;
};
