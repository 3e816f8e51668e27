#pragma once
// The multi-row picker over a configuration key's find list: the key's
// settings give the query, the columns, the order, the title and the window
// (columns and title added by the caller take their place; the caller's table
// and order stand in where the settings name none), and the caller's condition
// narrows the rows.

#include "CUDFMultiSelect.h"
#include "zq_controls_export.h"

class ZQ_CONTROLS_EXPORT CMyMultiSelect : public CUDFMultiSelect {
public:
    explicit CMyMultiSelect(QWidget* parent = nullptr) : CUDFMultiSelect(parent) {}

    using CUDFMultiSelect::Browse;
    // Non-zero when the user confirmed with rows ticked; the rowset then holds
    // the chosen rows (every column of the key's main table), the first current.
    int Browse(CQRowset& rs, const QString& configKey);
};
