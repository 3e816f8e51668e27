/*
 * Keeps the repair record of one asset, with the asset code as the key of both the header row and
 * its lines. A lookup pick and a loaded record both go through ShowAsset, which fills in the code,
 * the name and the stored lines. Saving writes the lines first, because the header's Amount is the
 * total they yield. Printing takes a variable's name and gives back its value, from the base form
 * or from the asset's card.
 */
#include "CFAFrmAssetsRenovate.h"

#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQTableItem.h"
#include "ZQMoney.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

ZQ_REGISTER_VIEW(CFAFrmAssetsRenovate);

CFAFrmAssetsRenovate::CFAFrmAssetsRenovate()
    : ZQAssetsLinesForm(IDD, QStringLiteral("ZQRenovate"), QStringLiteral("ZQRenovateSub"), "ASSETS_NAME$ชื่อสินทรัพย์")
{
    SetFormTitle(QStringLiteral("90002$บันทึกการซ่อมแซมสินทรัพย์"));
    SetUserAuthorization(33403);
    SetConfigKey(QStringLiteral("AssetsRenovateConfig"));
    SetHelpKey(QStringLiteral("ASSETSRENOVATE_HELP"));
    SetLineTable(QStringLiteral("ZQRenovateSub"));
}

void CFAFrmAssetsRenovate::OnInitialUpdate()
{
    ZQAssetsLinesForm::OnInitialUpdate();
    // The name is display only: ShowAsset reads it from ZQAssetsMaster, and OnSaveData does not
    // store it.
    Field(IDC_NAME)->SetReadOnly(true);
    Field(IDC_CODE)->InitialLink(1, nullptr, QString(), QStringLiteral("Code"), QString());
    // Only the lookup notification is handled here; other notifications return false. A list left
    // without a pick changes nothing on the form but still counts as handled.
    Field(IDC_CODE)->SetNotifyHandler([this](CBMergeEdit* f, int n) {
        if (n != FN_LOOKUP)
            return false;
        CQRowset rs(DataSource());
        CExQList list(this);
        list.SetDataFolder(ZQApp().GetDataFolder());
        if (list.Browse2(rs, QStringLiteral("FAFrmAssetsMasterConfig"), f->GetData().trimmed()) && !rs.IsEOF())
            ShowAsset(rs.GetFieldValue("Code"));
        return true;
    });
}

// An asset that can't be read gets an empty name, so the previous asset's name never stays beside
// the new code. The code is kept and its lines are loaded either way.
void CFAFrmAssetsRenovate::ShowAsset(const QString& code)
{
    Field(IDC_CODE)->SetData(code);
    CQRowset rs(DataSource());
    Field(IDC_NAME)->SetData(rs.Open(QStringLiteral("SELECT Name FROM ZQAssetsMaster WHERE Code = ?"), {code}) && !rs.IsEOF()
                                 ? rs.GetFieldValue(1)
                                 : QString());
    LoadLines(code);
}

void CFAFrmAssetsRenovate::OnLoadData(CQRowset& rs)
{
    // A record with a blank asset code leaves the fields and lines as they are.
    const QString code = rs.GetFieldValue("AssetsCode");
    if (!code.trimmed().isEmpty())
        ShowAsset(code);
}

