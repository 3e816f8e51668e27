#include "ZQChequeFigures.h"

#include "CZQProcess.h"
#include "CZQSWinApp.h"
#include "ZQDataAccess.h"
#include "ZQDialect.h"
#include "ZQMoney.h"

#include <QHash>
#include <cmath>

namespace {

// The statements of the two rules: each cheque of the register by partner
// (partner, face, rate), for the partners the condition %1 (over the
// register as c) keeps.
QString onHandFaces(int reg)
{
    return reg == 1 ? QStringLiteral("SELECT c.ApCode, COALESCE(c.Amount, 0), c.ExchangeRate FROM ZQChqOut c WHERE COALESCE(c.Status, 0) = 0"
                                     " AND %1")
                    : QStringLiteral("SELECT c.ArCode, COALESCE(c.Amount, 0), c.ExchangeRate FROM ZQChqIn c WHERE COALESCE(c.Status, 0) IN (0, 1)"
                                     " AND %1");
}

// A supplier's cheque counts as cancelled while the line of a cancellation
// of paid cheques that gave it its status stands.
QString returnedFaces(int reg)
{
    return reg == 1 ? QStringLiteral("SELECT c.ApCode, COALESCE(c.Amount, 0), c.ExchangeRate FROM ZQChqOut c WHERE c.Status = 2"
                                     " AND EXISTS (SELECT 1 FROM ZQChqOutCancelSub l WHERE l.DocNo = c.StatusDocNo) AND %1")
                    : QStringLiteral("SELECT c.ArCode, COALESCE(c.Amount, 0), c.ExchangeRate FROM ZQChqIn c WHERE c.Status = 3 AND %1");
}

QString partnerColumn(int reg) { return reg == 1 ? QStringLiteral("c.ApCode") : QStringLiteral("c.ArCode"); }

// "column IN (?, ...)" for the codes given, or a condition that keeps every row.
QString amongCodes(const QString& column, const QStringList& codes)
{
    if (codes.isEmpty())
        return QStringLiteral("1 = 1");
    QStringList marks;
    for (qsizetype i = 0; i < codes.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

QVariantList bound(const QStringList& codes)
{
    QVariantList v;
    for (const QString& c : codes)
        v << c;
    return v;
}

// The faces a rule's statement counts, by partner code (trimmed), for the
// partners given or for every partner. The partner's figures stand beside
// its debt on its card, in home money: where the company keeps foreign
// money a cheque in another money counts its face at its own rate, each
// cheque rounded on its own as the bank book takes it.
bool facesByPartner(CQDataSource& ds, const QString& sql, int reg, const QStringList& partners, QHash<QString, double>& faces)
{
    faces.clear();
    const bool foreign = CZQProcess::KeepsForeignMoney(ds);
    const int digits = ZQApp().AmountPoint;
    CQRowset rs(ds);
    if (!rs.Open(sql.arg(amongCodes(partnerColumn(reg), partners)), bound(partners)))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const double face = rs.GetFieldValueDouble(2), rate = rs.GetFieldValueDouble(3, 9);
        faces[rs.GetFieldValue(1).trimmed()] += foreign && rate > 0 && rate != 1.0 ? ZQRound(face * rate, digits) : face;
    }
    return true;
}

bool partnerFaces(CQDataSource& ds, const QString& sql, int reg, const QString& partner, double& faces)
{
    QHash<QString, double> by;
    faces = 0.0;
    if (!facesByPartner(ds, sql, reg, {partner}, by))
        return false;
    faces = by.value(partner.trimmed());
    return true;
}

} // namespace

bool ZQChequeFigures::OnHand(CQDataSource& ds, int reg, const QString& partner, double& faces)
{
    return partnerFaces(ds, onHandFaces(reg), reg, partner, faces);
}

bool ZQChequeFigures::Returned(CQDataSource& ds, int reg, const QString& partner, double& faces)
{
    return partnerFaces(ds, returnedFaces(reg), reg, partner, faces);
}

bool ZQChequeFigures::RecountPartners(CQDataSource& ds, int reg, const QStringList& partners)
{
    const QString master = reg == 1 ? QStringLiteral("ZQAP") : QStringLiteral("ZQAR");
    const int digits = ZQApp().AmountPoint;
    struct Figure {
        const char* column;
        QString (*faces)(int);
    };
    for (const Figure& f : {Figure{"ChqOnHand", &onHandFaces}, Figure{"ChqReturn", &returnedFaces}}) {
        const QString column = QLatin1String(f.column);
        if (!ds.Dialect().ColumnExists(ds, master, column))
            continue;
        QHash<QString, double> faces;
        if (!facesByPartner(ds, f.faces(reg), reg, partners, faces))
            return false;
        QList<QPair<QString, double>> changed;
        {
            CQRowset rs(ds);
            if (!rs.Open(QStringLiteral("SELECT Code, COALESCE(%1, 0) FROM %2 WHERE %3")
                             .arg(column, master, amongCodes(QStringLiteral("Code"), partners)),
                         bound(partners)))
                return false;
            for (; !rs.IsEOF(); rs.FetchRow()) {
                const double figure = ZQRound(faces.value(rs.GetFieldValue(1).trimmed()), digits);
                // Only a figure that differs is written: a partner never given
                // one (NULL) keeps it while it is nothing, so a recount of
                // sound books changes no row.
                if (std::abs(rs.GetFieldValueDouble(2) - figure) >= 0.005)
                    changed.append({rs.GetFieldValue(1), figure});
            }
        }
        for (const auto& [code, figure] : std::as_const(changed))
            if (ds.Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Code = ?").arg(master, column), {figure, code}) < 0)
                return false;
    }
    return true;
}

namespace {

// The partners of the document's register rows (DocNo and SaveFrom its own).
bool partnersOfDocument(CQDataSource& ds, int reg, int saveFrom, const QString& docNo, QStringList& partners)
{
    const QString table = reg == 1 ? QStringLiteral("ZQChqOut") : QStringLiteral("ZQChqIn");
    const QString partner = reg == 1 ? QStringLiteral("ApCode") : QStringLiteral("ArCode");
    if (docNo.trimmed().isEmpty())
        return true;
    CQRowset rs(ds);
    if (!rs.Open(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE DocNo = ? AND COALESCE(SaveFrom, 0) = ? AND %1 IS NOT NULL")
                     .arg(partner, table),
                 {docNo.trimmed(), saveFrom}))
        return false;
    for (; !rs.IsEOF(); rs.FetchRow()) {
        const QString code = rs.GetFieldValue(1).trimmed();
        if (!code.isEmpty() && !partners.contains(code))
            partners << code;
    }
    return true;
}

} // namespace

bool ZQChequeFigures::PartnersBefore(CQDataSource& ds, int reg, int saveFrom, const QString& storedNo, const QString& party,
                                     QStringList& partners)
{
    if (!partnersOfDocument(ds, reg, saveFrom, storedNo, partners))
        return false;
    if (!party.trimmed().isEmpty() && !partners.contains(party.trimmed()))
        partners << party.trimmed();
    return true;
}

bool ZQChequeFigures::RecountDocument(CQDataSource& ds, int reg, int saveFrom, const QString& docNo, QStringList partners)
{
    // A document that held no cheque and registers none moves no figure.
    if (partners.isEmpty())
        return true;
    return partnersOfDocument(ds, reg, saveFrom, docNo, partners) && RecountPartners(ds, reg, partners);
}
