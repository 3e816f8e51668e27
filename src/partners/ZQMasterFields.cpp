/*
 * Turns a table of control definitions into the widgets of a card page and moves values between
 * those widgets and a database row. ZQBuildFields creates the controls and registers them with the
 * host by id; loading, clearing and saving walk the same table and find each control again by that
 * id, so building has to come first. ZQField decides the path: a CBMergeEdit is handled through
 * its own typed calls, other widgets through the host's text and check calls. The remaining
 * functions make a dialog's button row and open pick lists over a table.
 */
#include "ZQMasterFields.h"

#include "CExQList.h"
#include "CMyMultiSelect.h"

#include "CBMergeEdit.h"
#include "CBaseDialog.h"
#include "CZQSWinApp.h"
#include "ZQControlHost.h"
#include "ZQDataAccess.h"
#include "ZQDataHost.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// A null pointer becomes a null string, so optional labels and keys need no check before the call.
QString latin(const char* s) { return s ? QString::fromLatin1(s) : QString(); }

// The order of the keys sets the entry numbers, and VAL_INDEX stores those numbers: reordering
// keys changes the meaning of saved rows. Blank parts are skipped, so "A||B" gives A as 0 and B as
// 1.
QStringList fixedTexts(const char* keys)
{
    QStringList out;
    for (const QString& k : latin(keys).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        out << ZQRes(k);
    return out;
}

QString shownDate(const QString& stored)
{
    const QString d = ZQNormalizeDate(stored);
    // Text that does not normalize to a date is shown as stored rather than as an empty field.
    return d.isEmpty() ? stored : d;
}

} // namespace

// Negative DEC_ codes look up the application's setting, so DEC_PRICE gives PricePoint. Other
// values are taken literally with a floor of 0: 3 stays 3, -9 becomes 0.
int ZQFieldDecimals(int decimals)
{
    const CZQSWinApp& app = ZQApp();
    switch (decimals) {
    case DEC_AMOUNT: return app.AmountPoint;
    case DEC_PRICE: return app.PricePoint;
    case DEC_QTY: return app.QtyPoint;
    case DEC_COST: return app.CostPoint;
    default: return qMax(0, decimals);
    }
}

CBMergeEdit* ZQField(const ZQControlHost& host, int id) { return host.GetDlgItemT<CBMergeEdit>(id); }

double ZQFieldNumber(const ZQControlHost& host, int id)
{
    // Only a field set up as Number has a numeric value to ask for; any other kind of edit has its
    // text parsed, as a plain control does below.
    if (CBMergeEdit* f = ZQField(host, id))
        return f->FieldKind() == CBMergeEdit::Number ? f->GetDouble() : MoneyValue(f->GetData(), 6);
    return MoneyValue(host.GetDlgItemText(id), 6);
}

