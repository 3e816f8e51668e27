#pragma once
// The document road's own state of one try of a unit of work, shared by the
// files the road's phases are kept in (ZQDocumentRoad.cpp, ZQDocumentRoadChecks.cpp).

#include "ZQDocumentRoad.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

#include "zq_forms_export.h"

namespace zqroad {

// The stock items of the lines just written and how many lines there are,
// read with what they take from their sources where the stock lines are the
// taking table: valid while the data source has not written that table since.
struct ZQ_FORMS_EXPORT ItemsRead {
    QString itemColumn;   // in: the stock lines' item column
    QStringList items;    // out: each item once, in the order read
    int lines = 0;
    quint64 writes = 0;   // ZQTableWrites of the table when read
    bool read = false;
};

// A form's step that said no fails the unit (its refusal, when it gave one, is kept).
ZQ_FORMS_EXPORT bool hookSaid(ZQDocRoad& r, bool ok);

} // namespace zqroad

struct ZQ_FORMS_EXPORT ZQDocumentRoad::Run {
    ZQDocRoad r;
    int loadedVersion = -1;
    std::function<bool(CQDataSource&)> afterStamp;
    QList<QStringList> sourceDocs;               // per declared source: the documents to lock and recount
    QList<QHash<QString, double>> oldTakes;      // per declared source: what the stored lines took, by line
    QStringList oldItems, newItems;              // stock items of the stored and the written version
    QHash<QString, double> onHandBefore;         // a stored document's items by place before the change
    // Where a processing service costs the goods later: what the stored
    // version's lines moved by place, read from the movements before the
    // change (the stock rows are not this change's when the notice is made).
    std::optional<QHash<QString, double>> storedMoved;
    QString insertError;                         // why the new header could not be written
    int lineCount = 0;
    bool posted = false, postAgain = false;      // the voucher written in the unit; built again after it
    bool queueLater = false;                     // queued by the posting phase, where not posted in the unit
    std::optional<long> taxTaken;                // the other rows holding its tax numbers, read with its number
    qint64 sameDaySources = -1;                  // of a new document's stamp look, the sources holding a document of its day
    QStringList voucherLeftOut;                  // why a voucher posted by the form's own adapter was not written
    QStringList chequePartners;                  // whose cheque figures the unit recounts (ZQChequeFigures)
    zqroad::ItemsRead written;                   // the written lines' stock items, read with their takes
};
