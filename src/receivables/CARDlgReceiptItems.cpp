/*
 * Fills an editable grid with invoice item lines and hands them back as a list. Rows come from
 * m_Items when the dialog opens, or from the database when OnProcess() reads the invoices named in
 * m_ReceiptGrid; both paths write through appendRow(). What the user does not see, such as codes,
 * tax type and net amount, travels in shadow columns beside the visible cells, and OnOK() rebuilds
 * m_Items from the two together. The caller sets both pointers before the dialog opens: without
 * m_ReceiptGrid OnProcess() does nothing, and without m_Items OnOK() just closes.
 */
#include "CARDlgReceiptItems.h"

#include "CBInputListWnd.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"
#include "ZQXHelpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The dash passed here is the same mark cellNumber() turns back into 0, so the two must change
// together.
QString number(double v, int digits) { return XMoneyFormat(v, QStringLiteral("-"), QString(), digits); }

// A number of a cell: commas dropped, "-" for nothing.
double cellNumber(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return t == QLatin1String("-") ? 0.0 : t.toDouble();
}

} // namespace

CARDlgReceiptItems::CARDlgReceiptItems(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes("AUTO_PROCESS_TITLE"));
    auto* top = new QVBoxLayout(this);
    m_grid = RegisterControlT(IDC_GRID, new CBInputListWnd(this, IDC_GRID));
    top->addWidget(m_grid);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    connect(ZQAddButton(this, this, buttons, IDC_PROCESS, ZQRes("PROCESSGROUP")), &QPushButton::clicked, this, [this] { OnProcess(); });
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, IDC_OK, ZQRes("F11_OK")), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, IDC_CANCEL, ZQRes("ESC_CANCEL")), &QPushButton::clicked, this, [this] { OnCancel(); });
    resize(780, 420);
}

bool CARDlgReceiptItems::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const CZQSWinApp& app = ZQApp();
    m_grid->SetDataSource(&DataSource());
    // The position in this table is the column number, so its order must match the enum from
    // ColInvoice to ColAmount.
    const struct {
        const char* caption;
        int kind, digits;
    } columns[] = {{"INVOICE_DOCNO", GRID_TEXT, 999},      {"ITEMCODE", GRID_TEXT_LOCKED, 999},
                   {"ITEMNAME", GRID_TEXT_LOCKED, 999},    {"CODE_UNIT", GRID_TEXT_LOCKED, 999},
                   {"ITEMQTY", GRID_AMOUNT, app.QtyPoint}, {"PRICE_PER_QTY", GRID_AMOUNT, app.PricePoint},
                   {"DISCOUNTM", GRID_TEXT, 999},          {"AMOUNT", GRID_AMOUNT, app.AmountPoint}};
    for (int c = 0; c < int(std::size(columns)); ++c)
        m_grid->InsertColumn(c, ZQRes(columns[c].caption), c == ColName ? 120 : 80, columns[c].kind, QString(), columns[c].digits);
    // The shadow names are numbered from 0 in the order of HidTaxType to HidLineNumber; a name put
    // in the middle shifts those after it.
    int s = 0;
    for (const char* h : {"TaxType", "NetAmount", "UnitCode", "Project", "Allocate", "Depart", "IncTaxAmount", "LineNumber"})
        m_grid->InsertShadowColumn(s++, QLatin1String(h));
    m_grid->SetLineColor(0xF3F3F8);
    m_grid->SetDeleteSelectRow(0);
    // Committing the amount cell recalculates nothing, so a typed amount stands until the row's
    // quantity, price or discount is edited and RecalcRow() writes over it.
    m_grid->SetNotifyHandler([this](CBInputListWnd*, int code, int col, int row) {
        if (code == GN_CELL_COMMITTED && (col == ColQty || col == ColPrice || col == ColDiscount))
            RecalcRow(row);
    });
    // Lines kept from an earlier OK are shown with their stored amounts and are not recalculated.
    if (m_Items) {
        const int dg = app.AmountPoint;
        for (const ZQReceiptItemLine& l : std::as_const(*m_Items))
            appendRow(l, MoneyType(l.netAmount, dg), MoneyType(l.incTaxAmount, dg));
    }
    m_grid->Redraw();
    return true;
}

