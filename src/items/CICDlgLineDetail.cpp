/*
 * Runs four variants of a line-detail dialog from one base class, each variant being just a list
 * of fields built by fields(). That list fixes the rows on screen and also the positions in the
 * "Texts" property: OnInitDialog reads entry i into field i and OnOK writes a new list in the same
 * order. The caller must set "Texts", and "UnitType" for the transfer variant, before OnInitDialog
 * runs.
 */
#include "CICDlgLineDetail.h"

#include "CBMergeEdit.h"
#include "CZQSMainFrame.h"
#include "CZQSWinApp.h"
#include "ZQItemDialogHelpers.h"
#include "ZQTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZQ_REGISTER_VIEW(CICDlgLineDetail);
ZQ_REGISTER_VIEW(CICDlgIssueLineDetail);
ZQ_REGISTER_VIEW(CICDlgReceiveLineDetail);
ZQ_REGISTER_VIEW(CICDlgTransferLineDetail);

namespace {
using B = CICDlgLineDetailBase;

// Each value: its label and the table its list reads (none: typed).
struct Kind {
    const char* label;
    const char* table;
};
// Indexed directly by the Value enum, so the entries must stand in the enum's order. A value
// inserted in only one of the two would shift the labels and tables of those after it.
const Kind kKinds[] = {
    {"AMOUNT2", nullptr},          {"UNIT_2", "ZQItemUnit"},        {"DEPARTCODE", "ZQDepartment"},
    {"ALLOCATECODE", "ZQAllocate"}, {"PROJECTCODE", "ZQProject"},   {"REMARK", nullptr},
    {"NO_REFERANCE", nullptr},     {"CATEGORY_CODE", "ZQItemCategory"}, {"GROUPCODE_ITEM", "ZQItemGroup"},
    {"ITEMBRANCODE", "ZQItemBrand"}, {"ITEMTYPE_CODE", "ZQItemType"}, {"FORMAT_CODE", "ZQItemFormat"},
    {"COLORCODE", "ZQItemColor"},  {"ITEMSIZE_CODE", "ZQItemSize"}, {"MYCLASS_CODE", "ZQItemstyle"},
};

// Paired by position with the eight ids of kLineIds, kReceiveIds and kTransferIds; for example,
// GROUP is second and gets 1006, 1049 or 1061.
const B::Value kItemCodes[] = {B::CATEGORY, B::GROUP, B::BRAND, B::TYPE, B::FORMAT, B::COLOR, B::SIZE, B::STYLE};

// The fields of a twin: the parallel values and remark, the analysis codes
// when it has them, the reference number when it shows one, then the item's
// codes with their control ids.
std::vector<B::Field> fields(bool analysis, bool reference, const int (&itemIds)[8])
{
    // The order of insertion is the order of "Texts". REMARK is entry 5 when the analysis codes
    // are present and entry 2 when they are not, so the caller must build its list for the dialog
    // it opens.
    std::vector<B::Field> f{{B::OPP_QTY, 1078}, {B::OPP_UNIT, 1198}};
    if (analysis)
        f.insert(f.end(), {{B::DEPART, 1139}, {B::ALLOCATE, 1188}, {B::PROJECT, 1187}});
    f.push_back({B::REMARK, 1196});
    if (reference)
        f.push_back({B::REFNO, 1140});
    for (int i = 0; i < 8; ++i)
        f.push_back({kItemCodes[i], itemIds[i]});
    return f;
}
const int kLineIds[8] = {1011, 1006, 1009, 1032, 1033, 1012, 1277, 1197};
const int kReceiveIds[8] = {1423, 1049, 1424, 1422, 1425, 1426, 1018, 1427};
const int kTransferIds[8] = {1011, 1061, 1009, 1032, 1033, 1012, 1277, 1197};
} // namespace

