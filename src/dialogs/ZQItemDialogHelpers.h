#pragma once
// Small services the item, lot, serial and tool dialogs share: commands sent
// to the main window, company switches, texts of numbers typed with thousands
// separators, lot texts, and the per-user folder for the files the dialogs write.

#include <QString>
#include <QStringList>
#include <functional>

// The main window's command handler. The shell installs it; while none is
// installed a command sent by a dialog is dropped.
using ZQMainCommandFn = std::function<void(quint32 id)>;
void ZQSetMainCommandHandler(ZQMainCommandFn fn);
void ZQSendMainCommand(quint32 id);

// An integer switch of the company's ZQConfigurations row; 0 when the table,
// the column or the row is missing.
int ZQConfigSwitch(const QString& column);

// A number typed or shown with thousands separators ("1,234.50"); 0 when none.
double ZQNumberText(const QString& text);
// An integer the same way.
int ZQIntText(const QString& text);

// The parts of a lot text (tab-separated).
QStringList ZQSplitLotText(const QString& text);
// "lot\texpiry\tdescription\trowOrder" of a lot coming in.
QString ZQLotInText(const QString& lot, const QString& expiry, const QString& description, int rowOrder);
// "lot\tquantity\tunitCost\trowOrder" of a lot going out, numbers with six decimals.
QString ZQLotOutText(const QString& lot, double quantity, double unitCost, int rowOrder);

// The folder for the files the dialogs write for the user (lists, search steps):
// the user's cache folder, created when missing; the temp folder when it cannot be.
QString ZQUserFilesFolder();
QString ZQUserFilePath(const QString& fileName);

class QBoxLayout;
class QPushButton;
class QWidget;
class ZQControlHost;
// A push button registered under its id, added to the layout.
QPushButton* ZQAddButton(ZQControlHost* host, QWidget* parent, QBoxLayout* layout, int id, const QString& caption);
