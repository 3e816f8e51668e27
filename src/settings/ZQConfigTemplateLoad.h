#pragma once
// The "Template" button of the transaction configuration: an administrator
// (and, on a database server, the template password) chooses keys and kinds
// of settings, which are then replaced from the template database in one
// unit of work.

#include "zq_settings_export.h"

class QTableWidget;
class QWidget;
class CQDataSource;

// keyList: the view's list (caption in column 0, key in column 1). True when
// the templates were loaded.
ZQ_SETTINGS_EXPORT bool ZQLoadTemplatesFromView(QWidget* parent, QTableWidget* keyList, CQDataSource& company);
