#include "designfile/DesignFileWriter.h"

#include "designfile/DesignFileFormat.h"


namespace vantrel {

namespace {

using namespace DesignFileFormat;

// Room for one element line without its texts, to size the file up front.
constexpr qsizetype typicalElementLength = 160;

void appendEscaped(QByteArray &json, char16_t c)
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

void appendUtf8(QByteArray &json, char32_t c)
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
void appendString(QByteArray &json, QStringView text)
{
    json += '"';
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x20 || c == u'"' || c == u'\\')
            appendEscaped(json, c);
        else if (c < 0x80)
            json += char(c);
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
void appendName(QByteArray &json, QLatin1StringView name)
{
    json += '"';
    json += name;
    json += '"';
}

void appendKey(QByteArray &json, QLatin1StringView key)
{
    appendName(json, key);
    json += ": ";
}

void appendElement(QByteArray &json, const DesignControl &c)
{
    json += '{';
    appendKey(json, kindKey);
    appendName(json, kindName(c.kind));
    json += ", ";
    appendKey(json, indexKey);
    json += QByteArray::number(c.index);
    for (const auto &[key, value] : {std::pair{leftKey, c.Left}, std::pair{topKey, c.Top},
                                     std::pair{widthKey, c.Width}, std::pair{heightKey, c.Height}}) {
        json += ", ";
        appendKey(json, key);
        appendTwips(json, value);
    }
    json += ", ";
    appendKey(json, wordsKey);
    appendString(json, c.words);
    json += ", ";
    appendKey(json, toolTipKey);
    appendString(json, c.toolTip);
    json += ", ";
    appendKey(json, visibleKey);
    json += c.visible ? "true" : "false";
    json += '}';
}

void appendWindow(QByteArray &json, const FormSettings &window)
{
    json += "{\n        ";
    appendKey(json, captionKey);
    appendString(json, window.caption);
    for (const auto &[key, value] : {std::pair{leftKey, window.Left}, std::pair{topKey, window.Top},
                                     std::pair{widthKey, window.Width}, std::pair{heightKey, window.Height}}) {
        json += ",\n        ";
        appendKey(json, key);
        appendTwips(json, value);
    }
    json += "\n    }";
}

void appendCounters(QByteArray &json, const DesignState &state)
{
    json += '{';
    const char *separator = "\n        ";
    for (ControlKind kind : allControlKinds) {
        json += separator;
        appendKey(json, kindName(kind));
        json += QByteArray::number(state.counter(kind));
        separator = ",\n        ";
    }
    json += "\n    }";
}

void appendElements(QByteArray &json, const DesignState &state)
{
    json += '[';
    const char *separator = "\n        ";
    for (const ControlRef &ref : state.stacking) {
        json += separator;
        appendElement(json, state.elements[kindSlot(ref.kind)][static_cast<size_t>(ref.index - 1)]);
        separator = ",\n        ";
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
    QByteArray json;
    json.reserve(expectedLength(document.state));
    json += "{\n    ";
    appendKey(json, formatKey);
    appendName(json, formatName);
    json += ",\n    ";
    appendKey(json, versionKey);
    json += QByteArray::number(version);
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
    return json;
}

FileWriteResult saveDesignFile(const DesignDocument &document, const QString &path, FileWriteMode mode)
{
    return writeFileAtomically(path, designFileBytes(document), mode);
}

QByteArray controlRecordsBytes(const std::vector<DesignControl> &controls)
{
    QByteArray json;
    json.reserve(64 + qsizetype(controls.size()) * typicalElementLength);
    json += "{\n    ";
    appendKey(json, versionKey);
    json += QByteArray::number(version);
    json += ",\n    ";
    appendKey(json, elementsKey);
    json += '[';
    const char *separator = "\n        ";
    for (const DesignControl &c : controls) {
        json += separator;
        appendElement(json, c);
        separator = ",\n        ";
    }
    json += "\n    ]\n}\n";
    return json;
}

} // namespace vantrel
