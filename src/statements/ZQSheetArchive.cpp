/*
 * Turns texts, counts, string lists and record references into bytes and back; a sheet is read by
 * making the same calls in the same order as it was written. Lengths too large for a short field
 * escape to a wider one. Writer and reader each number classes and objects with one running
 * counter, and both must advance alike, or later class references find the wrong entry. A failed
 * read returns false up through its callers. The reader holds a reference to the caller's bytes,
 * which must outlive it.
 */
#include "ZQSheetArchive.h"

#include "ZQCp874.h"

#include <cstring>

namespace {
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigObjectTag = 0x7FFF;
constexpr uint32_t kBigClassTag = 0x80000000u;
} // namespace

// The length counts code-page bytes after conversion, not characters. Up to 254 bytes take one
// length byte; 300 bytes give FF 2C 01. From 0xFFFE up the 32-bit form is used, because the reader
// takes 0xFFFE as the mark of wide text.
void ZQArchiveWriter::String(const QString& text)
{
    const QByteArray b = ZQToCp874(text);
    const auto n = uint32_t(b.size());
    if (n < 0xFF) {
        Byte(uint8_t(n));
    } else if (n < 0xFFFE) {
        Byte(0xFF);
        UInt16(uint16_t(n));
    } else {
        Byte(0xFF);
        UInt16(0xFFFF);
        UInt32(n);
    }
    Bytes(b);
}

void ZQArchiveWriter::Count(uint32_t n)
{
    // 0xFFFF itself needs the long form, since it is the escape value.
    if (n < 0xFFFF) {
        UInt16(uint16_t(n));
    } else {
        UInt16(0xFFFF);
        UInt32(n);
    }
}

void ZQArchiveWriter::StringArray(const QStringList& list)
{
    Count(uint32_t(list.size()));
    for (const QString& s : list)
        String(s);
}

void ZQArchiveWriter::ObjectHeader(const char* className)
{
    const QByteArray name(className);
    auto it = m_classes.constFind(name);
    if (it == m_classes.constEnd()) {
        UInt16(kNewClassTag);
        UInt16(0); // schema
        UInt16(uint16_t(name.size()));
        Bytes(name);
        // The class takes one number and its object the next: the first record is class 1 and
        // object 2, a second of that class is object 3, and a new class is then 4.
        m_classes.insert(name, m_next++);
    } else if (*it < kBigObjectTag) {
        UInt16(uint16_t(kClassTag | *it));
    } else {
        UInt16(kBigObjectTag);
        UInt32(kBigClassTag | *it);
    }
    ++m_next; // the object itself
}

bool ZQArchiveReader::raw(void* p, int n)
{
    if (m_pos + n > m_bytes.size())
        return Fail(QStringLiteral("the file ends early"));
    std::memcpy(p, m_bytes.constData() + m_pos, size_t(n));
    m_pos += n;
    return true;
}

bool ZQArchiveReader::Fail(const QString& why)
{
    // The first failure is kept with its position; later ones that follow from it don't replace
    // it.
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1 (at byte %2)").arg(why).arg(m_pos);
    return false;
}

bool ZQArchiveReader::Bytes(QByteArray& out, int n)
{
    if (n < 0 || m_pos + n > m_bytes.size())
        return Fail(QStringLiteral("the file ends early"));
    out = m_bytes.mid(m_pos, n);
    m_pos += n;
    return true;
}

namespace {
// The length after a first byte of 0xFF: a uint16, or 0xFFFF and a uint32.
bool longLength(ZQArchiveReader& ar, uint16_t w, uint32_t& n)
{
    if (w != 0xFFFF) {
        n = w;
        return true;
    }
    return ar.UInt32(n);
}
} // namespace

bool ZQArchiveReader::String(QString& text)
{
    uint8_t b = 0;
    if (!Byte(b))
        return false;
    uint32_t n = b;
    if (b == 0xFF) {
        uint16_t w = 0;
        if (!UInt16(w))
            return false;
        if (w == 0xFFFE) {
            // Wide text: a second length prefix counting UTF-16 units.
            uint8_t b2 = 0;
            if (!Byte(b2))
                return false;
            uint32_t units = b2;
            if (b2 == 0xFF) {
                uint16_t w2 = 0;
                if (!UInt16(w2) || !longLength(*this, w2, units))
                    return false;
            }
            // Checked before doubling: 0x80000000 units would wrap to 0 bytes and pass the read
            // below.
            if (units > uint32_t(m_bytes.size()))
                return Fail(QStringLiteral("the file ends early"));
            QByteArray raw16;
            if (!Bytes(raw16, int(units * 2)))
                return false;
            text = QString::fromUtf16(reinterpret_cast<const char16_t*>(raw16.constData()), qsizetype(units));
            return true;
        }
        if (!longLength(*this, w, n))
            return false;
    }
    if (n > uint32_t(m_bytes.size()))
        return Fail(QStringLiteral("the file ends early"));
    QByteArray raw8;
    if (!Bytes(raw8, int(n)))
        return false;
    text = ZQFromCp874(raw8);
    return true;
}

bool ZQArchiveReader::Count(uint32_t& n)
{
    uint16_t w = 0;
    if (!UInt16(w))
        return false;
    if (w != 0xFFFF) {
        n = w;
        return true;
    }
    return UInt32(n);
}

bool ZQArchiveReader::StringArray(QStringList& list)
{
    list.clear();
    uint32_t n = 0;
    if (!Count(n))
        return false;
    for (uint32_t i = 0; i < n; ++i) {
        QString s;
        if (!String(s))
            return false;
        list << s;
    }
    return true;
}

bool ZQArchiveReader::ObjectHeader(QByteArray& className)
{
    static const QList<QByteArray> known = {"_ROW_OBJECT", "_FS_CELL_OBJECT", "_FS_FML_CELL_OBJECT", "_FS_COL_OBJECT"};
    uint16_t tag = 0;
    if (!UInt16(tag))
        return false;
    className.clear();
    // A null reference uses up no number, matching Null() in the writer.
    if (tag == kNullTag)
        return true;
    if (tag == kNewClassTag) {
        uint16_t schema = 0, len = 0;
        QByteArray name;
        if (!UInt16(schema) || !UInt16(len) || !Bytes(name, len))
            return false;
        if (!known.contains(name))
            return Fail(QStringLiteral("unknown record class \"%1\"").arg(QString::fromLatin1(name)));
        m_classes.insert(m_next++, name);
        className = name;
    } else {
        uint32_t ref = tag;
        if (tag == kBigObjectTag) {
            if (!UInt32(ref))
                return false;
        } else if (tag & kClassTag) {
            // The short form is widened so that one lookup serves both: 0x8001 becomes 0x80000001,
            // class 1.
            ref = kBigClassTag | (tag & ~kClassTag);
        }
        if (!(ref & kBigClassTag))
            return Fail(QStringLiteral("a record written twice"));
        auto it = m_classes.constFind(ref & ~kBigClassTag);
        if (it == m_classes.constEnd())
            return Fail(QStringLiteral("a reference to an unknown class"));
        className = *it;
    }
    ++m_next; // the object itself
    return true;
}
