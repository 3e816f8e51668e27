#pragma once
// Salted password hashes (PBKDF2 with HMAC-SHA256). Only the hash is ever kept.

#include <QString>

#include "zq_dataaccess_export.h"

// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64 parts). Iterations 0
// (or less) take the program's own count; a test may ask for a cheap one.
ZQ_DATAACCESS_EXPORT QString ZQPasswordHash(const QString& password, int iterations = 0);
// True when the password matches the stored hash (compared in constant time).
ZQ_DATAACCESS_EXPORT bool ZQPasswordVerify(const QString& password, const QString& stored);
// True when the stored text is one of our hashes (and not a legacy clear value).
ZQ_DATAACCESS_EXPORT bool ZQIsPasswordHash(const QString& stored);
// A random password of letters and digits, for a generated administrator.
ZQ_DATAACCESS_EXPORT QString ZQGeneratePassword(int length = 12);

// The SCRAM-SHA-256 verifier of a database server login's password
// ("SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>"), as the server
// keeps it: handing the server this instead of the password keeps the password
// itself out of statements and server logs. A fresh salt unless one is given.
ZQ_DATAACCESS_EXPORT QString ZQScramVerifier(const QString& password, const QByteArray& salt = QByteArray(), int iterations = 4096);
