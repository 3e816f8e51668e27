/*
 * Shows a component's cost and its eight sale prices, and hands back the price of the level
 * marked. OnInitDialog fills the item, cost and lists but no prices; OnShowPrices loads those from
 * the price list, and OnChoosePrice then reads the marked field's text. The level index 0 to 7
 * links the radio, its price field and m_Level. The caller sets the item, unit and quantity before
 * running the dialog and reads m_Price and m_Level after OK.
 */
#include "CICDlgSelectSetPrice.h"

#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQItemLookups.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QButtonGroup>
#include <QDateTime>
#include <algorithm>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The three lists of the price-list row's kind: id, label, entries.
struct ListField {
    int id;
    const char* label;
    const char* entries;
};
// The position of an entry, counted from 0, is the value OnShowPrices compares with the price-list
// row: choosing TAX_ZERO looks for TaxType 2. Reordering the entries would select other prices.
const ListField kLists[] = {
    {CICDlgSelectSetPrice::IDC_TAXTYPE, "TAX_TYPE", "CB_TAXTYPE_1|CB_TAXTYPE_2|TAX_ZERO"},
    {CICDlgSelectSetPrice::IDC_SALETYPE, "SALETYPE", "CB_DOCTYPE_1|CB_DOCTYPE_2|CB_DOCTYPE_3|CB_DOCTYPE_4"},
    {CICDlgSelectSetPrice::IDC_TRANSPORT, "TRANSPORT_TYPE", "OWN_RECEIVE|SEND_TO"},
};
} // namespace

