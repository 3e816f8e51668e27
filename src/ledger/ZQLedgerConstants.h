#pragma once
// The fixed numberings that tie documents to the ledger, kept as data files
// (src/resources/data/ledger-*.tsv): the source numbers with the document
// table each marks as posted, the format kinds of posting formats with their
// condition groups, the posting routines as the group list shows them, and
// the GL groups with the routine each selects.

#include <QString>
#include <vector>

#include "zq_ledger_export.h"

struct ZQ_LEDGER_EXPORT ZQLedgerSource {
    int source = 0;
    QString kind, table, condition; // table empty: no document is marked
};
struct ZQ_LEDGER_EXPORT ZQFormatKind {
    int formatGroup = 0;
    QString captionKey;
    int conditionGroup = 0;
    QString documents;
};
struct ZQ_LEDGER_EXPORT ZQPostingRoutine {
    int routine = 0;
    QString english, thai;
    int position = 0;
};
struct ZQ_LEDGER_EXPORT ZQGLGroupRoutine {
    int glGroup = 0, routine = 0;
};

// A document group as the re-posting tool lists it: its document table, the
// kinds of rows it covers (a fixed condition and the format group whose
// default format a forced update writes), the Source and posting routine
// (-1 the special deposit posting), and what the posting object is given.
struct ZQ_LEDGER_EXPORT ZQDocumentGroup {
    int row = 0;
    QString english, thai, table;
    struct Kind {
        QString condition;
        int formatGroup = 0;
    };
    std::vector<Kind> kinds; // empty: no forced format update
    int source = 0, routine = 0, subKind = 0;
    int glGroup = -1; // -1: the group that maps to the routine
};

ZQ_LEDGER_EXPORT const std::vector<ZQLedgerSource>& ZQLedgerSources();
// In the order of the re-posting list.
ZQ_LEDGER_EXPORT const std::vector<ZQDocumentGroup>& ZQDocumentGroups();
ZQ_LEDGER_EXPORT const std::vector<ZQFormatKind>& ZQFormatKinds();
// In the order of their positions in the group list.
ZQ_LEDGER_EXPORT const std::vector<ZQPostingRoutine>& ZQPostingRoutines();
ZQ_LEDGER_EXPORT const std::vector<ZQGLGroupRoutine>& ZQGLGroupRoutines();
// The source row of a number, nullptr when it has none.
ZQ_LEDGER_EXPORT const ZQLedgerSource* ZQFindLedgerSource(int source);
// The format kind of a FormatGroup, nullptr outside 0 to 53.
ZQ_LEDGER_EXPORT const ZQFormatKind* ZQFindFormatKind(int formatGroup);
