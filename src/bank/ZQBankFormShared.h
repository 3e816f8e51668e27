#pragma once
// Pieces the bank and cash forms build alike: their plain fields, the work
// date, the document-number field, the stored date of a date field, the
// question asked when a new number is taken, the amount decimals of their
// find lists, the widths of the columns of their master grids, and the
// progress shown while rows are read into a list or a printed table.

#include "CBStatusbarProgress.h"

#include <QList>
#include <QtGlobal>
#include <initializer_list>
#include <QString>
#include <functional>

#include "zq_bank_export.h"

class CBInputListWnd;
class CBaseDBFormView;
class QPlainTextEdit;
class CBMergeEdit;
class CBRunningEdit;
class QWidget;
class ZQControlHost;

enum class ZQBankField { Show, Text, Memo, Edit };
// Builds and registers one field: a read-only line, a line of text, a
// multi-line text or a field edit.
ZQ_BANK_EXPORT QWidget* ZQBankMakeField(QWidget* parent, ZQControlHost& host, int id, ZQBankField kind);

// The code a field holds: the chosen entry's code of a list, else the text typed.
ZQ_BANK_EXPORT QString ZQBankFieldCode(const ZQControlHost& host, int id);

// The work date as stored ("YYYY/MM/DD"), today when none is set.
ZQ_BANK_EXPORT QString ZQBankWorkDate();
// A date field's date as stored, empty when none.
ZQ_BANK_EXPORT QString ZQBankStoredDate(const CBMergeEdit* field);

// The number field numbered from the form's transaction configuration over table.
ZQ_BANK_EXPORT void ZQBankInitNumber(CBaseDBFormView& form, CBRunningEdit& number, int button, const QString& table);
// Whether a command of the main window is one of the form's own (its keys
// menu 519, its recurring documents 520): the form answers it before the
// main window does.
ZQ_BANK_EXPORT bool ZQBankOwnsCommand(quint32 id, std::initializer_list<int> own);

// A new document proposes its next number at once, from the number format
// alone: the format's group characters are left out until the clerk picks a
// group with the number button. Nothing is drawn when the type has no format.
ZQ_BANK_EXPORT void ZQBankProposeNumber(const CBaseDBFormView& form, CBRunningEdit* number);
// A new document's number (or a renamed one's) that another document holds:
// the cashier is asked to draw another (Yes) or to empty it; true when so refused.
ZQ_BANK_EXPORT bool ZQBankNumberTaken(QWidget* form, CBRunningEdit& number, bool isNew, const QString& loadedKey);

// While it lives, amounts read as text come at the company's amount decimals:
// the find lists of the bank forms show their amounts so ("1250.50", not "1250.5").
class ZQ_BANK_EXPORT ZQBankAmountDecimals {
public:
    ZQBankAmountDecimals();
    ~ZQBankAmountDecimals();
    ZQBankAmountDecimals(const ZQBankAmountDecimals&) = delete;
    ZQBankAmountDecimals& operator=(const ZQBankAmountDecimals&) = delete;

private:
    int m_previous;
};

// Whenever the grid is resized, its columns take the widths baseWidths gives
// for the grid's width, each widened (or narrowed) by an equal share of what
// the grid has left over beyond a scroll bar and a margin of 52 pixels, so
// that together they fill the grid.
ZQ_BANK_EXPORT void ZQBankFitColumns(CBInputListWnd* grid, std::function<QList<int>(int gridWidth)> baseWidths);

// A multi-line field would keep Ctrl+Enter, Page Down and Page Up to itself:
// they move on instead, go(true) down to the lines (Ctrl+Enter, Page Down),
// go(false) up (Page Up).
ZQ_BANK_EXPORT void ZQBankMemoKeys(QPlainTextEdit* memo, std::function<void(bool down)> go);

// The progress in the status line while rows are read ("Load Res",
// "%d%% Complete"): StepIt() once a row.
struct ZQ_BANK_EXPORT ZQBankLoadProgress {
    explicit ZQBankLoadProgress(long rows);
    void StepIt() { bar.StepIt(); }
    CBStatusbarProgress bar;
};
