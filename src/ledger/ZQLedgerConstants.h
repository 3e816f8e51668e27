#pragma once
// The fixed numberings that tie documents to the ledger, kept as data files
// (src/resources/data/ledger-*.tsv): the source numbers with the document
// table each marks as posted, the format kinds of posting formats with their
// condition groups, the posting routines as the group list shows them, and
// the GL groups with the routine each selects.

#include <QString>
#include <vector>

struct ZQLedgerSource {
    int source = 0;
    QString kind, table, condition; // table empty: no document is marked
};
struct ZQFormatKind {
    int formatGroup = 0;
    QString captionKey;
    int conditionGroup = 0;
    QString documents;
};
struct ZQPostingRoutine {
    int routine = 0;
    QString english, thai;
    int position = 0;
};
struct ZQGLGroupRoutine {
    int glGroup = 0, routine = 0;
};

const std::vector<ZQLedgerSource>& ZQLedgerSources();
const std::vector<ZQFormatKind>& ZQFormatKinds();
// In the order of their positions in the group list.
const std::vector<ZQPostingRoutine>& ZQPostingRoutines();
const std::vector<ZQGLGroupRoutine>& ZQGLGroupRoutines();
// The source row of a number, nullptr when it has none.
const ZQLedgerSource* ZQFindLedgerSource(int source);
// The format kind of a FormatGroup, nullptr outside 0 to 53.
const ZQFormatKind* ZQFindFormatKind(int formatGroup);
