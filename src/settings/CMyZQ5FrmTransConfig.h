#pragma once
// The transaction configuration view of the program, with the keys of every
// document and master form in ten groups.

#include "CMyFrmTransConfig2.h"
#include "zq_settings_export.h"

class ZQ_SETTINGS_EXPORT CMyZQ5FrmTransConfig : public CMyFrmTransConfig2 {
    Q_OBJECT
public:
    explicit CMyZQ5FrmTransConfig(QWidget* parent = nullptr) : CMyFrmTransConfig2(parent) {}
    void FillConfigList() override;
};
