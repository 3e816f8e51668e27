#pragma once
// A document whose GL group has no queue routine to fall back on gets its
// voucher with its save (the road's own-voucher step). When no voucher could
// be written (no format, no accounts) the document stays saved and the user
// is told so, with what kept it out, so that it is posted later; a document is
// never reported as fully saved without its voucher.

#include "zq_forms_export.h"

#include <QStringList>

class QWidget;

ZQ_FORMS_EXPORT void ZQTellVoucherLeftOut(QWidget* parent, const QStringList& problems);
