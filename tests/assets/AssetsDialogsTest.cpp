// The asset types grid and the cancel-document dialog driven as a user does.

#include "AssetsFixture.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CFADlgAssetsType.h"
#include "CFADlgCancelDocument.h"
#include "LedgerFixture.h"
#include "ZQUi.h"

#include <gtest/gtest.h>

namespace {

class AssetsDialogs : public AssetsTest {
protected:
    QStringList types()
    {
        return rows("SELECT Code, Name, COALESCE(DrAccountCode, '-'), COALESCE(CrAccountCode, '-') FROM ZQAssetsType ORDER BY Code");
    }
};

TEST_P(AssetsDialogs, AssetTypesTakeOnlyPostingAccountsAndSaveAsTyped)
{
    ZQScriptedUi ui;
    CFADlgAssetsType dlg;
    dlg.OnInitDialog();
    CBInputListWnd* g = dlg.Grid();
    ASSERT_EQ(g->GetRecordCount(), 2);
    int r = g->GetRecordCount();
    TypeIntoGrid(g, 0, r, QStringLiteral("T3"));
    TypeIntoGrid(g, 1, r, QStringLiteral("Buildings"));
    TypeIntoGrid(g, 2, r, QStringLiteral("1500")); // a header account
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("NO_GL_CODE"))});
    EXPECT_EQ(g->GetData(2, r), QString());
    TypeIntoGrid(g, 2, r, QStringLiteral("9999")); // no such account
    EXPECT_EQ(ui.Messages().size(), 2);
    EXPECT_EQ(g->GetData(2, r), QString());
    TypeIntoGrid(g, 2, r, QStringLiteral("5300"));
    TypeIntoGrid(g, 3, r, QStringLiteral("1590"));
    EXPECT_EQ(ui.Messages().size(), 2);
    // A name without a code refuses the whole save.
    const int bad = g->GetRecordCount();
    TypeIntoGrid(g, 1, bad, QStringLiteral("No code"));
    ui.Clear();
    EXPECT_FALSE(dlg.OnSave());
    EXPECT_EQ(ui.Messages(), QStringList{ZQRes(QStringLiteral("NOT_TYPE"))});
    EXPECT_EQ(types().size(), 2);
    g->SetData(QString(), 1, bad);
    // Emptying the code of a stored row deletes that type.
    const int t2 = g->GetData(0, 0) == QLatin1String("T2") ? 0 : 1;
    g->SetData(QString(), 0, t2);
    ui.Clear();
    EXPECT_TRUE(dlg.OnSave()) << ui.Messages().join('|').toStdString();
    EXPECT_EQ(types(), (QStringList{"T1|Machines|5300|1590", "T3|Buildings|5300|1590"}));
}

TEST_P(AssetsDialogs, CancelDocumentMarksOnlyATypedVoucherAfterYes)
{
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate) VALUES ('JV-1', 'JV', 0, '2026/03/01')");
    exec("INSERT INTO ZQTrans (DocNo, BookCode, Source, DocDate) VALUES ('DP-1', 'JV', -2, '2026/03/01')");
    struct Case {
        const char* what;
        const char* docNo;
        int choice; // 0 No, 1 Yes
        int result;
        const char* cancelled; // numbers cancelled afterwards
    };
    const Case cases[] = {
        {"No chosen", "JV-1", 0, 0, ""},
        {"a depreciation voucher is not a typed one", "DP-1", 1, 0, ""},
        {"no such voucher", "JV-9", 1, 0, ""},
        {"Yes on a typed voucher", "JV-1", 1, CFADlgCancelDocument::kCancelled, "JV-1"},
    };
    for (const Case& c : cases) {
        ZQScriptedUi ui;
        CFADlgCancelDocument dlg;
        dlg.SetDocNo(QString::fromLatin1(c.docNo));
        dlg.SetBookCode(QStringLiteral("JV"));
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.GetDlgItemText(CFADlgCancelDocument::IDC_DOCUMENT), QString::fromLatin1(c.docNo));
        dlg.GetDlgItemT<CBMergeEdit>(CFADlgCancelDocument::IDC_CONFIRM)->SetComboData(c.choice);
        dlg.OnOK();
        EXPECT_EQ(dlg.Result() == CFADlgCancelDocument::kCancelled ? dlg.Result() : 0, c.result) << c.what;
        EXPECT_EQ(rows("SELECT DocNo FROM ZQTrans WHERE IsCancel = 1").join(','), QString::fromLatin1(c.cancelled)) << c.what;
    }
}

ZQ_INSTANTIATE_DB_TEST(AssetsDialogs);

} // namespace
