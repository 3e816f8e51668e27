#pragma once
// Withholding-tax certificates (50 bis) and the attachments of the PND 3 and
// PND 53 returns: the tax lines of payments to suppliers of one person type,
// narrowed by tax date, supplier and tax group, ticked and printed on a form
// file of the form folder (the shipped ones are laid out as the Revenue
// Department's forms). The values of every printed line are read once before
// the pages print, so that each page's fields show its own line.

#include "CBaseFormView.h"
#include "CZQObForm.h"

#include <QMap>
#include <functional>
#include <memory>
#include <vector>

#include "zq_ledger_export.h"

class QCheckBox;
class CQDataSource;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

class ZQ_LEDGER_EXPORT CTaxPrintView : public CMyBaseFormView {
    Q_OBJECT
public:
    enum {
        IDD = 3762,
        IDC_DATE_FROM = 1396,
        IDC_DATE_TO = 1397,
        IDC_AP_FROM = 1398,
        IDC_AP_TO = 1400,
        IDC_AP_FROM_PICK = 11398,
        IDC_AP_TO_PICK = 11400,
        IDC_GROUP_FROM = 1399,
        IDC_GROUP_TO = 1254,
        IDC_FORM_FILE = 1253,
        IDC_FORM_BROWSE = 11253,
        IDC_PND53 = 1401,
        IDC_PND3 = 25176,
        IDC_SORT_PAYDATE = 1282,
        IDC_SELECT_ALL = 1281,
        IDC_SHOW = 1316,
        IDC_PRINT = 1313,
        IDC_CLEAN = 1764,
        IDC_LIST = 1334,
    };
    // The list's columns by what they hold (the branch shown beside the tax id).
    enum ListCol { ColTick, ColPayee, ColTaxId, ColAddress, ColPayDate, ColTax, ColDocNo, ColBranch };
    CTaxPrintView();
    ~CTaxPrintView() override;
    void OnInitialUpdate() override;

    // SHOWPARTICULAR: the lines of the conditions into the list; the number listed.
    int ShowParticular();
    // PRINT_DOCNO: the ticked documents' lines on the chosen form to the target; the pages printed,
    // 0 when nothing is ticked, -1 when the form did not load.
    int PrintTicked(ZQPrintTarget target);
    void CleanData();
    void SelectAll(bool on);
    void PickSupplier(int fieldId);
    // A supplier chosen from the supplier list into a code field, which gets the focus with its text selected.
    static void PickSupplierInto(QWidget* parent, CQDataSource& ds, QLineEdit* field);
    QTreeWidget* List() const { return m_list; }
    // The form file chosen from the form folder with the open-file dialog; false when none was.
    bool BrowseFormFile();
    // The form file chosen: a name of the form folder (or a shipped form).
    QString FormFilePath() const;

    // One printed line with the values its fields take.
    struct Line {
        QMap<QString, QString> values;
        double base = 0, tax = 0;
    };
    // The text of a field on a page of the run: the company's data, the user,
    // date and page, the totals of the lines printed, and the values of the
    // page's print row, the first tax line it prints.
    QString FieldValue(const QString& variable, int pageIndex) const;
    // The keys held down while a print runs (the keyboard's own state; tests set their own).
    static std::function<Qt::KeyboardModifiers()>& HeldKeys();

private:
    int PersonType() const; // of the suppliers listed: 1 companies (PND 53), 0 persons (PND 3)
    // The payee's branch number as the attachments box it, beside the tax id
    // the return names it by (its tax id for a company, else its ID card).
    static QString PayeeBranch(bool company, const QString& taxNo, const QString& idCardNo, const QString& branchNo);
    bool LoadLines(const QStringList& docNos);

    QTreeWidget* m_list = nullptr;
    QComboBox* m_formFile = nullptr;
    QRadioButton* m_pnd53 = nullptr;
    QCheckBox* m_sort = nullptr;
    std::unique_ptr<CZQObForm> m_form;
    std::vector<Line> m_lines;
    QMap<QString, QString> m_company;
    double m_sumBase = 0, m_sumTax = 0;
    bool m_currencySymbols = false; // the company shows currency symbols where a form asks ("@")
    int m_perPage = 1;
};
