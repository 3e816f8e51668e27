/*
 * Runs the customer card: a header, eight tab pages and some values held in members, such as the
 * map position, the address parts and the price rows. OnClearData and OnLoadData set these for an
 * empty or a stored card, the dialogs change the members, and OnSaveData writes them. Saving first
 * gathers fields from the form and its pages, then stores the card with WriteCard, then the rows
 * kept in other tables. Mouse, keys and view commands lead to the same few methods.
 */
#include "CARFrmZqArView.h"
#include "ZQSideMoneyLines.h"

#include "CARDlgAddress.h"
#include "CARDlgItemPriceList.h"
#include "CARFindList.h"
#include "CARPageMasterBarcode.h"
#include "CARPageMasterBilling.h"
#include "CARPageMasterCollector.h"
#include "CARPageMasterCredit.h"
#include "CARPageMasterDelivery.h"
#include "CARPageMasterDetail.h"
#include "CARPageMasterRoute.h"
#include "CBComboPopup.h"
#include "CBImageWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CExQList.h"
#include "CMyDlgArHistory.h"
#include "CMyDlgMapControl.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQContactPage.h"
#include "ZQDataAccess.h"
#include "ZQFrameworkHelpers.h"
#include "ZQPartnerOptions.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>

ZQ_REGISTER_VIEW(CARFrmZqArView);

// The index is shared with m_bill and with the parts given to the address dialog, and
// EditBillAddress reads the province as entry 11. Reordering the names here would hand the dialog
// the parts in the wrong places.
const char* const CARFrmZqArView::kBillColumns[14] = {
    "billrestype", "billno",      "billmoo",     "billvillage", "billbuilding", "billfloor",  "billroom",
    "billsoi",     "billroad",    "billsubdist", "billdistrict", "billprovince", "billcountry", "billzipcode"};

namespace {
using V = CARFrmZqArView;
// An entry without a field name, such as the age or the parent's name, is not tied to a column
// here; its text is set in code.
const ZQCtlDef kHeader[] = {
    {V::IDC_NAME1, CTL_MULTI, "AR_NAME1", 1, 0, 2, "Name1", VAL_TEXT},
    {V::IDC_NAME2, CTL_TEXT, "ENGLISH_NAME", 2, 0, 2, "Name2", VAL_TEXT},
    {V::IDC_BILLADDRESS, CTL_MULTI, "Address_Of_Document", 3, 0, 2, "BillAddress", VAL_TEXT},
    {V::IDC_SETADDRESS, CTL_BUTTON, "SETADDRESS", 3, 3, 1},
    {V::IDC_PARENT, CTL_LINK, "ARLEVEL", 4, 0, 1, "ParentCode", VAL_TEXT},
    {V::IDC_PARENTNAME, CTL_SHOW, nullptr, 4, 2, 1},
    {V::IDC_PERSONTYPE, CTL_FIXED, "PERSON_TYPE", 5, 0, 1, "PersonType", VAL_INDEX, "NORMALPERSOR|JURISTIC_PERSON"},
    {V::IDC_CUSTSTATUS, CTL_FIXED, "CUST_STATUS", 5, 2, 1, "CustStatus", VAL_INDEX, "MST_ARMASTER|MST_DEBTOR|MST_PRECUST"},
    {V::IDC_BIRTHDAY, CTL_DATE, "BIRTHDAY", 6, 0, 1, "BirthDay", VAL_DATE},
    {V::IDC_AGE, CTL_SHOW, "AGE", 6, 2, 1},
    {V::IDC_MAP, CTL_BUTTON, "MAP", 6, 4, 1},
    {V::IDC_PICNAME, CTL_HIDDEN, nullptr, 7, 0, 1, "PicFileName", VAL_TEXT},
};

const ZQPartnerKind kKind{"Ar", 0, "ZQAR", "ArTransConfig", "ARMASTER_HELP", V::kCommand, V::IDD, V::IDC_CODE,
                          V::IDC_TAB, V::IDC_NAME1, V::IDC_NAME2, V::IDC_PICNAME, "SAVE_AR", "DELETE_ARMASTER",
                          "CANNOT_SAVE_NOTDOCNO",
                          {"ZQARInvoice", "ZQCreditNote", "ZQDebitNote1", "ZQArInvBalance", "ZQArOtherDebt", "ZQSaleOrder"},
                          "ArCode",
                          {{"ZQArPriceList", "ArCode"}, {"ZQArBarCodeMaster", "ArCode"}}};
} // namespace

