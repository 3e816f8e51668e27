#pragma once
// The information popup of a customer: code, name, address, telephone, credit
// limit, debt, cheques on hand and returned cheques, under a tool bar. The map
// control opens it over a customer's pin; the opener sets CustomerCode and
// runs DoModal (the result is not used).

#include "CBaseDialog.h"
#include "zq_forms_export.h"

class CMFCXToolBar;

class ZQ_FORMS_EXPORT CMyDlgInformation : public CMyBaseDialog {
    Q_OBJECT
public:
    enum { IDD = 267, IDC_HIDDEN = 1042, ID_FIRST_TOOL = 33493 };
    explicit CMyDlgInformation(QWidget* parent = nullptr);

    CMFCXToolBar* ToolBar = nullptr;
    QString InfoText;     // the text shown
    QString CustomerCode;

    bool OnInitDialog() override;
    // The area the text is painted in: the client area below the tool bar.
    QRect TextArea() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};
