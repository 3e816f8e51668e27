#pragma once
// Marks a journal voucher cancelled after the user has chosen "Yes" in its
// confirmation box: IsCancel 1 on the voucher's header (Source 0, the number
// and, when given, the book). Ends with 11 when the voucher was marked. A
// caller that cancels the voucher in its own unit of work sets ConfirmOnly:
// the dialog then only asks and checks the right, and writes nothing.

#include "CBaseDialog.h"
#include "zq_assets_export.h"

class ZQ_ASSETS_EXPORT CFADlgCancelDocument : public CMyBaseDialog {
    Q_OBJECT
    // A caller that knows the dialog only by its class name (the journal opens
    // it through the view factory) sets these as properties.
    Q_PROPERTY(QString DocNo READ DocNo WRITE SetDocNo)
    Q_PROPERTY(QString BookCode READ BookCode WRITE SetBookCode)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(bool ConfirmOnly READ ConfirmOnly WRITE SetConfirmOnly)
public:
    enum { IDD = 32601, IDC_DOCUMENT = 1023, IDC_CONFIRM = 1769, IDC_OK = 1008, IDC_CANCEL = 2, IDC_WARNING = 3601 };
    static constexpr int kCancelled = 11;

    explicit CFADlgCancelDocument(QWidget* parent = nullptr);
    bool OnInitDialog() override;

    void SetDocNo(const QString& docNo) { m_docNo = docNo; }
    void SetBookCode(const QString& book) { m_book = book; }
    void SetTableName(const QString& table) { m_table = table; }
    void SetConfirmOnly(bool only) { m_confirmOnly = only; }
    bool ConfirmOnly() const { return m_confirmOnly; }
    QString DocNo() const { return m_docNo; }
    QString BookCode() const { return m_book; }
    QString TableName() const { return m_table; }

    // OK: marks the voucher when "Yes" is chosen; otherwise the dialog stays open.
    void OnOK() override;

private:
    QString m_table = QStringLiteral("ZQTrans");
    QString m_docNo, m_book;
    bool m_confirmOnly = false;
};
