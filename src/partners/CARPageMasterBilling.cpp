/*
 * Shows and edits six schedule texts, three for billing and three for payment, each with a
 * read-only field beside it that puts the text into words. One table ties each field to its
 * display and its kind, and the notify handlers, the choice list and the loading all work from
 * that kind. Whatever sets a schedule field in code must call RefreshDisplay afterwards, since the
 * display is otherwise renewed only when the field loses the focus.
 */
#include "CARPageMasterBilling.h"

#include "CBMergeEdit.h"
#include "ZQDataAccess.h"
#include "ZQTexts.h"
#include "ZQUi.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
using MasterBillingPage = CARPageMasterBilling;
// The display fields have no column, so loading the record does not fill them; RefreshDisplay
// does. The weeks are numbers in the table while the days and dates are texts, which is why
// LoadFields treats weeks apart.
const ZQCtlDef kMasterBillingFields[] = {
    {0, CTL_GROUP, "Statement_Bill", 0, 0, 3},
    {MasterBillingPage::IDC_BILL_DAY, CTL_LINK, "EVERY_DAY", 1, 0, 1, "PayBillByDay", VAL_TEXT},
    {MasterBillingPage::IDC_BILL_DAY_SHOW, CTL_SHOW, nullptr, 1, 2, 1},
    {MasterBillingPage::IDC_BILL_DATE, CTL_LINK, "EVERY_DATE", 2, 0, 1, "PayBillByDate", VAL_TEXT},
    {MasterBillingPage::IDC_BILL_DATE_SHOW, CTL_SHOW, nullptr, 2, 2, 1},
    {MasterBillingPage::IDC_BILL_WEEK, CTL_LINK, "EVERY_WEEK", 3, 0, 1, "PayBillByWeek", VAL_NUMBER},
    {MasterBillingPage::IDC_BILL_WEEK_SHOW, CTL_SHOW, nullptr, 3, 2, 1},
    {0, CTL_GROUP, "Payment_Remark", 4, 0, 3},
    {MasterBillingPage::IDC_PAY_DAY, CTL_LINK, "EVERY_DAY", 5, 0, 1, "ReceiveByDay", VAL_TEXT},
    {MasterBillingPage::IDC_PAY_DAY_SHOW, CTL_SHOW, nullptr, 5, 2, 1},
    {MasterBillingPage::IDC_PAY_DATE, CTL_LINK, "EVERY_DATE", 6, 0, 1, "ReceiveByDate", VAL_TEXT},
    {MasterBillingPage::IDC_PAY_DATE_SHOW, CTL_SHOW, nullptr, 6, 2, 1},
    {MasterBillingPage::IDC_PAY_WEEK, CTL_LINK, "EVERY_WEEK", 7, 0, 1, "ReceiveByWeek", VAL_NUMBER},
    {MasterBillingPage::IDC_PAY_WEEK_SHOW, CTL_SHOW, nullptr, 7, 2, 1},
    {MasterBillingPage::IDC_LAST_PAY, CTL_DATE, "LAST_PAY_DATE", 8, 0, 1, "LastPayDate", VAL_DATE},
    {MasterBillingPage::IDC_DETAIL_DISC, CTL_TEXT, "DISCOUNT_GOODS", 9, 0, 1, "DetailDiscount", VAL_TEXT},
    {MasterBillingPage::IDC_CASH_DISC, CTL_TEXT, "CASHDISCOUNT", 10, 0, 1, "CashDiscount", VAL_TEXT},
    {MasterBillingPage::IDC_BILL_DISC, CTL_TEXT, "DISCOUNT_BILL", 11, 0, 1, "Discount", VAL_TEXT},
};

struct ScheduleField {
    int id, show;
    MasterBillingPage::Schedule kind;
};
// The constructor gives a handler to each field listed here, and scheduleOf finds its entry here.
// A schedule field left out would have neither a choice list nor a display.
const ScheduleField kSchedules[] = {
    {MasterBillingPage::IDC_BILL_DAY, MasterBillingPage::IDC_BILL_DAY_SHOW, MasterBillingPage::Weekdays}, {MasterBillingPage::IDC_BILL_DATE, MasterBillingPage::IDC_BILL_DATE_SHOW, MasterBillingPage::MonthDays},
    {MasterBillingPage::IDC_BILL_WEEK, MasterBillingPage::IDC_BILL_WEEK_SHOW, MasterBillingPage::Weeks},  {MasterBillingPage::IDC_PAY_DAY, MasterBillingPage::IDC_PAY_DAY_SHOW, MasterBillingPage::Weekdays},
    {MasterBillingPage::IDC_PAY_DATE, MasterBillingPage::IDC_PAY_DATE_SHOW, MasterBillingPage::MonthDays}, {MasterBillingPage::IDC_PAY_WEEK, MasterBillingPage::IDC_PAY_WEEK_SHOW, MasterBillingPage::Weeks},
};
const char* const kWeekdays[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

// Null for an id that is no schedule field; callers must test for it.
const ScheduleField* scheduleOf(int id)
{
    for (const ScheduleField& s : kSchedules)
        if (s.id == id)
            return &s;
    return nullptr;
}
} // namespace

