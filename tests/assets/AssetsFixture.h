#pragma once
// A small company for the fixed-asset tests: the accounting year 2026 in
// twelve monthly periods, a chart with the depreciation accounts, a journal
// book, two departments, asset types and a register of assets whose
// schedules are easy to work out by hand.

#include "CExQList.h"
#include "CZQSWinApp.h"
#include "ZQCompanyTest.h"
#include "ZQLedgerCheck.h"
#include "ZQUi.h"

#include <QDate>
#include <QPushButton>
#include <QTableWidget>

struct AssetRow {
    const char* code;
    const char* type;
    const char* depart;
    int method;
    double cost, salvage;
    const char* start;
    const char* stop;
    const char* sale = "";
    int life = 0;
    double rate = 0;
};

class AssetsTest : public ZQUsersTest {
protected:
    void SetUp() override
    {
        ZQUsersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser("BOSS", 1);
        logon("BOSS");
        ZQApp().AmountPoint = 2;
        exec("INSERT INTO ZQPeriod (PeriodNo, StartDate, StopDate, Status) VALUES (0, '2025/01/01', '2025/12/31', 1)");
        openYear();
        exec("DELETE FROM ZQConfigurations");
        exec("INSERT INTO ZQConfigurations (CompanyName, DepartSeparate, AutoPostGL, MultiCurrency) VALUES ('Test Co', 1, 1, 0)");
        const char* chart[][4] = {{"5300", "Depreciation", "5", "1"},
                                  {"1590", "Accumulated depreciation, machines", "1", "0"},
                                  {"1591", "Accumulated depreciation, cars", "1", "0"},
                                  {"1500", "Fixed assets", "1", "0"}};
        for (const auto& a : chart)
            exec("INSERT INTO ZQChartOfAccount (Code, Name1, Name2, AccountGroup, DepartSeparate, IsHeader) VALUES (?, ?, ?, ?, ?, ?)",
                 {a[0], a[1], a[1], QString(a[2]).toInt(), QString(a[3]).toInt(), QString(a[0]) == "1500" ? 1 : 0});
        exec("INSERT INTO ZQGLBook (Code, Name) VALUES ('JV', 'General journal')");
        for (const char* d : {"D1", "D2"})
            exec("INSERT INTO ZQDepartment (Code, Name) VALUES (?, ?)", {d, QStringLiteral("Department %1").arg(d)});
        exec("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('T1', 'Machines', '5300', '1590')");
        exec("INSERT INTO ZQAssetsType (Code, Name, DrAccountCode, CrAccountCode) VALUES ('T2', 'Cars', '5300', '1591')");
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_GE(db().Execute(sql, params), 0) << sql.toStdString() << ": " << db().GetLastError().toStdString();
    }

    void addAsset(const AssetRow& a)
    {
        exec("INSERT INTO ZQAssetsMaster (Code, Name, AssetsType, DepartCode, CalcType, AmountCalc, BuyPrice, Remain, BuyDate, "
             "StartCalcDate, StopCalcDate, SaleDate, AssetsAge, AssetsRate, IsFirstScrap) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
             "?, ?, ?, ?, 1)",
             {a.code, QStringLiteral("Asset %1").arg(a.code), a.type, a.depart, a.method, a.cost, a.cost, a.salvage, a.start,
              a.start, a.stop, a.sale, a.life, a.rate});
    }

    // The register used by most tests: 3,650 over two years (5.00 a day), the
    // sum of the years' digits over three years with salvage, and a car sold
    // on 31 March 2026.
    void addRegister()
    {
        addAsset({"A1", "T1", "D1", 0, 3650, 0, "2025/01/01", "2026/12/31"});
        addAsset({"A2", "T1", "D2", 1, 6000, 600, "2025/01/01", "2027/12/31", "", 3});
        addAsset({"A3", "T2", "D1", 0, 3650, 0, "2025/01/01", "2026/12/31", "2026/03/31"});
    }

    // Answers the next lookup list as a clerk picking its first row; offered
    // takes the codes it showed (its first column).
    static void pickFirstOfList(ZQScriptedUi& ui, QStringList& offered)
    {
        ui.AnswerModal([&offered](QDialog* d) {
            auto* list = qobject_cast<CExQListDlg*>(d);
            if (!list)
                return int(IDCANCEL);
            for (int r = 0; r < list->Table()->rowCount(); ++r)
                offered << list->Table()->item(r, 0)->text();
            list->Table()->setCurrentCell(0, 0);
            list->OkButton()->click();
            return d->result() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
        });
    }

    void expectSoundLedger()
    {
        const QStringList broken = ZQCheckLedger(db());
        EXPECT_TRUE(broken.isEmpty()) << broken.join(QStringLiteral("\n")).toStdString();
    }
};