CARFrmZqArView::CARFrmZqArView() : CZQPartnerFormView(IDD, kKind, kHeader)
{
    setWindowTitle(ZQApp().GetMenuRes(QStringLiteral("50002")));
    m_detail = new CARPageMasterDetail(this);
    m_collector = new CARPageMasterCollector(this);
    m_credit = new CARPageMasterCredit(this);
    m_contact = new CZQContactPage(146, kContactType, 1238, true, this);
    m_contact->SetPageKeys(2, 4);
    m_delivery = new CARPageMasterDelivery(this);
    m_billing = new CARPageMasterBilling(this);
    m_route = new CARPageMasterRoute(this);
    m_barcode = new CARPageMasterBarcode(this);
    AddPage(m_detail, "DETAILS");
    AddPage(m_collector, "GROUP_ACC");
    AddPage(m_credit, "CREDIT");
    AddPage(m_contact, "DETAIL_CONTANCT1");
    AddPage(m_delivery, "DETAIL_TRANSFER1");
    AddPage(m_billing, "PAY_CONDITION1");
    AddPage(m_route, "ROUTE");
    AddPage(m_barcode, "BARCODE");
    connect(GetDlgItemT<QPushButton>(IDC_SETADDRESS), &QPushButton::clicked, this, [this] { EditBillAddress(); });
    connect(GetDlgItemT<QPushButton>(IDC_MAP), &QPushButton::clicked, this, [this] { EditMap(); });
    // True is returned for the look-up alone, which BrowseParent has then dealt with.
    ZQField(*this, IDC_PARENT)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code != FN_LOOKUP)
            return false;
        BrowseParent();
        return true;
    });
    ZQField(*this, IDC_BIRTHDAY)->SetNotifyHandler([this](CBMergeEdit*, int code) {
        // The age follows the birthday when its field is left; false is returned, so the event
        // still counts as unhandled.
        if (code == FN_KILLFOCUS)
            RefreshAge();
        return false;
    });
    // m_isNew is a copy, renewed at each tab change so that the credit page agrees with the card
    // as it stands.
    connect(Tabs(), &QTabWidget::currentChanged, this, [this](int) { m_credit->m_isNew = IsNewRecord(); });
    // Keys may arrive at a widget inside the age control, so its children are watched too.
    if (QWidget* age = GetDlgItem(IDC_AGE)) {
        age->installEventFilter(this);
        for (QWidget* child : age->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
}

bool CARFrmZqArView::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* age = GetDlgItem(IDC_AGE);
        auto* w = qobject_cast<QWidget*>(watched);
        // Enter and Down in the age field move on to the detail page and are consumed; other keys
        // go the base class's way.
        if (age && w && (w == age || age->isAncestorOf(w))
            && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down)) {
            GotoPage(PAGE_DETAIL);
            return true;
        }
    }
    return CZQPartnerFormView::eventFilter(watched, e);
}

// For "05/03/2533" in 2024, 2533 is above 2444 and so counts as a Buddhist Era year: 2024 becomes
// 2567 and the age is 34. "05/03/1990" gives 34 as well. The month is ignored. A blank date gives
// an empty text, and so does a result above 120, such as one from an unreadable year taken as 0.
QString CARFrmZqArView::AgeOf(const QString& birthday, int currentYear)
{
    const QString b = birthday.trimmed();
    if (b.isEmpty())
        return QString();
    // The year is the last four characters of the date as shown.
    const int birthYear = b.right(4).toInt();
    int year = currentYear;
    if (birthYear > 2444)
        year += 543;
    const int age = year - birthYear;
    return age > 120 ? QString() : QString::number(age);
}

void CARFrmZqArView::RefreshAge()
{
    SetDlgItemText(IDC_AGE, AgeOf(ZQField(*this, IDC_BIRTHDAY)->GetData(), QDate::currentDate().year()));
}

void CARFrmZqArView::OnClearData()
{
    ClearHeader();
    m_prices.clear();
    // -1 stands for no position, as it does in OnLoadData for a NULL column.
    m_mapX = m_mapY = -1;
    m_mapCode.clear();
    // OnLoadData assigns by index, so the list needs its fourteen entries before a card is loaded.
    m_bill = QStringList(14, QString());
    m_billIsDefault = m_billIsSubdist = m_billIsDistrict = 0;
    SetDlgItemText(IDC_AGE, QString());
    SetDlgItemText(IDC_PARENTNAME, QString());
    m_credit->m_isNew = 1;
    EnableControl(IDC_CHANGE_CODE, false);
}

