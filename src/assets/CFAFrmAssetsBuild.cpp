/*
 * Edits an asset under construction as a header row with its cost lines, on top of
 * ZQAssetsLinesForm, which supplies the code field, the lines and their writing. Saving writes the
 * lines first, because the total they yield goes into the header's Amount. Once the register holds
 * an asset with the record's code, ConfirmSaveData refuses further changes. OnInitialUpdate must
 * set the numbering before the base runs, as OnBeginNewRecord relies on it.
 */
#include "CFAFrmAssetsBuild.h"

#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

ZQ_REGISTER_VIEW(CFAFrmAssetsBuild);

CFAFrmAssetsBuild::CFAFrmAssetsBuild()
    : ZQAssetsLinesForm(IDD, QStringLiteral("ZQAssetsOfBuild"), QStringLiteral("ZQAssetsOfBldSub"), "DESCRIPTION$คำอธิบาย", true)
{
    SetFormTitle(QStringLiteral("90003$บันทึกสินทรัพย์ระหว่างก่อสร้าง"));
    SetUserAuthorization(33404);
    SetConfigKey(QStringLiteral("AssetsBuildConfig"));
    SetHelpKey(QStringLiteral("ASSETSBUILD_HELP"));
}

void CFAFrmAssetsBuild::OnInitialUpdate()
{
    // The code is numbered from the format of the form's transaction configuration.
    CQDataSource& ds = DataSource();
    const ZQTransDocConfig cfg = ZQReadTransDocConfig(ds, QStringLiteral("AssetsBuildConfig"));
    RunningCode()->SetOption(&ds, QStringLiteral("ZQAssetsOfBuild"), cfg.docFormat, cfg.docGroups, QStringLiteral("AssetsCode"));
    m_numbered = !cfg.docFormat.isEmpty();
    ZQAssetsLinesForm::OnInitialUpdate();
}

void CFAFrmAssetsBuild::OnBeginNewRecord()
{
    // The next number, where the configuration gives a numbering format.
    if (m_numbered && Code().isEmpty())
        RunningCode()->RunningAgain();
}

// A row without a code is ignored, leaving the card as it is. The lines are loaded by the code as
// stored, not trimmed.
void CFAFrmAssetsBuild::OnLoadData(CQRowset& rs)
{
    const QString code = rs.GetFieldValue("AssetsCode");
    if (code.trimmed().isEmpty())
        return;
    SetCode(code);
    Field(IDC_NAME)->SetData(rs.GetFieldValue("MyDescription"));
    LoadLines(code);
}

int CFAFrmAssetsBuild::ConfirmSaveData()
{
    if (Code().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CCANNOT_SAVE_NOASSETS")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // A record whose asset is registered is closed.
    if (!IsNewRecord()) {
        CQRowset rs(DataSource());
        // Looks up the code the record was loaded with, not one typed over it. A query that fails
        // refuses the save as well, since the register could not be checked.
        if (!rs.Open(QStringLiteral("SELECT Code FROM ZQAssetsMaster WHERE Code = ?"), {CurrentKey()}) || !rs.IsEOF()) {
            ZQUi().MessageBox(this, ZQRes(QStringLiteral("MESS_ERROR_NOTSAVE_BUILD1")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    }
    return 1;
}

bool CFAFrmAssetsBuild::OnSaveData()
{
    const QString code = Code();
    // The lines and header are found under the old code and written under the new one, so a record
    // can be recoded. For a new record both are the same.
    const QString old = IsNewRecord() ? code : CurrentKey();
    double total = 0;
    // Lines without a date are not kept; the total is that of the lines kept.
    if (!WriteLines(old, code, ColDate, &total))
        return false;
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("AssetsCode"), code);
    AddFieldForSave(QStringLiteral("MyDescription"), Field(IDC_NAME)->GetData());
    AddFieldForSave(QStringLiteral("Amount"), total, ZQApp().AmountPoint);
    const long n = IsNewRecord() ? InsertDB(m_headerTable) : UpdateDB(m_headerTable, QStringLiteral("AssetsCode = ?"), {old});
    if (n != 1) {
        FailSave(ZQRes(QStringLiteral("ASSETS_CANNOT_SAVE")));
        return false;
    }
    return true;
}

int CFAFrmAssetsBuild::ConfirmDeleteData()
{
    if (Code().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_DELETE")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

bool CFAFrmAssetsBuild::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    // The header goes first. If no row had this code the lines are left alone and the result is
    // still true; a negative count is a failure.
    const long n = ds.Execute(QStringLiteral("DELETE FROM ZQAssetsOfBuild WHERE AssetsCode = ?"), {CurrentKey()});
    return n >= 0 && (n == 0 || ds.Execute(QStringLiteral("DELETE FROM ZQAssetsOfBldSub WHERE AssetsCode = ?"), {CurrentKey()}) >= 0);
}
