#pragma once
// Reading and writing the values of an entry form's fields and line cells as
// the documents store them: dates of date fields, numbers at the company's
// decimals, the code behind a list cell, and a refusal told to the user with
// the focus put where it is to be mended.

#include <QString>

class CBInputListWnd;
class QWidget;
class ZQControlHost;

namespace ZQFormFields {

// The stored date ("YYYY/MM/DD") of a date field; empty when it holds none.
QString StoredDate(const ZQControlHost& host, int id);
// The number of a field at the amount decimals (or the decimals given).
double Number(const ZQControlHost& host, int id, int decimals = -1);
void SetNumber(ZQControlHost& host, int id, double value, int decimals = -1);
// The code behind a list cell of a line, or the code part of its text.
QString LineCode(const CBInputListWnd& grid, int col, int row);
// Tells the user, puts the focus on the control (when given); false.
bool Refuse(QWidget* parent, ZQControlHost& host, const QString& text, int focusId = 0);

} // namespace ZQFormFields
