/*
 * Gives entry forms a shared set of stateless functions: they build the field grid, read and write
 * controls by id, run the document number field, check grid lines against the database and add
 * range conditions to a query. The ZQControlHost passed in ties them together: LayOut and
 * AddRangeRows register controls under ids, and the id-based functions look them up there later,
 * so the layout has to come first. Application settings supply defaults such as decimals and the
 * work date. The checks tell the user what is wrong and report through their result, but the sense
 * differs: NumberIsFree returns true to go on, RefuseUnknownPlace returns true when it has
 * refused.
 */
#include "ZQFormFields.h"

#include "ZQPeriodGuard.h"

#include "CBaseDBFormView.h"
#include "CBInputListWnd.h"
#include "CBMergeEdit.h"
#include "CBRunningEdit.h"
#include "CZQSWinApp.h"
#include "ZQControlHost.h"
#include "ZQDataAccess.h"
#include "ZQDepositCommon.h"
#include "ZQDialogOptions.h"
#include "ZQMoney.h"
#include "ZQSql.h"
#include "ZQTexts.h"

#include <QApplication>
#include "ZQUi.h"
#include "ZQXHelpers.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <QLineEdit>

namespace ZQFormFields {

// A missing control and an invalid date both give an empty string, so the caller cannot tell them
// apart. The year-first, zero-padded form makes text order equal date order.
QString StoredDate(const ZQControlHost& host, int id)
{
    auto* d = host.GetDlgItemT<CBMergeEdit>(id);
    const QDate date = d ? d->GetDate() : QDate();
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

// Negative decimals stand for the application's AmountPoint; zero is a real request for no
// decimals. SetNumber follows the same rule, so a value written and read with the same argument
// uses the same precision.
double Number(const ZQControlHost& host, int id, int decimals)
{
    return MoneyValue(host.GetDlgItemText(id), decimals < 0 ? ZQApp().AmountPoint : decimals);
}

void SetNumber(ZQControlHost& host, int id, double value, int decimals)
{
    host.SetDlgItemText(id, MoneyType(value, decimals < 0 ? ZQApp().AmountPoint : decimals));
}

QString RateText(double rate)
{
    QString shown = QString::number(rate, 'f', 9);
    // Strips trailing zeros but keeps at least two decimals: 1.5 starts as 1.500000000 and stops
    // at 1.50, while 30.125 stays 30.125 because its last digit is not a zero.
    while (shown.endsWith(QLatin1Char('0')) && shown.indexOf(QLatin1Char('.')) < shown.size() - 3)
        shown.chop(1);
    return shown;
}

// The two combo kinds answer with the data of the chosen entry, which may differ from the text on
// screen; other controls answer with their text.
QString FieldCode(const ZQControlHost& host, int id)
{
    if (auto* e = host.GetDlgItemT<CBMergeEdit>(id);
        e && (e->FieldKind() == CBMergeEdit::ComboTable || e->FieldKind() == CBMergeEdit::Combo))
        return e->GetComboData().trimmed();
    return host.GetDlgItemText(id).trimmed();
}

bool HasFocus(const ZQControlHost& host, int id)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* control = host.GetDlgItem(id);
    // A composite field passes the focus to an editor inside it, so a focused descendant counts as
    // the field itself.
    return focus && control && (focus == control || control->isAncestorOf(focus));
}

void FocusFirstLine(CBInputListWnd& grid, int col)
{
    grid.setFocus();
    grid.Select(col, 0);
}

// The combo data of the cell wins; without it the cell's text is cut at the first slash, so
// A01/Main gives A01 and a text without a slash is returned whole.
QString LineCode(const CBInputListWnd& grid, int col, int row)
{
    const QString code = grid.GetComboData(col, row).trimmed();
    if (!code.isEmpty())
        return code;
    // A cell shown as "code/name" (a partly received order's places) gives its code.
    const QString text = grid.GetData(col, row);
    const int slash = text.indexOf(QLatin1Char('/'));
    return (slash < 0 ? text : text.left(slash)).trimmed();
}

// The result is false in all cases, so a check can tell the user, move the focus and fail in a
// single return statement. A focusId of 0 leaves the focus alone.
bool Refuse(QWidget* parent, ZQControlHost& host, const QString& text, int focusId)
{
    ZQUi().MessageBox(parent, text, ZQUiCaption(), MB_OK | MB_ICONSTOP);
    if (focusId)
        host.GotoDlgCtrl(focusId);
    return false;
}

void TellHomeKeyChecksNoStock() { SetStatusBarText(ZQRes(QStringLiteral("HOME_KEY_CHECKS_NO_STOCK"))); }

void TellSetMovesNoGoods(QWidget* parent, const QString& item, int stockType)
{
    if (stockType == 7)
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("SET_LINE_MOVES_NO_GOODS")).arg(item), ZQUiCaption(), MB_OK | MB_ICONINFORMATION);
}

