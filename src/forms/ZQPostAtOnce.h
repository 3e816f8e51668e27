#pragma once
// A document's voucher posted with its save, inside the save's unit of work:
// the items the document moves costed first where the program costs them
// itself, so that the voucher reads their costs; a voucher that does not
// balance, or whose number another source's voucher holds in its book,
// refuses the save, and nothing of the document is kept.
//
// A document whose GL group has no queue routine to fall back on gets its
// voucher with its save (the road's own-voucher step). When no voucher could
// be written (no format, no accounts) the document stays saved and the user
// is told so, with what kept it out, so that it is posted later; a document is
// never reported as fully saved without its voucher.

#include "zq_forms_export.h"

#include <QString>
#include <QStringList>

class CGLTLSProcess;
class CQDataSource;
class QWidget;

ZQ_FORMS_EXPORT void ZQTellVoucherLeftOut(QWidget* parent, const QStringList& problems);

// Inside the unit of work open on ds: costs the items given where the program
// costs them itself (no processing service holds the company); costed says
// whether it did. False when the costing failed (the unit with it).
ZQ_FORMS_EXPORT bool ZQCostInUnit(CQDataSource& ds, const QStringList& items, bool& costed);

// Why the voucher the posting object's last routine wrote or left out
// refuses its document's save: out of balance (VOUCHER_NOT_BALANCED), or its
// number another source's in its book (VOUCHER_NUMBER_TAKEN, numberTaken
// set); with the routine's own lines. Empty when nothing refuses it.
ZQ_FORMS_EXPORT QString ZQVoucherRefusal(const CGLTLSProcess& p, bool* numberTaken = nullptr);
