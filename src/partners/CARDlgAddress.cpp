/*
 * Edits an address as fourteen separate texts and joins them into one line. The list of parts is
 * the shared state: OnInitDialog copies it to the controls, OnOK reads it back and composes the
 * address, and both walk the same id table, so a part keeps its index throughout. EditGridRow
 * wraps the whole exchange for a grid whose hidden columns hold the parts.
 */
#include "CARDlgAddress.h"

#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "ZQMasterFields.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

// A part's index here is also its place in m_parts and in the callers' hidden columns. Compose
// depends on the ends: it leaves out index 0 and puts index 13 last.
const int CARDlgAddress::kPartIds[kParts] = {1329, 1199, 1331, 1338, 1332, 1200, 1333,
                                             1201, 1334, 1202, 1335, 1203, 1336, 1337};

namespace {
using D = CARDlgAddress;
// The bare numbers repeat the ids of kPartIds; a part whose id differs between the two tables
// would have no control to show or read it.
const ZQCtlDef kAddressFields[] = {
    {1329, CTL_TEXT, "RESTYPE", 0, 0, 1},   {1199, CTL_TEXT, "NO_DOC", 0, 2, 1},
    {1331, CTL_TEXT, "MOO", 1, 0, 1},       {1338, CTL_TEXT, "VILLAGE", 1, 2, 1},
    {1332, CTL_TEXT, "BUILDING", 2, 0, 1},  {1200, CTL_TEXT, "FLOOR", 2, 2, 1},
    {1333, CTL_TEXT, "ROOM", 3, 0, 1},      {1201, CTL_TEXT, "SOI", 3, 2, 1},
    {1334, CTL_TEXT, "ROAD", 4, 0, 1},      {1202, CTL_TEXT, "SUBDIST", 4, 2, 1},
    {D::IDC_SUBDIST_1, CTL_CHECK, "SUBDIST_1", 4, 4, 1},
    {1335, CTL_TEXT, "DISTRICT", 5, 0, 1},  {D::IDC_DISTRICT_1, CTL_CHECK, "DISTRICT_1", 5, 4, 1},
    {1203, CTL_TEXT, "Province", 5, 2, 1},  {1336, CTL_TEXT, "COUNTRY", 6, 0, 1},
    {1337, CTL_TEXT, "ZIPCODE", 6, 2, 1},   {D::IDC_DEFAULT, CTL_CHECK, "ADDRESSDEFAULT", 7, 0, 2},
};
} // namespace

CARDlgAddress::CARDlgAddress(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    setWindowTitle(ZQRes(QStringLiteral("ADDRESS_DLG")));
    auto* grid = new QGridLayout(this);
    ZQBuildFields(*this, this, grid, kAddressFields, nullptr);
    grid->addLayout(ZQDialogButtons(*this, IDC_OK, IDC_CLOSE, "OK", "CLOSE"), 8, 0, 1, 5);
}

bool CARDlgAddress::OnInitDialog()
{
    // value() gives an empty string past the end, so a caller may set a shorter list.
    for (int i = 0; i < kParts; ++i)
        SetDlgItemText(kPartIds[i], m_parts.value(i));
    CheckDlgButton(IDC_SUBDIST_1, m_isSubdist != 0);
    CheckDlgButton(IDC_DISTRICT_1, m_isDistrict != 0);
    CheckDlgButton(IDC_DEFAULT, m_isDefault != 0);
    return true;
}

QString CARDlgAddress::Compose(const QStringList& parts)
{
    QString out;
    // Covers indexes 1 to 12. With number 12, road Main and post code 10200 the result is "12 Main
    // 10200"; without a post code the text ends in the space after Main.
    for (int i = 1; i < kParts - 1; ++i)
        if (!parts.value(i).isEmpty())
            out += parts.value(i) + QLatin1Char(' ');
    out += parts.value(kParts - 1);
    return out;
}

void CARDlgAddress::OnOK()
{
    // Emptied first because the loop appends; otherwise a second OK would leave the old parts in
    // front.
    m_parts.clear();
    for (int id : kPartIds)
        m_parts << GetDlgItemText(id);
    m_isSubdist = IsDlgButtonChecked(IDC_SUBDIST_1) ? 1 : 0;
    m_isDistrict = IsDlgButtonChecked(IDC_DISTRICT_1) ? 1 : 0;
    m_isDefault = IsDlgButtonChecked(IDC_DEFAULT) ? 1 : 0;
    m_address = Compose(m_parts);
    EndDialog(IDOK_CODE);
}

void CARDlgAddress::keyPressEvent(QKeyEvent* e)
{
    // F11 works as OK and stops here, so the base class doesn't handle the key as well.
    if (e->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    CMyBaseDialog::keyPressEvent(e);
}

bool CARDlgAddress::EditGridRow(QWidget* parent, CBInputListWnd* grid, int row, int codeCol, int firstShadow, int addressCol)
{
    if (row < 0 || row >= grid->GetRecordCount() || grid->GetData(codeCol, row).trimmed().isEmpty())
        return false;
    CARDlgAddress dlg(parent);
    // Writing by index relies on the fourteen entries m_parts is created with. Part i lies in
    // hidden column firstShadow + i, so a firstShadow of 1 uses columns 1 to 14.
    for (int i = 0; i < kParts; ++i)
        dlg.m_parts[i] = grid->GetShadowData(firstShadow + i, row);
    // The grid is written only after OK, so closing the dialog leaves the row unchanged.
    if (dlg.DoModal() != IDOK)
        return false;
    for (int i = 0; i < kParts; ++i)
        grid->SetShadowData(dlg.m_parts.value(i), firstShadow + i, row);
    grid->SetData(dlg.m_address, addressCol, row);
    return true;
}
