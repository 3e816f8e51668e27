#pragma once
// What a document form declares about its document, so that the entry-form
// base runs its save, edit, delete and cancel on one road (ZQDocumentRoad):
// the header table and its number key, the line tables, the side records it
// keeps, the sources its lines take from, its balance effect, its stock
// lines, its voucher and its log texts. A form declares once, in its
// constructor, and writes only its own header columns and lines:
//
//     SetDocument(ZQDocumentDecl(QStringLiteral("ZQArInvoice"))
//                     .Number(IDC_DOCNO)
//                     .Lines({QStringLiteral("ZQArInvoiceSub")})
//                     .OutputTax(1, 6).ReceivableWTax(1).ReceivedMoney(1).CustomerDeposits()
//                     .Serials(4).Lots(4).GLLines()
//                     .TakesFrom(ZQRemainRuleOf(ZQOrderRemainKind::SaleOrder), QStringLiteral("ZQArInvoiceSub"))
//                     .Balance(QStringLiteral("ZQArInvoice"))
//                     .Stock(kQueueSalesInvoice, QStringLiteral("ZQArInvoiceSub"))
//                     .Voucher(6, 6)
//                     .Log(20203, QStringLiteral("SAVE_ITEM"), QStringLiteral("SUBTRACT_BILL"), QStringLiteral("CANCEL_BILL")));

#include "ZQRemainQty.h"

#include <QList>
#include <QString>
#include <QStringList>

#include "zq_forms_export.h"

// A source the document's lines take from: the rule that recounts what the
// source's lines have left, and which of the rule's taking tables holds this
// document's lines.
struct ZQ_FORMS_EXPORT ZQDocSource {
    const ZQRemainRule* rule = nullptr;
    QString takingTable;
    bool checkRemain = true; // a line may not take more than its source line has left
    // When set, the check holds only while this says so (a company option, read at each save).
    bool (*checkRemainWhen)(CQDataSource& ds) = nullptr;
};

// A later document that takes this one (settles or corrects it): the table
// that names it, the column that holds its number, what makes a row of it
// live; where the table keeps one of the columns the condition names not,
// every row naming the document counts.
struct ZQ_FORMS_EXPORT ZQDocTaker {
    QString table, column, condition;
    QStringList conditionColumns;
};

struct ZQ_FORMS_EXPORT ZQDocumentDecl {
    ZQDocumentDecl() = default;
    explicit ZQDocumentDecl(const QString& headerTable, const QString& numberColumn = QStringLiteral("DocNo"))
        : header(headerTable), number(numberColumn)
    {
    }
    bool IsDeclared() const { return !header.isEmpty(); }

    // --- the header and its key ---
    QString header;
    QString number = QStringLiteral("DocNo");
    QString bookColumn, sourceColumn; // further key columns of documents keyed by book and source
    int numberControl = 0;            // the number field, offered the next number when the number is taken
    // The document-date field: a date no open period covers is refused where
    // it is typed, and the cursor goes back to it when the save refuses one.
    int dateControl = 0;
    // Further key columns, for documents numbered within a book and a source.
    ZQDocumentDecl& KeyedBy(const QString& book, const QString& source = QString())
    {
        bookColumn = book;
        sourceColumn = source;
        return *this;
    }
    ZQDocumentDecl& Number(int controlId)
    {
        numberControl = controlId;
        return *this;
    }
    ZQDocumentDecl& Dated(int controlId)
    {
        dateControl = controlId;
        return *this;
    }

    // --- the document's tax number (its tax invoice's), given once ---
    // The field that holds it (0: the document declares none). The save
    // checks it inside its unit, under the tax number's own lock, once: a
    // number the company gives (the document keeps output tax) is taken when
    // another document's output-tax record carries it, and with inHeaders
    // when another header of the document's table does; a supplier's number
    // (input tax) when another live input-tax record of the same supplier
    // does. A taken number refuses the save with "DUPLICATE_TAXNO" and the
    // cursor in the field.
    int taxNumberControl = 0;
    bool taxNumberInHeaders = false;
    ZQDocumentDecl& TaxNumber(int controlId, bool inHeaders = false)
    {
        taxNumberControl = controlId;
        taxNumberInHeaders = inHeaders;
        return *this;
    }

    // --- later documents that take this one ---
    // While one of them lives, the stored document is neither changed,
    // deleted nor cancelled: the work finds them inside its unit, under the
    // header's lock, in one read, and is refused with the form's message for
    // it (text keys of a save, a delete and a cancel). Each TakenBy adds a
    // group of takers with its own messages; the groups are counted together,
    // and told in the order declared, after the form's own checks (or where
    // the form asks, ZQDocRoad::NotTaken, to keep its checks' order). A
    // group whose text for a work is empty does not hold that work.
    struct TakerGroup {
        QList<ZQDocTaker> takers;
        QString save, del, cancel;
        bool askedByForm = false; // told only where the form's OnCheckStored asks for it
    };
    QList<TakerGroup> takenBy;
    ZQDocumentDecl& TakenBy(const QList<ZQDocTaker>& takers, const QString& save, const QString& del, const QString& cancel)
    {
        takenBy.append({takers, save, del, cancel, false});
        return *this;
    }
    // A group the form's own checks ask for among theirs (ZQDocRoad::NotTaken),
    // so that its refusal keeps its place in their order.
    ZQDocumentDecl& TakenByAsked(const QList<ZQDocTaker>& takers, const QString& save, const QString& del, const QString& cancel)
    {
        takenBy.append({takers, save, del, cancel, true});
        return *this;
    }

