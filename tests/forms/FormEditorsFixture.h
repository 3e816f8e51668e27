#pragma once
// Fixture of the entry-form editor tests: the side-record database on both
// engines, handed to the dialogs as the company's, and a base entry form over it.
// The typing helpers are the dialog tests' own.

#include "../dialogs/DialogsAFixture.h"
#include "CZQSWinApp.h"
#include "SideRecordsTest.h"
#include "ZQDialogOptions.h"
#include "ZQEntryFormView.h"

#include <memory>

class FormEditorsDb : public SideRecordsDb {
protected:
    void SetUp() override
    {
        SideRecordsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ZQApp().SetCompanyDataSource(&db());
        ZQSetCompanyDataSource(&db());
        ZQApp().AmountPoint = 2;
        ZQDlgOptions() = ZQDialogOptions();
        form = std::make_unique<CMyEspeciallyFormView>(9103);
    }
    void TearDown() override
    {
        form.reset();
        ZQDlgOptions() = ZQDialogOptions();
        ZQApp().SetCompanyDataSource(nullptr);
        ZQSetCompanyDataSource(nullptr);
        SideRecordsDb::TearDown();
    }
    std::unique_ptr<CMyEspeciallyFormView> form;
};
