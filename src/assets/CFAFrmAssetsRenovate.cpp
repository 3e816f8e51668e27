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
    Field(IDC_NAME)->SetReadOnly(true);
    Field(IDC_CODE)->InitialLink(1, nullptr, QString(), QStringLiteral("Code"), QString());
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
    if (ds.Execute(QStringLiteral("DELETE FROM ZQRenovate WHERE AssetsCode = ?"), {code}) < 0)
        return false;
    double total = 0;
    // Lines without a document number are not kept; the total is that of the lines kept.
    if (!WriteLines(code, code, ColDocNo, &total))
        return false;
    ClearFieldDataTemp();
    AddFieldForSave(QStringLiteral("AssetsCode"), code);
    AddFieldForSave(QStringLiteral("Amount"), total, ZQApp().AmountPoint);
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
    const QString code = CurrentKey().isEmpty() ? Code() : CurrentKey();
    const long n = ds.Execute(QStringLiteral("DELETE FROM ZQRenovate WHERE AssetsCode = ?"), {code});
    return n >= 0 && (n == 0 || ds.Execute(QStringLiteral("DELETE FROM ZQRenovateSub WHERE AssetsCode = ?"), {code}) >= 0);
}

int CFAFrmAssetsRenovate::GetPrepareFormData(QString& keyField, QString& keyValue)
{
    keyField = QStringLiteral("ZQRenovate.AssetsCode");
    keyValue = Code();
    return 1;
}

namespace {
// An amount as printed: thousands separators, "-" for zero.
QString printed(double value, int digits) { return value == 0 ? QStringLiteral("-") : MoneyType(value, digits); }
} // namespace

int CFAFrmAssetsRenovate::GetFormData(QString& variable, int)
{
    CZQSWinApp& app = ZQApp();
    CQRowset& record = PrintRowset();
    const QString code = record.GetFieldValue("AssetsCode");
    const QString v = variable.toUpper();
    if (v == QLatin1String("CODE") || v == QLatin1String("ASSETSCODE")) {
        variable = code;
        return 1;
    }
    if (v == QLatin1String("AMOUNT") || v == QLatin1String("TOTALAMOUNT")) {
        variable = printed(record.GetFieldValueDouble("Amount"), app.AmountPoint);
        return 1;
    }
    // The asset's own values and the names of its codes.
    struct Named {
        const char* variable;
        const char* column;
        const char* master; // table whose name is printed, or null for the column itself
    };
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
        if (!a.Open(QStringLiteral("SELECT * FROM ZQAssetsMaster WHERE Code = ?"), {code}) || a.IsEOF()) {
            variable.clear();
            return 1;
        }
        const QString column = QString::fromLatin1(n.column);
        if (v == QLatin1String("BUYPRICE"))
            variable = printed(a.GetFieldValueDouble(column), app.PricePoint);
        else
            variable = n.master ? OLEDBGetMasterName(QString::fromLatin1(n.master), a.GetFieldValue(column).trimmed())
                                : a.GetFieldValue(column);
        return 1;
    }
    return 0;
}

int CFAFrmAssetsRenovate::TableData(CZQTableItem* item, const QString& tableName)
{
    if (!item || tableName != QLatin1String("MAIN_DETAIL"))
        return 0;
    const int digits = ZQApp().AmountPoint;
    CQRowset lines(DataSource());
    if (!lines.Open(QStringLiteral("SELECT AssetsCode, DocDate, DocNo, Desc1, Amount FROM ZQRenovateSub WHERE AssetsCode = ? "
                                   "ORDER BY LineNumber, Roworder"),
                    {PrintRowset().GetFieldValue("AssetsCode")}))
        return 0;
    int no = 0;
    for (; !lines.IsEOF(); lines.FetchRow()) {
        ++no;
        for (int c = 0; c < item->GetColSize(); ++c) {
            const QString v = item->GetColVariable(c).toUpper();
            QString text;
            if (v == QLatin1String("NO") || v == QLatin1String("ORDER"))
                text = QString::number(no);
            else if (v == QLatin1String("ASSETSCODE") || v == QLatin1String("CODE"))
                text = lines.GetFieldValue(1);
            else if (v == QLatin1String("DOCDATE"))
                text = lines.GetFieldValue(2);
            else if (v == QLatin1String("DOCNO"))
                text = lines.GetFieldValue(3);
            else if (v == QLatin1String("MYDESCRIPTION"))
                text = lines.GetFieldValue(4);
            else if (v == QLatin1String("PRICE") || v == QLatin1String("AMOUNT"))
                text = MoneyType(lines.GetFieldValueDouble(5), digits);
            item->InsertData(item->GetColVariable(c), text);
        }
        item->AddNewRow();
    }
    return 1;
}
