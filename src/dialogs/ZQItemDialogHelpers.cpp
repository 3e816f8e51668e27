/*
 * Small services for the item dialogs: a replaceable handler for main-window commands, a reader of
 * single configuration columns, lenient number parsing, tab-separated lot texts, a writable folder
 * and a button maker. ZQSendMainCommand reaches only the handler set last through
 * ZQSetMainCommandHandler.
 */
#include "ZQItemDialogHelpers.h"

#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQMoney.h"

#include <QDir>
#include <QStandardPaths>

namespace {
ZQMainCommandFn& commandHandler()
{
    static ZQMainCommandFn fn;
    return fn;
}
} // namespace

void ZQSetMainCommandHandler(ZQMainCommandFn fn) { commandHandler() = std::move(fn); }

void ZQSendMainCommand(quint32 id)
{
    // Until a handler is set, a command is dropped silently.
    if (commandHandler())
        commandHandler()(id);
}

int ZQConfigSwitch(const QString& column)
{
    CQDataSource& ds = ZQApp().CompanyDataSource();
    if (!ds.IsConnect())
        return 0;
    // Follows the early return, so that each path that turns tracing off also reaches TRACEERR_ON.
    TRACEERR_OFF;
    int value = 0;
    CQRowset rs(ds);
    // The tests run in this order so that the column is read only from an existing row that has
    // it; a missing table, row, column or value gives 0.
    if (ds.Dialect().TableExists(ds, QStringLiteral("ZQConfigurations"))
        && rs.Open(QStringLiteral("SELECT * FROM ZQConfigurations")) && !rs.IsEOF() && rs.FieldIndex(column) > 0
        && !rs.IsNull(column))
        value = rs.GetFieldValueInt(column);
    TRACEERR_ON;
    return value;
}

double ZQNumberText(const QString& text)
{
    QString t = text.trimmed();
    // Group commas are dropped, so "1,250.50" gives 1250.5; empty or unreadable text gives 0.
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

int ZQIntText(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        return v;
    // Text that is no whole number is tried as a decimal and cut towards zero: "12.75" gives 12.
    const double d = t.toDouble(&ok);
    return ok ? int(d) : 0;
}

QStringList ZQSplitLotText(const QString& text) { return text.split(QLatin1Char('\t')); }

// The fields must hold no tab, as ZQSplitLotText cuts at each one and tells fields by position.
QString ZQLotInText(const QString& lot, const QString& expiry, const QString& description, int rowOrder)
{
    return QStringList{lot, expiry, description, QString::number(rowOrder)}.join(QLatin1Char('\t'));
}

QString ZQLotOutText(const QString& lot, double quantity, double unitCost, int rowOrder)
{
    return QStringList{lot, QString::number(quantity, 'f', 6), QString::number(unitCost, 'f', 6),
                       QString::number(rowOrder)}
        .join(QLatin1Char('\t'));
}

QString ZQUserFilesFolder()
{
    // Falls back to the temporary folder when there is no cache location or it cannot be created.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (dir.isEmpty() || !QDir().mkpath(dir))
        dir = QDir::tempPath();
    return dir;
}

QString ZQUserFilePath(const QString& fileName) { return QDir(ZQUserFilesFolder()).filePath(fileName); }

#include "ZQControlHost.h"

#include <QBoxLayout>
#include <QPushButton>

QPushButton* ZQAddButton(ZQControlHost* host, QWidget* parent, QBoxLayout* layout, int id, const QString& caption)
{
    auto* b = new QPushButton(ZQCaption(caption), parent);
    b->setAutoDefault(false);
    host->RegisterControl(id, b);
    // Without a layout the button is still made and registered, and the caller places it.
    if (layout)
        layout->addWidget(b);
    return b;
}