CICDlgSelectSetPrice::CICDlgSelectSetPrice(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("SELECT_SET_PRICE"));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    int row = 0;
    // Puts the label in column col and the edit beside it. The row is captured by reference, so
    // each ++row moves the following fields down.
    auto field = [&](int id, const char* label, int col = 0) {
        grid->addWidget(new QLabel(ZQRes(label), this), row, col);
        auto* e = RegisterControlT(id, new CBMergeEdit(this, id));
        grid->addWidget(e, row, col + 1);
        return e;
    };
    field(IDC_ITEM, "ITEMCODE")->SetReadOnly(true);
    field(IDC_NAME, "ITEMNAME", 2)->SetReadOnly(true);
    ++row;
    field(IDC_UNIT, "UINTCODE")->SetReadOnly(true);
    field(IDC_COST, "UNITCOST", 2)->SetReadOnly(true);
    ++row;
    for (const ListField& l : kLists) {
        field(l.id, l.label);
        ++row;
    }
    m_levels = new QButtonGroup(this);
    // Two blocks of four levels stand side by side. Level index 5, the sixth price, goes to the
    // second row of the right block, grid columns 2 and 3. Price ids run on from IDC_PRICE1,
    // whereas radio ids do not and come from kLevelIds.
    for (int level = 0; level < 8; ++level) {
        auto* radio = RegisterControlT(kLevelIds[level], new QRadioButton(ZQRes(QStringLiteral("SALEPRICE%1").arg(level + 1)), this));
        // The group id is the level index, so checkedId gives the level directly, or -1 when none
        // is marked.
        m_levels->addButton(radio, level);
        grid->addWidget(radio, row + level % 4, (level / 4) * 2);
        auto* price = RegisterControlT(IDC_PRICE1 + level, new CBMergeEdit(this, IDC_PRICE1 + level));
        grid->addWidget(price, row + level % 4, (level / 4) * 2 + 1);
    }
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    connect(ZQAddButton(this, this, buttons, IDC_SHOW, QStringLiteral("SHOW_SALE_PRICE")), &QPushButton::clicked, this,
            [this] { OnShowPrices(); });
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, IDC_CHOOSE, QStringLiteral("OK")), &QPushButton::clicked, this,
            [this] { OnChoosePrice(); });
    connect(ZQAddButton(this, this, buttons, IDC_CANCEL, QStringLiteral("CANCEL")), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

CQDataSource& CICDlgSelectSetPrice::source() const { return m_DataSource ? *m_DataSource : *ZQCompanyDataSource(); }

bool CICDlgSelectSetPrice::OnInitDialog()
{
    CZQSWinApp& app = ZQApp();
    CQDataSource& ds = source();
    SetDlgItemText(IDC_ITEM, m_ItemCode);
    SetDlgItemText(IDC_NAME, m_ItemName);
    const QString unitName = OLEDBGetTableData(QStringLiteral("ZQItemUnit"), QStringLiteral("Code"), QStringLiteral("Name"), m_UnitCode);
    SetDlgItemText(IDC_UNIT, m_UnitCode + QLatin1Char('/') + unitName);
    for (const ListField& l : kLists) {
        QStringList texts;
        for (const QString& k : QString::fromLatin1(l.entries).split(QLatin1Char('|')))
            texts << ZQRes(k);
        auto* e = GetDlgItemT<CBMergeEdit>(l.id);
        e->InitialCombo(0, texts, QStringLiteral("Description,X,150"));
        e->SetComboData(0);
    }
    for (int level = 0; level < 8; ++level)
        GetDlgItemT<CBMergeEdit>(IDC_PRICE1 + level)->SetReadOnly(true);
    CQRowset rs(ds);
    // The cost stays 0 when the item is not found or the query fails.
    double cost = 0;
    if (rs.Open(QStringLiteral("SELECT AverageCost FROM ZQItem WHERE Code = ?"), {m_ItemCode}) && !rs.IsEOF())
        cost = rs.GetFieldValueDouble(1);
    SetDlgItemText(IDC_COST, FormatMoneyText(ZQRound(cost, app.CostPoint), app.CostPoint));
    SetLevel(m_Level);
    return true;
}

void CICDlgSelectSetPrice::SetLevel(int level)
{
    // The starting value -1 marks no radio; without the range check, button would return null for
    // it.
    if (level >= 0 && level < 8)
        m_levels->button(level)->setChecked(true);
}

void CICDlgSelectSetPrice::OnShowPrices()
{
    CZQSWinApp& app = ZQApp();
    // A list without a selection gives a negative index and counts as its first entry.
    const int tax = std::max(0, GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE)->GetComboIndex());
    const int sale = std::max(0, GetDlgItemT<CBMergeEdit>(IDC_SALETYPE)->GetComboIndex());
    const int transport = std::max(0, GetDlgItemT<CBMergeEdit>(IDC_TRANSPORT)->GetComboIndex());
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss:00"));
    CQRowset rs(source());
    // Both quantity ends are inclusive: for a quantity of 10, rows for 1 to 10 and 10 to 20 both
    // match, and the one with the lower RowOrder is shown.
    if (rs.Open(QStringLiteral("SELECT SalePrice1, SalePrice2, SalePrice3, SalePrice4, SalePrice5, SalePrice6, SalePrice7,"
                               " SalePrice8 FROM ZQPriceList WHERE ItemCode = ? AND UnitCode = ? AND TaxType = ?"
                               " AND SaleType = ? AND TransportType = ? AND ? BETWEEN FromQty AND ToQty"
                               " AND ? BETWEEN StartDate AND StopDate ORDER BY RowOrder"),
                {m_ItemCode, m_UnitCode, tax, sale, transport, m_Qty, now})
        && !rs.IsEOF())
        for (int level = 0; level < 8; ++level)
            SetDlgItemText(IDC_PRICE1 + level, FormatMoneyText(ZQRound(rs.GetFieldValueDouble(level + 1), app.PricePoint),
                                                               app.PricePoint));
    m_Level = m_levels->checkedId();
}

void CICDlgSelectSetPrice::OnChoosePrice()
{
    m_Level = m_levels->checkedId();
    if (m_Level < 0) {
        ZQUi().MessageBox(this, ZQRes("SET_PRICE_NO_LEVEL"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    // The price is taken from the text shown, so it carries the rounding to PricePoint and needs
    // OnShowPrices to have filled the field.
    const QString text = GetDlgItemText(IDC_PRICE1 + m_Level).trimmed();
    // A zero price shows as "-": no price either.
    if (text.isEmpty() || text == QLatin1String("-")) {
        ZQUi().MessageBox(this, ZQRes("SET_PRICE_LEVEL_EMPTY"), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        return;
    }
    m_Price = QString(text).remove(QLatin1Char(',')).toDouble();
    OnOK();
}