// Single-condition form: the empty function at the end means that no line is left out by
// condition.
QString NoStockGoodsOnGoodsLine(CQDataSource& ds, const QString& format, int goodsCondition, bool goodsDebit, int stockCondition,
                                const CBInputListWnd& grid, int itemCol, const char* serviceKey, int& row, const char* setKey)
{
    return NoStockGoodsOnGoodsLine(ds, format, QList<int>{goodsCondition}, goodsDebit, stockCondition, grid, itemCol, serviceKey, row, setKey,
                                   {});
}

// Returns the message for the first offending grid line, or an empty string when nothing is wrong.
// A line offends when its item is of stock type 7 or 1 while the posting format has a goods line
// on an account of group 1 and no line for stockCondition. Conditions are tried in list order, so
// an earlier condition wins even if a later one would hit a higher grid row.
QString NoStockGoodsOnGoodsLine(CQDataSource& ds, const QString& format, const QList<int>& goodsConditions, bool goodsDebit,
                                int stockCondition, const CBInputListWnd& grid, int itemCol, const char* serviceKey, int& row,
                                const char* setKey, const std::function<bool(int condition, int row)>& carries)
{
    // Reset first, so that -1 goes with each empty result and the caller never sees a row from an
    // earlier call.
    row = -1;
    if (ZQApp().InventoryMethod != 1 || format.trimmed().isEmpty())
        return QString();
    const int side = goodsDebit ? 0 : 1;
    for (const int goodsCondition : goodsConditions) {
        CQRowset rs(ds);
        // The bound values must keep the order of the question marks: format, goods condition,
        // side, stock condition. A query that fails is treated like one without rows, and the next
        // condition is tried.
        if (!rs.Open(QStringLiteral("SELECT g.AccountCode FROM ZQGLFormatSub g WHERE g.Code = ? AND g.Condition = ? AND g.IsDebit = ?"
                                    " AND COALESCE(g.AccountCode, '') <> ''"
                                    " AND NOT EXISTS (SELECT 1 FROM ZQGLFormatSub s WHERE s.Code = g.Code AND s.Condition = ?)"
                                    " AND EXISTS (SELECT 1 FROM ZQChartOfAccount a WHERE a.Code = g.AccountCode AND a.AccountGroup = 1)"
                                    " ORDER BY g.LineNumber"),
                     {format.trimmed(), goodsCondition, side, stockCondition})
            || rs.IsEOF())
            continue;
        // Only the first matching account by LineNumber is used. It is copied out and the rowset
        // closed before the loop below queries the same data source.
        const QString account = rs.GetFieldValue(1).trimmed();
        rs.Close();
        for (int r = 0; r < grid.GetRecordCount(); ++r) {
            const QString item = grid.GetData(itemCol, r).trimmed();
            if (item.isEmpty() || item == QLatin1String("."))
                continue;
            const int type = ZQFirstValue(ds, QStringLiteral("SELECT COALESCE(StockType, 0) FROM ZQItem WHERE Code = ?"), {item}).toInt();
            // A null key turns the check off for that stock type, which is how a caller without a
            // message for sets or services skips them.
            const char* key = type == 7 ? setKey : type == 1 ? serviceKey : nullptr;
            if (!key || (carries && !carries(goodsCondition, r)))
                continue;
            // The caller gets the zero-based row for moving the focus, while the message counts
            // from one: row 0 is shown as 1.
            row = r;
            return ZQRes(QLatin1String(key)).arg(format.trimmed(), account, item).arg(r + 1).arg(goodsCondition).arg(stockCondition);
        }
    }
    return QString();
}