int CFAFrmAssetsRenovate::ConfirmSaveData()
{
    if (Code().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CCANNOT_SAVE_NOASSETS")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

bool CFAFrmAssetsRenovate::OnSaveData()
{
    // The asset's record is replaced whole, in the save's unit of work, so a
    // failed save keeps the record it had.
    CQDataSource& ds = DataSource();
    const QString code = Code();
    // Only a negative result is a failure. Zero rows deleted is normal: it is what the first save
    // for an asset gives.
    if (ds.Execute(QStringLiteral("DELETE FROM ZQRenovate WHERE AssetsCode = ?"), {code}) < 0)
        return false;
    double total = 0;
    // Lines without a document number are not kept; the total is that of the lines kept.
    if (!WriteLines(code, code, ColDocNo, &total))
        return false;
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("AssetsCode"), code);
    AddFieldForSave(QStringLiteral("Amount"), total, ZQApp().AmountPoint);
    // Exactly one header row must go in; any other result fails the save with a message.
    if (InsertDB(m_headerTable) != 1) {
        FailSave(ZQRes(QStringLiteral("ASSETS_CANNOT_SAVE")));
        return false;
    }
    return true;
}

int CFAFrmAssetsRenovate::ConfirmDeleteData()
{
    if (Code().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_DELETE")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

bool CFAFrmAssetsRenovate::OnDeleteData()
{
    CQDataSource& ds = DataSource();
    // The current record's key goes before the code in the field, so typing another code over a
    // loaded record does not redirect the delete.
    const QString code = CurrentKey().isEmpty() ? Code() : CurrentKey();
    const long n = ds.Execute(QStringLiteral("DELETE FROM ZQRenovate WHERE AssetsCode = ?"), {code});
    // The lines are deleted only when a header row was removed. With n = 0 the method returns true
    // without touching ZQRenovateSub; a negative result from either statement returns false.
    return n >= 0 && (n == 0 || ds.Execute(QStringLiteral("DELETE FROM ZQRenovateSub WHERE AssetsCode = ?"), {code}) >= 0);
}

int CFAFrmAssetsRenovate::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQRenovate.AssetsCode");
    keyValue = Code();
    return 1;
}

// The variable's name comes in and its value goes out through the same argument; 1 means it was
// resolved, 0 that it is unknown here. The upper-case copy is taken before the base form is
// called, since that call may overwrite the argument.
int CFAFrmAssetsRenovate::GetFormData(QString& variable, int lastPage)
{
    CZQSWinApp& app = ZQApp();
    CQRowset& record = PrintRowset();
    const QString code = record.GetFieldValue("AssetsCode");
    const QString v = variable.toUpper();
    if (ZQAssetsLinesForm::GetFormData(variable, lastPage))
        return 1;
    // The asset's own values and the names of its codes.
    struct Named {
        const char* variable;
        const char* column;
        const char* master; // table whose name is printed, or null for the column itself
    };
    // UNITNAME, for example, reads UnitCode from the asset and prints the name ZQItemUnit holds
    // for it, while BUYDATE has no master table and prints its column directly.
    const Named named[] = {{"NAME", "Name", nullptr},           {"ASSETSNAME", "Name", nullptr},
                           {"UNITNAME", "UnitCode", "ZQItemUnit"}, {"ASSETSTYPE", "AssetsType", "ZQAssetsType"},
                           {"DEPARTNAME", "DepartCode", "ZQDepartment"}, {"LOCATENAME", "LocateCode", "ZQAssetsLocate"},
                           {"BUYDATE", "BuyDate", nullptr},     {"BUYDOCNO", "BuyDocNo", nullptr},
                           {"BUYDOCDATE", "BuyDocDate", nullptr}, {"BUYFORM", "BuyForm", nullptr},
                           {"BUYPRICE", "BuyPrice", nullptr}};
    for (const Named& n : named) {
        if (v != QLatin1String(n.variable))
            continue;
        CQRowset a(DataSource());
        // A missing asset prints as blank and still returns 1, so the variable's own name is not
        // left as the value.
        if (!a.Open(QStringLiteral("SELECT * FROM ZQAssetsMaster WHERE Code = ?"), {code}) || a.IsEOF()) {
            variable.clear();
            return 1;
        }
        const QString column = QString::fromLatin1(n.column);
        // The price is the one entry formatted as a number, with the decimals set for prices
        // rather than those for amounts.
        if (v == QLatin1String("BUYPRICE"))
            variable = PrintedAmount(a.GetFieldValueDouble(column), app.PricePoint);
        else
            variable = n.master ? OLEDBGetMasterName(QString::fromLatin1(n.master), a.GetFieldValue(column).trimmed())
                                : a.GetFieldValue(column);
        return 1;
    }
    return 0;
}

