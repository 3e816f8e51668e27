#pragma once
// The customer card's billing and payment schedule: when the customer is
// billed and when it pays, each on weekdays (1 Monday .. 7 Sunday, "1,3,5"),
// days of the month ("5,20") or weeks of the month (weeks 1 and 3 stored as
// the number 13), with a display of each in words; and the last payment date
// and the three standing discounts.

#include "ZQMasterPage.h"
#include "zq_partners_export.h"

class ZQ_PARTNERS_EXPORT CARPageMasterBilling : public CZQMasterPage {
    Q_OBJECT
public:
    enum { IDD = 147, IDC_BILL_DAY = 1156, IDC_BILL_DATE = 1157, IDC_BILL_WEEK = 1158, IDC_PAY_DAY = 1159,
           IDC_PAY_DATE = 1160, IDC_PAY_WEEK = 1161, IDC_BILL_DAY_SHOW = 1186, IDC_BILL_DATE_SHOW = 1189,
           IDC_BILL_WEEK_SHOW = 1188, IDC_PAY_DAY_SHOW = 1187, IDC_PAY_DATE_SHOW = 1190, IDC_PAY_WEEK_SHOW = 1191,
           IDC_LAST_PAY = 1056, IDC_DETAIL_DISC = 1047, IDC_CASH_DISC = 1933, IDC_BILL_DISC = 1031 };
    enum Schedule { Weekdays, MonthDays, Weeks };

    explicit CARPageMasterBilling(QWidget* parent = nullptr);
    void LoadFields(const CQRowset& rs) override;

    // The words of a schedule field's text.
    static QString Display(Schedule kind, const QString& text);
    // The field text of chosen list entries (positions from 0).
    static QString FromChoice(const QList<int>& chosen);
    // Refreshes the display of a schedule field.
    void RefreshDisplay(int fieldId);
    // The choice list of a schedule field; true when confirmed.
    bool ChooseSchedule(int fieldId);
};
