/*
 * Derives keys from passwords with PBKDF2 and writes them as text, for the program's own users and
 * for a PostgreSQL login. ZQPasswordHash stores the count and salt beside the key, and
 * ZQPasswordVerify reads them back to derive the key again and compare. ZQScramVerifier shares the
 * derivation but writes the server's format, which ZQIsPasswordHash does not accept.
 */
#include "ZQPassword.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {
// Changing this affects new hashes only, since each stored one carries its own count.
constexpr int kIterations = 60000;
// One SHA-256 digest long, so a single block fills the key. Another length would make every hash
// already stored fail the comparison.
constexpr int kKeyBytes = 32;

QByteArray randomBytes(int n)
{
    QByteArray out(n, Qt::Uninitialized);
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(QRandomGenerator::system()->bounded(256));
    return out;
}

QByteArray pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations)
{
    QByteArray out;
    for (quint32 block = 1; out.size() < kKeyBytes; ++block) {
        QByteArray b = salt;
        // The block number, counted from 1, follows the salt as four bytes, highest first, as
        // PBKDF2 lays down.
        b.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        QByteArray u = QMessageAuthenticationCode::hash(b, password, QCryptographicHash::Sha256);
        QByteArray t = u;
        // The first round is done above, so the loop starts at 1; the password is the HMAC key in
        // each round.
        for (int i = 1; i < iterations; ++i) {
            u = QMessageAuthenticationCode::hash(u, password, QCryptographicHash::Sha256);
            for (int j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        out += t;
    }
    return out.left(kKeyBytes);
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over all bytes with no early exit, so the time does not tell where
    // the first one lies.
    unsigned char d = 0;
    for (int i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}
} // namespace

QString ZQPasswordHash(const QString& password, int iterations)
{
    if (iterations <= 0)
        iterations = kIterations;
    const QByteArray salt = randomBytes(16);
    const QByteArray key = pbkdf2(password.toUtf8(), salt, iterations);
    // Base64 has no "$", so splitting at it gives exactly four parts again.
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

bool ZQIsPasswordHash(const QString& stored)
{
    const QStringList p = stored.split(QLatin1Char('$'));
    // Only the form is checked: four parts, the scheme's name and a positive count. Salt and key
    // are not decoded here.
    return p.size() == 4 && p.at(0) == QLatin1String("pbkdf2-sha256") && p.at(1).toInt() > 0;
}

bool ZQPasswordVerify(const QString& password, const QString& stored)
{
    if (!ZQIsPasswordHash(stored))
        return false;
    const QStringList p = stored.split(QLatin1Char('$'));
    // The upper bound limits the work a stored count can ask for.
    const int iterations = qBound(1, p.at(1).toInt(), 10000000);
    const QByteArray salt = QByteArray::fromBase64(p.at(2).toLatin1());
    const QByteArray want = QByteArray::fromBase64(p.at(3).toLatin1());
    return constantTimeEqual(pbkdf2(password.toUtf8(), salt, iterations), want);
}

QString ZQGeneratePassword(int length)
{
    // Leaves out characters easily misread for one another, such as I, l, 1, O and 0.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString out;
    // The size less one keeps the terminating null out of the draw; a length of zero or less gives
    // an empty text.
    for (int i = 0; i < length; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return out;
}

QString ZQScramVerifier(const QString& password, const QByteArray& givenSalt, int iterations)
{
    const QByteArray salt = givenSalt.isEmpty() ? randomBytes(16) : givenSalt;
    // The server prepares the password by its compatibility normalisation first.
    const QByteArray salted = pbkdf2(password.normalized(QString::NormalizationForm_KC).toUtf8(), salt, iterations);
    const QByteArray clientKey = QMessageAuthenticationCode::hash(QByteArrayLiteral("Client Key"), salted, QCryptographicHash::Sha256);
    // The verifier carries the hash of the client key, not that key or the salted password.
    const QByteArray storedKey = QCryptographicHash::hash(clientKey, QCryptographicHash::Sha256);
    const QByteArray serverKey = QMessageAuthenticationCode::hash(QByteArrayLiteral("Server Key"), salted, QCryptographicHash::Sha256);
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(serverKey.toBase64()));
}
