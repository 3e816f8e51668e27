#include "CICDlgAdjustSalePrice.h"

#include "CZQSMainFrame.h"

#include "ZQItemDialogHelpers.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgAdjustSalePrice);

const char* const CICDlgAdjustSalePrice::kColumns[10] = {"Code",       "GroupCode", "TypeCode", "CategoryCode", "FormatCode",
                                                         "BrandCode",  "MyClass",   "MyGrade",  "MySize",       "ColorCode"};

namespace {
const char* const kLabels[10] = {"ItemCode",     "GROUPCODE_ITEM", "ITEMTYPE_CODE",  "CATEGORY_CODE", "FORMAT_CODE",
                                 "ITEMBRANCODE", "ITEM_CLASS",     "ITEMGRADE_CODE", "ITEM_SIZE",     "ITEMCOLOR_CODE"};

bool isKnownColumn(const QString& column)
{
    for (const char* c : CICDlgAdjustSalePrice::kColumns)
        if (column == QLatin1String(c))
            return true;
    return false;
}
} // namespace

QString ZQItemCondition::Where(QVariantList& params) const
{
    QStringList parts;
    for (const Range& r : ranges) {
        if (!isKnownColumn(r.column) || (r.from.isEmpty() && r.to.isEmpty()))
            continue;
        if (!r.from.isEmpty() && !r.to.isEmpty() && r.from != r.to) {
            parts << QStringLiteral("ZQItem.%1 BETWEEN ? AND ?").arg(r.column);
            params << r.from << r.to;
        } else {
            parts << QStringLiteral("ZQItem.%1 = ?").arg(r.column);
            params << (r.from.isEmpty() ? r.to : r.from);
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

QString ZQItemCondition::WhereText() const
{
    QVariantList params;
    const QString where = Where(params);
    return ZQBindInline(where, params);
}

CICDlgAdjustSalePrice::CICDlgAdjustSalePrice(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("CONDITION")));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("RANGE_FROM")), this), 0, 1);
    grid->addWidget(new QLabel(ZQRes(QStringLiteral("TO")), this), 0, 2);
    for (int i = 0; i < 10; ++i) {
        grid->addWidget(new QLabel(ZQRes(QString::fromLatin1(kLabels[i])), this), i + 1, 0);
        m_from[i] = RegisterControlT(1000 + 2 * i, new QLineEdit(this));
        m_to[i] = RegisterControlT(1001 + 2 * i, new QLineEdit(this));
        grid->addWidget(m_from[i], i + 1, 1);
        grid->addWidget(m_to[i], i + 1, 2);
    }
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1, ZQRes(QStringLiteral("OK"))), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, ZQRes(QStringLiteral("CANCEL"))), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

void CICDlgAdjustSalePrice::OnOK()
{
    m_Condition = ZQItemCondition();
    for (int i = 0; i < 10; ++i) {
        const QString from = m_from[i]->text().trimmed(), to = m_to[i]->text().trimmed();
        if (!from.isEmpty() || !to.isEmpty())
            m_Condition.ranges.push_back({QString::fromLatin1(kColumns[i]), from, to});
    }
    EndDialog(IDOK_CODE);
}
