#pragma once
// The ledger-account field of the cards' credit pages: a code typed and left
// must be an account of the chart ("NO_DATA" and the field emptied
// otherwise); the browse is the chart's pick list (its find settings
// "GLChartOfAccountConfig"), narrowed to the codes that begin with what the
// field holds.

#include "zq_partners_export.h"

class CBMergeEdit;
class QWidget;

ZQ_PARTNERS_EXPORT void ZQSetupAccountField(CBMergeEdit* field, QWidget* owner);
// The check of a code left in the field; false when it was refused.
ZQ_PARTNERS_EXPORT bool ZQCheckAccountField(CBMergeEdit* field, QWidget* owner);
