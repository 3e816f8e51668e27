#pragma once
// Small services the item, lot, serial and tool dialogs share: commands sent
// to the main window, company switches, texts of numbers typed with thousands
// separators, lot texts, and the per-user folder for the files the dialogs write.

#include <QString>
#include <QStringList>
#include <functional>

#include "zq_dialogs_export.h"

// The main window's command handler. The shell installs it; while none is
// installed a command sent by a dialog is dropped.
using ZQMainCommandFn = std::function<void(quint32 id)>;
ZQ_DIALOGS_EXPORT void ZQSetMainCommandHandler(ZQMainCommandFn fn);
ZQ_DIALOGS_EXPORT void ZQSendMainCommand(quint32 id);

// An integer switch of the company's ZQConfigurations row; 0 when the table,
// the column or the row is missing.
ZQ_DIALOGS_EXPORT int ZQConfigSwitch(const QString& column);

// A number typed or shown with thousands separators ("1,234.50"); 0 when none.
ZQ_DIALOGS_EXPORT double ZQNumberText(const QString& text);
// An integer the same way.
ZQ_DIALOGS_EXPORT int ZQIntText(const QString& text);

// The parts of a lot text (tab-separated).
ZQ_DIALOGS_EXPORT QStringList ZQSplitLotText(const QString& text);
// "lot\texpiry\tdescription\trowOrder" of a lot coming in.
ZQ_DIALOGS_EXPORT QString ZQLotInText(const QString& lot, const QString& expiry, const QString& description, int rowOrder);
// "lot\tquantity\tunitCost\trowOrder" of a lot going out, numbers with six decimals.
ZQ_DIALOGS_EXPORT QString ZQLotOutText(const QString& lot, double quantity, double unitCost, int rowOrder);

// The folder for the files the dialogs write for the user (lists, search steps):
// the user's cache folder, created when missing; the temp folder when it cannot be.
ZQ_DIALOGS_EXPORT QString ZQUserFilesFolder();
ZQ_DIALOGS_EXPORT QString ZQUserFilePath(const QString& fileName);

class QBoxLayout;
class QPushButton;
class QWidget;
class ZQControlHost;
// A push button registered under its id, added to the layout.
ZQ_DIALOGS_EXPORT QPushButton* ZQAddButton(ZQControlHost* host, QWidget* parent, QBoxLayout* layout, int id, const QString& caption);
