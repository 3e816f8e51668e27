/*
 * Connects the customer's detail fields, home address and two document pictures with the customer
 * row. Plain fields are loaded and saved by the base page from a definition table; the home
 * address parts have no controls here, so they live in m_home and two flags. These are filled by
 * LoadFields, changed by the address dialog and added again in SaveFields. Picture windows report
 * changes to PictureChanged, which copies the file names into hidden fields so that they are saved
 * like the others.
 */
#include "CARPageMasterDetail.h"

#include "CARDlgAddress.h"
#include "CBImageWnd.h"
#include "CBMergeEdit.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDataHost.h"
#include "ZQPrintVariables.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QGridLayout>
#include <QPushButton>

// Position links a column to its part: entry i is loaded into and saved from m_home[i], and the
// address dialog receives the same list. Reordering the names would put parts into the wrong
// columns.
const char* const CARPageMasterDetail::kHomeColumns[14] = {
    "homerestype", "homeno",      "homemoo",     "homevillage", "homebuilding", "homefloor",  "homeroom",
    "homesoi",     "homeroad",    "homesubdist", "homedistrict", "homeprovince", "homecountry", "homezipcode"};

namespace {
using MasterDetailPage = CARPageMasterDetail;
// Entries with a column name are bound to that column of the customer row. The address button has
// none, and the two hidden entries hold the picture file names.
const ZQCtlDef kMasterDetailFields[] = {
    {MasterDetailPage::IDC_WORKADDRESS, CTL_MULTI, "Address_Home", 0, 0, 3, "WorkAddress", VAL_TEXT},
    {MasterDetailPage::IDC_SETADDRESS, CTL_BUTTON, "SETADDRESS", 0, 4, 1},
    {MasterDetailPage::IDC_TAXNO, CTL_TEXT, "TAX_PERSON", 1, 0, 1, "TaxNo", VAL_TEXT},
    {MasterDetailPage::IDC_IDCARD, CTL_TEXT, "IDENTITY_CARDNO", 1, 2, 1, "IDCardNo", VAL_TEXT},
    // The customer's office its tax invoices name beside its tax id, under
    // it as on the supplier card: empty when not given, 00000 its head
    // office, else its branch.
    {MasterDetailPage::IDC_TAXBRANCH, CTL_TEXT, "TAX_BRANCH_NO", 2, 0, 1, "TaxBranchNo", VAL_TEXT},
    {MasterDetailPage::IDC_TEL, CTL_TEXT, "Tel", 3, 0, 1, "Telephone", VAL_TEXT},
    {MasterDetailPage::IDC_FAX, CTL_TEXT, "FAX", 3, 2, 1, "Fax", VAL_TEXT},
    {MasterDetailPage::IDC_EMAIL, CTL_TEXT, "EMAIL", 4, 0, 1, "EmailAddress", VAL_TEXT},
    {MasterDetailPage::IDC_HOMEPAGE, CTL_TEXT, "HomePage", 4, 2, 1, "HomePage", VAL_TEXT},
    {MasterDetailPage::IDC_BILLSTATUS, CTL_FIXED, "STATUS_BILL", 5, 0, 1, "IsMakeTrans", VAL_INDEX, "BILL_OK|BILL_NO_USE|NOT_CREDITBILL"},
    {MasterDetailPage::IDC_ACTIVE, CTL_FIXED, "ACTIVESTATUS", 5, 2, 1, "ActiveStatus", VAL_ACTIVE, "AR_ACTIVE|AR_INACTIVE"},
    {MasterDetailPage::IDC_DESCGROUP, CTL_NUMBER, "ITEMDESC_GROUP", 6, 0, 1, "ItemDescGroup", VAL_TEXT, nullptr, 0},
    {MasterDetailPage::IDC_DEBTGROUP, CTL_TABLE, "GROUP_AR_CODE", 6, 2, 1, "GroupOfDebt", VAL_CODE, "ZQARDebtGroup"},
    {MasterDetailPage::IDC_SALE, CTL_TABLE, "Sale_Code", 7, 0, 1, "SaleCode", VAL_CODE, "ZQSale"},
    {MasterDetailPage::IDC_AREA, CTL_TABLE, "SALEAREA_CODE", 7, 2, 1, "SaleAreaCode", VAL_CODE, "ZQSaleArea"},
    {MasterDetailPage::IDC_GROUP, CTL_TABLE, "AR_GROUP_CODE", 8, 0, 1, "GroupCode", VAL_CODE, "ZQARGroup"},
    {MasterDetailPage::IDC_TYPE, CTL_TABLE, "ID_TYPE_AR", 8, 2, 1, "TypeCode", VAL_CODE, "ZQCustType"},
    {MasterDetailPage::IDC_CURRENCY, CTL_TABLE, "HOMECODE", 9, 0, 1, "HomeCurCode", VAL_CODE, "ZQCurrency"},
    {MasterDetailPage::IDC_AUTHORIZE, CTL_NUMBER, "AuthorizeAmount", 9, 2, 1, "AuthorizeAmount", VAL_NUMBER, nullptr, DEC_AMOUNT},
    {MasterDetailPage::IDC_PIC1, CTL_HIDDEN, nullptr, 10, 0, 1, "DocPicRefFile1", VAL_TEXT},
    {MasterDetailPage::IDC_PIC2, CTL_HIDDEN, nullptr, 10, 1, 1, "DocPicRefFile2", VAL_TEXT},
};
} // namespace

