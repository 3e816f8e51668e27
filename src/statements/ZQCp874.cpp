#include "ZQCp874.h"

namespace {
// Private-use block that carries undefined bytes through a read and a write.
constexpr char16_t kUndefinedBase = 0xF700;

// The Windows additions above ASCII and below the Thai letters.
struct Extra {
    unsigned char byte;
    char16_t ch;
};
constexpr Extra kExtras[] = {{0x80, 0x20AC}, {0x85, 0x2026}, {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C},
                             {0x94, 0x201D}, {0x95, 0x2022}, {0x96, 0x2013}, {0x97, 0x2014}, {0xA0, 0x00A0}};

// Thai letters, vowels and digits: 0xA1..0xDA and 0xDF..0xFB map onto U+0E01 onwards.
bool thaiByte(unsigned char b) { return (b >= 0xA1 && b <= 0xDA) || (b >= 0xDF && b <= 0xFB); }
} // namespace

QString ZQFromCp874(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += QChar(b);
        } else if (thaiByte(b)) {
            out += QChar(char16_t(0x0E01 + (b - 0xA1)));
        } else {
            char16_t ch = kUndefinedBase + b;
            for (const Extra& e : kExtras)
                if (e.byte == b)
                    ch = e.ch;
            out += QChar(ch);
        }
    }
    return out;
}

QByteArray ZQToCp874(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar qc : text) {
        const char16_t ch = qc.unicode();
        char b = '?';
        if (ch < 0x80) {
            b = char(ch);
        } else if (ch >= 0x0E01 && ch <= 0x0E5B && thaiByte((unsigned char)(0xA1 + (ch - 0x0E01)))) {
            b = char(0xA1 + (ch - 0x0E01));
        } else if (ch >= kUndefinedBase + 0x80 && ch <= kUndefinedBase + 0xFF) {
            b = char(ch - kUndefinedBase);
        } else {
            for (const Extra& e : kExtras)
                if (e.ch == ch)
                    b = char(e.byte);
        }
        out += b;
    }
    return out;
}
