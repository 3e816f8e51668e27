#pragma once
// The printed-form files shipped with the program (src/resources/forms, read
// as ":/forms/<name>"). A form file of the user's form folder wins over the
// shipped file of the same name (CZQObForm::GetFileData), so that a user
// edits a copy and the shipped file stays the default.
//
// A document type whose configuration lists no form files of its own is
// printed on the shipped defaults for its configuration key, listed in
// ":/forms/defaults.tsv": one line per key, the key, a tab and the file names
// separated by commas (the first is offered first). Lines starting with '#'
// are ignored.

#include <QString>
#include <QStringList>

#include "zq_printforms_export.h"

// Names of the shipped form files: drawn forms (".wfm") and text-mode forms (".pft").
ZQ_PRINTFORMS_EXPORT QStringList ZQShippedFormFiles();
// The shipped default form files of a configuration key (empty when none).
ZQ_PRINTFORMS_EXPORT QStringList ZQDefaultFormFiles(const QString& transKey);
// Those of one kind: the text-mode forms (".pft") or the drawn ones.
ZQ_PRINTFORMS_EXPORT QStringList ZQDefaultFormFilesOfKind(const QString& transKey, bool textMode);
// The same from the text of such a table.
ZQ_PRINTFORMS_EXPORT QStringList ZQDefaultFormFiles(const QString& transKey, const QString& table);
// The shipped voucher slip and serial-number forms.
inline QString ZQDefaultSlipForm() { return QStringLiteral("glslip.wfm"); }
inline QString ZQDefaultSerialForm() { return QStringLiteral("serial.wfm"); }
// The form files a user may choose from: those of the folder and the shipped
// ones, each name once, sorted (the folder's spelling first).
ZQ_PRINTFORMS_EXPORT QStringList ZQFormFileChoices(const QString& folder);
// Copies into the folder every shipped form file it does not hold yet, so that
// the user can change them; a file already there is never replaced. The
// number of files copied, -1 when one could not be written.
ZQ_PRINTFORMS_EXPORT int ZQInstallShippedForms(const QString& folder);
