/*
 * Turns the ranges typed into a dialog into the tail of a list query, for suppliers or for
 * customers. One table, kRanges, drives everything: the constructor makes a pair of fields per
 * entry, OnInitDialog labels, hides and fills them, and BuildCondition reads them back into SQL.
 * m_kind picks the supplier or customer half of each entry, so it has to be set before
 * OnInitDialog runs and left alone until OnOK. OnOK stores the bare condition and the finished
 * tail, then closes the dialog.
 */
#include "CDlgMasterCondition.h"

#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQMasterFields.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
using D = CDlgMasterCondition;

// One range: its two fields, their labels for suppliers and customers, and
// the column it narrows.
struct Range {
    // The control ids of the two fields; the label of each has the same id plus 10000, so 2102 is
    // labelled by 12102.
    int from, to;
    // A null label hides the field and a null column leaves the range out of the condition. The
    // two have to be null together: a label without a column would show a field that narrows
    // nothing.
    const char* apFrom, * apTo, * arFrom, * arTo; // nullptr: not offered
    const char* apColumn, * arColumn;
    // Decides how a field is set up and how its value is written: Code as quoted text, Index as
    // the position in the combo, Number with six decimals, Whole as an integer.
    enum { Code, Index, Number, Whole } kind;
};
// The order here is the order of the rows on screen and of the parts joined by AND. Area,
// salesperson and age have no supplier half, which leaves suppliers with group, type and limit.
const Range kRanges[] = {
    {D::IDC_GROUP_FROM, D::IDC_GROUP_TO, "FROM_AP_GROUP", "TO_AP_GROUP", "FROM_AR_GROUP", "TO_AR_GROUP",
     "ZQAp.GroupCode", "ZQAr.GroupCode", Range::Code},
    {D::IDC_AREA_FROM, D::IDC_AREA_TO, nullptr, nullptr, "FROM_SALE_AREA", "SALEAREACODE_TO", nullptr,
     "ZQAr.SaleAreaCode", Range::Code},
    {D::IDC_SALE_FROM, D::IDC_SALE_TO, nullptr, nullptr, "FROM_SALE_CODE", "TO_SALE_CODE", nullptr, "ZQAr.SaleCode",
     Range::Code},
    {D::IDC_TYPE_FROM, D::IDC_TYPE_TO, "FROM_AP_TYPE", "TO_AP_TYPE", "FROM_AR_TYPE", "TO_AR_TYPE", "ZQAp.PersonType",
     "ZQAr.PersonType", Range::Index},
    {D::IDC_LIMIT_FROM, D::IDC_LIMIT_TO, "FROM_APPROVE_CREDIT", "TO_APPROVE_CREDIT", "FROM_APPROVE_CREDIT",
     "TO_APPROVE_CREDIT", "ZQAp.DebtLimit", "ZQAr.DebtLimit1", Range::Number},
    {D::IDC_AGE_FROM, D::IDC_AGE_TO, nullptr, nullptr, "FROM_AGE", "TO_AGE", nullptr, "ZQAr.CustAge", Range::Whole},
};
} // namespace

// Fields are made for every range, since m_kind is still empty while the constructor runs;
// OnInitDialog later hides those that do not apply.
CDlgMasterCondition::CDlgMasterCondition(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("SHARCH")));
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (const Range& r : kRanges) {
        for (int side = 0; side < 2; ++side) {
            const int id = side ? r.to : r.from;
            auto* label = RegisterControlT(id + 10000, new QLabel(this));
            auto* f = RegisterControlT(id, new CBMergeEdit(this, id));
            grid->addWidget(label, row, side * 2);
            grid->addWidget(f, row, side * 2 + 1);
        }
        ++row;
    }
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CANCEL), row, 0, 1, 4);
}

CBMergeEdit* CDlgMasterCondition::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

