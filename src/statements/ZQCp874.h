#pragma once
// The Thai Windows code page 874, in which statement sheet files keep their
// texts. Bytes the code page leaves undefined read as private-use characters
// and write back as the same byte, so a file read and written again is equal.

#include <QByteArray>
#include <QString>

#include "zq_statements_export.h"

ZQ_STATEMENTS_EXPORT QString ZQFromCp874(const QByteArray& bytes);
// Characters the code page cannot hold become "?".
ZQ_STATEMENTS_EXPORT QByteArray ZQToCp874(const QString& text);