// The net amount and the amount with tax arrive as text because OnProcess() works them out without
// setting them in the line; this method does not read the line's own two fields. The cells are set
// at the index after the last record, and AppendRow() then closes the row.
void CARDlgReceiptItems::appendRow(const ZQReceiptItemLine& l, const QString& netText, const QString& incTaxText)
{
    const CZQSWinApp& app = ZQApp();
    const int row = m_grid->GetRecordCount();
    m_grid->SetData(l.invoiceNo, ColInvoice, row);
    m_grid->SetData(l.itemCode, ColItem, row);
    m_grid->SetData(l.itemName, ColName, row);
    // The cell shows the unit's name; OnOK() takes the code from HidUnitCode, not from this text.
    m_grid->SetData(OLEDBGetMasterName(QStringLiteral("ZQItemUnit"), l.unitCode), ColUnit, row);
    m_grid->SetData(number(l.qty, app.QtyPoint), ColQty, row);
    m_grid->SetData(number(l.price, app.PricePoint), ColPrice, row);
    m_grid->SetData(l.discountWord, ColDiscount, row);
    m_grid->SetData(number(l.amount, app.AmountPoint), ColAmount, row);
    m_grid->SetShadowData(QString::number(l.taxType), HidTaxType, row);
    m_grid->SetShadowData(netText, HidNetAmount, row);
    m_grid->SetShadowData(l.unitCode, HidUnitCode, row);
    m_grid->SetShadowData(l.projectCode, HidProject, row);
    m_grid->SetShadowData(l.allocateCode, HidAllocate, row);
    m_grid->SetShadowData(l.departCode, HidDepart, row);
    m_grid->SetShadowData(incTaxText, HidIncTax, row);
    m_grid->SetShadowData(QString::number(l.refLineNumber), HidLineNumber, row);
    m_grid->AppendRow();
}

void CARDlgReceiptItems::OnProcess()
{
    if (!m_ReceiptGrid)
        return;
    const CZQSWinApp& app = ZQApp();
    // Emptied only once there is a receipt grid to read from; edits made in the rows so far are
    // dropped.
    m_grid->DeleteContents();
    // Columns 5 (kind) and 0 (document number) are plain positions in the receipt's grid, so a
    // change to its column order must be followed here. An invoice standing on two of its rows has
    // its lines listed twice.
    for (int r = 0; r < m_ReceiptGrid->GetRecordCount(); ++r) {
        // The lines of the sales invoices the receipt settles.
        if (m_ReceiptGrid->GetData(5, r) != QLatin1String("0"))
            continue;
        const QString invoice = m_ReceiptGrid->GetData(0, r).trimmed();
        CQRowset rs(DataSource());
        // An invoice whose lines cannot be read is passed over and the loop goes on with the next
        // one.
        if (!rs.Open(QStringLiteral("SELECT * FROM ZQArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber"), {invoice}))
            continue;
        const bool withTax = rs.FieldIndex(QStringLiteral("IncTaxAmount")) > 0;
        for (; !rs.IsEOF(); rs.FetchRow()) {
            const auto text = [&rs](const char* column) { return rs.GetFieldValue(QLatin1String(column)).trimmed(); };
            ZQReceiptItemLine l;
            l.invoiceNo = invoice;
            l.itemCode = text("ItemCode");
            const QString description = text("MyDescription");
            l.itemName = text("ItemName");
            // A text line shows its text; a line without a name the item's own.
            if (l.itemCode == QLatin1String(".") && !description.isEmpty())
                l.itemName = description;
            else if (l.itemName.isEmpty())
                l.itemName = GetItemName(l.itemCode);
            l.discountWord = text("DiscountWord");
            l.qty = rs.GetFieldValueDouble(QStringLiteral("Qty"), app.QtyPoint);
            l.price = rs.GetFieldValueDouble(QStringLiteral("Price"), app.PricePoint);
            l.amount = rs.GetFieldValueDouble(QStringLiteral("Amount"), app.AmountPoint);
            l.unitCode = text("UnitCode");
            l.taxType = rs.GetFieldValueInt(QStringLiteral("TaxType"));
            l.projectCode = text("ProjectCode");
            l.allocateCode = text("AllocateCode");
            l.departCode = text("DepartCode");
            l.refLineNumber = rs.GetFieldValueInt(QStringLiteral("LineNumber"));
            // The amount with tax: as the line keeps it, else its amount with
            // the tax of its rate when its price excludes tax.
            double incTax = l.amount;
            // A stored IncTaxAmount wins whatever the tax type. Without that column, an amount of
            // 1,000 at TaxRate 7 gives 1,070 for tax type 0 and stays 1,000 for the other types.
            if (withTax)
                incTax = rs.GetFieldValueDouble(QStringLiteral("IncTaxAmount"), app.AmountPoint);
            else if (l.taxType == 0)
                incTax = ZQRound(l.amount + l.amount * rs.GetFieldValueDouble(QStringLiteral("TaxRate")) / 100.0, app.AmountPoint);
            appendRow(l, MoneyType(rs.GetFieldValueDouble(QStringLiteral("NetAmount"), app.AmountPoint), app.AmountPoint),
                      MoneyType(incTax, app.AmountPoint));
            m_grid->Redraw();
        }
    }
    m_grid->Redraw();
}

