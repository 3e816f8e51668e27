#pragma once
// The "Find" page of the transaction configuration: how a key's find list is
// queried (main table, FROM tables, filter, order), its window and its columns.
// The query fragments run in every user's find list, so they are checked
// against the schema before they are saved or tried.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBInputListWnd;
class QComboBox;
struct ZQFindConfig;

class ZQ_SETTINGS_EXPORT CMyDlgTransFind : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CMyDlgTransFind(QWidget* parent = nullptr);

    void LoadConfig(const QString& key);
    // Writes the key's ZQSysTRFormat and ZQSysTRFind rows; false when a statement failed.
    bool SaveConfig(const QString& key);
    void ClearConfig();
    bool IsConfigValid() const;
    // The fragments checked against the schema; false with the reason when refused.
    bool CheckFragments(QString* error);
    // The "Test" button: the list as configured.
    void OnTest();

    CBInputListWnd* Grid() const { return m_grid; }
    // The pick list of the main table's columns; the column chosen, or a null text.
    QString ChooseField();

private:
    void OnGridNotify(int code, int col, int row);
    // The settings as shown (for the check and the test).
    void ReadConfig(ZQFindConfig& cfg) const;
    CBInputListWnd* m_grid = nullptr;
    QComboBox* m_search = nullptr;
    QComboBox* m_display = nullptr;
};
