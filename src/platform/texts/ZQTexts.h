#pragma once
// Texts by key, in Thai or English. The shipped texts are the tab-separated
// files of src/resources/texts (key, Thai, English), embedded as resources
// under ":/texts/". A key without a text shows the key itself.

#include <QHash>
#include <QString>

#include "zq_texts_export.h"

class ZQ_TEXTS_EXPORT ZQTexts {
public:
    enum Language { Thai = 0, English = 1 };
    static ZQTexts& Instance();

    // The language from the registry stand-in value "USER_RES_MODE" (0 Thai, else English).
    void SetResMode(int mode) { m_lang = mode ? English : Thai; }
    int ResMode() const { return m_lang == English ? 1 : 0; }

    // The text of a key in the current language (flag is kept for callers that pass one).
    QString Get(const QString& key, int flag = 0) const;
    QString Get(const QString& key, Language lang) const;
    bool Has(const QString& key) const;
    // A caption "KEY$Thai text": the key's text, or the text after '$' when the key has none.
    QString Caption(const QString& caption) const;
    // A find list's title or column heading as the company's settings keep it
    // (a caption, or the sample's words in Thai): in English, the English of
    // the shipped find-list text ("FIND_TEXT_...") that reads so in Thai; the
    // clerk's own words stay as they are.
    QString FindListText(const QString& text) const;

    // Adds or replaces texts (the texts database may hold newer ones than shipped).
    void Set(const QString& key, const QString& thai, const QString& english);
    // Loads every ":/texts/*.tsv" (and any files given); returns the number of keys.
    int LoadShipped();
    int LoadFile(const QString& path);
    // The shipped texts' checksum, to know when the texts database needs refreshing.
    QString ShippedChecksum() const { return m_checksum; }
    const QHash<QString, QPair<QString, QString>>& All() const { return m_texts; }

private:
    ZQTexts();
    int parse(const QByteArray& data);
    QHash<QString, QPair<QString, QString>> m_texts;
    mutable QHash<QString, QString> m_findTexts; // Thai words -> key, made at the first use
    Language m_lang = Thai;
    QString m_checksum;
};

// The text of a key in the user's language.
inline QString ZQRes(const QString& key) { return ZQTexts::Instance().Get(key); }