void CARFrmZqArView::OnLoadData(CQRowset& rs)
{
    const QString code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    // A row without a code loads nothing and leaves the form as it was.
    if (code.isEmpty())
        return;
    LoadHeader(rs);
    SetDlgItemText(IDC_PARENTNAME, GetArName(rs.GetFieldValue(QStringLiteral("ParentCode")).trimmed()));
    RefreshAge();
    // The NULL test keeps an unset position apart from a stored 0.
    m_mapX = rs.IsNull(QStringLiteral("MapPosition_X")) ? -1 : rs.GetFieldValueInt(QStringLiteral("MapPosition_X"));
    m_mapY = rs.IsNull(QStringLiteral("MapPosition_Y")) ? -1 : rs.GetFieldValueInt(QStringLiteral("MapPosition_Y"));
    m_mapCode = rs.GetFieldValue(QStringLiteral("MapCode"));
    m_billIsDefault = rs.GetFieldValueInt(QStringLiteral("billisdefault"));
    for (int i = 0; i < 14; ++i)
        m_bill[i] = rs.GetFieldValue(QString::fromLatin1(kBillColumns[i]));
    m_billIsSubdist = rs.GetFieldValueInt(QStringLiteral("billissubdist"));
    m_billIsDistrict = rs.GetFieldValueInt(QStringLiteral("billisdistrict"));
    // Some pages take their values from the open rowset; the contact, delivery and barcode pages
    // are given the code and load rows by it.
    m_collector->LoadFields(rs);
    m_detail->LoadFields(rs);
    m_credit->LoadFields(rs);
    m_contact->LoadRows(code);
    m_delivery->LoadRows(code);
    m_billing->LoadFields(rs);
    m_route->LoadFields(rs);
    m_barcode->LoadRows(code);
    m_prices = ZQLoadCustomerPrices(DataSource(), code);
    GotoDlgCtrl(IDC_NAME1);
}

// Stops at the first check that fails and returns 0; for the name and the address it also puts the
// cursor in the field concerned. 1 lets the save go on.
int CARFrmZqArView::ConfirmSaveData()
{
    if (!ConfirmCode())
        return 0;
    if (GetDlgItemText(IDC_NAME1).trimmed().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVE_NOTARNAME")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_NAME1);
        return 0;
    }
    if (GetDlgItemText(IDC_BILLADDRESS).trimmed().isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("CANNOT_SAVE_NO_BILL")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        GotoDlgCtrl(IDC_BILLADDRESS);
        return 0;
    }
    GotoDlgCtrl(ZQPartnerOptions::Get().manualNumbering ? IDC_CODE : IDC_NAME1);
    // A new card is a natural person (the list's first entry) until the
    // clerk chooses otherwise: kept so, the status line says so, for a
    // company's card.
    if (IsNewRecord() && ZQField(*this, IDC_PERSONTYPE)->GetComboIndex() <= 0)
        SetStatusBarText(ZQRes(QStringLiteral("NEW_CUSTOMER_NATURAL_PERSON")));
    return 1;
}