void CARDlgReceiptItems::RecalcRow(int row)
{
    const CZQSWinApp& app = ZQApp();
    const int dg = app.AmountPoint;
    double amount = cellNumber(m_grid->GetData(ColQty, row)) * cellNumber(m_grid->GetData(ColPrice, row));
    double discount = 0.0;
    XDiscount(amount, discount, m_grid->GetData(ColDiscount, row));
    // Rounded after XDiscount() has run, so the tax below is reckoned on the same figure the
    // amount cell shows.
    amount = ZQRound(amount, dg);
    m_grid->SetData(number(amount, dg), ColAmount, row);
    // A price without tax gets the company's tax on top.
    if (m_grid->GetShadowData(HidTaxType, row).trimmed().toInt() == 0) {
        // With a company rate of 7, an amount of 100.00 gives tax 7.00 and leaves 107.00 in the
        // shadow column.
        const double tax = ZQRound(amount * app.TaxRate / 100.0, dg);
        m_grid->SetShadowData(MoneyType(amount + tax, dg), HidIncTax, row);
    }
}

void CARDlgReceiptItems::OnOK()
{
    if (m_Items) {
        // The list is rebuilt from nothing, so rows removed from the grid, or left without an
        // invoice or item, vanish from it too.
        m_Items->clear();
        for (int r = 0; r < m_grid->GetRecordCount(); ++r) {
            const QString invoice = m_grid->GetData(ColInvoice, r).trimmed(), item = m_grid->GetData(ColItem, r).trimmed();
            if (invoice.isEmpty() || item.isEmpty())
                continue;
            ZQReceiptItemLine l;
            l.invoiceNo = invoice;
            l.itemCode = item;
            l.itemName = m_grid->GetData(ColName, r);
            l.unitCode = m_grid->GetShadowData(HidUnitCode, r).trimmed();
            // Numbers are read from the cells' text, so they return with the decimals the grid
            // shows.
            l.qty = cellNumber(m_grid->GetData(ColQty, r));
            l.price = cellNumber(m_grid->GetData(ColPrice, r));
            l.discountWord = m_grid->GetData(ColDiscount, r).trimmed();
            l.amount = cellNumber(m_grid->GetData(ColAmount, r));
            l.taxType = m_grid->GetShadowData(HidTaxType, r).trimmed().toInt();
            l.projectCode = m_grid->GetShadowData(HidProject, r).trimmed();
            l.allocateCode = m_grid->GetShadowData(HidAllocate, r).trimmed();
            l.departCode = m_grid->GetShadowData(HidDepart, r).trimmed();
            // The invoice line's net amount stays with it.
            l.netAmount = cellNumber(m_grid->GetShadowData(HidNetAmount, r));
            l.incTaxAmount = cellNumber(m_grid->GetShadowData(HidIncTax, r));
            l.refLineNumber = m_grid->GetShadowData(HidLineNumber, r).trimmed().toInt();
            m_Items->append(l);
        }
    }
    EndDialog(1);
}

void CARDlgReceiptItems::keyPressEvent(QKeyEvent* e)
{
    // Combinations with Ctrl go to the base class; Shift or Alt with F11 or F9 still acts here.
    // The returns keep a handled key from reaching the base class as well.
    if (!(e->modifiers() & Qt::ControlModifier)) {
        if (e->key() == Qt::Key_F11) {
            OnOK();
            return;
        }
        if (e->key() == Qt::Key_F9) {
            OnProcess();
            return;
        }
    }
    CMyBaseDialog::keyPressEvent(e);
}
