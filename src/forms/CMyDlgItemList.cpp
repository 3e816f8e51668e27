#include "CMyDlgItemList.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CExQList.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialogOptions.h"
#include "ZQDocSettings.h"
#include "ZQEntryFormView.h"
#include "ZQMoney.h"
#include "ZQPriceLookup.h"
#include "ZQTexts.h"
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

ZQ_REGISTER_VIEW(CMyDlgItemList);

namespace {

bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CMyDlgItemList::CMyDlgItemList(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    auto* form = new QFormLayout(this);
    QtyField = RegisterControlT(1078, new CBMergeEdit(this, 1078));
    form->addRow(ZQRes(QStringLiteral("QTY_SALE")), QtyField);
    CodeField = RegisterControlT(2078, new CBMergeEdit(this, 2078));
    form->addRow(ZQRes(QStringLiteral("LIST_ITEM_TITLE")), CodeField);
    UnitField = RegisterControlT(1198, new CBMergeEdit(this, 1198));
    UnitField->hide();
    // Kept for the layout of the window; they take no part in the entry.
    RegisterControl(25175, new QRadioButton(ZQRes(QStringLiteral("BARCODE")), this))->hide();
    RegisterControl(25176, new QRadioButton(ZQRes(QStringLiteral("ITEMCODE")), this))->hide();
    resize(360, 90);
}

bool CMyDlgItemList::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes(QStringLiteral("LIST_ITEM_TITLE")));
    if (FormRect.isValid()) {
        QRect r = frameGeometry();
        r.moveBottomRight(FormRect.bottomRight());
        move(r.topLeft());
    }
    QtyField->InitialNumber(0, 2);
    if (QtyField->lineEdit())
        QtyField->lineEdit()->setAlignment(Qt::AlignRight);
    CodeField->InitialLink(0, nullptr, QString(), QStringLiteral("Code"), QString());
    CodeField->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_LOOKUP) {
            BrowseItem();
            return true;
        }
        if (code == FN_KILLFOCUS)
            OnCodeKillFocus(false);
        return false;
    });
    UnitField->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_SELCHANGE)
            OnUnitFieldNotify();
        return false;
    });
    if (CodeField->lineEdit())
        CodeField->lineEdit()->installEventFilter(this);

    if (DefaultLineQty < 0)
        DefaultLineQty = ZQDlgOptions().DefaultLineQty;
    if (DiscountMethod < 0) {
        CQRowset rs(DataSource());
        DiscountMethod = rs.Open(QStringLiteral("SELECT DISCOUNTMETHOD FROM ZQConfigurations")) && !rs.IsEOF()
                             ? rs.GetFieldValueInt(QStringLiteral("DISCOUNTMETHOD"))
                             : 0;
    }
    QtyField->SetData(DefaultLineQty);
    return true;
}

void CMyDlgItemList::showEvent(QShowEvent* e)
{
    CMyBaseDialog::showEvent(e);
    CodeField->setFocus();
}

void CMyDlgItemList::OnUnitFieldNotify() { CodeField->setFocus(); }

bool CMyDlgItemList::eventFilter(QObject* watched, QEvent* e)
{
    if (CodeField && watched == CodeField->lineEdit()) {
        if (isEnter(e)) {
            // The code is confirmed: enter it and stay in the field for the next one.
            OnCodeKillFocus(true);
            return true;
        }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4) {
            BrowseItem();
            return true;
        }
    }
    return CMyBaseDialog::eventFilter(watched, e);
}

