/*
 * Asks for the two units and two quantities of an item line and, when ShowPrice is set, the price
 * of the second unit. OnInitDialog fills the fields from the public members and reads the item's
 * ratio, leaving an edited second quantity works out the first again, and OnOK copies the fields
 * back before closing. The ratio lives only as the text of a read-only edit, so OnInitDialog must
 * fill that edit before Ratio() is of use.
 */
#include "CMyDlgUnitParallel.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQItemDialogHelpers.h"
#include "ZQMoney.h"
#include "ZQTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CMyDlgUnitParallel);

CMyDlgUnitParallel::CMyDlgUnitParallel(QWidget* parent) : CMyBaseDialog(IDD, parent)
{
    SetCaptionText(QStringLiteral("SAVE_UNIT_PARALLEL$บันทึกหน่วยนับคู่ขนาน"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    // Only a label given an id is registered; the price label needs one so that OnInitDialog can
    // hide it together with its field.
    auto label = [this](const char* caption, int id = 0) {
        auto* l = new QLabel(this);
        if (id)
            RegisterControl(id, l);
        l->setText(ZQCaption(QString::fromUtf8(caption)));
        return l;
    };
    // Top to bottom: unit 2, quantity 2, ratio, unit 1, quantity 1, price 2.
    Unit2Field = RegisterControlT(IDC_UNIT2, new CBMergeEdit(this, IDC_UNIT2));
    form->addRow(label("UNIT_2$หน่วยนับที่ 2"), Unit2Field);
    Qty2Field = RegisterControlT(IDC_QTY2, new CBMergeEdit(this, IDC_QTY2));
    form->addRow(label("AMOUNT2$จำนวนที่ 2"), Qty2Field);
    RatioEdit = RegisterControlT(IDC_RATIO, new QLineEdit(this));
    RatioEdit->setReadOnly(true);
    form->addRow(label("RATIO$อัตราส่วน"), RatioEdit);
    Unit1Field = RegisterControlT(IDC_UNIT1, new CBMergeEdit(this, IDC_UNIT1));
    form->addRow(label("UNIT_1$หน่วยนับที่ 1"), Unit1Field);
    Qty1Field = RegisterControlT(IDC_QTY1, new CBMergeEdit(this, IDC_QTY1));
    form->addRow(label("NUM_1$จำนวนที่ 1"), Qty1Field);
    Price2Field = RegisterControlT(IDC_PRICE2, new CBMergeEdit(this, IDC_PRICE2));
    form->addRow(label("OPPOSITPRICE_2$ราคาหน่วยที่ 2", IDC_PRICE2_LABEL), Price2Field);
    Qty2Field->SetNotifyHandler([this](CBMergeEdit*, int code) {
        if (code == FN_KILLFOCUS)
            OnKillFocusQty2();
        return false;
    });
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = ZQAddButton(this, this, buttons, 1, ZQCaption(QStringLiteral("OK$ตกลง")));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 2, ZQCaption(QStringLiteral("CANCEL$ยกเลิก"))), &QPushButton::clicked,
            this, [this] { OnCancel(); });
}

bool CMyDlgUnitParallel::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(ZQRes(QStringLiteral("SAVE_UNIT_PARALLEL")));
    CZQSWinApp& app = ZQApp();
    CQDataSource* ds = ZQCompanyDataSource();
    Qty2Field->InitialNumber(0, 2);
    Qty1Field->InitialNumber(0, 2);
    Unit2Field->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQItemUnit ORDER BY Code"));
    Unit1Field->InitialComboTable(0, ds, QStringLiteral("SELECT Code, Name FROM ZQItemUnit ORDER BY Code"));
    Qty2Field->SetData(Qty2);
    Qty1Field->SetData(Qty1);
    // With ShowPrice at 0 a price left in the member by the opener is dropped here, and OnOK
    // writes 0 again.
    if (ShowPrice != 0) {
        Price2Field->InitialNumber(0, app.PricePoint);
    } else {
        ShowControl(IDC_PRICE2, false);
        ShowControl(IDC_PRICE2_LABEL, false);
        Price2 = 0;
    }
    Price2Field->SetData(Price2);
    Unit2Field->SetComboData(Unit2);
    Unit1Field->SetComboData(Unit1);

    // The edit stays empty, and Ratio() gives 0, without a connection or when the item is not of
    // UnitType 2. Calculations use the rounded text: 0.123456 counts as 0.12346.
    RatioEdit->clear();
    if (ds && ds->IsConnect()) {
        CQRowset rs(ds);
        if (rs.Open(QStringLiteral("SELECT OppositeRate FROM ZQItem WHERE Code = ? AND UnitType = 2"), {ItemCode})
            && !rs.IsEOF())
            RatioEdit->setText(QString::asprintf("%0.5lf", ZQRound(rs.GetFieldValueDouble(1), 5)));
    }
    // A first quantity above 0 from the opener is kept. Otherwise it is worked out: ratio 12 and
    // second quantity 3 give 36.
    if (!(Qty1 > 0))
        Qty1Field->SetData(ZQRound(Ratio() * Qty2, app.QtyPoint));
    return true;
}

double CMyDlgUnitParallel::Ratio() const { return RatioEdit->text().remove(QLatin1Char(',')).toDouble(); }

void CMyDlgUnitParallel::OnKillFocusQty2()
{
    // Passing through the field without a change must not overwrite a first quantity typed by
    // hand.
    if (!Qty2Field->IsChanged())
        return;
    Qty1Field->SetData(ZQRound(Ratio() * Qty2Field->GetDouble(), ZQApp().QtyPoint));
}

void CMyDlgUnitParallel::OnOK()
{
    Qty2 = Qty2Field->GetDouble();
    Qty1 = Qty1Field->GetDouble();
    Price2 = ShowPrice != 0 ? Price2Field->GetDouble() : 0.0;
    Unit2 = Unit2Field->GetComboData();
    Unit1 = Unit1Field->GetComboData();
    EndDialog(IDOK_CODE);
}
