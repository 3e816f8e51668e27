#pragma once
// The later documents that used a debt: billing-note, payment and receipt
// lines that took it up, and the returns and credit notes raised against it.
// The same list serves the document movement window (F12) and the refusal to
// delete a debt that such a document names.

#include <QString>
#include <vector>

#include "zq_payables_export.h"

class CQDataSource;
class QWidget;

// One kind of using line: its table, the column of the using document's
// number and of the amount it applied, the BillType under which it names the
// debt (in InvoiceNo) and the text key of its label.
struct ZQ_PAYABLES_EXPORT ZQDebtUse {
    const char* table;
    const char* numberColumn;
    const char* amountColumn;
    int billType;
    const char* labelKey;
};

// How many current lines (TransState 0, not cancelled) of the kinds name the
// debt; -1 when they cannot be read. Kinds whose table the company lacks count 0.
ZQ_PAYABLES_EXPORT int ZQCountDebtUses(CQDataSource& ds, const QString& docNo, const std::vector<ZQDebtUse>& uses);

// The movement window of a debt: date, number, kind and amount of every using
// line, once each, by date and number; captionKey names the form.
ZQ_PAYABLES_EXPORT void ZQShowDebtMovement(QWidget* parent, CQDataSource& ds, const QString& docNo, const char* captionKey,
                        const std::vector<ZQDebtUse>& uses);
// The statement the window runs (for its tests).
ZQ_PAYABLES_EXPORT QString ZQDebtMovementQuery(CQDataSource& ds, const QString& docNo, const std::vector<ZQDebtUse>& uses);
