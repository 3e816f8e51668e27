#pragma once
// The journal books: code (at most 15 characters, unique), name and the
// voucher title of each book, edited in a grid; saving replaces the table by
// the grid's rows in one unit of work, after every code was checked against
// every other row.

#include "CBaseDialog.h"
#include "zq_ledger_export.h"

class QTableWidget;

class ZQ_LEDGER_EXPORT CGLDlgGLBook : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 31011, IDC_GRID = 2531, IDC_REFRESH = 1691, IDC_DEFAULTS = 1692, IDC_SAVE = 1008, IDC_CANCEL = 2 };
    explicit CGLDlgGLBook(QWidget* parent = nullptr);
    bool OnInitDialog() override;

    void LoadBooks();
    // True when the books were written.
    bool OnSave();
    // The five standard books in place of the stored ones, when the user agrees.
    bool CreateDefaultBooks();
    QTableWidget* Grid() const { return m_grid; }

private:
    bool ValidateBooks();
    QTableWidget* m_grid = nullptr;
    bool m_loading = false;
};
