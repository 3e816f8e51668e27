#pragma once
// A company database for the master cards (ZQUsersTest: the users table in the
// same database, so the approvals run on both engines), the clerk logged on as
// an administrator, the company's decimals and tax rate, and a scripted
// gateway for every question.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CDlgChangeMasterCode.h"
#include "ZQCompanyTest.h"
#include "ZQRegistry.h"
#include "ZQUi.h"

#include <QFile>
#include <QLineEdit>
#include <memory>

class PartnersTest : public ZQUsersTest {
protected:
    void SetUp() override
    {
        ZQUsersTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser("CLERK_OF_SALES", 1);
        logon("CLERK_OF_SALES");
        ZQApp().AmountPoint = 2;
        ZQApp().PricePoint = 2;
        ZQApp().QtyPoint = 2;
        ZQApp().TaxRate = 7.0;
        ZQApp().IsChristianYear = 1;
        ZQApp().CreditCheckMode = 0;
        ZQApp().DefaultTaxType = 0;
        ui = std::make_unique<ZQScriptedUi>();
    }
    void TearDown() override
    {
        if (ui) {
            EXPECT_TRUE(ui->Unexpected().isEmpty()) << ui->Unexpected().join(QStringLiteral(" | ")).toStdString();
        }
        ui.reset();
        ZQRegRemoveValue(QStringLiteral("DataFolder"));
        ZQApp().CreditCheckMode = 0;
        ZQUsersTest::TearDown();
    }

    // Types into a control as a user does: a field edit takes its text as typed.
    static void type(ZQControlHost& host, int id, const QString& text)
    {
        if (auto* f = host.GetDlgItemT<CBMergeEdit>(id))
            f->SetData(text);
        else
            host.SetDlgItemText(id, text);
    }
    // The widget that takes the keys typed into a control: a field edit's text.
    static QWidget* keyTarget(ZQControlHost& host, int id)
    {
        QWidget* w = host.GetDlgItem(id);
        if (auto* f = qobject_cast<CBMergeEdit*>(w))
            return f->lineEdit() ? static_cast<QWidget*>(f->lineEdit()) : w;
        return w;
    }
    // A new grid line with the cells given from the first column on.
    static void gridRow(CBInputListWnd* g, const QStringList& cells)
    {
        const int r = g->GetRecordCount();
        for (int c = 0; c < cells.size(); ++c)
            g->SetData(cells[c], c, r);
        g->AppendRow();
    }

    // The next code change as the clerk answers it, over a definition of the
    // kind listing these "table,column" rows: the new code typed, the change
    // confirmed and its outcome acknowledged.
    void answerCodeChange(int kind, const QString& newCode, const QStringList& definition)
    {
        // The definition is read from the data folder: this test's own.
        ZQRegSetValue(QStringLiteral("DataFolder"), tempDir());
        QFile f(CDlgChangeMasterCode::DefinitionFilePath(kind));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(definition.join(QLatin1Char('\n')).toUtf8() + '\n');
        f.close();
        ui->Answer(IDYES); // "update the data?"
        ui->Answer(IDOK);  // the outcome
        ui->AnswerModal([newCode](QDialog* d) {
            auto* dlg = static_cast<CDlgChangeMasterCode*>(d);
            dlg->m_NewCodeEdit->SetData(newCode);
            dlg->Process();
            return dlg->Result();
        });
    }

    std::unique_ptr<ZQScriptedUi> ui;
};
