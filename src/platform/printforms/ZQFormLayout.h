#pragma once
// The printed-form file (".wfm"): a UTF-8 text a user can edit, one statement
// per line. Blank lines and lines starting with '#' are ignored. Words are
// separated by blanks; a text holding blanks is written in double quotes, with
// \" for a quote, \\ for a backslash and \n for a line break. Lengths are
// millimetres from the top-left corner of the printable area (inside the
// margins); font sizes are points.
//
//   ZQFORM 1                                  first statement: format version 1
//   TITLE "<name of the form>"
//   PAGE A4|A5|LETTER [PORTRAIT|LANDSCAPE]    or  PAGE <width> <height>
//   MARGINS <left> <top> <right> <bottom>
//   FONT <id> "<family>" <points> [BOLD] [ITALIC]
//   TEXT <x> <y> <w> <h> <font> <align> "<fixed text>"
//   FIELD <x> <y> <w> <h> <font> <align> <VARIABLE>
//   LINE <x1> <y1> <x2> <y2> [<pen width>]
//   BOX <x> <y> <w> <h> [<pen width>]
//   TABLE <name> <x> <y> <row height> <rows per page> <font> [GRID]
//     COLUMN <VARIABLE> <x> <w> <align>       x from the table's left edge
//   END                                       closes the table
//   ITEMS <n>                                 rows per page of the form
//                                             (default: the first table's rows)
//
// <align> is L, C or R (left, centre, right), with W appended (LW, CW, RW) to
// wrap the text over several lines within its box. A FIELD prints the text the
// printing form gives for its variable on each page; a table prints its rows
// page by page, "rows per page" at a time, and continues on the next page of
// the same document. Fonts that carry Thai: "Garuda", "Loma", "Norasi".
//
// A text-mode form file (".pft") prints on a grid of characters, as a line
// printer does: positions are a column (from 1) and a line (from 1) of the
// page, widths are characters, and every text prints in one fixed-pitch font
// scaled so that the grid fills the printable area. Thai vowel and tone marks
// sit on the character before them and take no column of their own; a text
// longer than its width is cut.
//
//   ZQTEXT 1                                  first statement: format version 1
//   TITLE, PAGE, MARGINS, ITEMS               as above
//   SIZE <columns> <lines>                    the grid (default 80 by 66)
//   TEXT <column> <line> "<fixed text>"
//   FIELD <column> <line> <width> <align> <VARIABLE>
//   TABLE <name> <line> <rows per page>
//     COLUMN <VARIABLE> <column> <width> <align>
//   END
//
// Fonts, lines, boxes and wrapping are not part of a text-mode form.
//
// Variable names are letters, digits, '_' and '.', optionally with the marks
// '@', '^', '$' and '#' that the printing forms understand; a name with any
// other character makes the file malformed. The names are only ever compared
// with the names a form knows or looked up as columns of its rows, never put
// into a statement.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "zq_printforms_export.h"

struct ZQ_PRINTFORMS_EXPORT ZQFormFont {
    QString id;
    QString family;
    double points = 10;
    bool bold = false;
    bool italic = false;
};

struct ZQ_PRINTFORMS_EXPORT ZQFormColumn {
    QString variable;
    double x = 0, w = 0;
    int align = 0; // Qt::Alignment flags
    bool wrap = false;
};

struct ZQ_PRINTFORMS_EXPORT ZQFormElement {
    enum Kind { Text, Field, Line, Box, Table };
    Kind kind = Text;
    QRectF rect;         // text, field, box; for a line: x1,y1 as topLeft, x2,y2 as bottomRight
    int font = -1;       // index into the fonts
    int align = 0;       // Qt::Alignment flags
    bool wrap = false;
    QString text;        // fixed text, or the variable of a field
    double pen = 0.3;    // line and box pen width (mm)
    int table = -1;      // index into the tables
};

struct ZQ_PRINTFORMS_EXPORT ZQFormTable {
    QString name;
    double x = 0, y = 0, rowHeight = 5;
    int rowsPerPage = 1;
    int font = -1;
    bool grid = false;
    QList<ZQFormColumn> columns;
    QStringList Variables() const;
};

struct ZQ_PRINTFORMS_EXPORT ZQFormLayout {
    QString title;
    QSizeF pageSize{210, 297}; // mm, as printed (orientation applied)
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QList<ZQFormFont> fonts;
    QList<ZQFormElement> elements; // in drawing order
    QList<ZQFormTable> tables;
    int itemsPerPage = -1;         // -1: the first table's rows per page
    // A text-mode form: element rectangles and table positions are in
    // characters and lines from 0 (the file counts them from 1).
    bool textMode = false;
    int columns = 80, lines = 66;

    int ItemsPerPage() const;
    // Parses the text of a form file; false with a reason naming the line on failure.
    bool Parse(const QString& text, QString* error);
};

// A variable name a form file may use.
ZQ_PRINTFORMS_EXPORT bool ZQIsFormVariableName(const QString& name);

// The columns a text takes on a text-mode form: Thai vowel and tone marks
// (and any other combining mark) take none.
ZQ_PRINTFORMS_EXPORT int ZQTextCells(const QString& text);
// The text put into a field of that many columns: cut to it, and with the
// alignment's blanks before or after it (Qt::AlignLeft, AlignHCenter, AlignRight).
ZQ_PRINTFORMS_EXPORT QString ZQTextFit(const QString& text, int width, int align);
