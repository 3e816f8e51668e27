/*
 * Runs a balance rebuild for a code range and one period, picking customers or suppliers by
 * m_Mode. The constructor builds the controls, OnInitDialog adapts captions and fields to the
 * mode, and OnStart reads the fields and does the work, so the mode has to be set before the
 * dialog initialises. OnStart passes ZQRunRecalc a callback that first deletes orphaned balances
 * and then calls CZQProcess. The callback's true or false decides the closing status text.
 */
#include "CMyDlgRecalcDebtBalance.h"

#include "CBMergeEdit.h"
#include "CBStatusbarProgress.h"
#include "CZQProcess.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQRecalcSupport.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

ZQ_REGISTER_VIEW(CMyDlgRecalcDebtBalance);

CMyDlgRecalcDebtBalance::CMyDlgRecalcDebtBalance(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("59001$คำนวณยอดคงเหลือลูกหนี้ใหม่"));
    auto* lay = new QGridLayout(this);
    lay->addWidget(RegisterControlT(IDC_FROM_LABEL, new QLabel(QStringLiteral("START_ARCODE$เริ่มจากรหัสลูกค้า:"), this)), 0, 0);
    m_fromCode = RegisterControlT(IDC_FROM_CODE, new CBMergeEdit(this, IDC_FROM_CODE));
    lay->addWidget(m_fromCode, 0, 1);
    lay->addWidget(RegisterControlT(IDC_TO_LABEL, new QLabel(QStringLiteral("ARCODE_TO$ถึงรหัสลูกค้า:"), this)), 1, 0);
    m_toCode = RegisterControlT(IDC_TO_CODE, new CBMergeEdit(this, IDC_TO_CODE));
    lay->addWidget(m_toCode, 1, 1);
    lay->addWidget(RegisterControlT(IDC_PERIOD_LABEL, new QLabel(QStringLiteral("PERIOD_PROCESS$งวดที่คำนวณ:"), this)), 2, 0);
    m_period = RegisterControlT(IDC_PERIOD, new QLineEdit(QStringLiteral("0"), this));
    // The limits apply to typing; an emptied field still reaches OnStart, where toInt turns it
    // into period 0.
    m_period->setValidator(new QIntValidator(0, 99999, m_period));
    lay->addWidget(m_period, 2, 1);
    lay->addWidget(RegisterControlT(IDC_START_DATE, new QLabel(this)), 3, 1);
    lay->addWidget(RegisterControlT(IDC_STATUS, new QLabel(this)), 4, 0, 1, 2);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, 5, 0, 1, 2);
    auto* start = RegisterControlT(IDC_START, new QPushButton(ZQRes(QStringLiteral("BEGIN_PROCESS")), this));
    auto* cancel = RegisterControlT(IDC_CANCEL, new QPushButton(ZQRes(QStringLiteral("CANCEL")), this));
    start->setDefault(true);
    lay->addWidget(start, 6, 0);
    lay->addWidget(cancel, 6, 1);
    connect(start, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // textEdited fires for the user's typing and not for text set by code, so the initial 0 shows
    // no start date. Without a data source both dates stay empty and the label is blanked.
    connect(m_period, &QLineEdit::textEdited, this, [this] {
        QString startDate, stopDate;
        if (CQDataSource* ds = ZQRecalcDataSource())
            ZQRecalcPeriodDates(*ds, m_period->text().toInt(), startDate, stopDate);
        SetDlgItemText(IDC_START_DATE, startDate);
    });
}

int CMyDlgRecalcDebtBalance::DoModal()
{
    // Leaves before any window appears; OnInitDialog hands the same data source to the code fields
    // without testing it again.
    if (!ZQRecalcDataSource())
        return IDCANCEL_CODE;
    return CMyBaseDialog::DoModal();
}

bool CMyDlgRecalcDebtBalance::OnInitDialog()
{
    // Mode 0 keeps the constructor's customer captions. Mode 2 locks the period because OnStart
    // then ignores the field and sends 0.
    if (m_Mode == 1) {
        SetCaptionText(QStringLiteral("PROCESS_AP_NEW$คำนวณยอดคงเหลือเจ้าหนี้ใหม่"));
        SetCaption(IDC_FROM_LABEL, QStringLiteral("START_APCODE$เริ่มจากรหัสเจ้าหนี้:"));
        SetCaption(IDC_TO_LABEL, QStringLiteral("APCODE_TO$ถึงรหัสเจ้าหนี้:"));
    } else if (m_Mode == 2) {
        SetCaptionText(QStringLiteral("59009$คำนวณยอดคงเหลือลูกหนี้ทุกงวดใหม่"));
        EnableControl(IDC_PERIOD, false);
    }
    for (CBMergeEdit* f : {m_fromCode, m_toCode})
        f->InitialLink(0, ZQRecalcDataSource(), QString(), QStringLiteral("Code"), QString());
    return true;
}

void CMyDlgRecalcDebtBalance::OnStart()
{
    CQDataSource* ds = ZQRecalcDataSource();
    if (!ds)
        return;
    SetDlgItemText(IDC_STATUS, ZQRes("STATUS_STARTING"));
    // Held disabled during the run so that a second click can't start another one; enabled again
    // below whether the run succeeds or fails.
    EnableControl(IDC_START, false);
    const bool suppliers = m_Mode == 1;
    // Commas are stripped because toInt rejects them: "1,200" would give 0, while "1200" gives
    // 1200.
    const int period = m_Mode == 2 ? 0 : m_period->text().remove(QLatin1Char(',')).toInt();
    const QString from = m_fromCode->GetData().trimmed(), to = m_toCode->GetData().trimmed();
    // The subquery leaves out NULL codes on purpose: a single NULL in a NOT IN list keeps the
    // condition from ever being true, and no row would be deleted.
    const bool done = ZQRunRecalc(this, *ds, m_progress, [&](CBStatusbarProgress& bar) {
        // Balances of codes no longer in the master go.
        const long removed = suppliers
            ? ds->Execute(QStringLiteral("DELETE FROM ZQAPPeriodState WHERE ApCode NOT IN (SELECT Code FROM ZQAP WHERE Code IS NOT NULL)"))
            : ds->Execute(QStringLiteral("DELETE FROM ZQARPeriodState WHERE ArCode NOT IN (SELECT Code FROM ZQAR WHERE Code IS NOT NULL)"));
        // A negative count means the delete failed, which ends the run before any recalculation.
        // Zero just means there were no orphans, and the work goes on.
        if (removed < 0)
            return false;
        CZQProcess process(ds);
        process.SetAmountDecimals(ZQApp().AmountPoint);
        // Each step is reported twice, to the bar supplied by ZQRunRecalc and to the dialog's own.
        // The range is set along with the position since the total arrives with each call.
        process.SetProgress([&](int doneSteps, int total) {
            bar.SetRange(0, total);
            bar.SetPos(doneSteps);
            m_progress->setRange(0, total);
            m_progress->setValue(doneSteps);
        });
        const int r = suppliers ? process.apRecalculate(from, to, period, 1) : process.arRecalculate(from, to, period, 1);
        return r == kZQProcessOk;
    });
    EnableControl(IDC_START, true);
    SetDlgItemText(IDC_STATUS, done ? ZQRes("PROCESS_FINISH") : ZQRes(QStringLiteral("RECALC_NOT_COMPLETE")));
}