CARPageMasterBilling::CARPageMasterBilling(QWidget* parent) : CZQMasterPage(IDD, kMasterBillingFields, parent)
{
    // The numbers 4 and 6 match PAGE_DELIVERY and PAGE_ROUTE, the pages on either side of this one
    // in the card's order; the two ids are the last and the first input field of the table.
    SetPageKeys(4, 6, IDC_BILL_DISC, IDC_BILL_DAY);
    for (const ScheduleField& s : kSchedules) {
        const int id = s.id;
        ZQField(*this, id)->SetNotifyHandler([this, id](CBMergeEdit*, int code) {
            // Typed text is put into words when the field is left; the handler still returns
            // false, as it does for other codes it does not serve.
            if (code == FN_KILLFOCUS)
                RefreshDisplay(id);
            if (code != FN_LOOKUP)
                return false;
            ChooseSchedule(id);
            // The lookup counts as handled even when the list was cancelled.
            return true;
        });
    }
}

// Weekdays are translated one by one, so "1,3" gives the words for Monday and Wednesday. Dates and
// weeks keep their numbers behind a heading, so "5,20" becomes the EVERY_DATE text followed by
// "5,20".
QString CARPageMasterBilling::Display(Schedule kind, const QString& text)
{
    if (kind == Weekdays) {
        QStringList out;
        for (const QString& e : text.split(QLatin1Char(','))) {
            const int d = e.trimmed().toInt();
            // Only the plain digits 1 to 7 have a name. For "1,9" or "1,x" the second entry stays
            // blank but keeps its comma, and "01" is blank too because it differs from "1".
            out << (d >= 1 && d <= 7 && e.trimmed() == QString::number(d) ? ZQRes(QString::fromLatin1(kWeekdays[d - 1]))
                                                                         : QString());
        }
        // Splitting an empty text still yields one empty entry, so the empty case is answered
        // separately.
        return text.isEmpty() ? QString() : out.join(QLatin1Char(','));
    }
    if (text.trimmed().isEmpty())
        return QString();
    return ZQRes(kind == MonthDays ? QStringLiteral("EVERY_DATE") : QStringLiteral("EVERY_WEEK")) + QLatin1Char(' ') + text;
}

// Positions count from 0 and stored numbers from 1: positions 0, 2 and 4 give "1,3,5". An empty
// choice gives an empty text.
QString CARPageMasterBilling::FromChoice(const QList<int>& chosen)
{
    QStringList out;
    for (int i : chosen)
        out << QString::number(i + 1);
    return out.join(QLatin1Char(','));
}

void CARPageMasterBilling::RefreshDisplay(int fieldId)
{
    if (const ScheduleField* s = scheduleOf(fieldId))
        SetDlgItemText(s->show, Display(s->kind, ZQField(*this, fieldId)->GetData().trimmed()));
}

// The entries start unchecked whatever the field holds, so confirming replaces the whole text, and
// confirming with nothing checked empties the field. Cancelling leaves it as it was.
bool CARPageMasterBilling::ChooseSchedule(int fieldId)
{
    const ScheduleField* s = scheduleOf(fieldId);
    if (!s)
        return false;
    QDialog dlg(this);
    auto* lay = new QVBoxLayout(&dlg);
    auto* list = new QListWidget(&dlg);
    lay->addWidget(list);
    lay->addWidget(ZQOkCancelButtons(&dlg));
    // Seven weekdays, 31 dates or four weeks; the position in the list plus 1 is the number
    // stored.
    const int n = s->kind == Weekdays ? 7 : s->kind == MonthDays ? 31 : 4;
    for (int i = 0; i < n; ++i) {
        const QString text = s->kind == Weekdays ? ZQRes(QString::fromLatin1(kWeekdays[i]))
                             : s->kind == MonthDays ? ZQRes(QStringLiteral("AS_DATE")) + QStringLiteral(" %1").arg(i + 1)
                                                    : ZQRes(QStringLiteral("AT_WEEK")) + QStringLiteral(" %1").arg(i + 1);
        auto* item = new QListWidgetItem(text, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    const int r = ZQUi().DoModal(&dlg);
    // The focus goes back to the field on OK and on cancel alike, so this stands before the result
    // is tested.
    ZQField(*this, fieldId)->setFocus();
    if (r != IDOK)
        return false;
    QList<int> chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            chosen << i;
    ZQField(*this, fieldId)->SetData(FromChoice(chosen));
    RefreshDisplay(fieldId);
    return true;
}

// The base class fills the page first; the six schedule fields are then set again, because the
// weeks need their commas back and the displays need the final text.
void CARPageMasterBilling::LoadFields(const CQRowset& rs)
{
    CZQMasterPage::LoadFields(rs);
    const struct {
        int id;
        const char* column;
        Schedule kind;
    } load[] = {{IDC_BILL_DAY, "PayBillByDay", Weekdays}, {IDC_BILL_DATE, "PayBillByDate", MonthDays},
                {IDC_BILL_WEEK, "PayBillByWeek", Weeks},  {IDC_PAY_DAY, "ReceiveByDay", Weekdays},
                {IDC_PAY_DATE, "ReceiveByDate", MonthDays}, {IDC_PAY_WEEK, "ReceiveByWeek", Weeks}};
    for (const auto& l : load) {
        QString text = rs.GetFieldValue(QString::fromLatin1(l.column)).trimmed();
        if (l.kind == Weeks) {
            const qint64 n = qint64(rs.GetFieldValueDouble(QString::fromLatin1(l.column)));
            // Each digit is one week: 13 is split into "1" and "3" and joined as "1,3". Splitting
            // at an empty string also yields empty ends, which are skipped. Zero or less means no
            // weeks and gives an empty text.
            text = n > 0 ? QString::number(n).split(QString(), Qt::SkipEmptyParts).join(QLatin1Char(',')) : QString();
        }
        ZQField(*this, l.id)->SetData(text);
        RefreshDisplay(l.id);
    }
}
