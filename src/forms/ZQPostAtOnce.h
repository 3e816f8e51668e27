#pragma once
// The voucher of a document that is posted right after its save, for the
// documents whose GL group has no queue routine to fall back on: built in a
// unit of work of its own on the posting object's connection. When no voucher
// could be written the document stays saved and the user is told so, with
// what kept it out, so that it is posted later; a document is never reported
// as fully saved without its voucher.

#include "zq_forms_export.h"

class CGLTLSProcess;
class QWidget;
struct ZQVoucherAdapter;

// True when the voucher was written.
ZQ_FORMS_EXPORT bool ZQPostVoucherAtOnce(QWidget* parent, CGLTLSProcess& p, const ZQVoucherAdapter& adapter);
