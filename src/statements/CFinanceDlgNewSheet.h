#pragma once
// How a statement sheet starts: the new-sheet choice (empty, the statement
// wizard, a balance sheet from the script, a standard cash-flow file, an
// existing file to edit or to print), the cash-flow choice, the statement
// wizard with its two pages and the properties dialog that repeats the first.

#include "CBaseDialog.h"
#include "ZQControlHost.h"

#include <QStringList>
#include <QWidget>

#include "zq_statements_export.h"

class CQDataSource;
class QGridLayout;
class QStackedWidget;
class QTableWidget;

class ZQ_STATEMENTS_EXPORT CFinanceDlgNewSheet : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 425, IDC_EMPTY = 1784, IDC_WIZARD = 1785, IDC_BALANCE = 1789, IDC_CASH_FLOW = 1083, IDC_EDIT = 1786,
           IDC_PRINT_ONLY = 1787, IDC_FILES = 1788, IDC_OK = 1, IDC_CANCEL = 2 };
    // folder: where the sheet files (*.wfs) are listed from.
    explicit CFinanceDlgNewSheet(const QString& folder, QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;
    // A choice of the radio group: the file list follows it.
    void OnChoice(int choice);
    // A double click on a list entry chooses it and closes with OK.
    void OnFileDoubleClicked(int index);
    QStringList Files() const;

    int m_nChoice = 0;
    int m_nSelected = -1;
    QString m_strSelected;

private:
    int choice() const;
    QString m_folder;
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgCashFlowWizard : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 1772, IDC_NAME = 1084, IDC_FIRST_CHOICE = 1090, IDC_OK = 1, IDC_CANCEL = 2 };
    explicit CFinanceDlgCashFlowWizard(QWidget* parent = nullptr);
    void OnOK() override;
    void SetChoice(int choice);

    QString m_strFileName;
    int m_nChoice = 0;
};

// The column grid and the five title fields of the wizard's first page and of
// the properties dialog.
class ZQ_STATEMENTS_EXPORT ZQSheetPropertyFields {
public:
    enum { IDC_GRID = 1141, IDC_COMPANY = 1046, IDC_REPORT = 1002, IDC_CONDITION = 1015, IDC_OTHER1 = 1016,
           IDC_OTHER2 = 1020 };
    // Builds the fields on the host from the grid's first row, with their defaults.
    void Build(ZQControlHost& host, QWidget* parent, QGridLayout* grid);
    QTableWidget* Grid() const { return m_grid; }
    // Sets one line of the grid (alignment 0 left, 1 centre, 2 right).
    void SetLine(int line, const QString& caption, const QString& width, int align);
    // Lines with a caption go into the column arrays (appended); the title
    // fields that are not empty replace the titles.
    void WriteTo(QStringList& widths, QStringList& captions, QList<uint32_t>& aligns, QStringList& titles) const;

private:
    ZQControlHost* m_host = nullptr;
    QTableWidget* m_grid = nullptr;
};

class ZQ_STATEMENTS_EXPORT CFinanceDlgProperty : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 32143, IDC_OK = 1008, IDC_CANCEL = 2 };
    CFinanceDlgProperty(QStringList& widths, QStringList& captions, QList<uint32_t>& aligns, QStringList& titles,
                        QWidget* parent = nullptr);
    void OnOK() override;
    ZQSheetPropertyFields& Fields() { return m_fields; }

private:
    ZQSheetPropertyFields m_fields;
    QStringList& m_widths;
    QStringList& m_captions;
    QList<uint32_t>& m_aligns;
    QStringList& m_titles;
};

class ZQ_STATEMENTS_EXPORT CFinancePageProperty : public QWidget, public ZQControlHost {
    Q_OBJECT
public:
    enum { IDD = 136 };
    explicit CFinancePageProperty(QWidget* parent = nullptr);
    ZQSheetPropertyFields& Fields() { return m_fields; }

protected:
    QWidget* HostWidget() override { return this; }

private:
    ZQSheetPropertyFields m_fields;
};

class ZQ_STATEMENTS_EXPORT CFinancePageAutoItems : public QWidget, public ZQControlHost {
    Q_OBJECT
public:
    enum { IDD = 600, IDC_FROM_ACCOUNT = 1006, IDC_TO_ACCOUNT = 1005, IDC_SHOW_CODE = 1080, IDC_PERIOD = 1694,
           IDC_OWN_DATES = 1004, IDC_FROM_DATE = 1111, IDC_TO_DATE = 1112, IDC_FORMULA = 1015 };
    CFinancePageAutoItems(CQDataSource* ds, QWidget* parent = nullptr);
    void OnOwnDates();
    // The browse of an account field: the chosen account's code fills it.
    void OnBrowseAccount(int id);

protected:
    QWidget* HostWidget() override { return this; }

private:
    CQDataSource* m_ds;
};

class ZQ_STATEMENTS_EXPORT CFinanceWizard : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDC_BACK = 12323, IDC_NEXT = 12324, IDC_FINISH = 12325, IDC_CANCEL = 2 };
    CFinanceWizard(CQDataSource* ds, int computePeriod, QStringList* widths, QStringList* captions,
                   QList<uint32_t>* aligns, QStringList* titles, QWidget* parent = nullptr);
    void OnNext();
    void OnBack();
    void OnFinish();
    int CurrentPage() const;
    CFinancePageProperty* PropertyPage() const { return m_pageProperty; }
    CFinancePageAutoItems* AutoItemsPage() const { return m_pageItems; }

    CQDataSource* m_pDataSource;
    QString m_strFromCode, m_strToCode;
    QString m_strDateRange;
    int m_nComputePeriod = 0;
    bool m_bFormula = false, m_bCode = false;

private:
    void showPage(int page);
    QStringList* m_widths;
    QStringList* m_captions;
    QList<uint32_t>* m_aligns;
    QStringList* m_titles;
    QStackedWidget* m_pages = nullptr;
    CFinancePageProperty* m_pageProperty = nullptr;
    CFinancePageAutoItems* m_pageItems = nullptr;
};
