#pragma once
// GL lines of a document (ZQTrans, ZQTransSub): the lines a clerk keyed by
// hand, loaded, saved as the document's voucher, deleted or cancelled with the
// document, the period balances kept in step. The posting format (GLFormat)
// chooses the book; it is the document's, held by the tax-line service. A
// document has one voucher: it is loaded, replaced, deleted and cancelled in
// whatever book it stands, which an earlier format may have named
// (ZQVoucherWhere), and a voucher confirmed as it is written marks its
// document posted.

#include "ZQAccountList.h"
#include "ZQSideCommon.h"

#include <QList>

#include "zq_forms_export.h"

using ZQGLLineList = QList<_ACCOUNT_LIST>;

class ZQ_FORMS_EXPORT ZQSideGLLines {
public:
    ZQSideGLLines(const ZQSideContext& ctx, const QString& glFormat) : m_ctx(&ctx), m_format(&glFormat) {}

    ZQGLLineList GLList;
    int IsManualKey = 0;   // 1: the voucher's lines are keyed by hand, no automatic posting
    int ConfirmOption = -1; // AutoPostGL: hand-keyed vouchers confirmed; -1 reads it from ZQConfigurations
    // The journal book of a document that keeps no posting format and names
    // its book itself: its hand-keyed lines are saved there (empty: a document
    // without a format keeps no hand-keyed lines).
    QString OwnBook;

    // 1 when hand-keyed vouchers are confirmed as they are saved.
    int GLConfirm() const;
    // Appends the stored lines of the voucher to GLList and reads IsManualKey.
    bool LoadGLTrans(const QString& docNo, int source);
    // Writes GLList as the hand-keyed voucher, replacing the one stored under the
    // old number or the new one, in any book; keeps the period balances and the
    // document's posted mark. Inside the save's unit of work.
    bool SaveGLTrans(const QString& oldDocNo, const QString& docNo, const QString& docDate, int source,
                     const QString& partnerCode, const QString& description);
    bool DeleteGLTrans(const QString& docNo, int source);
    // removeLines non-zero zeroes the header and deletes the lines; 0 adds mirror
    // lines dated cancelDate ("YYYY/MM/DD").
    bool CancelGLTrans(const QString& docNo, int source, int removeLines, const QString& cancelDate);

private:
    // The book the voucher is written in: the posting format's, else the document's own.
    QString book() const;
    const ZQSideContext* m_ctx;
    const QString* m_format;
};
