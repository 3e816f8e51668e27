#pragma once
// The framework archive that sheet files are written in: little-endian
// numbers, length-prefixed code-page texts, counts, and object references
// that name a record's class the first time it is written.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "zq_statements_export.h"

class _FS_CELL_OBJECT;

class ZQ_STATEMENTS_EXPORT ZQArchiveWriter {
public:
    void Int32(int32_t v) { raw(&v, 4); }
    void UInt32(uint32_t v) { raw(&v, 4); }
    void UInt16(uint16_t v) { raw(&v, 2); }
    void Byte(uint8_t v) { m_bytes.append(char(v)); }
    void Bytes(const QByteArray& b) { m_bytes.append(b); }
    void String(const QString& text);
    void Count(uint32_t n);
    void StringArray(const QStringList& list);
    // The reference of one object of the class: the class in full the first
    // time, else its index. The caller writes the body after it.
    void ObjectHeader(const char* className);
    void Null() { UInt16(0); }
    const QByteArray& Data() const { return m_bytes; }

private:
    void raw(const void* p, int n) { m_bytes.append(static_cast<const char*>(p), n); }
    QByteArray m_bytes;
    QHash<QByteArray, uint32_t> m_classes;
    uint32_t m_next = 1;
};

class ZQ_STATEMENTS_EXPORT ZQArchiveReader {
public:
    explicit ZQArchiveReader(const QByteArray& bytes) : m_bytes(bytes) {}
    bool Int32(int32_t& v) { return raw(&v, 4); }
    bool UInt32(uint32_t& v) { return raw(&v, 4); }
    bool UInt16(uint16_t& v) { return raw(&v, 2); }
    bool Byte(uint8_t& v) { return raw(&v, 1); }
    bool Bytes(QByteArray& out, int n);
    bool String(QString& text);
    bool Count(uint32_t& n);
    bool StringArray(QStringList& list);
    // The class of the next object reference: its name, empty for a null
    // reference. False for a damaged reference, a reference to an object read
    // before (sheets never write one) or an unknown class.
    bool ObjectHeader(QByteArray& className);
    bool Fail(const QString& why);
    QString Error() const { return m_error; }
    bool AtEnd() const { return m_pos >= m_bytes.size(); }

private:
    bool raw(void* p, int n);
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
    QString m_error;
    uint32_t m_next = 1;
    QHash<uint32_t, QByteArray> m_classes;
};
