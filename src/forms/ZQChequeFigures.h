#pragma once
// A partner's cheque figures by the rule of the registers: a customer's
// (register 0) or supplier's (1) cheques on hand (ChqOnHand) and returned
// (suppliers': cancelled) cheques (ChqReturn), counted from the register rows
// as they stand, never moved by plus and minus a face. The cheque
// recalculation rebuilds the figures with these functions, and every road
// that writes, changes or removes a register row (the documents that take or
// pay a cheque, the status documents, the register itself) recounts the
// partners it touched with them, so that the rebuild after any of them
// changes nothing. The figures stand beside the partner's debt on its card,
// in home money: a cheque in another money counts its face at its own rate.

#include <QString>
#include <QStringList>

#include "zq_forms_export.h"

class CQDataSource;

namespace ZQChequeFigures {

// The faces of the partner's cheques still open (received: on hand or
// deposited; paid: issued); false when a statement failed.
ZQ_FORMS_EXPORT bool OnHand(CQDataSource& ds, int reg, const QString& partner, double& faces);

// The faces of a customer's cheques the bank returned and not yet deposited
// again or cancelled, or of a supplier's cheques a cancellation of paid
// cheques took (a payment's own cancel puts none there); false when a
// statement failed.
ZQ_FORMS_EXPORT bool Returned(CQDataSource& ds, int reg, const QString& partner, double& faces);

// ChqOnHand and ChqReturn of the partners named (of every partner when none
// is named; 0 for a partner without cheques) set to what the two rules give.
// A figure is written only where it differs, so that a partner never given
// one (NULL) keeps it while it is nothing. False when a statement failed.
ZQ_FORMS_EXPORT bool RecountPartners(CQDataSource& ds, int reg, const QStringList& partners);

// A document's road (the documents whose money lines register cheques):
// before anything is written, the partners of the stored version's register
// rows (storedNo empty for a new document) and the party when the save
// registers a cheque; once the unit has written and applied everything, the
// partners of the rows the document now holds (docNo empty when it is gone)
// with those, recounted. False when a statement failed.
ZQ_FORMS_EXPORT bool PartnersBefore(CQDataSource& ds, int reg, int saveFrom, const QString& storedNo, const QString& party,
                                    QStringList& partners);
ZQ_FORMS_EXPORT bool RecountDocument(CQDataSource& ds, int reg, int saveFrom, const QString& docNo, QStringList partners);

} // namespace ZQChequeFigures
