#include "designfile/DesignFileWriter.h"

#include "designfile/DesignFileFormat.h"

#include "core/LargePages.h"

#include <algorithm>
#include <charconv>
#include <cstring>


namespace vantrel {

namespace {

using namespace DesignFileFormat;

// Room for one element line without its texts, to size the file up front.
constexpr qsizetype typicalElementLength = 160;

// The text being written, put straight into room the array grows ahead of
// need: a large design is written in millions of small pieces, and an
// append to a QByteArray is a call with checks of its own for each.
class JsonText {
public:
    explicit JsonText(qsizetype expected)
    {
        m_bytes.resize(std::max<qsizetype>(expected, 64));
        // The room of a large design is filled at once: in large pages, far
        // fewer faults make it ready.
        preferLargePages(m_bytes.data(), size_t(m_bytes.size()));
        m_at = m_bytes.data();
        m_end = m_at + m_bytes.size();
    }

    // Room for n more chars from where the text stands.
    char *room(qsizetype n)
    {
        if (m_end - m_at < n)
            grow(n);
        return m_at;
    }
    void wrote(qsizetype n) { m_at += n; }

    void append(const char *text, qsizetype n)
    {
        std::memcpy(room(n), text, size_t(n));
        m_at += n;
    }
    JsonText &operator+=(char c)
    {
        *room(1) = c;
        ++m_at;
        return *this;
    }
    template <size_t N>
    JsonText &operator+=(const char (&text)[N])
    {
        append(text, qsizetype(N - 1));
        return *this;
    }
    JsonText &operator+=(QLatin1StringView text)
    {
        append(text.data(), text.size());
        return *this;
    }
    JsonText &operator+=(int number)
    {
        char *const at = room(16);
        m_at = std::to_chars(at, at + 16, number).ptr;
        return *this;
    }

    QByteArray take() &&
    {
        m_bytes.truncate(m_at - m_bytes.data());
        return std::move(m_bytes);
    }

private:
    void grow(qsizetype n)
    {
        const qsizetype used = m_at - m_bytes.data();
        m_bytes.resize(std::max(used + n, 2 * m_bytes.size()));
        m_at = m_bytes.data() + used;
        m_end = m_bytes.data() + m_bytes.size();
    }

