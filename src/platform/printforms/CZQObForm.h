#pragma once
// A printed form: loads a form file (see ZQFormLayout.h for its format), keeps
// the list of documents of a print run and draws their pages with QPainter on
// a printer, a print preview or a PDF file.
//
// How a printing form plugs in:
//   1. DeleteContents(); GetFileData(path) loads the form file (0 on failure;
//      the caller shows "CANNOT_LOADFORM", or LoadOrReport does it).
//   2. For each document of the run: pages = lines / GetItemPerPage() rounded
//      up; AddDocProperty(pages, key, lines) registers it.
//   3. Print, PrintPreview or PrintToPdf (or, page by page, OnPrepareFormPrinting,
//      OnPrepareDC and PrintForm) with three callbacks:
//        document(key)            moves the form to the document (ReOpenMainTable)
//        table(item, tableName)   fills one table of the document (TableData)
//        text(variable, page)     the text of a field on the document's page
//                                 counted from 0 (GetFormData and its resolver)
//      For each document the document callback runs first, then the table
//      callback once for every table of the file, then the text callback for
//      each field of each page. While they run, IsEndPageOfCurDoc and the
//      counters below describe the page being printed.
// A document whose tables hold more rows than its announced pages can carry
// gets the pages it needs: no row is ever left off.
//
// Field variables the form itself answers (FieldText): a name written with a
// leading '$' prints only on the last page of its document; "PAGE_1" is the
// page of the document and its page count ("2/3"), "PAGE_2" the number of the
// next page (empty on the last page), "#PAGENO" and "#PAGECOUNT" the two
// numbers alone. Every other name goes to the printing form. Whatever gives
// it, the text of a field or table column whose variable names a date
// ("DOCDATE", "CHQDUE_DATE") is printed as dates are shown when it is a date
// as stored (XStoredDateShown).

#include "CZQTableItem.h"
#include "ZQFormLayout.h"

#include <QFont>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "zq_printforms_export.h"

class QPainter;
class QPrinter;
class QPagedPaintDevice;
class QWidget;

// The page range of a print run, as the printing forms prepare it.
struct ZQ_PRINTFORMS_EXPORT CZQPrintInfo {
    int m_nMinPage = 1;
    int m_nMaxPage = 0;     // the announced total of pages
    int m_nCurPage = 1;     // the page to print, from 1
    bool m_bPreview = false;
    bool m_bContinuePrinting = true;
};

// Where a run goes: the printer (through the printer dialog), the print
// preview, or a PDF file.
enum class ZQPrintTarget { Printer, Preview, Pdf };

// The font a drawn form prints its element in: the form's FONT statement at
// `index` (the application font when there is none).
ZQ_PRINTFORMS_EXPORT QFont ZQFormPrintFont(const ZQFormLayout& layout, int index);

class ZQ_PRINTFORMS_EXPORT CZQObForm {
public:
    using TextCallback = std::function<QString(const QString& variable, int pageIndex)>;
    using TableCallback = std::function<bool(CZQTableItem* item, const QString& tableName)>;
    using DocCallback = std::function<bool(int key)>;
    struct Callbacks {
        TextCallback text;
        TableCallback table;
        DocCallback document;
    };

    CZQObForm();
    ~CZQObForm();
    CZQObForm(const CZQObForm&) = delete;
    CZQObForm& operator=(const CZQObForm&) = delete;

    // Forgets the loaded form and its documents.
    void DeleteContents();
    // Loads a form file; nonzero when loaded. A path written with backslashes is
    // taken with slashes; a file missing from the form folder is taken from the
    // shipped default of the same name (":/forms/<name>") when there is one.
    // Nothing is shown; the reason of a failure is in GetLoadError().
    int GetFileData(const QString& path);
    // GetFileData, showing the text of "CANNOT_LOADFORM" (and the reason) on failure.
    bool LoadOrReport(const QString& path);
    QString GetLoadError() const { return m_loadError; }
    bool IsLoaded() const { return m_loaded; }
    const ZQFormLayout& Layout() const { return m_layout; }

    // Rows of the main table that one page holds (0 when the form has no table).
    int GetItemPerPage() const;
    // Registers one document: pages (raised when the lines need more pages of
    // this form), its key (handed to the document callback) and its line count.
    void AddDocProperty(int& pages, int key, int lines);
    void RemoveAllDocs();
    int GetDocCount() const { return int(m_docs.size()); }
    int GetDocKey(int index) const;
    int GetTotalPages() const; // the announced pages of all documents

