#include "ZQBuyingFormView.h"

#include "CBInputListWnd.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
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

#include <QGridLayout>
#include <QTableWidget>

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
                                                         lineCode(ColWH, row), lineCode(ColShelf, row), ZQAppDocSettings()));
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

// --- the buying list views ---------------------------------------------------------------------------------

ZQBuyingListView::ZQBuyingListView(int idd, int authorization, int openCommand) : CMyBaseFormView(idd), m_openCommand(openCommand)
{
    SetUserAuthorization(authorization);
}

CBMergeEdit* ZQBuyingListView::Field(int id) const { return GetDlgItemT<CBMergeEdit>(id); }

int ZQBuyingListView::layOutRanges(QGridLayout* lay, const std::vector<ZQFormFields::RangeRow>& ranges)
{
    lay->setContentsMargins(10, 10, 10, 10);
    return ZQFormFields::AddRangeRows(this, *this, lay, ranges, res("TO"), [this](int id) { lookup(id); });
}

void ZQBuyingListView::layOutList(QGridLayout* lay, int row, const std::vector<QWidget*>& buttons, int listId, int columns)
{
    int col = 1;
    for (QWidget* b : buttons)
        lay->addWidget(b, row, col++);
    m_list = ZQFormFields::MakeRowList(this, *this, listId, columns, [this](int r) { OpenDocument(r); });
    lay->addWidget(m_list, ++row, 0, 1, col + 1);
    lay->setRowStretch(row, 1);
    lay->setColumnStretch(col, 1);
}

void ZQBuyingListView::setUpCriteria(std::initializer_list<int> dates, std::initializer_list<int> codes,
                                     std::initializer_list<int> departs)
{
    for (int id : dates)
        Field(id)->InitialDate(0, 2);
    for (int id : codes)
        Field(id)->InitialLink(0, &DataSource(), QString(), QStringLiteral("Code"), QString());
    for (int id : departs)
        Field(id)->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT Code, Name FROM ZQDepartment ORDER BY Code"));
}

void ZQBuyingListView::setUpColumns(const ListColumn* columns, int count)
{
    QStringList headers;
    for (int c = 0; c < count; ++c)
        headers << (columns[c].caption[1] ? res(columns[c].caption) : QString::fromLatin1(columns[c].caption));
    m_list->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < count; ++c) {
        m_list->setColumnWidth(c, columns[c].width);
        m_list->setColumnHidden(c, columns[c].width == 0);
    }
}

void ZQBuyingListView::addRanges(QString& where, QVariantList& params, const std::vector<Range>& ranges) const
{
    for (const Range& r : ranges) {
        const bool list = r.kind == Range::List;
        ZQFormFields::AddRange(where, params, QString::fromLatin1(r.column), list ? Field(r.from)->GetComboData() : Field(r.from)->GetData(),
                               list ? Field(r.to)->GetComboData() : Field(r.to)->GetData(), r.kind == Range::Date);
    }
}

int ZQBuyingListView::addRow(const QStringList& cells, const ListColumn* columns, const QColor& background)
{
    const int r = m_list->rowCount();
    m_list->insertRow(r);
    for (int c = 0; c < m_list->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells.value(c));
        item->setTextAlignment(columns[c].right ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter));
        if (background.isValid())
            item->setBackground(background);
        m_list->setItem(r, c, item);
    }
    m_list->item(r, 0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    m_list->item(r, 0)->setCheckState(Qt::Unchecked);
    return r;
}

void ZQBuyingListView::SetRowCheck(int row, bool checked)
{
    if (QTableWidgetItem* item = m_list->item(row, 0))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ZQBuyingListView::CheckAll(bool checked)
{
    for (int r = 0; r < m_list->rowCount(); ++r)
        SetRowCheck(r, checked);
}

QStringList ZQBuyingListView::tickedNumbers() const
{
    QStringList out;
    for (int r = 0; r < m_list->rowCount(); ++r) {
        const QTableWidgetItem* tick = m_list->item(r, 0);
        const QTableWidgetItem* no = m_list->item(r, 1);
        // Rows under a document's own (its further references) name no document.
        if (tick && no && tick->checkState() == Qt::Checked && !no->text().isEmpty())
            out << no->text();
    }
    return out;
}

void ZQBuyingListView::OpenDocument(int row)
{
    const QTableWidgetItem* item = row >= 0 ? m_list->item(row, 1) : nullptr;
    if (!item || item->text().isEmpty())
        return;
    ZQApp().ParamString = QStringLiteral("DOCNO='%1'").arg(ZQEscape(item->text()));
    ZQSendMainCommand(m_openCommand);
    ZQSendMainCommand(1353);
}

void ZQBuyingListView::lookupSupplier(int id) { pick(id, QStringLiteral("ApTransConfig"), QStringLiteral("Code"), QString()); }

void ZQBuyingListView::lookupNumber(int id, const QString& config, const QString& filter)
{
    pick(id, config, QStringLiteral("DocNo"), filter);
}

void ZQBuyingListView::pick(int id, const QString& config, const QString& column, const QString& filter)
{
    CBMergeEdit* f = Field(id);
    CExQList list(this);
    if (!filter.isEmpty())
        list.SetExFilter(filter);
    CQRowset rs(DataSource());
    if (list.Browse2(rs, config, QString()) && !rs.IsEOF()) {
        f->SetData(rs.GetFieldValue(column).trimmed());
        f->setFocus();
    }
}
