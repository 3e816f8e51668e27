// The framework's default find list and printed-form support: the look-up list
// of the controls over the form's configuration key, and the printed-document
// forms filled through the form's GetFormData and TableData. Tests may install
// their own handlers in their place.

#include "CExQList.h"
#include "CMyBaseDBFormView.h"
#include "CZQObForm.h"
#include "ZQDataAccess.h"
#include "ZQSql.h"

namespace {

int defaultFindList(CBaseDBFormView& form, CQRowset& rs, const QString& configKey, const QString& filter)
{
    CExQList list(&form);
    list.SetExFilter(filter);
    return list.Browse2(rs, configKey);
}

int defaultPrintForm(CMyBaseDBFormView& form, const QString& formFile, const QString& key)
{
    CZQObForm printed;
    if (!printed.LoadOrReport(formFile))
        return 0;
    // A variable the form does not compute takes the header column of that name.
    CQRowset header(&form.DataSource());
    const QString table = form.MainTable();
    if (ZQIsIdentifier(table) && ZQIsIdentifier(form.KeyField()))
        header.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, form.KeyField()), {key});
    int pages = 1;
    printed.AddDocProperty(pages, 0, 0);
    CZQObForm::Callbacks cb;
    cb.document = [](int) { return true; };
    cb.table = [&form](CZQTableItem* item, const QString& name) { return form.TableData(item, name) != 0; };
    cb.text = [&form, &header](const QString& variable, int page) {
        QString value = variable;
        if (form.GetFormData(value, page))
            return value;
        return header.GetFieldValue(variable);
    };
    return printed.Print(&form, cb) ? 1 : 0;
}

const bool installed = [] {
    CBaseDBFormView::SetFindListHandler(defaultFindList);
    CMyBaseDBFormView::SetPrintFormHandler(defaultPrintForm);
    return true;
}();

} // namespace
