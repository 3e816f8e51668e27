#include "CGLDlgPostBatch.h"

#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDate>
#include <QGridLayout>
#include <QSysInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

CGLDlgPostBatch::CGLDlgPostBatch(bool withCloseCode, QWidget* parent) : CGLDlgPostBatch(withCloseCode, false, parent) {}

CGLDlgPostBatch::CGLDlgPostBatch(bool withCloseCode, bool yearClose, QWidget* parent)
    : CMyBaseDialog(IDD, parent), m_withClose(withCloseCode), m_yearClose(yearClose)
{
    SetCaptionText(withCloseCode ? QStringLiteral("CLOSEPERIOD_DLG$ปิดงวดบัญชี") : QStringLiteral("POST_BATCH$ผ่านรายการ"));
    auto* lay = new QGridLayout(this);
    struct Field {
        int id;
        const char* label;
    };
    const Field fields[] = {{IDC_BATCHNO, "POST_NUMBER$เลขที่ผ่านรายการ"}, {IDC_CLOSECODE, "CLOSE_NUMBER$เลขที่ปิดงวด"},
                            {IDC_DESCRIPTION, "DESCRIPTION$คำอธิบาย"},      {IDC_DATE, "POST_DATE$วันที่ผ่านรายการ"},
                            {IDC_CHECK1, "POST_CHECK1$ผู้ตรวจสอบ 1"},         {IDC_CHECK2, "POST_CHECK2$ผู้ตรวจสอบ 2"},
                            {IDC_APPROVE, "POST_APPROVE$ผู้อนุมัติ"}};
    int row = 0;
    for (const Field& f : fields) {
        if (f.id == IDC_CLOSECODE && !withCloseCode)
            continue;
        const bool yearCode = yearClose && f.id == IDC_CLOSECODE;
        auto* label = RegisterControlT(2000 + f.id, new QLabel(yearCode ? QStringLiteral("CLOSE_YEAR_CODE$เลขที่ปิดบัญชีสิ้นปี")
                                                                       : QString::fromLatin1(f.label),
                                                              this));
        auto* edit = RegisterControlT(f.id, new QLineEdit(this));
        lay->addWidget(label, row, 0);
        lay->addWidget(edit, row++, 1);
        // A year close posts no batch: it has no posting number.
        if (yearClose && f.id == IDC_BATCHNO) {
            label->hide();
            edit->hide();
        }
    }
    m_no = GetDlgItemT<QLineEdit>(IDC_BATCHNO);
    m_no->setMaxLength(20);
    m_close = withCloseCode ? GetDlgItemT<QLineEdit>(IDC_CLOSECODE) : nullptr;
    lay->addWidget(RegisterControlT(IDC_COUNTS, new QLabel(this)), row++, 0, 1, 2);
    auto* ok = RegisterControlT(IDC_OK, new QPushButton(QStringLiteral("OK$ตกลง"), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    ok->setDefault(true);
    lay->addWidget(ok, row, 0);
    lay->addWidget(cancel, row, 1);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

QString CGLDlgPostBatch::NextNumber(CQDataSource& db, const QString& table)
{
    CQRowset rs(&db);
    QString best;
    qlonglong high = -1;
    if (rs.Open(QStringLiteral("SELECT BatchNo FROM %1").arg(table == QLatin1String("ZQClosePeriod")
                                                                 ? QStringLiteral("ZQClosePeriod")
                                                                 : QStringLiteral("ZQPostTrans")))) {
        static const QRegularExpression tail(QStringLiteral("^(.*?)(\\d+)$"));
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const QRegularExpressionMatch m = tail.match(rs.GetFieldValue(1).trimmed());
            if (!m.hasMatch())
                continue;
            const qlonglong v = m.captured(2).toLongLong();
            if (v > high) {
                high = v;
                best = m.captured(1) + QString::number(v + 1).rightJustified(m.captured(2).size(), QLatin1Char('0'));
            }
        }
    }
    return high < 0 ? QStringLiteral("0001") : best;
}

bool CGLDlgPostBatch::OnInitDialog()
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (ds.IsConnect()) {
        if (m_Header.batchNo.isEmpty() && !m_yearClose)
            m_Header.batchNo = NextNumber(ds, QStringLiteral("ZQPostTrans"));
        if (m_withClose && m_CloseCode.isEmpty())
            m_CloseCode = NextNumber(ds, QStringLiteral("ZQClosePeriod"));
    }
    m_no->setText(m_Header.batchNo);
    if (m_close)
        m_close->setText(m_CloseCode);
    SetDlgItemText(IDC_DESCRIPTION, m_Header.description);
    SetDlgItemText(IDC_DATE, m_Header.batchDate.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))
                                                          : m_Header.batchDate);
    SetDlgItemText(IDC_CHECK1, m_Header.check1);
    SetDlgItemText(IDC_CHECK2, m_Header.check2);
    SetDlgItemText(IDC_APPROVE, m_Header.approver);
    SetDlgItemText(IDC_COUNTS, QStringLiteral("%1 / %2 / %3").arg(m_TransCount).arg(m_TaxCount).arg(m_ChqCount));
    return true;
}

void CGLDlgPostBatch::OnOK()
{
    const QString no = m_no->text().trimmed();
    if (no.isEmpty() && !m_yearClose) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_INSERT_BATCHNO")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    if (m_close && m_close->text().trimmed().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_INSERT_BATCHNO")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    if (GetDlgItemText(IDC_APPROVE).trimmed().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("MSG_INSERT_APPROVE")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    m_Header.batchNo = no;
    if (m_close)
        m_CloseCode = m_close->text().trimmed();
    m_Header.description = GetDlgItemText(IDC_DESCRIPTION).trimmed();
    m_Header.batchDate = GetDlgItemText(IDC_DATE).trimmed();
    m_Header.check1 = GetDlgItemText(IDC_CHECK1).trimmed();
    m_Header.check2 = GetDlgItemText(IDC_CHECK2).trimmed();
    m_Header.approver = GetDlgItemText(IDC_APPROVE).trimmed();
    m_Header.owner = ZQApp().UserCode;
    m_Header.workStation = QSysInfo::machineHostName() + QLatin1Char('/') + qEnvironmentVariable("USER");
    EndDialog(IDOK_CODE);
}
