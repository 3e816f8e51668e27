#pragma once
// Renovation records (ZQRenovate, ZQRenovateSub): what was spent on an
// asset's repairs and upkeep, at most one record per asset. The record is
// kept and printed; it changes neither the asset's cost nor its depreciation.

#include "ZQAssetsLinesForm.h"
#include "zq_assets_export.h"

class ZQ_ASSETS_EXPORT CFAFrmAssetsRenovate : public ZQAssetsLinesForm {
    Q_OBJECT
public:
    enum { IDD = 362 };
    CFAFrmAssetsRenovate();

    // The asset chosen (the lookup's pick, or a code typed and left): its name and stored lines.
    void ShowAsset(const QString& code);
    void OnLoadData(CQRowset& rs) override;
    int ConfirmSaveData() override;
    bool OnSaveData() override;
    int ConfirmDeleteData() override;
    bool OnDeleteData() override;
    int GetPrepareFormData(QString& keyField, QString& keyValue) override;
    void UpdatePrintLog(const QString& from, const QString& to) override { CountPrint(from, to); }
    // Printing: the record's and its asset's values, and its lines as the table "MAIN_DETAIL".
    int GetFormData(QString& variable, int lastPage) override;

protected:
    void OnInitialUpdate() override;
};