// Returns true only when the code was looked up and not found. Other columns, rows out of range,
// empty cells and a failed query all return false, so a database error does not wipe what the user
// entered.
bool RefuseUnknownPlace(QWidget* parent, CQDataSource& ds, CBInputListWnd& grid, int whCol, int shelfCol, int col, int row)
{
    if ((col != whCol && col != shelfCol) || row < 0 || row >= grid.GetRecordCount())
        return false;
    const bool wh = col == whCol;
    const QString code = LineCode(grid, col, row);
    if (code.isEmpty())
        return false;
    CQRowset rs(ds);
    // A table name cannot be a bound parameter, so it is chosen from two fixed literals; the typed
    // code itself is bound.
    if (!rs.Open(QStringLiteral("SELECT Code FROM %1 WHERE Code = ?").arg(wh ? QLatin1String("ZQWarehouse") : QLatin1String("ZQShelf")),
                 {code})
        || !rs.IsEOF())
        return false;
    ZQUi().MessageBox(parent, QStringLiteral("%1 [%2] %3").arg(ZQRes(wh ? "WHCODE" : "SHELFCODE"), code, ZQRes(wh ? "NOT_SEEWHCODE" : "NOT_SEESHELFCODE")),
                      ZQUiCaption(), MB_OK | MB_ICONSTOP);
    grid.SetData(QString(), col, row);
    grid.SetEditAccepted(false);
    return true;
}

// Puts a field's label in its column and the control one column to the right, so neighbouring
// fields on a row need columns two apart. The number argument is set only when the list holds a
// Number field; otherwise the caller's pointer keeps its value, so it should be initialised
// beforehand.
QGridLayout* LayOut(QWidget* form, ZQControlHost& host, const std::vector<FieldPlace>& fields, CBRunningEdit*& number,
                    const std::function<void(CBMergeEdit*, int)>& notify)
{
    auto* lay = new QGridLayout(form);
    int lastCol = 0;
    for (const FieldPlace& f : fields)
        lastCol = std::max(lastCol, f.col + 1);
    for (const FieldPlace& f : fields) {
        // The label is registered under the field's id plus 20000, so it can be reached through
        // the host; field ids must leave that range free.
        if (f.label)
            lay->addWidget(host.RegisterControlT(f.id + 20000, new QLabel(ZQRes(QString::fromLatin1(f.label)), form)), f.row,
                           f.col);
        QWidget* w = nullptr;
        if (f.kind == FieldKind::Number) {
            number = new CBRunningEdit(form);
            // The inner editor is registered instead of the composite widget, so reading the id
            // yields the typed number. The grid receives the composite.
            host.RegisterControl(f.id, number->Edit());
            w = number;
        } else if (f.kind == FieldKind::Display) {
            // What a line shows (its stock, its name) takes the room of its
            // cell and asks for none, so the fields beside it keep theirs.
            auto* shown = host.RegisterControlT(f.id, new QLabel(form));
            shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            w = shown;
        } else {
            auto* e = host.RegisterControlT(f.id, new CBMergeEdit(form, f.id));
            e->SetNotifyHandler([notify](CBMergeEdit* field, int code) {
                notify(field, code);
                return false;
            });
            w = e;
            // Hidden fields are still registered and can hold values. The explicit hide keeps them
            // out of sight when the form is shown.
            if (f.kind == FieldKind::Hidden)
                w->hide();
        }
        if (f.kind == FieldKind::Display && !f.label) {
            // A shown value without a label (the name beside a code) takes its
            // label's cell and the row's cells up to the next field.
            int last = lastCol;
            for (const FieldPlace& g : fields)
                if (g.row == f.row && g.col > f.col)
                    last = std::min(last, g.col - 1);
            // With a shown value in column 2 and the next field on the row in column 4, last is 3
            // and the value spans two cells. Without a next field it runs to the last column in
            // use.
            lay->addWidget(w, f.row, f.col, 1, last - f.col + 1);
        } else {
            lay->addWidget(w, f.row, f.col + 1);
        }
    }
    return lay;
}

