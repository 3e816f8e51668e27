#pragma once
// The ledger-account field of the cards' credit pages: a code typed and left
// must be an account of the chart ("NO_DATA" and the field emptied
// otherwise); the browse is the chart's pick list (its find settings
// "GLChartOfAccountConfig"), narrowed to the codes that begin with what the
// field holds.

class CBMergeEdit;
class QWidget;

void ZQSetupAccountField(CBMergeEdit* field, QWidget* owner);
// The check of a code left in the field; false when it was refused.
bool ZQCheckAccountField(CBMergeEdit* field, QWidget* owner);