// The order matters: fields must be added before WriteCard, and the steps after it work with the
// card stored under its present code. A false return reports the save as failed.
bool CARFrmZqArView::OnSaveData()
{
    const bool isNew = IsNewRecord();
    const QString code = Code();
    // The old code is read before WriteCard and handed, with the new one, to the savers of the
    // dependent rows. It stays blank for a new card.
    const QString oldCode = isNew ? QString() : CurrentKey();
    SaveHeader();
    const QString age = GetDlgItemText(IDC_AGE).trimmed();
    if (age.isEmpty())
        AddFieldForSave(QStringLiteral("CustAge"), QString(), ZQFIELD_DATE); // an empty value is written as NULL
    else
        AddFieldForSave(QStringLiteral("CustAge"), age.toInt());
    AddFieldForSave(QStringLiteral("MapPosition_X"), m_mapX);
    AddFieldForSave(QStringLiteral("MapPosition_Y"), m_mapY);
    AddFieldForSave(QStringLiteral("MapCode"), m_mapCode);
    AddFieldForSave(QStringLiteral("billisdefault"), m_billIsDefault ? 1 : 0);
    // value(i) gives an empty text past the end, should the address dialog have returned a shorter
    // list.
    for (int i = 0; i < 14; ++i)
        AddFieldForSave(QString::fromLatin1(kBillColumns[i]), m_bill.value(i));
    AddFieldForSave(QStringLiteral("billissubdist"), m_billIsSubdist ? 1 : 0);
    AddFieldForSave(QStringLiteral("billisdistrict"), m_billIsDistrict ? 1 : 0);
    m_detail->SaveFields(*this);
    m_collector->SaveFields(*this);
    m_credit->SaveFields(*this);
    m_billing->SaveFields(*this);
    m_route->SaveFields(*this);
    // The open credit: a new card starts with its credit line (or 0); a stored
    // card's is written only when the user had it recounted, below.
    if (isNew)
        AddFieldForSave(QStringLiteral("DebtLimitBal"), m_credit->NewCardOpenCredit(), 6);
    AddFieldForSave(QStringLiteral("DefDeliveryAddr"), m_delivery->DefaultPlace());
    AddFieldForSave(QStringLiteral("DefTransport"), m_delivery->DefaultTransport());
    AddFieldForSave(QStringLiteral("DefContactCode"), m_contact->DefaultContact());
    if (!WriteCard())
        return false;
    // The recount keeps off the credit what the customer's cheques and card
    // slips still hold of it (nothing without the option that money counts
    // once in the bank), as their clearing or cashing gives that back.
    double held = 0.0;
    // A limit of 10000, a debt of 3000 and 500 held leave 6500 open. The UPDATE comes after
    // WriteCard because it looks the card up by its possibly changed code and calculates from
    // stored columns. It must hit exactly one row, or the save fails.
    if (!isNew && m_credit->RecountOpenCredit()
        && (!ZQSideMoneyLines::CreditHeldOpen(DataSource(), code, held)
            || DataSource().Execute(QStringLiteral("UPDATE ZQAR SET DebtLimitBal = COALESCE(DebtLimit1, 0) - COALESCE(DebtAmount, 0)"
                                                   " - ? WHERE Code = ?"),
                                    {held, code})
                   != 1))
        return false;
    // The chain stops at the first saver that fails, and the log entry further down is then not
    // made.
    if (!m_delivery->SaveRows(code, oldCode) || !m_contact->SaveRows(code, oldCode) || !m_barcode->SaveRows(code, oldCode)
        || !ZQSaveCustomerPrices(DataSource(), code, oldCode, m_prices))
        return false;
    m_detail->m_code.clear();
    LogSave(isNew);
    return true;
}

bool CARFrmZqArView::OnDeleteData()
{
    // Read before the base class deletes the card, as the later deletes still need it.
    const QString code = CurrentKey();
    // A step runs once the one before it has succeeded. Zero deleted price rows is fine, for a
    // customer without prices; a negative result fails the delete.
    return CZQPartnerFormView::OnDeleteData()
           && DataSource().Execute(QStringLiteral("DELETE FROM ZQArPriceList WHERE ArCode = ?"), {code}) >= 0
           && m_delivery->DeleteRows(code) && m_contact->DeleteRows(code);
}

// Needs a code on the card. The members are replaced after OK alone, so cancelling leaves the
// address as it was. m_billIsDefault is not exchanged with the dialog.
bool CARFrmZqArView::EditBillAddress()
{
    if (Code().isEmpty())
        return false;
    CARDlgAddress dlg(this);
    dlg.m_parts = m_bill;
    dlg.m_isSubdist = m_billIsSubdist;
    dlg.m_isDistrict = m_billIsDistrict;
    if (dlg.DoModal() != IDOK)
        return false;
    m_bill = dlg.m_parts;
    m_billIsSubdist = dlg.m_isSubdist;
    m_billIsDistrict = dlg.m_isDistrict;
    SetDlgItemText(IDC_BILLADDRESS, dlg.m_address);
    // Customers may be grouped by province: a province that is a customer
    // group's code becomes the card's group; any other leaves the group chosen.
    const QString province = m_bill.value(11).trimmed();
    CQRowset rs(DataSource());
    if (!province.isEmpty() && rs.Open(QStringLiteral("SELECT Code FROM ZQARGroup WHERE Code = ?"), {province}) && !rs.IsEOF()) {
        // The group field sits on the detail page, so it is reached through m_detail rather than
        // this form.
        CBMergeEdit* group = ZQField(*m_detail, CARPageMasterDetail::IDC_GROUP);
        group->ReloadList(); // a group added since the card was opened
        group->SetComboData(province);
    }
    return true;
}

bool CARFrmZqArView::EditMap()
{
    CMyDlgMapControl dlg(this);
    dlg.MapCode = m_mapCode;
    dlg.X = m_mapX;
    dlg.Y = m_mapY;
    dlg.PlaceMode = 1;
    if (dlg.DoModal() != IDOK)
        return false;
    // The position is held in members until the card is saved.
    m_mapCode = dlg.MapCode;
    m_mapX = dlg.X;
    m_mapY = dlg.Y;
    return true;
}

