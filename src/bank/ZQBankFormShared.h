#pragma once
// Pieces the bank and cash forms build alike: their plain fields, the work
// date, the document-number field, the stored date of a date field, and the
// question asked when a new number is taken.

#include <QString>

class CBaseDBFormView;
class CBMergeEdit;
class CBRunningEdit;
class QWidget;
class ZQControlHost;

enum class ZQBankField { Show, Text, Memo, Edit };
// Builds and registers one field: a read-only line, a line of text, a
// multi-line text or a field edit.
QWidget* ZQBankMakeField(QWidget* parent, ZQControlHost& host, int id, ZQBankField kind);

// The code a field holds: the chosen entry's code of a list, else the text typed.
QString ZQBankFieldCode(const ZQControlHost& host, int id);

// The work date as stored ("YYYY/MM/DD"), today when none is set.
QString ZQBankWorkDate();
// A date field's date as stored, empty when none.
QString ZQBankStoredDate(const CBMergeEdit* field);

// The number field numbered from the form's transaction configuration over table.
void ZQBankInitNumber(CBaseDBFormView& form, CBRunningEdit& number, int button, const QString& table);
// A new document's number (or a renamed one's) that another document holds:
// the cashier is asked to draw another (Yes) or to empty it; true when so refused.
bool ZQBankNumberTaken(QWidget* form, CBRunningEdit& number, bool isNew, const QString& loadedKey);
