#include "ZQBuyingFormView.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CLIBDlgDescription.h"
#include "CPODlgHistoryPurchase.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFormFields.h"
#include "ZQFrameworkHelpers.h"
#include "ZQDocQueues.h"
#include "ZQBuyingForm.h"
#include "ZQDocSettings.h"
#include "ZQItemDocLookups.h"
#include "ZQItemLookups.h"
#include "ZQStockRequest.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

namespace {
QString res(const char* key) { return ZQRes(QString::fromLatin1(key)); }
} // namespace

int ZQBuyingFormView::taxType() const
{
    auto* e = GetDlgItemT<CBMergeEdit>(IDC_TAXTYPE);
    return e ? qMax(0, e->GetComboIndex()) : 0;
}

double ZQBuyingFormView::taxRate() const { return ZQFormFields::Number(*this, IDC_TAXRATE); }

double ZQBuyingFormView::exchangeRate() const
{
    const double rate = MoneyValue(GetDlgItemText(IDC_EXCHANGE), 9);
    return rate > 0 ? rate : 1.0;
}

QString ZQBuyingFormView::storedDate(int id) const { return ZQFormFields::StoredDate(*this, id); }

QString ZQBuyingFormView::lineCode(int col, int row) const { return ZQFormFields::LineCode(*m_grid, col, row); }

double ZQBuyingFormView::cell(int col, int row) const
{
    const CZQSWinApp& app = ZQApp();
    const int decimals = col == ColQty ? app.QtyPoint : col == ColPrice ? app.PricePoint : app.AmountPoint;
    return MoneyValue(m_grid->GetData(col, row), decimals);
}

bool ZQBuyingFormView::refuse(const QString& text, int focusId) { return ZQFormFields::Refuse(this, *this, text, focusId); }

bool ZQBuyingFormView::refuseKey(const char* key, int focusId) { return refuse(res(key), focusId); }

bool ZQBuyingFormView::lineRefusal(int row, int col, const QString& text)
{
    m_grid->Select(col, row);
    return refuse(text);
}

bool ZQBuyingFormView::commonFieldNotify(CBMergeEdit* field, int code)
{
    const int id = field->GetDlgCtrlID();
    if (code == FN_SELCHANGE && id == IDC_CURRENCY) {
        const QString currency = GetDlgItemText(IDC_CURRENCY).trimmed();
        const double rate = currency.isEmpty() ? 0.0
                                               : MoneyValue(OLEDBGetTableData(QStringLiteral("ZQCurrency"), QStringLiteral("Code"),
                                                                              QStringLiteral("ExchangeRate"), currency),
                                                            9);
        if (rate > 0) {
            ZQFormFields::SetNumber(*this, IDC_EXCHANGE, rate, 9);
            m_lines->RecalcHomeAmounts(rate, m_rules);
        }
        return true;
    }
    if (code == FN_DROPDOWN && id == IDC_CONTACT) {
        field->SetComboFilter(QStringLiteral("ParentCode = %1").arg(ZQQuote(GetDlgItemText(IDC_SUPPLIER).trimmed())));
        return true;
    }
    if (code != FN_KILLFOCUS || !field->IsChanged())
        return false;
    if (id == IDC_DOCNO) {
        const QString no = GetDlgItemText(IDC_DOCNO);
        if (no.size() > 20) {
            refuseKey("DOCNO_MORE_LENG");
            SetDlgItemText(IDC_DOCNO, no.left(20));
        }
        return true;
    }
    if (id == IDC_DOCGROUP) {
        // The group's own warehouse and shelf become those of new lines.
        QString wh, shelf;
        GetDocGroupLocation(GetDlgItemText(IDC_DOCGROUP).trimmed(), ConfigKey(), wh, shelf);
        if (!wh.isEmpty() && !shelf.isEmpty()) {
            DefaultWH = wh;
            DefaultShelf = shelf;
        }
        return true;
    }
    if (id == IDC_EXCHANGE) {
        m_lines->RecalcHomeAmounts(exchangeRate(), m_rules);
        return true;
    }
    return false;
}

int ZQBuyingFormView::checkLinePlaces(const QString& prefix, int itemTypeShadow)
{
    CQDataSource& ds = DataSource();
    for (int row = 0; row < m_grid->GetRecordCount(); ++row) {
        const QString item = m_grid->GetData(ColItem, row).trimmed();
        if (item.isEmpty() || item == QLatin1String("."))
            continue;
        // An item without stock checks needs no place.
        const int stockType = itemTypeShadow >= 0 ? m_grid->GetShadowData(itemTypeShadow, row).toInt()
                                                  : ZQItemDocInt(ds, item, "StockType");
        if (stockType == 1 || stockType == 7)
            continue;
        for (const auto& [col, key] : {std::pair{int(ColWH), "NOT_SET_WHCODE"}, std::pair{int(ColShelf), "NOT_SET_SHELFCODE"},
                                       std::pair{int(ColUnit), "NOT_SET_UNITCODE"}})
            if (lineCode(col, row).isEmpty())
                return lineRefusal(row, col, (prefix + res(key) + QStringLiteral("  ") + item).trimmed());
        if (ZQRound(cell(ColQty, row), ZQApp().QtyPoint) == 0.0)
            return lineRefusal(row, ColQty, res("QTY_ZERO_LIST"));
    }
    return 1;
}

