#pragma once
// The report views. The reports themselves (queries, layouts, printing) come
// from the outside report libraries; this program registers one generic view
// with the view factory under every report class name, so that each report
// command opens a child window that names the report and the filter it was
// opened with. A module that provides a real view for a class registers it
// under the same name and replaces the generic one.

#include <QString>
#include <vector>

#include "CBaseFormView.h"
#include "zq_reports_export.h"

class QLabel;

// A report view class of the template table and the library that exports it.
struct ZQ_REPORTS_EXPORT ZQReportClass {
    const char* viewClass;
    const char* library;
};

// Every report class of the template table (each once), in table order.
ZQ_REPORTS_EXPORT const std::vector<ZQReportClass>& ZQReportClasses();
// The library of a report class; empty when it is not a report class.
ZQ_REPORTS_EXPORT QString ZQReportLibrary(const QString& viewClass);
// The report's title: the text of the key named like the class when there is
// one, else the class name made readable ("CArRepReceiptDailyView" gives
// "Receipt Daily").
ZQ_REPORTS_EXPORT QString ZQReportTitle(const QString& viewClass);
// Registers the generic view under every report class that has no view yet;
// returns how many it registered. Runs once by itself at start-up.
ZQ_REPORTS_EXPORT int ZQRegisterReportViews();

class ZQ_REPORTS_EXPORT CZQReportView : public CMyBaseFormView {
    Q_OBJECT
public:
    // Takes the application's parameter text as the report's filter.
    explicit CZQReportView(const QString& viewClass, QWidget* parent = nullptr);

    QString ReportClass() const { return m_class; }
    QString Library() const { return m_library; }
    QString ReportTitle() const { return m_title; }
    QString Filter() const { return m_filter; }
    // Names the report (the menu item that opened it, where its class has no text of its own).
    void SetReportTitle(const QString& title);

    enum { IDC_TITLE = 1001, IDC_FILTER = 1002, IDC_NOTE = 1003 };

private:
    QString m_class, m_library, m_title, m_filter;
};