CARPageMasterDetail::CARPageMasterDetail(QWidget* parent) : CZQMasterPage(IDD, kMasterDetailFields, parent)
{
    SetPageKeys(0, 1, IDC_AUTHORIZE, IDC_WORKADDRESS);
    m_pic1 = new CBImageWnd(this, 1);
    m_pic2 = new CBImageWnd(this, 2);
    // Each picture takes four grid rows in column 5: the first starts at row 1 and the second at
    // row 5.
    int row = 1, window = 0;
    for (CBImageWnd* w : {m_pic1, m_pic2}) {
        // The lambda copies this number, so each window reports itself as 1 or 2; capturing the
        // running counter by reference would not work after the constructor returns.
        const int which = ++window;
        w->SetPicFolder(ZQApp().GetPictureFolder());
        w->setFixedSize(120, 90);
        Grid()->addWidget(w, row, 5, 4, 1, Qt::AlignTop);
        row += 4;
        connect(w, &CBImageWnd::notify, this, [this, which](int code) { PictureChanged(which, code); });
    }
    ZQLimitToTaxBranchNo(ZQField(*this, IDC_TAXBRANCH)->lineEdit());
    connect(GetDlgItemT<QPushButton>(IDC_SETADDRESS), &QPushButton::clicked, this, [this] { EditHomeAddress(); });
}

void CARPageMasterDetail::LoadFields(const CQRowset& rs)
{
    CZQMasterPage::LoadFields(rs);
    // Assigns by index, so m_home must already hold 14 entries; its initial value and ClearPage
    // both provide them.
    for (int i = 0; i < 14; ++i)
        m_home[i] = rs.GetFieldValue(QString::fromLatin1(kHomeColumns[i]));
    m_homeIsSubdist = rs.GetFieldValueInt(QStringLiteral("homeissubdist"));
    m_homeIsDistrict = rs.GetFieldValueInt(QStringLiteral("homeisdistrict"));
    // EditHomeAddress refuses to open while this is empty.
    m_code = rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    // The base call has already put these names into the hidden fields; here the windows get them
    // too. Trimming turns the single space left by a removed picture back into no name.
    m_pic1->SetFileName(rs.GetFieldValue(QStringLiteral("DocPicRefFile1")).trimmed());
    m_pic2->SetFileName(rs.GetFieldValue(QStringLiteral("DocPicRefFile2")).trimmed());
}

void CARPageMasterDetail::ClearPage()
{
    CZQMasterPage::ClearPage();
    // The item description group starts at 0 on a cleared page, not empty.
    ZQField(*this, IDC_DESCGROUP)->SetData(QStringLiteral("0"));
    m_home = QStringList(14, QString());
    m_homeIsSubdist = m_homeIsDistrict = 0;
    m_pic1->SetFileName(QString());
    m_pic2->SetFileName(QString());
}

void CARPageMasterDetail::SaveFields(ZQDataHost& fields) const
{
    CZQMasterPage::SaveFields(fields);
    // The base class does not know these parts, so they are added by hand. value(i) gives an empty
    // string if the list is shorter than 14, where operator[] would be out of range.
    for (int i = 0; i < 14; ++i)
        fields.AddFieldForSave(QString::fromLatin1(kHomeColumns[i]), m_home.value(i));
    // Any nonzero flag is stored as 1.
    fields.AddFieldForSave(QStringLiteral("homeissubdist"), m_homeIsSubdist ? 1 : 0);
    fields.AddFieldForSave(QStringLiteral("homeisdistrict"), m_homeIsDistrict ? 1 : 0);
}

bool CARPageMasterDetail::EditHomeAddress()
{
    // Without a loaded card the user gets a warning and the dialog does not open.
    if (m_code.isEmpty()) {
        ZQUi().MessageBox(this, ZQRes(QStringLiteral("PleaseInsertDataInArCode")), ZQUiCaption(), MB_OK | MB_ICONWARNING);
        return false;
    }
    // The dialog works on copies of the parts and flags, so cancelling leaves the page as it was.
    CARDlgAddress dlg(this);
    dlg.m_parts = m_home;
    dlg.m_isSubdist = m_homeIsSubdist;
    dlg.m_isDistrict = m_homeIsDistrict;
    if (dlg.DoModal() != IDOK)
        return false;
    m_home = dlg.m_parts;
    m_homeIsSubdist = dlg.m_isSubdist;
    m_homeIsDistrict = dlg.m_isDistrict;
    // The address text composed by the dialog replaces whatever stood in the work address field,
    // and is saved from there as WorkAddress.
    SetDlgItemText(IDC_WORKADDRESS, dlg.m_address);
    return true;
}

void CARPageMasterDetail::PictureChanged(int window, int code)
{
    // The removed picture's field gets a space, and the return keeps the other picture's field
    // untouched.
    if (code == IMG_PICTURE_REMOVED) {
        // Only the picture removed is blanked.
        SetDlgItemText(window == 1 ? IDC_PIC1 : IDC_PIC2, QStringLiteral(" "));
        return;
    }
    // For any other notification both names are copied again, whichever window reported it.
    SetDlgItemText(IDC_PIC1, m_pic1->GetFileName());
    SetDlgItemText(IDC_PIC2, m_pic2->GetFileName());
}
