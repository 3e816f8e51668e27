#pragma once
// Per-user values that the older program kept in the registry under
// "SOFTWARE\Murevo Soft", kept here in QSettings (organisation "Murevo Soft")
// with the same value names.

#include <QString>
#include <QVariant>

#include "zq_tools_export.h"

ZQ_TOOLS_EXPORT QVariant ZQRegGetValue(const QString& name, const QVariant& fallback = QVariant());
ZQ_TOOLS_EXPORT void ZQRegSetValue(const QString& name, const QVariant& value);
ZQ_TOOLS_EXPORT void ZQRegRemoveValue(const QString& name);
// Tests point the settings at a file of their own.
ZQ_TOOLS_EXPORT void ZQRegUseFile(const QString& iniPath);
