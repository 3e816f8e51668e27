#pragma once
// The posting formats: one format at a time (code, name, format kind, journal
// book, voucher description, default mark) with its account lines, each a
// side and the number of the posting condition whose amount it takes. The
// conditions of the chosen kind are listed beside the lines. Formats and
// conditions can be loaded from a template database, the periodic or the
// perpetual set by the company's inventory method.

#include "CMyBaseDBFormView.h"

#include <vector>

#include "zq_ledger_export.h"

class CBInputListWnd;
class QComboBox;
class QLineEdit;
class QTreeWidget;

class ZQ_LEDGER_EXPORT CGLFrmPostFormat : public CMyBaseDBFormView {
    Q_OBJECT
public:
    enum {
        IDD = 230,
        IDC_CODE = 1003,
        IDC_NAME = 1305,
        IDC_KIND = 1307,
        IDC_BOOK = 1044,
        IDC_DESCRIPTION = 1045,
        IDC_DEFAULT = 1327,
        IDC_CONDITIONS = 1308,
        IDC_GRID = 1,
        IDC_LOAD_TEMPLATE = 1311,
        IDC_LOAD_CONDITIONS = 1314,
        IDC_CHANGE_CODE = 1055,
        IDC_SAVE = 1716,
        IDC_NEW = 1712,
        IDC_DELETE = 1717,
        IDC_FIND = 1711,
        COL_ACCOUNT = 0,
        COL_NAME = 1,
        COL_SIDE = 2,
        COL_CONDITION = 3,
        COMMAND = 33449,
    };
    CGLFrmPostFormat();
    void OnInitialUpdate() override;
    void OnLoadData(CQRowset& rs) override;
    void OnClearData() override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    bool OnDeleteData() override;

    // Lists the conditions of a format kind under the company's inventory method.
    void LoadConditionList(int kind);
    // Fills the line's name from its account; refuses title and unknown accounts.
    void CheckLineAccount(int row);
    void BrowseLineAccount(int col, int row);
    // Copies the formats of the template set of the company's inventory method
    // (those whose code the company has not yet); true when something was copied.
    bool LoadFormatTemplate();
    // Copies the posting conditions of the default template; true when copied.
    bool LoadConditionTemplate();
    void ChangeFormatCode();

    CBInputListWnd* Grid() const { return m_grid; }
    QTreeWidget* ConditionList() const { return m_conditions; }

protected:
    // F11 saves and F2 finds, as the buttons name them.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void onGrid(int code, int col, int row);
    // Copies the template's formats and their lines, skipping the codes the company has.
    bool copyFormats(CQDataSource& sample, const QString& headTable, const QString& lineTable);
    CBInputListWnd* m_grid = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_book = nullptr;
    QTreeWidget* m_conditions = nullptr;
    std::vector<int> m_conditionGroups; // per format kind, in kind order
    QString m_recurName;
};
