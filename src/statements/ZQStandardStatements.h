#pragma once
// The standard statements the new-sheet choices start from: six sheet files
// and the balance-sheet script, read from the configuration folder. The
// program ships them as layouts among its resources and puts a file into the
// folder when it is missing there; a file already in the folder (perhaps
// changed by the user) is left as it is.
//
// A layout is UTF-8 text, one line each:
//   TITLE$text                             a title line of the sheet
//   COLUMN$caption$width$align$period      a column, its cells' period (may be empty)
//   indent$label$formula2$formula3         a row, as in the balance-sheet script
// A formula "text@period" takes its own period instead of its column's; a
// line starting with "#" is a comment.

#include <QString>
#include <QStringList>

#include "zq_statements_export.h"

class ZQSheetData;

namespace ZQStandardStatements {
// The files shipped: the six sheet files, then the script.
ZQ_STATEMENTS_EXPORT const QStringList& Names();
// A new sheet from a layout's text.
ZQ_STATEMENTS_EXPORT void BuildSheet(ZQSheetData& sheet, const QString& layout);
// The file's path in the folder, put there from its layout when missing;
// empty when the name is not shipped or the file could not be written.
ZQ_STATEMENTS_EXPORT QString Install(const QString& folder, const QString& name);
} // namespace ZQStandardStatements
