#pragma once
// The "Document" page of the transaction configuration: the document-number
// and tax-number formats of a key and its document groups, each with a default
// warehouse and shelf and the flag that numbers it with the tax format.

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBInputListWnd;

class ZQ_SETTINGS_EXPORT CMyDlgTransDocGroup : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CMyDlgTransDocGroup(QWidget* parent = nullptr);

    void LoadConfig(const QString& key);
    // Writes ZQSysTRDocG and the formats of the key's ZQSysTRFormat row (which
    // must exist); false when a statement failed.
    bool SaveConfig(const QString& key);
    void ClearConfig();

    CBInputListWnd* Grid() const { return m_grid; }

private:
    void OnGridNotify(int code, int col, int row);
    CBInputListWnd* m_grid = nullptr;
};