// A caption takes one grid column and pushes the control right. With col 0 and span 2 the caption
// is in column 0, the control in 1 and 2, and a unit text in 3; without a caption the control
// starts in column 0 itself.
void ZQBuildFields(ZQControlHost& host, QWidget* parent, QGridLayout* grid, ZQCtlDefs defs, CQDataSource* ds)
{
    for (const ZQCtlDef& d : defs) {
        QWidget* w = nullptr;
        int col = d.col;
        const int span = qMax(1, d.span);
        const QString label = latin(d.label);
        if (d.ctl == CTL_GROUP) {
            // The caption is placed inside rich text, so it is escaped to keep characters such as
            // & and < from being read as markup.
            auto* l = new QLabel(QStringLiteral("<b>%1</b>").arg(ZQRes(label).toHtmlEscaped()), parent);
            grid->addWidget(l, d.row, d.col, 1, span + 1);
            // Group captions may share id 0, which means that no code needs to reach them.
            if (d.id)
                host.RegisterControl(d.id, l);
            continue;
        }
        QLabel* caption = nullptr;
        // Buttons and check boxes carry their label themselves, and a hidden field must not leave
        // a caption standing alone.
        if (d.ctl != CTL_BUTTON && d.ctl != CTL_CHECK && d.ctl != CTL_HIDDEN && !label.isEmpty()) {
            caption = new QLabel(ZQRes(label), parent);
            grid->addWidget(caption, d.row, col);
            ++col;
        }
        switch (d.ctl) {
        case CTL_MULTI: {
            auto* e = new QPlainTextEdit(parent);
            // Without this, Tab would be typed into the text instead of moving to the next
            // control.
            e->setTabChangesFocus(true);
            e->setMaximumHeight(64);
            w = e;
            break;
        }
        case CTL_CHECK: w = new QCheckBox(ZQRes(label), parent); break;
        case CTL_BUTTON: w = new QPushButton(ZQRes(label), parent); break;
        case CTL_SHOW:
        case CTL_HIDDEN:
        case CTL_PASSWORD: {
            auto* e = new QLineEdit(parent);
            e->setReadOnly(d.ctl == CTL_SHOW);
            if (d.ctl == CTL_PASSWORD)
                e->setEchoMode(QLineEdit::Password);
            w = e;
            break;
        }
        default: {
            // CTL_TEXT also arrives here and keeps the edit as constructed, since the inner switch
            // has no case for it.
            auto* f = new CBMergeEdit(parent, d.id);
            switch (d.ctl) {
            case CTL_NUMBER: f->InitialNumber(0, ZQFieldDecimals(d.decimals), 1); break;
            case CTL_DATE: f->InitialDate(0); break;
            case CTL_LINK: f->InitialLink(0, nullptr, QString(), QString(), QString()); break;
            case CTL_TABLE:
                f->InitialComboTable(0, ds, QStringLiteral("SELECT * FROM %1").arg(latin(d.extra)));
                break;
            case CTL_FIXED:
                f->InitialCombo(0, fixedTexts(d.extra), QStringLiteral("Description,X,150"));
                f->SetComboData(0);
                break;
            default: break;
            }
            w = f;
            break;
        }
        }
        host.RegisterControl(d.id, w);
        // The caption names the field where a refusal speaks of it.
        if (caption)
            caption->setBuddy(w);
        grid->addWidget(w, d.row, col, 1, span);
        if (d.ctl == CTL_HIDDEN)
            w->hide();
        // For these kinds extra is a unit text; for CTL_TABLE and CTL_FIXED it has already been
        // used above as set-up.
        if (d.extra && (d.ctl == CTL_TEXT || d.ctl == CTL_NUMBER || d.ctl == CTL_LINK))
            grid->addWidget(new QLabel(ZQRes(latin(d.extra)), parent), d.row, col + span);
    }
}

void ZQLoadFields(ZQControlHost& host, ZQCtlDefs defs, const CQRowset& rs)
{
    for (const ZQCtlDef& d : defs) {
        if (!d.column || d.val == VAL_NONE)
            continue;
        const QString col = latin(d.column);
        const QString text = rs.GetFieldValue(col);
        CBMergeEdit* f = ZQField(host, d.id);
        switch (d.val) {
        case VAL_INDEX:
            // An empty column selects entry -1, which keeps "no value" apart from a stored 0, the
            // first entry.
            if (f)
                f->SetComboData(text.trimmed().isEmpty() ? -1 : rs.GetFieldValueInt(col));
            break;
        case VAL_ACTIVE:
            // The list order is the reverse of the stored flag: 1 selects entry 0, and everything
            // else, an empty column included, selects entry 1.
            if (f)
                f->SetComboData(text.trimmed() == QLatin1String("1") ? 0 : 1);
            break;
        case VAL_LEVEL:
            // Levels count from 1 and entries from 0, so a stored 3 selects entry 2.
            if (f)
                f->SetComboData(rs.GetFieldValueInt(col) - 1);
            break;
        case VAL_CHECK: host.CheckDlgButton(d.id, text.trimmed() == QLatin1String("1")); break;
        case VAL_CODE:
            if (f)
                f->SetComboData(text.trimmed());
            break;
        case VAL_DATE:
            if (f)
                f->SetData(text.trimmed());
            else
                host.SetDlgItemText(d.id, shownDate(text));
            break;
        case VAL_NUMBER:
        case VAL_READ: {
            const double v = rs.GetFieldValueDouble(col);
            const int dec = ZQFieldDecimals(d.decimals);
            // A Number field gets the value and formats it itself. Elsewhere VAL_READ is formatted
            // as money even when the column is empty, while VAL_NUMBER shows the stored text
            // unchanged, or nothing if it is blank.
            if (f && f->FieldKind() == CBMergeEdit::Number)
                f->SetData(v);
            else if (d.val == VAL_READ || !text.trimmed().isEmpty())
                host.SetDlgItemText(d.id, d.val == VAL_READ ? MoneyType(v, dec) : text);
            else
                host.SetDlgItemText(d.id, QString());
            break;
        }
        default:
            if (f)
                f->SetData(text);
            else
                host.SetDlgItemText(d.id, text);
            break;
        }
    }
}

