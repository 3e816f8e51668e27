#pragma once
// Writes spreadsheet files (.xlsx): record by record, as the statement sheet
// export does (CreateFileA, InsertColumn, CreateTable, InsertData, UpdateData,
// CloseFile), or a whole rowset or table at once. Texts keep their characters
// (Thai included); number columns are written as numbers.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "zq_controls_export.h"

class CQRowset;

class ZQ_CONTROLS_EXPORT CExportTools {
public:
    enum ColumnKind { Text = 0, Number = 1 };

    CExportTools();
    ~CExportTools();
    CExportTools(const CExportTools&) = delete;
    CExportTools& operator=(const CExportTools&) = delete;

    // Non-zero when the file can be written (an existing file is replaced).
    int CreateFileA(const QString& path);
    // A column of the table made next: its name (the header) and kind. Texts
    // given to a Number column are written as numbers when they read as one
    // ("1,234.50", "(5.00)"), else as text. A width of 0 fits the name.
    void InsertColumn(const QString& name, int kind = Text, int decimals = 2, int width = 0);
    // Starts a sheet with the columns' names as its first row; non-zero on success.
    int CreateTable(const QString& name);
    // The next value of the record being built.
    void InsertData(const QString& text);
    // A number shown with its decimals, a negative one in parentheses when asked.
    void InsertData(double value, int decimals = 2, bool negativeInParentheses = false);
    // Writes the record as the next row; non-zero on success.
    int UpdateData();
    // Finishes the file; non-zero when it was written.
    int CloseFile(int flag = 1);
    QString LastError() const { return m_error; }

    // Every row of the rowset (from its first) with the column names as headers;
    // integer and floating columns as numbers.
    static bool ExportRowset(CQRowset& rs, const QString& path, const QString& sheet = QStringLiteral("Sheet1"),
                             QString* error = nullptr);
    // A table of texts (a grid's cells); the columns listed in numberColumns are numbers.
    static bool ExportTable(const QString& path, const QString& sheet, const QStringList& headers,
                            const QList<QStringList>& rows, const QList<int>& numberColumns = {},
                            int decimals = 2, QString* error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString m_error;
};
