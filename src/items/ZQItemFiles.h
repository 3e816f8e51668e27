#pragma once
// The files of an item outside the database: its note file, one text file
// per item named after its code in the "Text" folder of the installation,
// and the opening of such a file in the user's text editor.

#include <QString>
#include <functional>

#include "zq_items_export.h"

// "<install folder>/Text/<code>.txt"; characters of the code that a file
// name cannot safely hold become "_", so the file always lies in that
// folder. The install folder is the "ZQ5InstallFolder" value, else the data
// folder. Empty for an empty code.
ZQ_ITEMS_EXPORT QString ZQItemNoteFilePath(const QString& code);

// Opens a text file in the editor named by the "TextEditor" value (the file
// its one argument, no shell), else in the desktop's viewer of text files.
// Tests replace it.
using ZQTextFileOpener = std::function<bool(const QString& path)>;
ZQ_ITEMS_EXPORT ZQTextFileOpener& ZQItemTextOpener();

// Whether a path names a media file (a video or sound file by its
// extension): only those are handed to the desktop to play.
ZQ_ITEMS_EXPORT bool ZQIsMediaFile(const QString& path);
// Opens a media file in the desktop's player. Tests replace it.
ZQ_ITEMS_EXPORT ZQTextFileOpener& ZQItemMediaOpener();
