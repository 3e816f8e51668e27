#pragma once
// The header of an item document (finished-goods receipt, inspection,
// formula, set building and breaking) as a table of fields that one builder
// lays out: each field's label (under its id + 20000) and control (under its
// id) at its row and column of the form's grid, the control one column to the
// right of its label.

#include <functional>
#include <vector>

#include "zq_items_export.h"

class CBRunningEdit;
class QGridLayout;
class QWidget;
class ZQControlHost;

enum ZQItemDocFieldKind {
    kItemDocField,  // a field (CBMergeEdit), set up by the form afterwards
    kItemDocNumber, // a running document number (CBRunningEdit)
    kItemDocLines,  // text of several lines
};

struct ZQ_ITEMS_EXPORT ZQItemDocField {
    int id;
    const char* label; // text key; nullptr: no label
    int row, col;
    ZQItemDocFieldKind kind = kItemDocField;
    int span = 1;       // columns the control takes
    int rowSpan = 1;    // rows the control takes
};

// Lays the fields out on the form (parent of the controls and host of their
// ids). Each running number made is handed to numberMade with its field's id.
// linesHeight: the most a text of several lines may take.
ZQ_ITEMS_EXPORT void ZQLayoutItemDocHeader(QWidget* form, ZQControlHost& host, QGridLayout* lay, const std::vector<ZQItemDocField>& fields,
                           const std::function<void(int id, CBRunningEdit* number)>& numberMade, int linesHeight = 60);
