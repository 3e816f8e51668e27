/*
 * Runs the depreciation for a range of asset codes and reports how it went. The two code fields
 * share one notify handler, which opens the asset list on a lookup and shows the asset's name when
 * the focus leaves. RunDepreciation hands the range and the daily or monthly basis to
 * ZQRunDepreciation, which fills a ZQScheduleRun; the messages and the closing of the dialog
 * follow from what that holds.
 */
#include "CFADlgProcessAssets.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQAssetsSchedule.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

ZQ_REGISTER_VIEW(CFADlgProcessAssets);

namespace {
// Layout: control, label key, row.
struct Row {
    // Control ids: code is the entry field, name the label that shows the asset's name beside it,
    // label the caption in front.
    int code, name, label;
    const char* caption;
};
const Row kRows[] = {{CFADlgProcessAssets::IDC_FROM, CFADlgProcessAssets::IDC_FROM_NAME, 2068, "ASSETS_START$จากรหัสสินทรัพย์"},
                     {CFADlgProcessAssets::IDC_TO, CFADlgProcessAssets::IDC_TO_NAME, 2069, "TO_FIXED_ASSETS$ถึงรหัสสินทรัพย์"}};
} // namespace

CFADlgProcessAssets::CFADlgProcessAssets(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("PROCESS_ASSETS_CAPTION$ประมวลผลค่าเสื่อมราคา"));
    auto* lay = new QGridLayout(this);
    // Counts the grid rows as they are filled: the code fields take 0 and 1, the check box 2, the
    // progress bar 3 and the buttons 4.
    int row = 0;
    for (const Row& r : kRows) {
        lay->addWidget(RegisterControlT(r.label, new QLabel(QString::fromUtf8(r.caption), this)), row, 0);
        auto* code = RegisterControlT(r.code, new CBMergeEdit(this, r.code));
        code->InitialLink(1, nullptr, QString(), QStringLiteral("Code"), QString());
        // The handler is called long after the loop has ended, so it keeps its own copy of the id,
        // which tells it which of the two fields it serves.
        code->SetNotifyHandler([this, id = r.code](CBMergeEdit*, int n) {
            if (n == FN_LOOKUP) {
                PickAsset(id);
                return true;
            }
            if (n == FN_KILLFOCUS)
                ShowAssetName(id);
            return false;
        });
        lay->addWidget(code, row, 1);
        auto* name = RegisterControlT(r.name, new QLabel(this));
        lay->addWidget(name, row++, 2);
    }
    auto* daily = RegisterControlT(IDC_DAILY, new QCheckBox(QStringLiteral("PRO_DAY$คำนวณเป็นรายวัน"), this));
    daily->setChecked(true);
    // Connected after the box is ticked, so that first tick does not reach m_daily; the member's
    // starting value has to agree with the box.
    connect(daily, &QCheckBox::toggled, this, [this](bool on) { m_daily = on; });
    lay->addWidget(daily, row++, 1, 1, 2);
    m_progress = RegisterControlT(IDC_PROGRESS, new QProgressBar(this));
    lay->addWidget(m_progress, row++, 0, 1, 3);
    auto* run = RegisterControlT(IDC_RUN, new QPushButton(QStringLiteral("PROCESS$ประมวลผล"), this));
    auto* close = RegisterControlT(IDC_CLOSE, new QPushButton(QStringLiteral("CANCEL$ยกเลิก"), this));
    lay->addWidget(run, row, 1);
    lay->addWidget(close, row, 2);
    connect(run, &QPushButton::clicked, this, [this] { RunDepreciation(); });
    connect(close, &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(520, 200);
}

void CFADlgProcessAssets::ShowAssetName(int codeId)
{
    const QString code = GetDlgItemT<CBMergeEdit>(codeId)->GetData().trimmed();
    const int nameId = codeId == IDC_FROM ? IDC_FROM_NAME : IDC_TO_NAME;
    if (code.isEmpty())
        return;
    CQRowset rs(ZQApp().CompanyDataSource());
    if (rs.Open(QStringLiteral("SELECT Name FROM ZQAssetsMaster WHERE Code = ?"), {code}) && !rs.IsEOF())
        SetDlgItemText(nameId, rs.GetFieldValue(1));
}

void CFADlgProcessAssets::PickAsset(int codeId)
{
    auto* field = GetDlgItemT<CBMergeEdit>(codeId);
    CQRowset rs(ZQApp().CompanyDataSource());
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    // The chosen asset is read from the same rowset that was handed to the list, so rs has to stay
    // open until both fields are filled. The focus goes back to the code field whether or not an
    // asset was chosen.
    if (list.Browse2(rs, QStringLiteral("FAFrmAssetsMasterConfig"), field->GetData().trimmed()) && !rs.IsEOF()) {
        field->SetData(rs.GetFieldValue("Code"));
        SetDlgItemText(codeId == IDC_FROM ? IDC_FROM_NAME : IDC_TO_NAME, rs.GetFieldValue("Name"));
    }
    GotoDlgCtrl(codeId);
}

bool CFADlgProcessAssets::RunDepreciation()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = app.CompanyDataSource();
    const QString from = GetDlgItemT<CBMergeEdit>(IDC_FROM)->GetData().trimmed();
    const QString to = GetDlgItemT<CBMergeEdit>(IDC_TO)->GetData().trimmed();
    ZQScheduleRun run;
    // The dialog stays open after a run that failed or found nothing, so the bar is cleared before
    // the next try.
    m_progress->setValue(0);
    const bool ok = ZQRunDepreciation(ds, from, to, m_daily ? 1 : 0, app.AmountPoint, run, [this](int done, int count) {
        m_progress->setRange(0, count);
        m_progress->setValue(done);
    });
    if (!ok) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ASSETS_RUN_ERROR")) + QStringLiteral("\n") + run.error, ZQUiCaption(),
                          MB_OK | MB_ICONSTOP);
        return false;
    }
    // A run without assets is not an error, but it stored no schedules, so the basis is left as it
    // was and the user can enter another range.
    if (run.assets == 0) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("NO_DATA_IN_DB")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The register's preview shows the schedules as this run stored them.
    ZQSetDepreciationBasis(m_daily ? 1 : 0);
    // Assets that failed, or that must be transferred again, do not undo the run. Each list gets
    // its own message with the codes joined by commas, then the completion is told and the dialog
    // closes with true.
    if (!run.failed.isEmpty())
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ASSETS_RUN_FAILED")).arg(run.failed.join(QStringLiteral(", "))),
                          ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    if (!run.transferAgain.isEmpty())
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("ASSETS_TRANSFER_AGAIN")).arg(run.transferAgain.join(QStringLiteral(", "))),
                          ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
    ZQUi().MessageBox(this, ZQRes(QStringLiteral("PROCESS_COMPLETE")), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK_CODE);
    return true;
}