void CMyDlgItemList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) {
        BrowseItem();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

void CMyDlgItemList::BrowseItem()
{
    CExQList lookup(this);
    lookup.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(DataSource());
    if (!lookup.Browse2(rs, QStringLiteral("ItemTransConfig")) || rs.IsEOF())
        return;
    CodeField->SetData(rs.GetFieldValue(QStringLiteral("Code")));
    CodeField->setFocus();
    ByItemCode = 1;
}

void CMyDlgItemList::ResetQuantity()
{
    if (DefaultLineQty > 0)
        QtyField->SetData(DefaultLineQty);
    else
        QtyField->SetData(QStringLiteral("1"));
}

void CMyDlgItemList::OnCodeKillFocus(bool enterDown)
{
    if (m_inStep)
        return; // the message box of a step takes the focus away
    const QString code = CodeField->GetData().trimmed();
    EntryQuantity = QtyField->GetDouble();
    LastCode = code;
    if (code.isEmpty())
        return;
    m_inStep = true;
    UnitField->SetData(OLEDBGetTableData(QStringLiteral("ZQBarCodeMaster"), QStringLiteral("Barcode"),
                                         QStringLiteral("UnitCode"), code));

    CQRowset rs(DataSource());
    const bool found =
        (ByItemCode == 1
             ? rs.Open(QStringLiteral("SELECT Code AS ItemCode, Name1, Name2, DefStkUnitCode AS UnitCode, DefSaleWHCode, "
                                      "DefSaleShelf FROM ZQItem WHERE Code = ? AND COALESCE(StockType, 0) <> 1"),
                       QVariantList{code})
             : rs.Open(QStringLiteral("SELECT ZQBarCodeMaster.ItemCode, ZQItem.Name1, ZQItem.Name2, ZQBarCodeMaster.UnitCode, "
                                      "ZQItem.DefSaleWHCode, ZQItem.DefSaleShelf FROM ZQBarCodeMaster "
                                      "JOIN ZQItem ON ZQItem.Code = ZQBarCodeMaster.ItemCode "
                                      "WHERE ZQBarCodeMaster.Barcode = ? AND COALESCE(ZQItem.StockType, 0) <> 1"),
                       QVariantList{code}))
        && !rs.IsEOF();
    if (!found) {
        AfxMessageBox(ZQRes(QStringLiteral("MSG_GOODS_NOT_FOUND")));
        CodeField->ClearData();
        CodeField->setFocus();
        m_inStep = false;
        return;
    }
    const QString itemCode = rs.GetFieldValue(QStringLiteral("ItemCode"));
    const QString itemName = ZQMasterName(ZQNameKind::Item, rs);
    const QString whCode = rs.GetFieldValue(QStringLiteral("DefSaleWHCode"));
    const QString shelfCode = rs.GetFieldValue(QStringLiteral("DefSaleShelf"));
    const QString unitCode = rs.GetFieldValue(QStringLiteral("UnitCode"));
    rs.Close();

    if (enterDown) {
        emit ItemCodeEntered(code);
        AddItemLine(itemCode, itemName, whCode, shelfCode, unitCode, EntryQuantity);
        ResetQuantity();
        CodeField->ClearData();
        CodeField->setFocus();
    }
    ByItemCode = 0;
    ShowTotalQuantity();
    m_inStep = false;
}

void CMyDlgItemList::SetCell(int col, int row, const QString& text)
{
    if (LineGrid && col >= 0)
        LineGrid->SetData(text, col, row);
}

double CMyDlgItemList::GetItemListSalePrice(const QString& itemCode, const QString& partnerCode, int priceOption,
                                            const QString& unitCode, double qty, QString& discountWord,
                                            const QString& docDate)
{
    const ZQDocSettings s = ZQAppDocSettings();
    double price = 0.0;
    CQRowset rs(DataSource());
    if (rs.Open(QStringLiteral("SELECT PriceAmount1, PriceAmount2 FROM ZQArPriceList WHERE ItemCode = ? AND ArCode = ? "
                               "AND UnitCode = ? AND FromQty <= ? AND ToQty >= ? ORDER BY FromQty"),
                QVariantList{itemCode, partnerCode, unitCode, qty, qty})
        && !rs.IsEOF())
        price = ZQRound(rs.GetFieldValueDouble(priceOption ? QStringLiteral("PriceAmount2") : QStringLiteral("PriceAmount1")),
                        s.pricePoint);
    rs.Close();
    if (ZQMoneyEqual(price, 0.0, s.pricePoint))
        price = ResolveSalePrice(DataSource(), itemCode, unitCode, docDate, qty, partnerCode, discountWord, priceOption, 0,
                                 0, s);
    return price;
}

double CMyDlgItemList::LookupPrice(const QString& itemCode, const QString& unitCode, double qty, QString& discountWord)
{
    discountWord.clear();
    if (IsBuySide)
        return GetSupplierBuyPrice(DataSource(), PartnerCode, itemCode, unitCode, DocumentDate, ZQAppDocSettings());
    return GetItemListSalePrice(itemCode, PartnerCode, PriceOption, unitCode, qty, discountWord, DocumentDate);
}

double CMyDlgItemList::LineAmount(double qty, double& price, const QString& discountWord) const
{
    const CZQSWinApp& app = ZQApp();
    double discount = 0.0;
    if (DiscountMethod == 1) {
        XDiscount(price, discount, discountWord);
        XRound(price, app.PricePoint);
        return ZQRound(price * qty, app.AmountPoint);
    }
    double amount = price * qty;
    XDiscount(amount, discount, discountWord);
    return ZQRound(amount, app.AmountPoint);
}

void CMyDlgItemList::AddItemLine(const QString& itemCode, const QString& itemName, const QString& whCode,
                                 const QString& shelfCode, const QString& unitCode, double qty)
{
    if (itemCode.isEmpty() || !LineGrid)
        return;
    const CZQSWinApp& app = ZQApp();
    CBInputListWnd& grid = *LineGrid;
    const QString barcode = ByItemCode == 1 ? QString() : LastCode;

    // The line of the same item and unit takes the quantity, priced anew for the sum.
    for (int r = 0; r < grid.GetRecordCount(); ++r) {
        const QString rowItem = ItemCodeCol >= 0 ? grid.GetData(ItemCodeCol, r).trimmed() : QString();
        const QString rowUnit = UnitCol >= 0 ? grid.GetComboData(UnitCol, r) : QString();
        if (rowItem.compare(itemCode, Qt::CaseInsensitive) != 0 || rowUnit.compare(unitCode, Qt::CaseInsensitive) != 0)
            continue;
        const double merged = (QtyCol >= 0 ? MoneyValue(grid.GetData(QtyCol, r), app.QtyPoint) : 0.0) + qty;
        SetCell(QtyCol, r, MoneyType(merged, app.QtyPoint));
        SetCell(MarkCol, r, QStringLiteral("."));
        QString word;
        double price = LookupPrice(itemCode, unitCode, merged, word);
        SetCell(PriceCol, r, MoneyType(price, app.PricePoint));
        SetCell(DiscountCol, r, word);
        SetCell(AmountCol, r, MoneyType(LineAmount(merged, price, word), app.AmountPoint));
        grid.Redraw();
        grid.Select(0, grid.GetRecordCount());
        return;
    }

    const int row = grid.GetRecordCount();
    QString word;
    double price = LookupPrice(itemCode, unitCode, qty, word);
    const bool onInputRow = grid.GetSelectRow() == row && grid.GetSelectCol() == ItemCodeCol;
    double shownPrice = price;
    const double amount = LineAmount(qty, shownPrice, word);
    SetCell(ItemCodeCol, row, itemCode);
    SetCell(ItemNameCol, row, itemName);
    SetCell(WarehouseCol, row, whCode);
    SetCell(ShelfCol, row, shelfCode);
    SetCell(UnitCol, row, unitCode);
    SetCell(QtyCol, row, MoneyType(qty, app.QtyPoint));
    if (!onInputRow)
        SetCell(MarkCol, row, QStringLiteral("."));
    if (BarcodeCol >= 0)
        grid.SetShadowData(barcode, BarcodeCol, row);
    // Typed into the new-line row the line shows the price the amount was made of;
    // an appended line keeps the price before the discount.
    SetCell(PriceCol, row, MoneyType(onInputRow ? shownPrice : price, app.PricePoint));
    SetCell(DiscountCol, row, word);
    SetCell(AmountCol, row, MoneyType(amount, app.AmountPoint));
    grid.AppendRow();
    grid.Redraw();
    grid.Select(0, grid.GetRecordCount());
}

void CMyDlgItemList::ShowTotalQuantity()
{
    if (!LineGrid || QtyCol < 0)
        return;
    double sum = 0.0;
    for (int r = 0; r < LineGrid->GetRecordCount(); ++r)
        sum += MoneyValue(LineGrid->GetData(QtyCol, r), 5);
    SetStatusBarText(ZQRes(QStringLiteral("ITEMLIST_TOTAL_QTY")).arg(MoneyType(sum, ZQApp().QtyPoint)));
}

void CMyEspeciallyFormView::ShowItemList(CBInputListWnd* lineGrid, int itemCodeCol, int itemNameCol, int warehouseCol,
                                         int shelfCol, int unitCol, int qtyCol, int priceCol, int discountCol,
                                         int amountCol, int barcodeCol, const QString& partnerCode,
                                         const QString& documentDate, int priceOption, int markCol, bool isBuySide)
{
    CMyDlgItemList dlg(this);
    dlg.SetDataSource(&DataSource());
    dlg.FormRect = QRect(mapToGlobal(QPoint(0, 0)), size());
    dlg.LineGrid = lineGrid;
    dlg.ItemCodeCol = itemCodeCol;
    dlg.ItemNameCol = itemNameCol;
    dlg.WarehouseCol = warehouseCol;
    dlg.ShelfCol = shelfCol;
    dlg.UnitCol = unitCol;
    dlg.QtyCol = qtyCol;
    dlg.PriceCol = priceCol;
    dlg.DiscountCol = discountCol;
    dlg.AmountCol = amountCol;
    dlg.BarcodeCol = barcodeCol;
    dlg.PartnerCode = partnerCode;
    dlg.DocumentDate = documentDate;
    dlg.PriceOption = priceOption;
    dlg.MarkCol = markCol;
    dlg.IsBuySide = isBuySide ? 1 : 0;
    dlg.DoModal();
}
