#pragma once
// The map pictures (ZQMap) on the master-code grid: code, name and the image
// file, picked from the files of the picture folder. Only a file's own name
// is kept, so that a map always stays inside the picture folder.

#include "CMasterTableGridDlg.h"
#include "zq_settings_export.h"

class ZQ_SETTINGS_EXPORT CMyDlgMapList : public CMasterTableGridDlg {
    Q_OBJECT
public:
    explicit CMyDlgMapList(QWidget* parent = nullptr);
    bool CanSave() override;

protected:
    void OnPick(int col, int row) override;
};