// Makes Tab go from the last focusable control above the lines straight into them. Nothing changes
// when the layout is null or does not hold the lines.
void FocusLinesInTurn(QGridLayout* lay, QWidget* lines)
{
    const int at = lay ? lay->indexOf(lines) : -1;
    if (at < 0)
        return;
    int linesRow = 0, span = 0;
    // The column and both spans are not needed, so they all land in one throwaway variable.
    lay->getItemPosition(at, &linesRow, &span, &span, &span);
    // The last control above the lines (by row, then column) that takes the
    // focus from the keyboard, and its last part that does.
    QWidget* last = nullptr;
    int lastRow = -1, lastCol = -1;
    for (int i = 0; i < lay->count(); ++i) {
        QWidget* w = lay->itemAt(i)->widget();
        int row = 0, col = 0;
        lay->getItemPosition(i, &row, &col, &span, &span);
        // Layout items come in the order they were added, not by position, so the best place so
        // far is remembered. With controls at row 0 column 1, row 1 column 3 and row 1 column 1,
        // the second one wins.
        if (!w || i == at || row >= linesRow || row < lastRow || (row == lastRow && col < lastCol))
            continue;
        QWidget* leaf = (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus ? w : nullptr;
        for (QWidget* part : w->findChildren<QWidget*>())
            if ((part->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
                leaf = part;
        if (leaf) {
            last = leaf;
            lastRow = row;
            lastCol = col;
        }
    }
    if (last)
        QWidget::setTabOrder(last, lines);
}

// Returns true when the save may go on with docNo. On a duplicate it returns false even after
// drawing a new number, so the user sees the replacement before saving again.
bool NumberIsFree(QWidget* parent, ZQControlHost& host, CBRunningEdit& number, const QString& docNo, int focusId)
{
    // The number the field drew for a document whose save checks it again
    // inside, under its locks.
    if (const ZQRoadChecksInside* c = ZQRoadChecks();
        c && c->form == parent && c->number == &number && !c->drawnNumber.isEmpty() && docNo.trimmed() == c->drawnNumber)
        return true;
    if (!number.IsDuplicate(docNo))
        return true;
    if (ZQUi().MessageBox(parent, ZQRes(QStringLiteral("DOCNO_DUPLICATED_TRY")), ZQUiCaption(),
                          MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        number.RunningAgain(number.GetDocGroup());
    else
        number.ClearData();
    host.GotoDlgCtrl(focusId);
    return false;
}

// Applies only to a loaded document whose number was changed; an empty loadedNo or an unchanged
// number passes untouched, since the document's own number would otherwise count as taken. A
// number over maxLength is cut: with a limit of 10, twelve characters keep their first ten.
void CheckRenumber(QWidget* parent, ZQControlHost& host, CBRunningEdit& number, const QString& loadedNo, int focusId,
                   int maxLength)
{
    const QString no = number.GetData().trimmed();
    if (loadedNo.isEmpty() || no == loadedNo)
        return;
    if (number.IsDuplicate(no)) {
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("DUPLICATE_RUN_AGAIN")), ZQUiCaption(), MB_OK | MB_ICONSTOP);
        number.ClearData();
        host.GotoDlgCtrl(focusId);
        return;
    }
    if (no.size() > maxLength) {
        ZQUi().MessageBox(parent, ZQRes(QStringLiteral("DOCNO_MORE_LENG")), ZQUiCaption(), MB_OK | MB_ICONEXCLAMATION);
        number.SetData(no.left(maxLength));
    }
}

// Swaps the plain field registered under id for a running number field in the same layout cell and
// keeps the id. Returns null when no control has that id.
CBRunningEdit* RunningNumberInPlace(QWidget* form, ZQControlHost& host, QGridLayout* lay, int id, const std::function<void()>& left)
{
    QWidget* plain = host.GetDlgItem(id);
    if (!plain)
        return nullptr;
    auto* number = new CBRunningEdit(form);
    delete lay->replaceWidget(plain, number); // the plain field's layout item is ours to free
    plain->deleteLater();
    host.RegisterControl(id, number->Edit());
    QObject::connect(number->Edit(), &QLineEdit::editingFinished, form, [number, left] {
        // Qt sets the modified flag on typing and clears it on setText, so a number filled in by
        // the program does not trigger the callback.
        if (!number->Edit()->isModified())
            return;
        // Cleared before the callback: a message box opened there takes the focus, which can emit
        // editingFinished again and would otherwise run the callback twice.
        number->Edit()->setModified(false);
        left();
    });
    return number;
}

QDate NumberingDate()
{
    const QDate work = QDate::fromString(XDateToStore(ZQDlgOptions().WorkDate), QStringLiteral("yyyy/MM/dd"));
    return work.isValid() ? work : QDate::currentDate();
}

// The configuration has to be loaded first, because the document groups and the number format
// handed to SetOption are read from it.
void SetUpNumber(CBaseDBFormView& form, CBRunningEdit& number, const QString& table, int button, const QString& column)
{
    form.LoadTransactionConfig(form.ConfigKey());
    QStringList groups;
    for (const ZQDocGroup& g : form.TransConfig().docGroups)
        groups << g.code;
    number.OnInit(&form, button);
    number.SetRunningDate(NumberingDate());
    number.SetOption(&form.DataSource(), table, form.TransConfig().docFormat, groups, column);
}

void AddRange(QString& where, QList<QVariant>& params, const QString& column, QString from, QString to, bool isDate)
{
    from = from.trimmed();
    to = to.trimmed();
    if (isDate && !from.isEmpty()) {
        from = XDateToStore(from);
        to = XDateToStore(to);
        // A start date that was typed but cannot be converted makes the query match nothing,
        // instead of passing for a blank bound. No parameter is added, so placeholders and values
        // still agree.
        if (from.isEmpty()) {
            where += QStringLiteral(" AND 1 = 0");
            return;
        }
    }
    ZQAddFromTo(where, params, column, from, to);
}

// Lays out caption, from field, toText and to field in columns 0 to 3, and returns the next free
// row: three ranges give 3, where the caller can go on adding.
int AddRangeRows(QWidget* parent, ZQControlHost& host, QGridLayout* lay, const std::vector<RangeRow>& rows,
                 const QString& toText, const std::function<void(int)>& lookup)
{
    int row = 0;
    for (const RangeRow& r : rows) {
        lay->addWidget(new QLabel(r.caption, parent), row, 0);
        for (int id : {r.from, r.to}) {
            auto* f = host.RegisterControlT(id, new CBMergeEdit(parent, id));
            f->SetNotifyHandler([lookup](CBMergeEdit* field, int code) {
                // Only the lookup notification is taken as handled, and the callback learns from
                // the control id which end of the range asked.
                if (code != FN_LOOKUP)
                    return false;
                lookup(field->GetDlgCtrlID());
                return true;
            });
        }
        lay->addWidget(host.GetDlgItem(r.from), row, 1);
        lay->addWidget(new QLabel(toText, parent), row, 2);
        lay->addWidget(host.GetDlgItem(r.to), row++, 3);
    }
    return row;
}

// Builds an empty read-only list that selects whole rows; a double-click on any cell passes just
// the row to open.
QTableWidget* MakeRowList(QWidget* parent, ZQControlHost& host, int id, int columns, const std::function<void(int)>& open)
{
    auto* list = host.RegisterControlT(id, new QTableWidget(0, columns, parent));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(true);
    list->verticalHeader()->hide();
    QObject::connect(list, &QTableWidget::cellDoubleClicked, parent, [open](int r, int) { open(r); });
    return list;
}

} // namespace ZQFormFields

namespace {
// Drops the fraction of a typed count as its field loses the focus; it sits
// before the field's own handling of leaving, which then reads whole days.
class WholeDaysFilter : public QObject {
public:
    using QObject::QObject;
    // Returns false in all cases, so the event still reaches the field after the text has been
    // corrected.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                bool ok = false;
                // Thousands commas are removed before parsing: 1,234.75 becomes 1234. Truncation
                // goes toward zero, so -2.5 becomes -2. Text that is no number, and a count
                // already whole, stay exactly as typed.
                const double days = QString(edit->text()).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
                if (ok && days != std::trunc(days))
                    edit->setText(QString::number(qint64(std::trunc(days))));
            }
        return false;
    }
};
} // namespace

// The filter goes on the line edit inside the field, since that is what receives the focus events.
// Qt runs the most recently installed filter first, so this must follow the field's own setup. The
// field is the filter's parent and deletes it.
void ZQFormFields::WholeDays(ZQControlHost& host, int id)
{
    if (auto* field = host.GetDlgItemT<CBMergeEdit>(id))
        if (auto* edit = field->findChild<QLineEdit*>())
            edit->installEventFilter(new WholeDaysFilter(field));
}