    QByteArray m_bytes;
    char *m_at = nullptr;
    char *m_end = nullptr;
};

void appendEscaped(JsonText &json, char16_t c)
{
    static const char hex[] = "0123456789abcdef";
    switch (c) {
    case u'"': json += "\\\""; return;
    case u'\\': json += "\\\\"; return;
    case u'\b': json += "\\b"; return;
    case u'\f': json += "\\f"; return;
    case u'\n': json += "\\n"; return;
    case u'\r': json += "\\r"; return;
    case u'\t': json += "\\t"; return;
    default: break;
    }
    const char escape[] = {'\\', 'u', hex[(c >> 12) & 0xF], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF], hex[c & 0xF]};
    json.append(escape, sizeof escape);
}

void appendUtf8(JsonText &json, char32_t c)
{
    if (c < 0x800) {
        json += char(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        json += char(0xE0 | (c >> 12));
        json += char(0x80 | ((c >> 6) & 0x3F));
    } else {
        json += char(0xF0 | (c >> 18));
        json += char(0x80 | ((c >> 12) & 0x3F));
        json += char(0x80 | ((c >> 6) & 0x3F));
    }
    json += char(0x80 | (c & 0x3F));
}

// A JSON string of the text, as UTF-8. Every UTF-16 text comes back as it
// was: a lone surrogate, which UTF-8 cannot hold, is written as an escape.
void appendString(JsonText &json, QStringView text)
{
    json += '"';
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    // Runs of plain ASCII, most texts whole, go in a char each without a
    // check of room; at most so many at a time, so that a long text does not
    // take room for all of it at once.
    constexpr qsizetype longestRun = 4096;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype run = std::min(n - i, longestRun);
        char *out = json.room(run);
        qsizetype plain = 0;
        while (plain < run) {
            const char16_t c = p[i + plain];
            if (c < 0x20 || c >= 0x80 || c == u'"' || c == u'\\')
                break;
            out[plain++] = char(c);
        }
        json.wrote(plain);
        i += plain;
        if (plain == run) {
            --i;
            continue;
        }
        const char16_t c = p[i];
        if (c < 0x80)
            appendEscaped(json, c);
        else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            appendUtf8(json, QChar::surrogateToUcs4(c, p[++i]));
        else if (QChar::isSurrogate(c))
            appendEscaped(json, c);
        else
            appendUtf8(json, c);
    }
    json += '"';
}

// The format's own words need no escapes.
void appendName(JsonText &json, QLatin1StringView name)
{
    json += '"';
    json += name;
    json += '"';
}

void appendKey(JsonText &json, QLatin1StringView key)
{
    appendName(json, key);
    json += ": ";
}

void appendElement(JsonText &json, const DesignControl &c)
{
    json += '{';
    appendKey(json, kindKey);
    appendName(json, kindName(c.kind));
    json += ", ";
    appendKey(json, indexKey);
    json += c.index;
    for (const auto &[key, value] : {std::pair{leftKey, c.Left}, std::pair{topKey, c.Top},
                                     std::pair{widthKey, c.Width}, std::pair{heightKey, c.Height}}) {
        json += ", ";
        appendKey(json, key);
        json.wrote(twipsText(value, json.room(twipsTextRoom)));
    }
    json += ", ";
    appendKey(json, wordsKey);
    appendString(json, c.words);
    json += ", ";
    appendKey(json, toolTipKey);
    appendString(json, c.toolTip);
    json += ", ";
    appendKey(json, visibleKey);
    json += c.visible ? QLatin1StringView("true") : QLatin1StringView("false");
    json += '}';
}

void appendWindow(JsonText &json, const FormSettings &window)
{
    json += "{\n        ";
    appendKey(json, captionKey);
    appendString(json, window.caption);
    for (const auto &[key, value] : {std::pair{leftKey, window.Left}, std::pair{topKey, window.Top},
                                     std::pair{widthKey, window.Width}, std::pair{heightKey, window.Height}}) {
        json += ",\n        ";
        appendKey(json, key);
        json.wrote(twipsText(value, json.room(twipsTextRoom)));
    }
    json += "\n    }";
}

void appendCounters(JsonText &json, const DesignState &state)
{
    json += '{';
    QLatin1StringView separator("\n        ");
    for (ControlKind kind : allControlKinds) {
        json += separator;
        appendKey(json, kindName(kind));
        json += state.counter(kind);
        separator = QLatin1StringView(",\n        ");
    }
    json += "\n    }";
}

void appendElements(JsonText &json, const DesignState &state)
{
    json += '[';
    QLatin1StringView separator("\n        ");
    for (const ControlRef &ref : state.stacking) {
        json += separator;
        appendElement(json, state.elements[kindSlot(ref.kind)][static_cast<size_t>(ref.index - 1)]);
        separator = QLatin1StringView(",\n        ");
    }
    json += "\n    ]";
}

qsizetype expectedLength(const DesignState &state)
{
    qsizetype length = 512;
    for (const std::vector<DesignControl> &pool : state.elements) {
        for (const DesignControl &c : pool)
            length += typicalElementLength + c.words.size() + c.toolTip.size();
    }
    return length;
}

} // namespace

QByteArray designFileBytes(const DesignDocument &document)
{
    Q_ASSERT(isConsistent(document.state));
    JsonText json(expectedLength(document.state));
    json += "{\n    ";
    appendKey(json, formatKey);
    appendName(json, formatName);
    json += ",\n    ";
    appendKey(json, versionKey);
    json += version;
    json += ",\n    ";
    appendKey(json, windowKey);
    appendWindow(json, document.window);
    json += ",\n    ";
    appendKey(json, countersKey);
    appendCounters(json, document.state);
    json += ",\n    ";
    appendKey(json, elementsKey);
    appendElements(json, document.state);
    json += "\n}\n";
    return std::move(json).take();
}

FileWriteResult saveDesignFile(const DesignDocument &document, const QString &path, FileWriteMode mode)
{
    return writeFileAtomically(path, designFileBytes(document), mode);
}

QByteArray controlRecordsBytes(const std::vector<DesignControl> &controls)
{
    JsonText json(64 + qsizetype(controls.size()) * typicalElementLength);
    json += "{\n    ";
    appendKey(json, versionKey);
    json += version;
    json += ",\n    ";
    appendKey(json, elementsKey);
    json += '[';
    QLatin1StringView separator("\n        ");
    for (const DesignControl &c : controls) {
        json += separator;
        appendElement(json, c);
        separator = QLatin1StringView(",\n        ");
    }
    json += "\n    ]\n}\n";
    return std::move(json).take();
}

} // namespace vantrel
