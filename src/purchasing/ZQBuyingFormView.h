#pragma once
// The base of the buying entry forms that keep goods lines with a supplier's
// header (purchase order, goods receipt, debt set-up): the number field, the
// line grid and its line engine, and the reading of the header fields and
// line cells they share by control id and column. And the base of the buying
// list views that tick documents of a list to act on them together.

#include "CBaseFormView.h"
#include "ZQBuyingForm.h"
#include "ZQEntryFormView.h"
#include "ZQFormFields.h"
#include "ZQPrintItemColumns.h"
#include "ZQPurchaseLines.h"

#include <QColor>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "zq_purchasing_export.h"

class CBInputListWnd;
class CBMergeEdit;
class CBRunningEdit;
class CBILLDlgLineOther;
class CQRowset;
class CZQTableItem;
class ZQSideFields;
class QGridLayout;
class QTableWidget;
class QWidget;

class ZQ_PURCHASING_EXPORT ZQBuyingFormView : public CMyEspeciallyFormView {
    Q_OBJECT
public:
    // The header fields every such form has, by the same ids. The purchase
    // order keeps its contact and stock line under ids of its own: the
    // helpers that touch those fields (the field events, the item code
    // entered, the item finders, the stock line) are not its.
    enum {
        IDC_DOCDATE = 1022,
        IDC_DOCNO = 1023,
        IDC_TAXTYPE = 1029,
        IDC_DEPART = 1035,
        IDC_PROJECT = 1036,
        IDC_ALLOCATE = 1039,
        IDC_TAXRATE = 1040,
        IDC_CREDITDAY = 1041,
        IDC_DUEDATE = 1043,
        IDC_DOCGROUP = 1111,
        IDC_SUPPLIER = 1114,
        IDC_SUPPLIERNAME = 1137,
        IDC_STOCKTEXT = 1138,
        IDC_CONTACT = 1153,
        IDC_EXCHANGE = 1171,
        IDC_CURRENCY = 1190,
        IDC_GRID = 2518,
    };
    // The visible line columns they share.
    enum { ColItem, ColName, ColWH, ColShelf, ColUnit, ColQty, ColPrice, ColDiscount, ColAmount };

    explicit ZQBuyingFormView(int templateId) : CMyEspeciallyFormView(templateId) {}
    CBInputListWnd* Grid() const { return m_grid; }
    // The document as the line engine sees it, from the header.
    ZQPurchaseDocState DocState() const;
    // Whether VAT in the prices leaves the lines' net now (the bills: once their tax invoice is named).
    virtual bool VatLeavesNet() const { return true; }

    // Kept values of the header: the document group's warehouse and shelf for new lines.
    QString DefaultWH, DefaultShelf;

protected:
    // The hidden columns of a goods line that the forms keep alike, by the
    // form's names of them (Form::ShItemType, ...); refNo names the source
    // document the line was taken from.
    struct Shadows {
        int itemType, desc, project, allocate, oppQty, oppUnit, exceptTax;
        int barCode; // the first of six: bar code, category, group, brand, type, format
        int category, group, brand, typeCode, format, depart, refNo, netAmount, homeAmount, discountAmount, color, size,
            style, oldItem;
    };
    template <class Form>
    static constexpr Shadows ShadowsOf(int refNo)
    {
        return {Form::ShItemType, Form::ShDesc,     Form::ShProject,   Form::ShAllocate,     Form::ShOppQty,
                Form::ShOppUnit,  Form::ShExceptTax, Form::ShBarCode,  Form::ShCategory,     Form::ShGroup,
                Form::ShBrand,    Form::ShTypeCode, Form::ShFormat,    Form::ShDepart,       refNo,
                Form::ShNetAmount, Form::ShHomeAmount, Form::ShDiscountAmount, Form::ShColor, Form::ShSize,
                Form::ShStyle,    Form::ShOldItem};
    }
    // The line engine's map of such a grid; a line taken from a source keeps its discount.
    static ZQPurchaseGridMap linesMap(const Shadows& s);
    // The company's line rules and the line engine over the grid (map), the
    // number field over the table, the header fields, and the currency
    // fields open only to a company of several currencies.
    void setUpBuying(const ZQPurchaseGridMap& map, const QString& table, const std::vector<ZQBuyingForm::Field>& setups);
    // What stays editable on a document that later documents took: the
    // header's column, its caption key and its kind (0 date, 1 text, 2 number).
    struct Editable {
        const char* column;
        const char* caption;
        int kind;
    };
    void allowEditsWhenTaken(const std::vector<Editable>& fields);
    // Where the company numbers documents in each user's document group of
    // their type (purchase types 0 to 3), the next number in the user's group
    // of this type, without a group when the user has none; false, and the
    // number left as it is, where the company does not.
    bool numberByType(int type);
    // The header fields every such form has emptied, but for the number, the
    // date and the tax.
    void clearHeaderFields();

