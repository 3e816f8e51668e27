#pragma once
// Salted password hashes (PBKDF2 with HMAC-SHA256). Only the hash is ever kept.

#include <QString>

// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (base64 parts).
QString ZQPasswordHash(const QString& password);
// True when the password matches the stored hash (compared in constant time).
bool ZQPasswordVerify(const QString& password, const QString& stored);
// True when the stored text is one of our hashes (and not a legacy clear value).
bool ZQIsPasswordHash(const QString& stored);
// A random password of letters and digits, for a generated administrator.
QString ZQGeneratePassword(int length = 12);
