#pragma once
// A document line that lacks a detail its save needs (a warehouse, a shelf, a
// unit, a quantity): the refusal names the line and the column, and the
// cursor goes to that cell, so the clerk sees what is missing and where.

#include <QString>
#include <functional>
#include <initializer_list>

#include "zq_forms_export.h"

class CBInputListWnd;
class ZQControlHost;

// The first of the columns whose cell of the line holds nothing (the code
// behind a list cell counts), or -1 when each holds something.
ZQ_FORMS_EXPORT int ZQFirstEmptyCell(const CBInputListWnd& grid, int row, std::initializer_list<int> cols);

// "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้" followed by the line and the column's
// caption; the cell is selected.
ZQ_FORMS_EXPORT QString ZQMissingDetail(CBInputListWnd& grid, int row, int col);

// The header fields a save needs, met in the order the form checks them: the
// first one found empty gets the cursor (its page shown first) and is named
// in the refusal.
class ZQ_FORMS_EXPORT ZQMissingFields {
public:
    void Miss(ZQControlHost& page, int id, const std::function<void()>& showPage = {});
    bool Any() const { return m_any; }
    // "ข้อมูลไม่ครบ ไม่สามารถบันทึกได้" and the first missing field's caption.
    QString Message() const;

private:
    bool m_any = false;
    QString m_field;
};
