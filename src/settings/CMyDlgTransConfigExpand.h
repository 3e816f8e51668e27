#pragma once
// "System Transaction Config": edits a list of names, one per grid row.

#include <QStringList>

#include "CBaseDialog.h"
#include "zq_settings_export.h"

class CBInputListWnd;

class ZQ_SETTINGS_EXPORT CMyDlgTransConfigExpand : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CMyDlgTransConfigExpand(QWidget* parent = nullptr);
    bool OnInitDialog() override;
    void OnOK() override;

    QStringList m_names; // in before DoModal, out after OK
    CBInputListWnd* Grid() const { return m_grid; }

private:
    CBInputListWnd* m_grid = nullptr;
};
