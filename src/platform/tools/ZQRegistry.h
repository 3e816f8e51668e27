#pragma once
// Per-user values that the older program kept in the registry under
// "SOFTWARE\Murevo Soft", kept here in QSettings (organisation "Murevo Soft")
// with the same value names.

#include <QString>
#include <QVariant>

QVariant ZQRegGetValue(const QString& name, const QVariant& fallback = QVariant());
void ZQRegSetValue(const QString& name, const QVariant& value);
void ZQRegRemoveValue(const QString& name);
// Tests point the settings at a file of their own.
void ZQRegUseFile(const QString& iniPath);