    // --- the line tables, keyed by the number column ---
    QStringList lines;
    ZQDocumentDecl& Lines(const QStringList& tables)
    {
        lines = tables;
        return *this;
    }

    // --- side records (-1: the document keeps none of that kind; an output-tax SaveFrom may be below -1) ---
    int outputTaxFrom = -1, inputTaxFrom = -1, taxSource = 0; // ZQOutputTax / ZQInputTax: SaveFrom and Source
    int taxProcess = 1;                                       // the tax rows' Process
    int arWTaxFrom = -1, apWTaxFrom = -1;                     // ZQARWTaxList / ZQAPWTaxList: SaveFrom
    int recMoneyFrom = -1, payMoneyFrom = -1;                 // ZQRecMoney / ZQPayMoney: SaveFrom
    bool arDeposits = false, apDeposits = false;              // ZQARDepositUse / ZQAPDepositUse
    int serialKind = -1, lotKind = -1;                        // serial and lot kinds 0 to 10
    bool glLines = false;                                     // GL lines keyed by hand (IsManualKey)
    bool keepChequesOnCancel = true;                          // a cancel keeps registered cheques, balance restored
    ZQDocumentDecl& OutputTax(int saveFrom, int source, int process = 1)
    {
        outputTaxFrom = saveFrom;
        taxSource = source;
        taxProcess = process;
        return *this;
    }
    ZQDocumentDecl& InputTax(int saveFrom, int source, int process = 1)
    {
        inputTaxFrom = saveFrom;
        taxSource = source;
        taxProcess = process;
        return *this;
    }
    ZQDocumentDecl& ReceivableWTax(int saveFrom)
    {
        arWTaxFrom = saveFrom;
        return *this;
    }
    ZQDocumentDecl& PayableWTax(int saveFrom)
    {
        apWTaxFrom = saveFrom;
        return *this;
    }
    ZQDocumentDecl& ReceivedMoney(int saveFrom)
    {
        recMoneyFrom = saveFrom;
        return *this;
    }
    ZQDocumentDecl& PaidMoney(int saveFrom)
    {
        payMoneyFrom = saveFrom;
        return *this;
    }
    ZQDocumentDecl& CustomerDeposits()
    {
        arDeposits = true;
        return *this;
    }
    ZQDocumentDecl& SupplierDeposits()
    {
        apDeposits = true;
        return *this;
    }
    ZQDocumentDecl& Serials(int kind)
    {
        serialKind = kind;
        return *this;
    }
    ZQDocumentDecl& Lots(int kind)
    {
        lotKind = kind;
        return *this;
    }
    // Hand-keyed GL lines, kept under the voucher's source (see Voucher).
    ZQDocumentDecl& GLLines()
    {
        glLines = true;
        return *this;
    }
    // A cancel deletes the cheques the document registered instead of keeping them.
    ZQDocumentDecl& DeleteChequesOnCancel()
    {
        keepChequesOnCancel = false;
        return *this;
    }

    // --- sources the lines take from ---
    QList<ZQDocSource> sources;
    ZQDocumentDecl& TakesFrom(const ZQRemainRule& rule, const QString& takingTable, bool checkRemain = true)
    {
        sources.append({&rule, takingTable, checkRemain});
        return *this;
    }
    // A source whose remainders bind only while the predicate holds at the save.
    ZQDocumentDecl& TakesFrom(const ZQRemainRule& rule, const QString& takingTable, bool (*checkRemainWhen)(CQDataSource& ds))
    {
        sources.append({&rule, takingTable, true, checkRemainWhen});
        return *this;
    }

    // --- effects ---
    QString balanceKind;          // the kind whose balance effect is registered with CZQProcess
    int stockKind = 0;            // queue kind (ZQQueueDocKind) of the items its lines move; 0: none
    QString stockLines, stockItem = QStringLiteral("ItemCode");
    int glGroup = -1, glSource = 0; // the voucher: GL group and source number; -1: no voucher
    ZQDocumentDecl& Balance(const QString& effectKind)
    {
        balanceKind = effectKind;
        return *this;
    }
    ZQDocumentDecl& Stock(int queueKind, const QString& lineTable, const QString& itemColumn = QStringLiteral("ItemCode"))
    {
        stockKind = queueKind;
        stockLines = lineTable;
        stockItem = itemColumn;
        return *this;
    }
    ZQDocumentDecl& Voucher(int group, int source)
    {
        glGroup = group;
        glSource = source;
        return *this;
    }

    // --- the user log book: the form's command and the texts of the three works ---
    int logCommand = 0;
    QString logSave, logDelete, logCancel;
    ZQDocumentDecl& Log(int commandId, const QString& saveText, const QString& deleteText, const QString& cancelText)
    {
        logCommand = commandId;
        logSave = saveText;
        logDelete = deleteText;
        logCancel = cancelText;
        return *this;
    }
};