    // The header events the forms answer alike: the supplier's contacts, the
    // exchange rate of a chosen currency (the lines' home amounts follow), a
    // number cut to 20 characters, the warehouse and shelf of a document
    // group. True when the event was one of them.
    bool commonFieldNotify(CBMergeEdit* field, int code);
    // The item code of a line typed: written in upper case, then the line made
    // a text line ("."), emptied (clear) for no code, or filled from the item
    // (fill; an item not found (0) is told and its line emptied, one the
    // form refused (below 0) emptied after the form told why). warnPending
    // warns when the item still waits for the stock processing.
    void itemCodeEntered(int row, const std::function<int(int)>& fill, const std::function<void(int)>& clear,
                         bool warnPending);
    // The goods lines' warehouse, shelf, unit and quantity, each set; the
    // refusal told with the message prefix and the cell selected (0), or 1.
    int checkLinePlaces(const QString& prefix, int itemTypeShadow);
    // A goods line's unit committed: none, or one the item does not have, is
    // told; true when it was.
    bool lineUnitRefused(int row, const QString& item);
    // After a goods line's price was looked up for its unit: where the
    // supplier has no price in that unit, the status line names the line, with
    // its price at 0, or (unitChanged) with the price kept from before.
    void tellNoSupplierPrice(int row, bool unitChanged);
    // A price typed on the line the status line named for having none: the
    // text is no longer so, and goes.
    void priceTypedOnLine(int row);
    // The details of a line from its row command (edit), asked again while a
    // stock line has no warehouse.
    void lineDetailsUntilPlaced(int row, const std::function<int(int)>& edit);
    // A line's other details to their dialog (with its net amount) and back
    // on OK: its analysis and classification codes and remark; the header's
    // department when the line has none. A text line (".") shows its remark.
    void detailsToDialog(CBILLDlgLineOther& dlg, int row) const;
    void detailsFromDialog(const CBILLDlgLineOther& dlg, int row);
    // The columns a buying line stores alike, from its cells and hidden
    // columns: its own project, allocation and department, else the header's.
    // Not the parallel unit: the tables keep it in columns of other types.
    void addLineFields(ZQSideFields& line, const ZQDocRoad& road, int row) const;
    // The source documents of the rowset (its DocNo, DocDate and amount
    // column) offered in a picker with the title and the number's caption: the
    // numbers ticked, none when the user took none.
    QStringList pickDocuments(CQRowset& rs, const char* title, const char* numberCaption, const char* amountColumn);
    // n statement markers ("?, ?, ...") for an IN list.
    static QString markers(int n);
    // A printed value of a stored buying document that the forms know alike,
    // from its header (rs) and its live lines (live: " FROM <lines> WHERE
    // DocNo = ? AND ..."): the first line's warehouse name (WHNAME), the
    // quantities' sum (SUMQTY), the supplier's name (APNAME), or the header's
    // column of that name. False for any other name.
    bool printedValue(QString& variable, const CQRowset& rs, const QString& live);
    // The printed lines (MAIN_DETAIL) from the lines of the statement over the
    // document number: each column by the item and supplier texts every buying
    // document prints, then by the form's own rule, then by the class names.
    void printLines(CZQTableItem* item, const QString& sql, const QString& docNo, const ZQItemColumnRule& own,
                    const ZQItemRowDone& afterRow = {});
    // Ctrl+F5 on the loaded document of the table: cancelled when it is not
    // confirmed and canCancel agrees. Shift+F5: confirmed, by a user who may.
    void cancelLoaded(const QString& table, int loadedConfirm, const std::function<bool()>& canCancel);
    void confirmLoaded(const QString& table);
    // The document's date, supplier, money and analysis codes as the road writes them.
    void supplierValues(ZQDocValues& values, const QString& remark);
    // Every line into the first line's warehouse, when the user agrees.
    void oneWarehouse();
    // The remark of the document in its dialog.
    void editRemark(QString& remark);
    // A list cell of a line about to open: the shelves of the line's warehouse
    // (when shelves are kept per warehouse), the units of the line's item.
    void lineListOpening(int col, int row);
    // The stock-balance line of a line's item, shown under the grid.
    void showLineStockText(int row);
    // The supplier's earlier purchases of a line's item; without an item the user is told.
    void showPurchaseHistory(int row);
    // The quick-entry item list over the line grid (the shared columns), then
    // every line worked out again (recalc); lines it added or changed are the
    // clerk's work, not yet kept.
    void showItemList(const std::function<void(int)>& recalc);
    // The item finders of a line's item cell (Shift: several items, else one
    // from the item list or the supplier's items): the first item found goes
    // into the row, the others into new lines, each filled (fill) or, when not
    // found, emptied (clear).
    void findLineItems(int col, int row, Qt::KeyboardModifiers modifiers, const std::function<int(int)>& fill,
                       const std::function<void(int)>& clear);

