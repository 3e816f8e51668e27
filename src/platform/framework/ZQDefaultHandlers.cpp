// The framework's default find list: the look-up list of the controls over the
// form's configuration key. Tests may install their own handler in its place.

#include "CExQList.h"
#include "CBaseDBFormView.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"

namespace {

int defaultFindList(CBaseDBFormView& form, CQRowset& rs, const QString& configKey, const QString& filter)
{
    CExQList list(&form);
    list.SetExFilter(filter);
    return list.Browse2(rs, configKey);
}

const bool installed = [] {
    CBaseDBFormView::SetFindListHandler(defaultFindList);
    return true;
}();

} // namespace
