/*
 * Reads, writes and removes single values through a QSettings made anew for each call, on the
 * per-user store or on the INI file named by ZQRegUseFile().
 */
#include "ZQRegistry.h"

#include <QSettings>
#include <memory>

namespace {
QString g_file;

std::unique_ptr<QSettings> settings()
{
    if (!g_file.isEmpty())
        return std::make_unique<QSettings>(g_file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Murevo Soft"), QStringLiteral("ZQ5"));
}
} // namespace

QVariant ZQRegGetValue(const QString& name, const QVariant& fallback) { return settings()->value(name, fallback); }
void ZQRegSetValue(const QString& name, const QVariant& value) { settings()->setValue(name, value); }
void ZQRegRemoveValue(const QString& name) { settings()->remove(name); }
// Takes effect from the next call; an empty path returns to the per-user store.
void ZQRegUseFile(const QString& iniPath) { g_file = iniPath; }