// Resets controls whether or not they are bound to a column, so a display-only field does not keep
// the previous row's text.
void ZQClearFields(ZQControlHost& host, ZQCtlDefs defs)
{
    for (const ZQCtlDef& d : defs) {
        if (d.ctl == CTL_BUTTON || d.ctl == CTL_GROUP)
            continue;
        if (d.ctl == CTL_CHECK) {
            host.CheckDlgButton(d.id, false);
            continue;
        }
        if (CBMergeEdit* f = ZQField(host, d.id)) {
            // A fixed list goes back to its first entry instead of to no selection.
            if (d.ctl == CTL_FIXED)
                f->SetComboData(0);
            else
                f->ClearData();
            // Comes after the reset, so that emptying the field does not count as an edit by the
            // user.
            f->SetChanged(false);
            continue;
        }
        host.SetDlgItemText(d.id, QString());
    }
}

// Only fills the field list; writing the row is left to the caller. VAL_READ columns are left out,
// so a displayed balance never overwrites the stored one.
void ZQSaveFields(const ZQControlHost& host, ZQCtlDefs defs, ZQDataHost& fields)
{
    for (const ZQCtlDef& d : defs) {
        if (!d.column || d.val == VAL_NONE || d.val == VAL_READ)
            continue;
        const QString col = latin(d.column);
        CBMergeEdit* f = ZQField(host, d.id);
        const QString text = f ? f->GetData() : host.GetDlgItemText(d.id);
        switch (d.val) {
        case VAL_UPPER: fields.AddFieldForSave(col, text.trimmed().toUpper()); break;
        case VAL_NUMBER: fields.AddFieldForSave(col, ZQFieldNumber(host, d.id), 6); break;
        case VAL_DATE: fields.AddFieldForSave(col, text, ZQFIELD_DATE); break;
        // A negative index, as set when an empty column was loaded, is stored as 0.
        case VAL_INDEX: fields.AddFieldForSave(col, f ? qMax(0, f->GetComboIndex()) : 0); break;
        // Only entry 1 is stored as 0; no selection, or a control that is not a CBMergeEdit,
        // counts as active.
        case VAL_ACTIVE: fields.AddFieldForSave(col, f && f->GetComboIndex() == 1 ? 0 : 1); break;
        // Reverses the loading step: entry 2 is stored as 3, and index -1 as 0.
        case VAL_LEVEL: fields.AddFieldForSave(col, f ? f->GetComboIndex() + 1 : 0); break;
        case VAL_CHECK: fields.AddFieldForSave(col, host.IsDlgButtonChecked(d.id) ? 1 : 0); break;
        case VAL_CODE: fields.AddFieldForSave(col, f ? f->GetComboData() : text); break;
        default: fields.AddFieldForSave(col, text); break;
        }
    }
}