void ZQBuyingFormView::oneWarehouse()
{
    if (m_grid->GetRecordCount() > 0 && !m_grid->GetData(ColItem, 0).trimmed().isEmpty()
        && ZQUi().MessageBox(this, res("DEFAULT_WH"), ZQUiCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        for (int r = 1; r < m_grid->GetRecordCount(); ++r)
            m_grid->SetData(lineCode(ColWH, 0), ColWH, r);
}

void ZQBuyingFormView::editRemark(QString& remark)
{
    CLIBDlgDescription dlg(this);
    dlg.m_Remark = remark;
    if (dlg.DoModal() == IDOK)
        remark = dlg.m_Remark;
}

void ZQBuyingFormView::supplierValues(ZQDocValues& v, const QString& remark)
{
    CMyEspeciallyFormView::DocumentValues(v);
    v.docDate = storedDate(IDC_DOCDATE);
    v.partyCode = v.supplierCode = GetDlgItemText(IDC_SUPPLIER).trimmed();
    v.currencyCode = GetDlgItemText(IDC_CURRENCY).trimmed();
    v.exchangeRate = exchangeRate();
    v.departCode = GetDlgItemText(IDC_DEPART).trimmed();
    v.projectCode = GetDlgItemText(IDC_PROJECT).trimmed();
    v.description = remark;
}

void ZQBuyingFormView::itemCodeEntered(int row, const std::function<int(int)>& fill, const std::function<void(int)>& clear,
                                       bool warnPending)
{
    m_entering = true;
    const QString item = m_grid->GetData(ColItem, row).trimmed().toUpper();
    if (row >= m_grid->GetRecordCount())
        m_grid->AppendRow();
    m_grid->SetData(item, ColItem, row);
    m_entering = false;
    if (item.isEmpty()) {
        clear(row);
    } else if (item == QLatin1String(".")) {
        m_lines->MakeTextLine(row);
    } else if (!fill(row)) {
        refuseKey("NOT_SEEITEMCODE");
        clear(row);
    } else if (warnPending) {
        WarnStockProcessPending(DataSource(), m_grid->GetData(ColItem, row).trimmed());
    }
    SetDlgItemText(IDC_STOCKTEXT, QString());
}

void ZQBuyingFormView::lineListOpening(int col, int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed(), wh = lineCode(ColWH, row);
    if (col == ColShelf && !wh.isEmpty() && ZQApp().StockLocationMode != 0)
        m_grid->SetComboFilter(QStringLiteral("WHCode = %1").arg(ZQQuote(wh)));
    else if (col == ColUnit && !item.isEmpty() && item != QLatin1String("."))
        m_grid->SetComboFilter(ItemUnitListFilter(DataSource(), item));
}

void ZQBuyingFormView::showLineStockText(int row)
{
    if (row < 0 || row >= m_grid->GetRecordCount())
        return;
    const QString item = m_grid->GetData(ColItem, row).trimmed();
    if (item.isEmpty() || item == QLatin1String("."))
        return;
    SetDlgItemText(IDC_STOCKTEXT, FormatItemStockBalance(DataSource(), item, row, lineCode(ColUnit, row), cell(ColQty, row), 0,
                                                         QString(), QString(), ZQAppDocSettings()));
}

void ZQBuyingFormView::showPurchaseHistory(int row)
{
    const QString item = row >= 0 && row < m_grid->GetRecordCount() ? m_grid->GetData(ColItem, row).trimmed() : QString();
    if (item.isEmpty()) {
        refuseKey("SET_CURSER_ITEM");
        m_grid->Select(ColItem, qMax(row, 0));
        return;
    }
    CPODlgHistoryPurchase dlg(this);
    dlg.m_ApCode = GetDlgItemText(IDC_SUPPLIER).trimmed();
    dlg.m_ItemCode = item;
    dlg.DoModal();
}

void ZQBuyingFormView::findLineItems(int col, int row, Qt::KeyboardModifiers modifiers, const std::function<int(int)>& fill,
                                     const std::function<void(int)>& clear)
{
    CQDataSource& ds = DataSource();
    const QString supplier = GetDlgItemText(IDC_SUPPLIER).trimmed();
    if (ZQItemDocCompanyInt(ds, "BuyItemSupplier") == 1 && supplier.isEmpty()) {
        refuseKey("PLEASE_INSERT_AP");
        return;
    }
    if (col != ColItem)
        return;
    bool first = true;
    QString stockText;
    const QList<ZQBuyingForm::FoundItem> found =
        ZQBuyingForm::FindItems(this, ds, *m_grid, ColItem, row, supplier, modifiers, false, first, &stockText);
    if (!stockText.isNull())
        SetDlgItemText(IDC_STOCKTEXT, stockText);
    for (const ZQBuyingForm::FoundItem& it : found) {
        int r = first ? row : m_grid->GetRecordCount();
        first = false;
        const bool append = r >= m_grid->GetRecordCount();
        m_grid->SetData(it.code, ColItem, r);
        if (append)
            r = m_grid->AppendRow();
        if (!fill(r))
            clear(r);
    }
    m_grid->Redraw();
    m_grid->Select(col, row);
}