CICDlgLineDetailBase::CICDlgLineDetailBase(int templateId, std::vector<Field> fields, QWidget* parent)
    : CMyBaseDialog(templateId, parent), m_fields(std::move(fields))
{
    setWindowTitle(ZQRes(QStringLiteral("MST_OTHER")));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    for (const Field& f : m_fields) {
        const Kind& k = kKinds[f.value];
        QWidget* w = nullptr;
        // The reference number is a plain read-only line edit, unlike the other fields, which are
        // CBMergeEdit. This is why OnInitDialog and OnOK handle REFNO apart.
        if (f.value == REFNO) {
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            w = e;
        } else {
            auto* e = new CBMergeEdit(this, f.id);
            if (f.value == OPP_QTY)
                e->InitialNumber(0, ZQApp().QtyPoint, 1);
            else if (k.table)
                e->InitialComboTable(0, &DataSource(), QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(k.table)));
            w = e;
        }
        form->addRow(ZQRes(QString::fromLatin1(k.label)), RegisterControl(f.id, w));
    }
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    connect(ZQAddButton(this, this, buttons, 1020, ZQRes(QStringLiteral("OK"))), &QPushButton::clicked, this,
            [this] { OnOK(); });
    connect(ZQAddButton(this, this, buttons, 1021, ZQRes(QStringLiteral("CANCEL"))), &QPushButton::clicked, this,
            [this] { OnCancel(); });
}

// Gives null for a value this variant lacks, so callers test the result.
CBMergeEdit* CICDlgLineDetailBase::FieldOf(Value v) const
{
    for (const Field& f : m_fields)
        if (f.value == v)
            return GetDlgItemT<CBMergeEdit>(f.id);
    return nullptr;
}

bool CICDlgLineDetailBase::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    const QStringList texts = property("Texts").toStringList();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        // value() returns an empty string past the end of the list, so a short or unset "Texts"
        // leaves the remaining fields blank.
        const QString text = texts.value(int(i)).trimmed();
        if (f.value == REFNO) {
            SetDlgItemText(f.id, text);
            continue;
        }
        CBMergeEdit* e = GetDlgItemT<CBMergeEdit>(f.id);
        if (kKinds[f.value].table)
            e->SetComboData(text);
        else
            e->SetData(text);
    }
    // Asked here and not in the constructor, where a virtual call would reach the base version and
    // not the transfer variant's override.
    const bool open = ParallelOpen();
    for (Value v : {OPP_QTY, OPP_UNIT, REMARK})
        if (CBMergeEdit* e = FieldOf(v))
            e->setEnabled(open);
    return true;
}

void CICDlgLineDetailBase::OnOK()
{
    // A closed parallel part hands back what came in.
    const QStringList in = property("Texts").toStringList();
    const bool open = ParallelOpen();
    QStringList out;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        CBMergeEdit* e = GetDlgItemT<CBMergeEdit>(f.id);
        const bool closed = !open && (f.value == OPP_QTY || f.value == OPP_UNIT || f.value == REMARK);
        // Each field adds exactly one entry, even when it is closed or shown only; leaving one out
        // would move the later values to the wrong fields. The incoming text is returned as it
        // was, without the trimming done for display.
        if (f.value == REFNO || closed || !e)
            out << in.value(int(i));
        else if (kKinds[f.value].table)
            out << e->GetComboData();
        else
            out << e->GetData();
    }
    // The property is filled before the base OnOK, so the new values are in place when that call
    // runs.
    setProperty("Texts", out);
    CMyBaseDialog::OnOK();
}

CICDlgLineDetail::CICDlgLineDetail(QWidget* parent) : CICDlgLineDetailBase(IDD, fields(true, false, kLineIds), parent) {}
CICDlgIssueLineDetail::CICDlgIssueLineDetail(QWidget* parent)
    : CICDlgLineDetailBase(IDD, fields(true, true, kLineIds), parent)
{
}
CICDlgReceiveLineDetail::CICDlgReceiveLineDetail(QWidget* parent)
    : CICDlgLineDetailBase(IDD, fields(false, true, kReceiveIds), parent)
{
}
CICDlgTransferLineDetail::CICDlgTransferLineDetail(QWidget* parent)
    : CICDlgLineDetailBase(IDD, fields(false, false, kTransferIds), parent)
{
}