bool CARFrmZqArView::EditPriceSheet()
{
    if (Code().isEmpty())
        return false;
    // OK in the dialog writes straight into m_prices; the table follows in OnSaveData through
    // ZQSaveCustomerPrices. The mode and the code are set before DoModal because the columns and
    // the rebuilt rows depend on them.
    CARDlgItemPriceList dlg(&m_prices, this);
    dlg.m_mode = CARDlgItemPriceList::MODE_CUSTOMER;
    dlg.m_masterCode = Code();
    return dlg.DoModal() == IDOK;
}

bool CARFrmZqArView::BrowseParent()
{
    CExQList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    CQRowset rs(DataSource());
    if (!list.Browse2(rs, QStringLiteral("ArTransConfig")))
        return false;
    CBMergeEdit* f = ZQField(*this, IDC_PARENT);
    f->SetData(rs.GetFieldValue(QStringLiteral("Code")).trimmed());
    f->setFocus();
    // The name beside the code is a separate control; without this it would go on showing the
    // former parent.
    SetDlgItemText(IDC_PARENTNAME, ZQMasterName(ZQNameKind::Customer, rs));
    return true;
}

int CARFrmZqArView::FindList(CQRowset& rs, const QString& extraFilter)
{
    QString filter = BaseFilter().trimmed();
    // Brackets keep an OR inside either filter from spreading: "A = 1 OR B = 2" with "C = 3"
    // becomes "(A = 1 OR B = 2) AND (C = 3)". With one filter blank the other is used as it is.
    if (!extraFilter.trimmed().isEmpty())
        filter = filter.isEmpty() ? extraFilter.trimmed() : QStringLiteral("(%1) AND (%2)").arg(filter, extraFilter.trimmed());
    CARFindList list(this);
    list.SetDataFolder(ZQApp().GetDataFolder());
    list.SetExFilter(filter);
    list.SetStampLine(true);
    list.SetPictureColumn(QStringLiteral("PicFileName"));
    rs.SetDataSource(&DataSource());
    return list.Browse2(rs, ConfigKey());
}

// True tells that the id belongs to this view, even when the user closes the menu without
// choosing.
bool CARFrmZqArView::OnCommand(quint32 id)
{
    switch (id) {
    case ID_HISTORY: ShowHistory(); return true;
    case ID_POPUP: PopupCommands(); return true;
    default: return false;
    }
}

bool CARFrmZqArView::HandlesViewCommand(quint32 id) const
{
    // An id added to OnCommand has to be named here too, so that both agree on what this view
    // runs.
    return id == ID_HISTORY || id == ID_POPUP || CZQPartnerFormView::HandlesViewCommand(id);
}

// The view's own ids are tried first; the base class gets what OnCommand declines.
bool CARFrmZqArView::RunViewCommand(quint32 id) { return OnCommand(id) || CZQPartnerFormView::RunViewCommand(id); }

bool CARFrmZqArView::PopupCommands()
{
    const QStringList entries{ZQRes(QStringLiteral("CTRL_PAGEDOWN_PRICELIST"))};
    // Left of the mouse and above it, so the list does not hide what was clicked.
    const QPoint at = QCursor::pos() - QPoint(200, 17 * int(entries.size()) + 17);
    CBComboPopup popup(at, this);
    popup.SetOption(QStringLiteral("Menu,X,200"), entries);
    // Index 0 is the price sheet, the sole entry; a further entry needs its own branch here.
    if (ZQUi().DoModal(&popup) != IDOK || popup.GetSelIndex() != 0)
        return false;
    return EditPriceSheet();
}

void CARFrmZqArView::contextMenuEvent(QContextMenuEvent* e)
{
    // An accepted event is not passed on to the parent widget.
    e->accept();
    PopupCommands();
}

void CARFrmZqArView::ShowHistory()
{
    CMyDlgArHistory dlg;
    dlg.CustomerCode = Code();
    dlg.DoModal();
}

void CARFrmZqArView::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Opens the same sheet as the popup's entry; returning here keeps the key from the base class.
    if (ctrl && e->key() == Qt::Key_PageDown) {
        EditPriceSheet();
        return;
    }
    if (e->key() == Qt::Key_F12) {
        ShowHistory();
        return;
    }
    CZQPartnerFormView::keyPressEvent(e);
}
