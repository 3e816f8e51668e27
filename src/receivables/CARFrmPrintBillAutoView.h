#pragma once
// Billing notes printed in one run: the clerk narrows the saved notes by
// ranges of date, number, customer, salesperson, sale area and credit
// salesperson, may list them (and tick some), chooses a form file and prints.
// Every note the ranges (and the ticks, when any row is ticked) leave becomes
// one document of the run with the pages its lines need; a note of which a
// page reached the printer or the PDF file is marked printed (IsPrintAuto)
// and, unless reprinting is asked for, left out of the next run.
//
// The form file's fields are answered by ResolveFormVariable: page, company,
// customer and amount-in-words variables with the marks "@" (currency
// symbol), "^" (in home money at the note's rate), "$" (last page only) and
// "#" (the view's own values); any other name is the note's header column.
// Its "MAIN_DETAIL" table lists the note's lines.

#include "CZQObForm.h"
#include "ZQDataAccess.h"
#include "ZQEntryFormView.h"

#include <QMap>
#include <functional>
#include <memory>

#include "zq_receivables_export.h"

class QTreeWidget;

class ZQ_RECEIVABLES_EXPORT CARFrmPrintBillAutoView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    enum {
        IDD = 213,
        IDC_FROM_DATE = 1111, IDC_TO_DATE = 1112, IDC_FROM_BILL = 1314, IDC_TO_BILL = 1315,
        IDC_FROM_CUST = 1249, IDC_TO_CUST = 1250, IDC_FROM_SALE = 1322, IDC_TO_SALE = 1323,
        IDC_FROM_AREA = 1256, IDC_TO_AREA = 1214, IDC_FROM_CREDIT = 1254, IDC_TO_CREDIT = 1255,
        IDC_FORM_FILE = 1253, IDC_REPRINT = 1210, IDC_SELECT_ALL = 1281, IDC_SHOW = 1316,
        IDC_PRINT = 1313, IDC_CLEAN = 1764, IDC_LIST = 1334,
    };
    // Columns of the list; the note's RowOrder is kept in the hidden last one.
    enum { ColSel, ColDate, ColDocNo, ColArCode, ColArName, ColAmount, ColRowOrder };

    CARFrmPrintBillAutoView();
    ~CARFrmPrintBillAutoView() override;
    void OnInitialUpdate() override;

    // SHOWPARTICULAR: the completely saved notes of the date, number, customer
    // and salesperson ranges, unticked; the number listed.
    int OnShowParticular();
    void OnSelectAll();
    void OnCleanData();
    // The form file chosen with the open-file dialog; false when none was.
    bool OnChooseFormFile();
    // PRINT_DOCNO: the notes of the print condition on the chosen form to the
    // target; the pages printed, 0 when nothing was (told), -1 when the form
    // did not load.
    int OnPrintDocNo(ZQPrintTarget target = ZQPrintTarget::Printer);

    // The print condition of the ranges (" AND " between the parts, values in
    // params); empty when no range is filled.
    QString BuildPrintCondition(QVariantList& params) const;
    int CountBillLines(const QString& docNo);

    // The text of a field of the form file on a page of the note being printed.
    QString ResolveFormVariable(const QString& variable, int pageIndex);
    // The note's own header variables: the VAT rate, the VAT inside its total
    // and the total without it, else its header's columns.
    int GetFormData(QString& variable, int lastPage) override;
    int TableData(CZQTableItem* item, const QString& tableName) override;
    // The view's own values; "#DOCNO" is the note being printed.
    int GetOwnerVariableData(const QString& name, QString& value) override;
    // Moves the main rowset to the note of that RowOrder; 0 when not found.
    int ReOpenMainTable(int rowOrder) override;

    QTreeWidget* List() const { return m_list; }
    CZQObForm& Form() { return *m_form; }
    // The keys held down while a run prints (the keyboard's own state; tests set their own).
    static std::function<Qt::KeyboardModifiers()>& HeldKeys();

private:
    QString FieldCode(int id) const;
    QString FormFilePath() const;
    QString HeaderColumn(const QString& column);

    QTreeWidget* m_list = nullptr;
    std::unique_ptr<CZQObForm> m_form;
    CQRowset& main();
    std::unique_ptr<CQRowset> m_main; // the note being printed
    QMap<QString, QString> m_company;
    int m_totalPages = 0;
    // The view has no voucher or money lines of its own: the base's GL source
    // and money-list origin stay unset.
    int m_glSource = -1, m_saveFrom = -1;
};
