/*
 * Decides what the logged-on user may change on a document and refuses a save in which a locked
 * value differs from the one the program gave. Forms first register the guarded columns and
 * fields, which makes the grid or form keep the given values. The checks then compare what is on
 * screen with those values. They stop at the first difference, show one message and return false.
 */
#include "ZQDocRights.h"

#include "CBaseDBFormView.h"
#include "CBInputListWnd.h"
#include "CBRunningEdit.h"
#include "CMyBaseDBFormView.h"
#include "CZQSWinApp.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

namespace {
// Zero or more decimals compare the texts as amounts at that precision; a negative count compares
// them as text, where "a01 " equals "A01".
bool sameValue(const QString& a, const QString& b, int decimals)
{
    if (decimals >= 0)
        return ZQMoneyEqual(MoneyValue(a, decimals), MoneyValue(b, decimals), decimals);
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString shownGiven(const QString& given) { return given.trimmed().isEmpty() ? QStringLiteral("-") : given.trimmed(); }

// The right's message and what the field or cell may hold, told once.
void refuseGiven(QWidget& form, const char* refusal, const QString& detail)
{
    ZQUi().MessageBox(&form, QStringLiteral("%1\n%2").arg(ZQRes(QString::fromLatin1(refusal)), detail), ZQUiCaption(),
                      MB_OK | MB_ICONEXCLAMATION);
}

QString fieldCaption(const char* key)
{
    QString caption = ZQRes(QString::fromLatin1(key)).trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}

// Only the value 1 grants the option; an administrator passes whatever the option holds.
bool holds(int option)
{
    const CZQSWinApp& app = ZQApp();
    return app.ZQOption[option] == 1 || app.IsAdministrator();
}
} // namespace

bool ZQMayEditPrice() { return holds(2); }

// The company switch comes first, so with any value but 1 not even an administrator passes.
bool ZQMayEditLineDiscount(int companySwitch) { return companySwitch == 1 && holds(3); }

bool ZQMayEditBillDiscount(int companySwitch) { return companySwitch == 1 && holds(4); }

// Follows the dialog options alone; administrator status is not asked here.
bool ZQMayEditTax() { return ZQDlgOptions().IsUserEditTax != 0; }

bool ZQMayTypeNumber(const CBaseDBFormView& form) { return form.TransConfig().docFormat.isEmpty() || holds(11); }

void ZQKeepGivenColumns(CBInputListWnd& grid, std::initializer_list<ZQGuardedColumn> cols)
{
    // Registered whatever the user's right is. The check below passes over a column that was not
    // registered, so this has to run before values are given.
    for (const ZQGuardedColumn& c : cols)
        grid.KeepGivenValues(c.col);
}

bool ZQCheckGivenLineValues(CBaseDBFormView& form, CBInputListWnd& grid, int itemCol,
                            std::initializer_list<ZQGuardedColumn> cols)
{
    for (int row = 0; row < grid.GetRecordCount(); ++row) {
        // A row without an item code is not a document line, and its other cells are not compared.
        if (grid.GetData(itemCol, row).trimmed().isEmpty())
            continue;
        for (const ZQGuardedColumn& c : cols) {
            if (c.may || !grid.KeepsGivenValues(c.col))
                continue;
            const QString given = grid.GetGivenData(c.col, row);
            if (sameValue(grid.GetData(c.col, row), given, c.decimals))
                continue;
            // Rows count from 0 in the grid and from 1 in the message. Caption and value go in
            // through one arg call, so a percent mark in the caption is not taken for a place to
            // fill.
            refuseGiven(form, c.refusal,
                        ZQRes(QStringLiteral("GIVEN_LINE_VALUE_ONLY"))
                            .arg(row + 1)
                            .arg(grid.GetColumnCaption(c.col).trimmed(), shownGiven(given)));
            grid.setFocus();
            grid.Select(c.col, row);
            return false;
        }
    }
    return true;
}

bool ZQCheckGivenNumber(CMyBaseDBFormView& form, const CBRunningEdit& number)
{
    if (ZQMayTypeNumber(form))
        return true;
    // A new record is held to the number drawn for it, a stored one to the key it was loaded
    // under.
    const QString given = (form.IsNewRecord() ? number.DrawnNumber() : form.CurrentKey()).trimmed();
    if (number.GetData().trimmed().compare(given, Qt::CaseInsensitive) == 0)
        return true;
    refuseGiven(form, "NO_RIGHT_DOCNO_SAVE", ZQRes(QStringLiteral("GIVEN_FIELD_VALUE_ONLY")).arg(fieldCaption("DOCNO"), shownGiven(given)));
    return false;
}

void ZQApplyHeaderRights(CBaseDBFormView& form, const ZQHeaderRightFields& fields, int billDiscountSwitch)
{
    const bool discount = ZQMayEditBillDiscount(billDiscountSwitch), tax = ZQMayEditTax();
    form.EnableControl(fields.discount, discount);
    form.EnableControl(fields.discountButton, discount);
    form.EnableControl(fields.taxRate, tax);
    form.EnableControl(fields.taxAmount, tax);
    // The discount button is left out, as it holds no value to compare. All three fields are kept
    // even when the user may edit them, because ZQCheckGivenHeader decides by the right at the
    // time of the save.
    for (int id : {fields.discount, fields.taxRate, fields.taxAmount})
        form.KeepGivenText(id);
}

bool ZQCheckGivenHeader(CBaseDBFormView& form, const ZQHeaderRightFields& fields, int billDiscountSwitch)
{
    const CZQSWinApp& app = ZQApp();
    const struct {
        int id;
        bool may;
        const char* refusal;
        const char* caption;
        // The tax rate is compared at 4 decimals, the two amounts at the company's amount
        // decimals.
        int decimals;
    } guarded[] = {{fields.discount, ZQMayEditBillDiscount(billDiscountSwitch), "NO_RIGHT_BILL_DISCOUNT_SAVE", "DISCOUNT",
                    app.AmountPoint},
                   {fields.taxRate, ZQMayEditTax(), "NO_RIGHT_TAX_SAVE", "TAXRATE", 4},
                   {fields.taxAmount, ZQMayEditTax(), "NO_RIGHT_TAX_SAVE", "TAXAMOUNT", app.AmountPoint}};
    for (const auto& f : guarded) {
        // A field that was never registered through ZQApplyHeaderRights has no given value and is
        // passed over.
        if (f.may || !form.KeepsGivenText(f.id))
            continue;
        const QString given = form.GetGivenText(f.id);
        if (sameValue(form.GetDlgItemText(f.id), given, f.decimals))
            continue;
        refuseGiven(form, f.refusal,
                    ZQRes(QStringLiteral("GIVEN_FIELD_VALUE_ONLY")).arg(fieldCaption(f.caption), shownGiven(given)));
        return false;
    }
    return true;
}