bool CDlgMasterCondition::OnInitDialog()
{
    // Read once, so that labels, visibility and the group table all follow the same kind.
    const bool ar = IsCustomer();
    CQDataSource* ds = &DataSource();
    for (const Range& r : kRanges) {
        const char* keys[2] = {ar ? r.arFrom : r.apFrom, ar ? r.arTo : r.apTo};
        for (int side = 0; side < 2; ++side) {
            const int id = side ? r.to : r.from;
            const bool shown = keys[side] != nullptr;
            ShowControl(id, shown);
            ShowControl(id + 10000, shown);
            if (shown)
                SetDlgItemText(id + 10000, ZQRes(QString::fromLatin1(keys[side])));
            CBMergeEdit* f = Field(id);
            switch (r.kind) {
            case Range::Code: {
                // The group table depends on the kind, the other two do not. Any Code range that
                // is neither group nor area falls through to ZQSale, so a new one needs its own
                // case here.
                const QString table = id == IDC_GROUP_FROM || id == IDC_GROUP_TO
                                          ? (ar ? QStringLiteral("ZQArGroup") : QStringLiteral("ZQApGroup"))
                                          : (r.from == IDC_AREA_FROM ? QStringLiteral("ZQSaleArea") : QStringLiteral("ZQSale"));
                f->InitialComboTable(0, ds, QStringLiteral("SELECT * FROM %1").arg(table));
                break;
            }
            case Range::Index:
                // The order of the two entries matters: BuildCondition compares the chosen
                // position with PersonType, so the first entry stands for 0 and the second for 1.
                f->InitialCombo(0, {ZQRes(QStringLiteral("NORMALPERSOR")), ZQRes(QStringLiteral("JURISTIC_PERSON"))},
                                QStringLiteral("Description,X,150"));
                f->SetComboData(0);
                break;
            case Range::Number: f->InitialNumber(0, 0, 1); break;
            case Range::Whole: break;
            }
        }
    }
    return true;
}

// Joins one part per filled range with AND. For customers, a limit of 1000 to 5000 and an age of
// 20 alone give "ZQAr.DebtLimit1 BETWEEN 1000.000000 AND 5000.000000 AND ZQAr.CustAge = 20". With
// nothing filled in the result is empty, which OnOK relies on.
QString CDlgMasterCondition::BuildCondition() const
{
    const bool ar = IsCustomer();
    QStringList parts;
    for (const Range& r : kRanges) {
        const char* column = ar ? r.arColumn : r.apColumn;
        if (!column)
            continue;
        // Returns the field's value as SQL text and reports through empty whether anything was
        // given. The text alone cannot tell: a blank number still comes back as a figure and a
        // combo without a choice as 0.
        auto value = [&](int id, bool& empty) -> QString {
            CBMergeEdit* f = Field(id);
            switch (r.kind) {
            case Range::Code: {
                const QString code = f->GetComboData().trimmed();
                empty = code.isEmpty();
                return ZQQuote(code);
            }
            case Range::Index: {
                const int i = f->GetComboIndex();
                empty = i < 0;
                return QString::number(qMax(0, i));
            }
            case Range::Number: {
                const QString t = f->GetData().trimmed();
                empty = t.isEmpty();
                return QString::asprintf("%f", MoneyValue(t, 6));
            }
            case Range::Whole: {
                const QString t = f->GetData().trimmed();
                empty = t.isEmpty();
                return QString::number(qint64(MoneyValue(t, 0)));
            }
            }
            return QString();
        };
        bool fromEmpty = true, toEmpty = true;
        const QString from = value(r.from, fromEmpty);
        const QString to = value(r.to, toEmpty);
        // The lower field decides whether the range counts. A range with just its upper field
        // filled adds nothing.
        if (fromEmpty)
            continue;
        const QString c = QString::fromLatin1(column);
        // A lower value alone means equality, not "from here on". Passing the values in one arg
        // call matters, because a code that contains "%2" or "%3" would be replaced again by
        // chained calls.
        parts << (toEmpty ? QStringLiteral("%1 = %2").arg(c, from) : QStringLiteral("%1 BETWEEN %2 AND %3").arg(c, from, to));
    }
    return parts.join(QStringLiteral(" AND "));
}

void CDlgMasterCondition::OnOK()
{
    m_condition = BuildCondition();
    // An empty condition would leave "WHERE" with nothing after it, so the dialog stays open with
    // the focus on the group field, and m_result is not touched.
    if (m_condition.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("PLEASE_CHECKDATA")), ZQUiCaption(), MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(IDC_GROUP_FROM);
        return;
    }
    m_result = QStringLiteral("  WHERE %1 ORDER BY %2")
                   .arg(m_condition, IsCustomer() ? QStringLiteral("ZQAr.Code") : QStringLiteral("ZQAp.Code"));
    EndDialog(IDOK_CODE);
}
