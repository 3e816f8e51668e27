#pragma once
// The small dialogs that shape a statement sheet: a column's properties, the
// rows to delete, a label cell's text, the sheet's titles and period, the
// print choices, a qualifier changed in a whole column, a formula template
// for a whole column and the saved-sum type. The caller fills the members,
// runs DoModal and, on IDOK only, reads them back.

#include "CBaseDialog.h"

#include <QStringList>

#include "zq_statements_export.h"

class CQDataSource;
class ZQControlHost;

// The codes of a dimension table or of the account groups ticked in the
// formula dialogs' multiple choice: code (150 wide) and name (200), and for
// the account groups their accounts (200), in code order. True when the user
// confirmed; the codes then in list order, joined by ",".
ZQ_STATEMENTS_EXPORT bool ZQPickSheetCodes(QWidget* parent, CQDataSource& ds, const QString& table, const char* titleKey, QString& codes);

// The entry of a fixed list field (-1 when none), and the entry set.
ZQ_STATEMENTS_EXPORT int ZQComboIndex(const ZQControlHost& host, int id);
ZQ_STATEMENTS_EXPORT void ZQSetCombo(ZQControlHost& host, int id, int index);

class ZQ_STATEMENTS_EXPORT CFinanceDlgColumnProperty : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1000, IDC_CAPTION = 1009, IDC_NAME = 1876, IDC_ALIGN = 1145, IDC_WIDTH = 1013, IDC_NO_PRINT = 1016,
           IDC_TOTAL = 2140, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CFinanceDlgColumnProperty(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_strCaption, m_strName, m_strWidth;
    int m_nAlign = -1;
    bool m_bNoPrint = false;
    int m_nTotalWidth = 0; // shown only
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgDeleteRow : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1116, IDC_FROM = 1014, IDC_LAST = 1013, IDC_OK = 1, IDC_CANCEL = 2 };
    // position: the current row's place on the page, from 0.
    explicit CFinanceDlgDeleteRow(int position, QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    int m_nPosition = 0;
    int m_nLastRow = 1; // the last row to delete, numbered from 1
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgTextProperty : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 601, IDC_TEXT = 1863, IDC_ALIGN = 1145, IDC_INDENT = 1013, IDC_TEXT_COLOUR = 1011,
           IDC_BACK_COLOUR = 1012, IDC_BOLD = 1150, IDC_ITALIC = 1187, IDC_STRIKE = 1188, IDC_UNDERLINE = 1137,
           IDC_HEADER = 1008, IDC_NO_PRINT_ROW = 1009, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CFinanceDlgTextProperty(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    // Opens the colour choice of a colour button.
    void OnColour(int id);
    int Colour(int id) const;
    void SetColour(int id, int rgb);

    QString m_strText;
    int m_nAlign = 0, m_nIndent = 0;
    int m_crText = 0, m_crBack = 0xFFFFFF;
    bool m_bBold = false, m_bItalic = false, m_bStrikeOut = false, m_bUnderline = false;
    bool m_bHeader = false, m_bNoPrint = false;
};

// The compute period or own dates, shared by the sheet properties and the print dialog.
class ZQ_STATEMENTS_EXPORT CFinanceDlgPeriodChoice : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDC_PERIOD = 1694, IDC_OWN_DATES = 1004, IDC_FROM_DATE = 1111, IDC_TO_DATE = 1112 };
    using CMyBaseDialog::CMyBaseDialog;
    // Enables the period or the dates as own dates says.
    void OnOwnDates();

    int m_nComputePeriod = 0;
    bool m_bOwnDates = false;
    QString m_strFromDate, m_strToDate;
    QString m_strDateRange; // handed back; unchanged when own dates is clear

protected:
    void loadPeriod();
    void readPeriod();
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgSheetProperty : public CFinanceDlgPeriodChoice {
    Q_OBJECT
public:
    enum { IDD = 1720, IDC_COMPANY = 1046, IDC_REPORT = 1002, IDC_CONDITION = 1015, IDC_OTHER1 = 1016,
           IDC_OTHER2 = 1020, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CFinanceDlgSheetProperty(QStringList& titles, QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QStringList& m_titles;
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgPrint : public CFinanceDlgPeriodChoice {
    Q_OBJECT
public:
    enum { IDD = 1119, IDC_PAGE_NO = 1012, IDC_BORDER = 1013, IDC_NO_ZERO = 1014, IDC_PREVIEW = 1880,
           IDC_PRINT = 1313, IDC_CANCEL = 2 };
    explicit CFinanceDlgPrint(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    // The two buttons: 1 preview, 2 print; both close with OK.
    void OnPreview() { finish(1); }
    void OnPrint() { finish(2); }

    bool m_bPrintPageNo = true, m_bPrintBorder = true, m_bHideZeroRows = true;
    int m_nResult = 0;

private:
    void finish(int result);
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgChangeColumnFormula : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 465, IDC_ITEM = 1541, IDC_CONDITION = 1865, IDC_PREVIEW = 1863, IDC_PICK = 1864, IDC_OK = 1,
           IDC_CANCEL = 2 };
    CFinanceDlgChangeColumnFormula(CQDataSource* ds, QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    // Rebuilds the preview from the item and the condition.
    void UpdatePreview();
    // "+/-": the codes ticked in the item's table become the condition.
    void OnPick();
    // The keyword a qualifier of the item starts with (ALLOCATE, BRANCH, DEP ...).
    static QString Keyword(int item);

    int m_nItem = 0;
    QString m_strCondition;
    QString m_strPreview;

private:
    int item() const;
    CQDataSource* m_ds;
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgFormulaFormat : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32609, IDC_TEMPLATE = 1782, IDC_EXAMPLE = 1783, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CFinanceDlgFormulaFormat(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    QString m_strTemplate;
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgSumType : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 183, IDC_SUM_TYPE = 1088, IDC_SAVE = 1086, IDC_TAKE = 1087, IDC_OK = 1008, IDC_CANCEL = 2 };
    explicit CFinanceDlgSumType(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    int m_nSumType = 0;
    int m_nDirection = -1; // 0 save the value, 1 take the saved value
};
