#pragma once
// A company database for the master cards (ZQUsersTest: the users table in the
// same database, so the approvals run on both engines), the clerk logged on as
// an administrator, the company's decimals and tax rate, and a scripted
// gateway for every question.

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "ZQCompanyTest.h"
#include "ZQUi.h"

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

    std::unique_ptr<ZQScriptedUi> ui;
};
