#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <string>
#include <utility>

namespace vantrel {

// Reads JSON text a value at a time, without building a document, for the
// design file reader's quick path. It reads only what it is sure
// QJsonDocument reads the same way: strict JSON, numbers that come out as
// the same double, strings whose text is the same. Anything else (a syntax
// fault, a number that QJsonDocument would refuse or read otherwise, an
// escape or byte it treats in its own way, a key given twice, a nesting
// deeper than a design file has) makes the scanner give up, so that the
// caller reads the text the full way and refuses it, or reads it, exactly
// as before.
class JsonScanner {
public:
    explicit JsonScanner(QByteArrayView json) : m_at(json.data()), m_end(json.data() + json.size()) {}

    bool gaveUp() const { return m_gaveUp; }
    // The first byte not read yet: nothing before it is looked at again.
    const char *position() const { return m_at; }
    const char *end() const { return m_end; }
    // Goes on from a place further on in the same text, up to which another
    // scanner has read it.
    void resumeAt(const char *at)
    {
        Q_ASSERT(at >= m_at && at <= m_end);
        m_at = at;
    }

    // A key of an object as it stands in the text, without decoding it when
    // it has no escapes and no byte beyond ASCII, as every key the writer
    // writes.
    class Key {
    public:
        bool is(QLatin1StringView name) const { return m_plain ? m_raw == name : m_decoded == name; }
        // The key's text when it is plain, otherwise empty.
        QLatin1StringView plain() const { return m_plain ? m_raw : QLatin1StringView(); }
        QString text() const { return m_plain ? QString(m_raw) : m_decoded; }

    private:
        friend class JsonScanner;
        QLatin1StringView m_raw;
        QString m_decoded;
        bool m_plain = true;
    };

    enum class Step { Item, End, GaveUp };

    // Takes the next byte, after white space, when it is c.
    bool take(char c)
    {
        skipSpace();
        if (m_at < m_end && *m_at == c) {
            ++m_at;
            return true;
        }
        return giveUp();
    }
    // The next byte after white space, without taking it; 0 at the end.
    char peek()
    {
        skipSpace();
        return m_at < m_end ? *m_at : '\0';
    }
    // Only white space is left.
    bool atEnd();

    // In an object whose '{' is taken: the next member's key and its ':'
    // (Item), or the closing '}' (End). first is true before the first
    // member and false after it. Inline, as it comes before every value of
    // an object.
    Step nextMember(bool &first, Key &key)
    {
        skipSpace();
        if (m_at < m_end && *m_at == '}') {
            ++m_at;
            return Step::End;
        }
        if (!first) {
            if (!take(','))
                return Step::GaveUp;
            skipSpace();
        }
        first = false;
        if (!readKey(key) || !take(':'))
            return Step::GaveUp;
        return Step::Item;
    }
    // In an array whose '[' is taken: before the next item (Item), or the
    // closing ']' taken (End).
    Step nextItem(bool &first);

    // Takes an object whole, handing each member's key to read, which reads
    // or skips its value and returns false to give up. True once the closing
    // '}' is taken.
    template <typename Read>
    bool forEachMember(Read &&read)
    {
        if (!take('{'))
            return false;
        bool first = true;
        Key key;
        while (true) {
            switch (nextMember(first, key)) {
            case Step::End: return true;
            case Step::GaveUp: return false;
            case Step::Item:
                if (!read(std::as_const(key)))
                    return giveUp();
                break;
            }
        }
    }

    bool readString(QString &text);
    // A string as a Key: plain words, such as a kind's name, are looked at
    // where they stand, without making a QString of them.
    bool readWord(Key &word);
    bool readNumber(double &value);
    bool readBool(bool &value);
    // Any value, checked as strictly as those read, and left.
    bool skipValue() { return skipValue(0); }
    // Any value as QJsonDocument would give it; an object that names a key
    // twice is given up.
    bool readValue(QJsonValue &value) { return readValue(value, 0); }

private:
    bool giveUp()
    {
        m_gaveUp = true;
        m_at = m_end;
        return false;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    // Inline, as it comes before every token.
    void skipSpace()
    {
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
    }
    // The bytes that a string holds as they are in the common case: ASCII
    // other than the quote, the backslash and control bytes.
    static bool isPlainStringByte(char c)
    {
        const uchar u = uchar(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    }
    const char *endOfPlainBytes(const char *from) const
    {
        while (from < m_end && isPlainStringByte(*from))
            ++from;
        return from;
    }
    bool readKey(Key &key)
    {
        if (m_at >= m_end || *m_at != '"')
            return giveUp();
        const char *from = ++m_at;
        const char *at = endOfPlainBytes(from);
        if (at < m_end && *at == '"') {
            key.m_plain = true;
            key.m_raw = QLatin1StringView(from, at - from);
            m_at = at + 1;
            return true;
        }
        key.m_plain = false;
        return decodeString(from, key.m_decoded);
    }
    bool decodeString(const char *from, QString &text);
    bool readLiteral(QLatin1StringView word);
    // Where a value may end: QJsonDocument reads a few forms that JSON does
    // not have ("1.", ".5"), and refuses others ("01"); a number or a word
    // that runs on into anything but these is left to it.
    bool endsValue() const
    {
        return m_at < m_end && (isSpace(*m_at) || *m_at == ',' || *m_at == '}' || *m_at == ']');
    }
    bool skipValue(int depth);
    bool readValue(QJsonValue &value, int depth);

    const char *m_at;
    const char *m_end;
    bool m_gaveUp = false;
    std::u16string m_units; // of a string with escapes or beyond ASCII
};

} // namespace vantrel