    QString storedDate(int id) const;
    // The code of a header field: a list field's chosen code, not the code and name it shows.
    QString fieldCode(int id) const;
    QString lineCode(int col, int row) const;
    double cell(int col, int row) const;
    int taxType() const;
    double taxRate() const;
    double exchangeRate() const;
    bool refuse(const QString& text, int focusId = 0);
    bool refuseKey(const char* key, int focusId = 0);
    bool lineRefusal(int row, int col, const QString& text);
    int RefusedLineColumn(const QString& lineColumn) const override
    {
        return GoodsLineColumn(lineColumn, {ColItem, ColWH, ColShelf, ColUnit, ColQty});
    }
    // A bill's VAT is kept in the input-tax record its supplier's tax invoice
    // (field 1026) opens: VAT without one is refused (unless it is claimed
    // later, vatDueLater). One that another document of the supplier already
    // claims the save refuses, as the form declares its tax number.
    bool taxRecordKept(double vat, bool vatDueLater);

    CBRunningEdit* m_number = nullptr;
    CBInputListWnd* m_grid = nullptr;
    std::unique_ptr<ZQPurchaseLines> m_lines;
    ZQPurchaseRules m_rules;
    Shadows m_sh{}; // set by each form before the line helpers run
    bool m_entering = false;
};

// A buying list view (the receipts' billing status, the orders' approval):
// from-to conditions over the documents, the list of those that meet them
// with a tick in its first column and the document number in its second,
// and a row's document opened in its entry form by a double click.
class ZQ_PURCHASING_EXPORT ZQBuyingListView : public CMyBaseFormView {
    Q_OBJECT
public:
    CBMergeEdit* Field(int id) const;
    QTableWidget* List() const { return m_list; }
    void SetRowCheck(int row, bool checked);
    void CheckAll(bool checked);
    // The document of a row in its entry form: the form takes the number as
    // its filter as it opens, then shows that document.
    void OpenDocument(int row);

    // A list column: caption (a text key, or the literal mark of the check
    // column), width (0: hidden), right-aligned.
    struct ListColumn {
        const char* caption;
        int width;
        bool right;
    };
    // A from-to condition on a column: typed text, a date, or a list's code.
    struct Range {
        const char* column;
        int from, to;
        enum Kind { Text, Date, List } kind;
    };

protected:
    // openCommand: the command of the documents' entry form.
    ZQBuyingListView(int idd, int authorization, int openCommand);
    // The conditions' rows from the top of the form, each field looked up by
    // lookup(); the row under them.
    int layOutRanges(QGridLayout* lay, const std::vector<ZQFormFields::RangeRow>& ranges);
    // The buttons in the row from its second column, the list under them across the form.
    void layOutList(QGridLayout* lay, int row, const std::vector<QWidget*>& buttons, int listId, int columns);
    // The fields set up: dates, codes looked up by a list, department lists.
    void setUpCriteria(std::initializer_list<int> dates, std::initializer_list<int> codes, std::initializer_list<int> departs);
    void setUpColumns(const ListColumn* columns, int count);
    // The conditions typed, added to the statement's WHERE.
    void addRanges(QString& where, QVariantList& params, const std::vector<Range>& ranges) const;
    // A row at the end of the list with its tick, aligned by the columns, on the background when one is given.
    int addRow(const QStringList& cells, const ListColumn* columns, const QColor& background = QColor());
    // The document numbers of the ticked rows.
    QStringList tickedNumbers() const;
    // A field's lookup list: the supplier (lookupSupplier) or a document
    // number of the transaction configuration within the filter; the choice
    // goes into the field.
    void lookupSupplier(int id);
    void lookupNumber(int id, const QString& config, const QString& filter);
    virtual void lookup(int id) = 0;

    QTableWidget* m_list = nullptr;

private:
    void pick(int id, const QString& config, const QString& column, const QString& filter);

    const int m_openCommand;
};
