#pragma once
// The depreciation run: for the assets of a range of codes, their whole
// schedules are computed and stored by year and accounting period, and the
// book value at the sale date of those sold is kept in the register.

#include "CBaseDialog.h"
#include "zq_assets_export.h"

class CBMergeEdit;
class QProgressBar;

class ZQ_ASSETS_EXPORT CFADlgProcessAssets : public CMyBaseDialog {
    Q_OBJECT
public:
    enum {
        IDD = 482,
        IDC_FROM = 1068,
        IDC_FROM_NAME = 1070,
        IDC_TO = 1069,
        IDC_TO_NAME = 1071,
        IDC_DAILY = 1080,
        IDC_RUN = 1020,
        IDC_CLOSE = 1021,
        IDC_PROGRESS = 1073,
    };
    explicit CFADlgProcessAssets(QWidget* parent = nullptr);

    // OK: runs the depreciation; true when the schedules were stored.
    bool RunDepreciation();
    void OnOK() override { RunDepreciation(); }
    // Shows the name of the asset whose code is in the field (from or to).
    void ShowAssetName(int codeId);
    // The register's lookup on the field (from or to).
    void PickAsset(int codeId);
    bool DailyBasis() const { return m_daily; }

private:
    bool m_daily = true;
    QProgressBar* m_progress = nullptr;
};