QHBoxLayout* ZQDialogButtons(CBaseDialog& dlg, int okId, int cancelId, const char* okKey, const char* cancelKey)
{
    auto* ok = dlg.RegisterControlT(okId, new QPushButton(ZQRes(QString::fromLatin1(okKey)), &dlg));
    auto* cancel = dlg.RegisterControlT(cancelId, new QPushButton(ZQRes(QString::fromLatin1(cancelKey)), &dlg));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    // The dialog is also the connection's context object, so the connection ends with it and the
    // captured reference is not used afterwards.
    QObject::connect(ok, &QPushButton::clicked, &dlg, [&dlg] { dlg.OnOK(); });
    QObject::connect(cancel, &QPushButton::clicked, &dlg, [&dlg] { dlg.OnCancel(); });
    return row;
}

bool ZQPickCodes(QWidget* parent, CQDataSource& ds, const QString& table, const char* titleKey, const char* nameKey,
                 int nameWidth, QString& codes)
{
    return ZQPickCodes(parent, ds, table, titleKey, nameKey, nameWidth, codes, ZQPickList{});
}

bool ZQPickCodes(QWidget* parent, CQDataSource& ds, const QString& table, const char* titleKey, const char* nameKey,
                 int nameWidth, QString& codes, const ZQPickList& list)
{
    CMyMultiSelect pick(parent);
    pick.SetTitle(QString::fromLatin1(titleKey));
    pick.SetTable(table, QStringLiteral("Code"));
    pick.SetExFilter(table + QStringLiteral(".Code IS NOT NULL"));
    if (list.byCode)
        pick.SetSortBy(table + QStringLiteral(".Code"));
    pick.AddColumn(table + QStringLiteral(".Code AS Code"), QString::fromLatin1(list.codeKey), list.codeWidth);
    pick.AddColumn(table + QStringLiteral(".Name AS Name"), QString::fromLatin1(nameKey), nameWidth);
    // The column name fills both places of %2, so table T with column Phone gives "T.Phone AS
    // Phone".
    if (list.extraColumn)
        pick.AddColumn(QStringLiteral("%1.%2 AS %2").arg(table, QLatin1String(list.extraColumn)),
                       QString::fromLatin1(list.extraKey), list.extraWidth);
    CQRowset rs(ds);
    // Names the base class's Browse explicitly, whatever CMyMultiSelect itself declares under that
    // name. On cancel, codes keeps its old content.
    if (!pick.CUDFMultiSelect::Browse(rs))
        return false;
    QStringList chosen;
    // The rowset already stands on the first chosen row, so that row is read before the first
    // FetchRow. Confirming with nothing ticked gives an empty string.
    for (bool more = !rs.IsEOF(); more; more = rs.FetchRow())
        chosen << rs.GetFieldValue(QStringLiteral("Code")).trimmed();
    codes = chosen.join(QLatin1Char(','));
    return true;
}

bool ZQPickFromTable(QWidget* owner, CQRowset& rs, const QString& table, const char* titleKey,
                     const std::vector<ZQPickColumn>& columns)
{
    ZQFindConfig cfg;
    cfg.key = cfg.mainTable = cfg.joinTable = table;
    cfg.title = ZQRes(QString::fromLatin1(titleKey));
    cfg.searchStyle = 1;
    cfg.sortBy = table + QStringLiteral(".Code");
    for (const ZQPickColumn& c : columns) {
        ZQFindColumn col;
        col.field = table + QLatin1Char('.') + QString::fromLatin1(c.field);
        // The caption stays a text key here, unlike the title, which is translated above.
        col.caption = QString::fromLatin1(c.caption);
        col.width = c.width;
        cfg.columns.append(col);
    }
    CExQList list(owner);
    // A confirmed list can still leave the rowset without a row, so both conditions must hold
    // before the caller reads from it.
    return list.BrowseConfig(rs, cfg) && !rs.IsEOF();
}
