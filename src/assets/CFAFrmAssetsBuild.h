#pragma once
// Assets under construction (ZQAssetsOfBuild, ZQAssetsOfBldSub): the costs an
// asset collects before it is registered. A record stays open to change until
// an asset with its code is in the register.

#include "ZQAssetsLinesForm.h"
#include "zq_assets_export.h"

class ZQ_ASSETS_EXPORT CFAFrmAssetsBuild : public ZQAssetsLinesForm {
    Q_OBJECT
public:
    enum { IDD = 364 };
    CFAFrmAssetsBuild();

    void OnInitialUpdate() override;
    void OnBeginNewRecord() override;
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    void UpdatePrintLog(const QString& from, const QString& to) override { CountPrint(from, to); }

private:
    bool m_numbered = false;
};
