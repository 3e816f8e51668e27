#include "ZQDocRights.h"

#include "CBaseDBFormView.h"
#include "CZQSWinApp.h"

namespace {
bool holds(int option)
{
    const CZQSWinApp& app = ZQApp();
    return app.ZQOption[option] == 1 || app.IsAdministrator();
}
} // namespace

bool ZQMayEditPrice() { return holds(2); }

bool ZQMayEditLineDiscount(int companySwitch) { return companySwitch == 1 && holds(3); }

bool ZQMayEditBillDiscount(int companySwitch) { return companySwitch == 1 && holds(4); }

bool ZQMayTypeNumber(const CBaseDBFormView& form) { return form.TransConfig().docFormat.isEmpty() || holds(11); }