    // Page by page: OnPrepareFormPrinting resets the printing position and sets
    // the page range; PrintForm draws page info.m_nCurPage (pages are best
    // asked in order; going back replays the run from its start). It returns
    // false, with m_bContinuePrinting cleared, past the last page.
    void OnPrepareFormPrinting(CZQPrintInfo& info);
    void OnPrepareDC(QPainter& dc, CZQPrintInfo& info);
    bool PrintForm(QPainter& dc, CZQPrintInfo& info, const Callbacks& cb);
    void ResetPrintPosition();

    // The page being printed.
    bool IsEndPageOfCurDoc() const;
    int GetCurDocIndex() const { return m_doc; }
    int GetCurDocPageCount() const { return m_docPages; }
    int GetCurDocPage() const { return m_page; }       // within the document, from 0
    int GetCurPage() const { return m_printed; }       // within the run, from 1
    const CZQTableItem* GetTable(const QString& name) const;

    // Whole runs. Each returns the number of pages printed (-1 when the device
    // could not be used, 0 when cancelled or nothing to print).
    int PrintToDevice(QPagedPaintDevice* device, const Callbacks& cb);
    int PrintToPdf(const QString& path, const Callbacks& cb);
    // The printer dialog through the UI gateway, then the run (or the chosen
    // range of its pages) on the chosen printer.
    int Print(QWidget* parent, const Callbacks& cb);
    // The print preview through the UI gateway; returns the pages of the preview.
    int PrintPreview(QWidget* parent, const Callbacks& cb);
    // Asks a PDF file name through the UI gateway, then prints to it. The
    // dialog proposes the name given here (the documents printed), with ".pdf".
    int ExportPdf(QWidget* parent, const Callbacks& cb);
    void SetPdfName(const QString& name) { m_pdfName = name; }
    // The documents from first to last as a file name ("IV6912-0001",
    // "IV6912-0001 - IV6912-0005"), with what a file name may not hold put as "_".
    static QString DocumentsFileName(const QString& first, const QString& last);
    // A text-mode form (ZQFormLayout.h) printed as plain text: the lines of
    // each page, pages parted by a form feed, in UTF-8, as a line printer or a
    // file takes them.
    int PrintToText(const QString& path, const Callbacks& cb);
    // The lines of the page being printed of a text-mode form, blanks at the
    // ends taken off (empty for a drawn form).
    QStringList TextPage(const Callbacks& cb) const;
    // Print, PrintPreview or ExportPdf by target.
    int Run(ZQPrintTarget target, QWidget* parent, const Callbacks& cb);

    // The documents (indices of the run, in order) of which at least one page
    // went to the printer or the PDF file in the last run; a preview and a
    // cancelled run leave it empty.
    const std::vector<int>& PrintedDocs() const { return m_printedDocs; }

    // The text of a field variable on the page being printed: the page-number
    // variables and the last-page mark (see above) are answered here; any
    // other name (the '$' taken off) is handed to resolve.
    QString FieldText(const QString& variable, const std::function<QString(const QString& name)>& resolve) const;
    // The page-number variables alone; false for any other name.
    bool PageVariable(const QString& name, QString& value) const;

private:
    struct Doc {
        int pages = 0, key = 0, lines = 0;
    };
    void preparePrinter(QPrinter& printer) const;
    int printRange(QPagedPaintDevice* device, const Callbacks& cb, int fromPage, int toPage);
    bool advance(const Callbacks& cb);
    bool enterDoc(int index, const Callbacks& cb);
    void drawPage(QPainter& p, const Callbacks& cb);
    void drawTextPage(QPainter& p, const Callbacks& cb);

    ZQFormLayout m_layout;
    QString m_pdfName;
    bool m_loaded = false;
    QString m_loadError;
    std::vector<Doc> m_docs;
    std::vector<CZQTableItem> m_tables;
    int m_doc = -1;      // current document
    int m_page = -1;     // page within it
    int m_docPages = 0;  // pages of the current document
    int m_printed = 0;   // pages of the run so far (the current one included)
    std::vector<int> m_printedDocs;
    void notePrinted();
};
