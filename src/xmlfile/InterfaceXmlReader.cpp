/*
 * Reads an Interface.xml document back into a design and checks all of it before anything is
 * handed out. readInterfaceXml decodes the bytes by their byte-order mark. A DocumentParser then
 * walks the XML once with a stream reader: parse checks the root and the single Window, and
 * readWindow, readControls and readControl collect the captions, the window size and each control
 * into one map per kind, keyed by index. Every fault goes through failAt, which keeps only the
 * first, so each reader simply returns false. document then rebuilds each kind's pool, and
 * m_offset lets characters recover carriage returns that the parser folded.
 */
#include "xmlfile/InterfaceXmlReader.h"

#include "core/ControlPool.h"
#include "core/GeometryLimits.h"
#include "core/WholeFile.h"
#include "xmlfile/HostUnits.h"
#include "xmlfile/InterfaceXml.h"
#include "xmlfile/HostNumber.h"

#include <QDir>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <charconv>
#include <map>

namespace vantrel {

namespace {

// xsi:type is looked up by this namespace URI, not by prefix, so any prefix bound to it in the
// file is accepted.
const QString xsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Longer values are cut to this many characters plus an ellipsis, so a huge attribute cannot swamp
// the message box.
constexpr qsizetype longestShownValue = 40;

// A value from the file as it can stand in a message: on one line, not too long.
QString shown(QStringView value)
{
    QString text = value.toString();
    for (QChar &c : text) {
        // Tab, CR, LF and the other control characters become spaces, so a value shown in a
        // message stays on one line.
        if (c.unicode() < 0x20)
            c = u' ';
    }
    if (text.size() > longestShownValue)
        text = text.first(longestShownValue) + QChar(0x2026); // ellipsis
    return text;
}

// Prints up to ten significant digits in the 'g' style.
QString shownTwips(double twips) { return QString::number(twips, 'g', 10); }

// A float as the shortest text that reads back as it.
QString shownTwips(float twips)
{
    // The shortest round-trip text of any float is far below 32 characters, so to_chars cannot run
    // out of room and end.ptr is used unchecked.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, twips);
    return QString::fromLatin1(text, end.ptr - text);
}

// Whether hundredths of a unit lie within the range, in exact integers:
// twips = hundredths x 9 / 40, or x 41 / 200 for a window's height.
bool exactlyWithin(qint64 hundredths, HostDivisor divisor, const GeometryRange &range)
{
    // Multiplying both sides by den avoids a division, so the comparison has no rounding. For
    // example, 100 hundredths on the standard divisor give scaled = 900, which is compared with
    // the bounds times 40; 900 / 40 is 22.5 twips.
    const bool standard = divisor == HostDivisor::Standard;
    const qint64 num = standard ? 9 : 41;
    const qint64 den = standard ? 40 : 200;
    const qint64 scaled = hundredths * num; // |hundredths| < 2^40
    // For the window height the same 100 hundredths give 4100 against the bounds times 200, which
    // is 20.5 twips.
    return scaled >= qint64(range.lowest) * den && scaled <= qint64(range.highest) * den;
}

QString failureText(const QString &fileName, qint64 line, const QString &fault)
{
    return QStringLiteral("Cannot open the window description \"%1\".\n\nLine %2: %3")
        .arg(fileName, QString::number(line), fault);
}

// The document's text. The export writes UTF-16 with a byte-order mark;
// files made by hand are mostly UTF-8, with or without one.
struct DecodedText {
    QString text;
    qint64 faultLine = 0; // where the text stops being text; 0 when it is all text
};

DecodedText decode(const QByteArray &bytes)
{
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    qsizetype skip = 0;
    // A UTF-16 mark chooses the byte order. A UTF-8 mark is only skipped, since UTF-8 is already
    // the default, and bytes with no mark are read as UTF-8.
    if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        skip = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        skip = 2;
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        skip = 3;
    }
    // Stateless keeps nothing between calls, so this single call must judge the whole body. An odd
    // trailing UTF-16 byte is still tested separately just below.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QByteArrayView body = QByteArrayView(bytes).sliced(skip);
    DecodedText decoded{decoder.decode(body), 0};
    const bool oddUtf16 = encoding != QStringConverter::Utf8 && body.size() % 2 != 0;
    if (decoder.hasError() || oddUtf16) {
        // The decoder marks what it could not read with the replacement character.
        qsizetype bad = decoded.text.indexOf(QChar::ReplacementCharacter);
        // With no replacement character, as for an odd trailing UTF-16 byte, the fault is placed
        // on the last line.
        if (bad < 0)
            bad = decoded.text.size();
        decoded.faultLine = decoded.text.first(bad).count(u'\n') + 1;
        // Callers test faultLine, not the text. A non-zero faultLine is what stops the load.
        decoded.text.clear();
    }
    return decoded;
}

// A control as read, in twips, held until document merges it into its kind's pool. words stays
// empty when the kind takes no caption or the element gives none.
struct ReadControl {
    float left = 0;
    float top = 0;
    float width = 0;
    QString words;
};

// One pass over the document, stopping at the first fault.
class DocumentParser {
public:
    // m_text is held by reference and must outlive the parser. The stream reader reads the same
    // text, so its character offsets index m_text directly.
    DocumentParser(const QString &text, const TwipScale &screen) : m_text(text), m_xml(text), m_screen(screen) {}

    std::optional<DesignDocument> parse(const FormSettings &placeFrom);
    qint64 faultLine() const { return m_faultLine; }
    const QString &fault() const { return m_fault; }

private:
    // Only the first fault is kept, since later calls may report consequences of it. Returning
    // false lets each reader write return fail(...).
    bool failAt(qint64 line, const QString &fault)
    {
        if (m_fault.isEmpty()) {
            m_faultLine = line;
            m_fault = fault;
        }
        return false;
    }
    // The line is the reader's current line, so a fault found after reading attributes points at
    // the element that holds them.
    bool fail(const QString &fault) { return failAt(m_xml.lineNumber(), fault); }
    bool xmlFault()
    {
        QString why = m_xml.errorString();
        // The reader's error text may lack a closing full stop. One is added so the message ends
        // as a sentence.
        if (!why.endsWith(u'.'))
            why += u'.';
        return fail(QStringLiteral("This is not well-formed XML: ") + why);
    }
    // The next child element of the current one; false at its end or on a fault.
    bool nextChild();
    // Passes over the current element and everything in it.
    bool skip();
    bool readWindow();
    bool readControls();
    bool readControl();
    std::optional<QString> readText();
    // Reads the current element's children: the text of the first one named
    // childName goes into `into`, unless that holds a text already; the
    // others are passed over. False on a fault.
    bool readFirstTextChild(QStringView childName, std::optional<QString> &into);
    QString characters(qint64 start);
    std::optional<float> twips(QStringView key, QStringView text, HostDivisor divisor, bool isSize);
    bool readWindowPosition();
    DesignDocument document(const FormSettings &placeFrom) const;

    const QString &m_text;
    QXmlStreamReader m_xml;
    TwipScale m_screen;
    qint64 m_offset = 0; // of the first character not yet read as a token
    QString m_fault;
    qint64 m_faultLine = 0;

    qint64 m_windowLine = 0;
    ExportTexts m_texts;
    std::optional<QString> m_attributesCaption;
    std::optional<QString> m_titleText;
    std::optional<float> m_windowWidth;
    std::optional<float> m_windowHeight;
    std::array<std::map<qint16, ReadControl>, exportedKinds.size()> m_controls;
    QHash<QString, qint64> m_idLines;
};

// Text, comments and processing instructions between elements are stepped over. m_offset moves
// after every token, so readText can later slice the raw text of one token.
bool DocumentParser::nextChild()
{
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        m_offset = m_xml.characterOffset();
        if (m_xml.hasError())
            return xmlFault();
        if (m_xml.isStartElement())
            return true;
        if (m_xml.isEndElement())
            return false;
    }
    // Reaching the end of the input without an error means the current element simply had no more
    // children. A premature end shows up as an error here.
    return m_xml.hasError() ? xmlFault() : false;
}

bool DocumentParser::skip()
{
    // Reads through the matching end element, so the caller's loop continues with the next
    // sibling.
    m_xml.skipCurrentElement();
    m_offset = m_xml.characterOffset();
    return m_xml.hasError() ? xmlFault() : true;
}

std::optional<DesignDocument> DocumentParser::parse(const FormSettings &placeFrom)
{
    // The first start element is the root. A document that is not XML reports the reader's own
    // error; one with no element at all gets the generic message.
    if (!nextChild()) {
        if (m_fault.isEmpty())
            fail(QStringLiteral("This is not well-formed XML: there is no element."));
        return std::nullopt;
    }
    // name() is the local name, so a namespace prefix on Interfaces is accepted. The message shows
    // the qualified name as written.
    if (m_xml.name() != u"Interfaces") {
        fail(QStringLiteral("The root element is \"%1\", not \"Interfaces\".").arg(shown(m_xml.qualifiedName())));
        return std::nullopt;
    }
    // The loop ends with false both at the end of Interfaces and on a fault. The m_fault test
    // after it tells the two apart.
    while (nextChild()) {
        if (m_xml.name() != u"Window") {
            if (!skip())
                return std::nullopt;
            continue;
        }
        // readWindow sets m_windowLine, so a non-zero value means one Window has already been
        // read.
        if (m_windowLine != 0) {
            fail(QStringLiteral("A second Window; this program edits one window at a time, and the first is on "
                                "line %1.")
                     .arg(m_windowLine));
            return std::nullopt;
        }
        if (!readWindow())
            return std::nullopt;
    }
    if (!m_fault.isEmpty())
        return std::nullopt;
    if (m_windowLine == 0) {
        fail(QStringLiteral("There is no Window in Interfaces."));
        return std::nullopt;
    }
    // The rest must still be XML.
    while (!m_xml.atEnd())
        m_xml.readNext();
    if (m_xml.hasError()) {
        xmlFault();
        return std::nullopt;
    }
    return document(placeFrom);
}

bool DocumentParser::readWindow()
{
    // Recorded first, so both a later second Window and a missing Position can point at this line.
    m_windowLine = m_xml.lineNumber();
    // A missing Id gives an empty windowId, which is kept as it is for the next export.
    m_texts.windowId = m_xml.attributes().value(QStringLiteral("Id")).toString();
    bool hasPosition = false;
    while (nextChild()) {
        const QStringView name = m_xml.name();
        if (name == u"Attributes") {
            if (!readFirstTextChild(u"Caption", m_attributesCaption))
                return false;
        } else if (name == u"TitleBar") {
            // Several Title elements may appear, but only the first Text among all of them is
            // kept, since m_titleText is then already set.
            while (nextChild()) {
                if (m_xml.name() != u"Title") {
                    if (!skip())
                        return false;
                    continue;
                }
                if (!readFirstTextChild(u"Text", m_titleText))
                    return false;
            }
            if (!m_fault.isEmpty())
                return false;
        } else if (name == u"Position" && !hasPosition) {
            hasPosition = true;
            if (!readWindowPosition())
                return false;
            // readWindowPosition reads only attributes. skip then passes over anything inside
            // Position, up to its end.
            if (!skip())
                return false;
        } else if (name == u"Controls") {
            if (!readControls())
                return false;
        } else {
            if (!skip())
                return false;
        }
    }
    if (!m_fault.isEmpty())
        return false;
    // The line given is the Window's own line, not the reader's current line, which is by now at
    // the end of the Window.
    if (!hasPosition)
        return failAt(m_windowLine, QStringLiteral("The Window has no Position, which gives its size."));
    // With neither caption present, the window caption is empty.
    m_texts.caption = m_attributesCaption.value_or(m_titleText.value_or(QString()));
    return true;
}

bool DocumentParser::readFirstTextChild(QStringView childName, std::optional<QString> &into)
{
    while (nextChild()) {
        // Once into holds a text, later children with the same name are skipped like any other.
        if (m_xml.name() == childName && !into) {
            if (!(into = readText()))
                return false;
        } else if (!skip()) {
            return false;
        }
    }
    // The loop ends with false both at the parent's end and on a fault. m_fault tells which.
    return m_fault.isEmpty();
}

bool DocumentParser::readWindowPosition()
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    // Width uses the standard divisor and Height the window-height one. A Width of 100 becomes
    // 2250 twips, and a Height of 100 becomes 2050.
    for (const QStringView key : {QStringView(u"Width"), QStringView(u"Height")}) {
        if (!attributes.hasAttribute(key.toString()))
            return fail(QStringLiteral("The Window's Position has no %1.").arg(key));
        const bool across = key == u"Width";
        const std::optional<float> value =
            twips(key, attributes.value(key.toString()), across ? HostDivisor::Standard : HostDivisor::WindowHeight,
                  true);
        if (!value)
            return false;
        // Besides the design range, the size must come to 1..maxWindowPixels pixels at the given
        // scale. The same file can therefore load on one screen and fail on another.
        const qint32 pixels = across ? m_screen.twipsToPixelsX(*value) : m_screen.twipsToPixelsY(*value);
        if (pixels < 1 || pixels > maxWindowPixels)
            return fail(QStringLiteral("The Window's %1 %2 is %3 twips, %4 pixels on this screen; a window has 1 "
                                       "to %5.")
                            .arg(key, shown(attributes.value(key.toString()).trimmed()), shownTwips(*value),
                                 QString::number(pixels), QString::number(maxWindowPixels)));
        (across ? m_windowWidth : m_windowHeight) = value;
    }
    return true;
}

bool DocumentParser::readControls()
{
    while (nextChild()) {
        if (m_xml.name() == u"Control") {
            if (!readControl())
                return false;
        } else {
            if (!skip())
                return false;
        }
    }
    return m_fault.isEmpty();
}

bool DocumentParser::readControl()
{
    const qint64 line = m_xml.lineNumber();
    const QXmlStreamAttributes attributes = m_xml.attributes();
    // A missing attribute reads as empty, which matches no type name. Absence and an unknown type
    // both end with slot one past the end, and hasAttribute then picks the message.
    const QStringView type = attributes.value(xsiNamespace, QStringLiteral("type"));
    size_t slot = exportedKinds.size();
    for (size_t k = 0; k < exportedKinds.size(); ++k) {
        if (type == QLatin1StringView(exportedKindInfo(exportedKinds[k]).typeName))
            slot = k;
    }
    if (slot == exportedKinds.size()) {
        if (!attributes.hasAttribute(xsiNamespace, QStringLiteral("type")))
            return fail(QStringLiteral("A Control without an xsi:type, which gives its kind."));
        return fail(QStringLiteral("The xsi:type \"%1\" is none of StaticControl, EditControl, CheckBoxControl, "
                                   "RadioControl and ButtonControl.")
                        .arg(shown(type)));
    }
    const ExportedKindInfo &info = exportedKindInfo(exportedKinds[slot]);
    const QString id = attributes.value(QStringLiteral("Id")).toString();
    const QLatin1StringView prefix(info.idPrefix);
    // qMin stops an Id shorter than the prefix from being sliced past its end. The prefix itself
    // is checked by startsWith next.
    const QStringView digits = QStringView(id).sliced(qMin(id.size(), prefix.size()));
    // At most five digits with no leading zero: the prefix plus 12 gives 12, while the prefix plus
    // 012 or 123456 gives 0 and fails the range check. Each index thus has one spelling, and toInt
    // cannot overflow.
    bool plainNumber = id.startsWith(prefix) && !digits.isEmpty() && digits.size() <= 5 && digits.front() != u'0';
    for (const QChar c : digits)
        plainNumber = plainNumber && c >= u'0' && c <= u'9';
    const int index = plainNumber ? digits.toInt() : 0;
    if (index < 1 || index > ControlPool::maxIndex)
        return fail(QStringLiteral("The Id \"%1\" of a %2 is not %3 followed by a number from 1 to %4.")
                        .arg(shown(id), QLatin1StringView(info.typeName), prefix,
                             QString::number(ControlPool::maxIndex)));
    // Ids are compared as whole strings. With one spelling per index, a repeated index of a kind
    // always shows as a repeated Id.
    if (const auto first = m_idLines.constFind(id); first != m_idLines.cend())
        return fail(QStringLiteral("The Id \"%1\" is given a second time; the first is on line %2.")
                        .arg(shown(id), QString::number(*first)));
    // The line of the element's start tag is stored, so a later duplicate can name where the first
    // stands.
    m_idLines.insert(id, line);

    ReadControl control;
    bool hasPosition = false;
    bool hasCaption = false;
    while (nextChild()) {
        const QStringView name = m_xml.name();
        // A second Position, a second Caption, or a Caption on a kind that takes none is skipped
        // like any unknown child.
        if (name == u"Position" && !hasPosition) {
            hasPosition = true;
            const QXmlStreamAttributes position = m_xml.attributes();
            for (const QStringView key : {QStringView(u"Left"), QStringView(u"Top"), QStringView(u"Width")}) {
                if (!position.hasAttribute(key.toString()))
                    return fail(QStringLiteral("The Position of %1 has no %2.").arg(id, key));
                const std::optional<float> value =
                    twips(key, position.value(key.toString()), HostDivisor::Standard, key == u"Width");
                if (!value)
                    return false;
                (key == u"Left" ? control.left : key == u"Top" ? control.top : control.width) = *value;
            }
            if (!skip())
                return false;
        } else if (name == u"Caption" && info.hasCaption && !hasCaption) {
            hasCaption = true;
            const std::optional<QString> caption = readText();
            if (!caption)
                return false;
            control.words = *caption;
        } else {
            if (!skip())
                return false;
        }
    }
    if (!m_fault.isEmpty())
        return false;
    // The message names the Control's own line, kept in line before its children were read.
    if (!hasPosition)
        return failAt(line, QStringLiteral("%1 has no Position, which gives its place and width.").arg(id));
    // The map stays sorted by index, and document relies on that to take the counter from its last
    // key. No duplicate index reaches here, because the Id check has already refused it.
    m_controls[slot].emplace(static_cast<qint16>(index), std::move(control));
    return true;
}

// Only an element's own text counts; elements inside it are passed over.
std::optional<QString> DocumentParser::readText()
{
    // Character tokens are joined, so a text split by a comment or an entity comes back whole.
    QString text;
    while (!m_xml.atEnd()) {
        // The offset where this token begins, which characters needs to find the token's raw text.
        const qint64 start = m_offset;
        m_xml.readNext();
        m_offset = m_xml.characterOffset();
        if (m_xml.hasError()) {
            xmlFault();
            return std::nullopt;
        }
        if (m_xml.isCharacters()) {
            // Only plain character data goes through characters. A CDATA section is taken as the
            // parser gives it.
            text += m_xml.isCDATA() ? m_xml.text().toString() : characters(start);
        } else if (m_xml.isStartElement()) {
            // A child element inside the text adds nothing to it, and neither does anything it
            // holds.
            m_xml.skipCurrentElement();
            m_offset = m_xml.characterOffset();
            if (m_xml.hasError()) {
                xmlFault();
                return std::nullopt;
            }
        } else if (m_xml.isEndElement()) {
            return text;
        }
    }
    // Running out of input inside the element is an XML fault, reported with the reader's own
    // error text.
    xmlFault();
    return std::nullopt;
}

std::optional<float> DocumentParser::twips(QStringView key, QStringView text, HostDivisor divisor, bool isSize)
{
    // Malformed and NotFinite stop at once. TooLarge goes on, so it gets the same beyond-range
    // message as a value that reads but lies outside the range.
    const HostNumber number = readHostNumber(text);
    switch (number.status) {
    case HostNumber::Status::Malformed:
        fail(QStringLiteral("The %1 \"%2\" is not a number.").arg(key, shown(text)));
        return std::nullopt;
    case HostNumber::Status::NotFinite:
        fail(QStringLiteral("The %1 \"%2\" is not a finite number.").arg(key, shown(text.trimmed())));
        return std::nullopt;
    case HostNumber::Status::TooLarge:
    case HostNumber::Status::Read:
        break;
    }
    // Judged on the exact value: near the limit, the float it becomes may
    // already be rounded back inside.
    const GeometryRange range = geometryRange(isSize);
    const bool inside =
        number.status == HostNumber::Status::Read && exactlyWithin(number.hundredths, divisor, range);
    if (!inside) {
        fail(QStringLiteral("The %1 %2 lies beyond what a design holds: %3 to %4 twips, which is %5 to %6 here.")
                 .arg(key, shown(text.trimmed()), shownTwips(range.lowest), shownTwips(range.highest),
                      hostUnitsText(range.lowest, divisor), hostUnitsText(range.highest, divisor)));
        return std::nullopt;
    }
    // Only values that passed the exact test are converted, so the float returned lies within the
    // range.
    return twipsFromHostHundredths(number.hundredths, divisor);
}

DesignDocument DocumentParser::document(const FormSettings &placeFrom) const
{
    DesignDocument doc;
    // The document holds no place for the window, so Left and Top come from placeFrom. The size
    // optionals are filled, because readWindow required a Position.
    doc.window = {m_texts.caption, placeFrom.Left, placeFrom.Top, *m_windowWidth, *m_windowHeight};
    doc.exportTexts = m_texts;
    // The document says nothing of the stacking order: the controls stack as
    // if added one by one in the order the export writes them.
    for (size_t k = 0; k < exportedKinds.size(); ++k) {
        const ControlKind kind = exportedKinds[k];
        const auto &read = m_controls[k];
        if (read.empty())
            continue;
        const ControlPool pool(kind);
        const DesignControl &templateElement = pool.templateElement();
        // The largest index named becomes the kind's counter. Ids numbered 2 and 5 give five
        // elements, with 1, 3 and 4 as hidden copies of the template, so the next add gets number
        // 6.
        const qint16 counter = read.rbegin()->first;
        auto &elements = doc.state.elements[kindSlot(kind)];
        elements.reserve(static_cast<size_t>(counter));
        // An int, since a 16-bit index would wrap past a full pool's 32767.
        for (int i = 1; i <= counter; ++i) {
            // One the document does not name was deleted before the export.
            DesignControl c = templateElement;
            c.index = static_cast<qint16>(i);
            c.visible = false;
            if (const auto it = read.find(c.index); it != read.end()) {
                c.Left = it->second.left;
                c.Top = it->second.top;
                c.Width = it->second.width;
                // Height is not in the document, so every named control takes its kind's template
                // height.
                c.Height = kindInfo(kind).templateHeight;
                c.words = it->second.words;
                c.visible = true;
            }
            // Each element, hidden ones included, goes onto the stacking list as it is made. The
            // list therefore follows the order of exportedKinds, then index order.
            doc.state.stacking.push_back(c.ref());
            elements.push_back(std::move(c));
        }
    }
    return doc;
}

// Text as it stands in the file. XML turns every CR LF, and every CR, in
// element text into one LF; but a caption can hold CR LF (one loaded from a
// dialog file does), and the export writes it as it is, so it is read back
// as it is. Only text made of plain characters and references is taken
// again from the file, and only when that gives the parser's text once line
// ends are left aside; otherwise the parser's text stands.
QString DocumentParser::characters(qint64 start)
{
    const QString parsed = m_xml.text().toString();
    // The parser has already looked at the "<" that ends the text.
    qint64 end = m_offset;
    // Without this step the raw slice would end in '<', and re-reading it below would fail.
    if (end > start && end <= m_text.size() && m_text.at(end - 1) == u'<')
        --end;
    // If the offsets do not frame a non-empty part of the text, the parser's text stands.
    if (start < 0 || end > m_text.size() || end <= start)
        return parsed;
    const QStringView raw = QStringView(m_text).sliced(start, end - start);
    // With no CR in the raw text, the parser changed no line end, so its own text stands.
    if (!raw.contains(u'\r'))
        return parsed;
    QString again = QStringLiteral("<x>");
    // Each CR is written as a character reference, which line-end handling does not touch, while
    // other references are read again as before. For example, raw a, CR, LF, b becomes a&#13; LF b
    // and reads back as a, CR, LF, b, where the parser alone gave a, LF, b.
    again += raw.toString().replace(u'\r', QStringLiteral("&#13;"));
    again += QStringLiteral("</x>");
    QXmlStreamReader piece(again);
    piece.readNextStartElement();
    const QString kept = piece.readElementText();
    auto lineEndsAside = [](QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'); };
    // The two texts must agree once every CR LF and every lone CR are read as LF. When they do
    // not, as with a reference the small wrapper document cannot resolve, the parser's text is
    // kept.
    if (piece.hasError() || lineEndsAside(kept) != lineEndsAside(parsed))
        return parsed;
    return kept;
}

} // namespace

bool startsLikeXml(const QByteArray &bytes)
{
    // A byte-order mark alone says nothing: a dialog file saved as UTF-16
    // carries one too. The first character that is not blank tells.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // For UTF-16, at rebuilds each code unit from its two bytes in the marked order. Any unit
    // above 0xFF reads as 0x80, which matches neither a blank nor '<'.
    const bool bigEndian = bytes.startsWith("\xFE\xFF");
    const qsizetype step = utf16 ? 2 : 1;
    // Scanning starts after any byte-order mark. With no mark, the bytes are read one at a time as
    // 8-bit text.
    qsizetype i = utf16 ? 2 : bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const auto at = [&](qsizetype k) -> char {
        if (!utf16)
            return bytes[k];
        const char high = bigEndian ? bytes[k] : bytes[k + 1];
        const char low = bigEndian ? bytes[k + 1] : bytes[k];
        return high == 0 ? low : '\x80';
    };
    // i + step <= size keeps a trailing odd UTF-16 byte from being read. A file of only blanks, or
    // an empty one, gives false.
    while (i + step <= bytes.size() && (at(i) == ' ' || at(i) == '\t' || at(i) == '\r' || at(i) == '\n'))
        i += step;
    return i + step <= bytes.size() && at(i) == '<';
}

FileLoad<DesignDocument> loadInterfaceXml(const QString &path, const FormSettings &placeFrom,
                                          const TwipScale &screen)
{
    // Messages show the path with the platform's separators.
    const QString shownName = QDir::toNativeSeparators(path);
    const WholeFile file = readWholeFile(path);
    if (!file.fault.isEmpty())
        return FileLoad<DesignDocument>::failed(
            QStringLiteral("Cannot open the window description \"%1\".\n\n%2").arg(shownName, file.fault));
    // Reading and decoding are kept apart, so readInterfaceXml can be given bytes that are already
    // in memory.
    return readInterfaceXml(file.bytes, shownName, placeFrom, screen);
}

FileLoad<DesignDocument> readInterfaceXml(const QByteArray &bytes, const QString &fileName,
                                          const FormSettings &placeFrom, const TwipScale &screen)
{
    // A zero or negative scale is a caller error. It is asserted here, not reported to the user.
    Q_ASSERT(screen.x > 0 && screen.y > 0);
    const DecodedText decoded = decode(bytes);
    if (decoded.faultLine != 0)
        return FileLoad<DesignDocument>::failed(failureText(
            fileName, decoded.faultLine, QStringLiteral("This is not UTF-8 or UTF-16 text, which the file must be.")));
    DocumentParser parser(decoded.text, screen);
    std::optional<DesignDocument> document = parser.parse(placeFrom);
    if (!document)
        return FileLoad<DesignDocument>::failed(failureText(fileName, parser.faultLine(), parser.fault()));
    // The built state is checked only in debug builds. The parse has already refused every input
    // that could break it.
    Q_ASSERT(isConsistent(document->state));
    return FileLoad<DesignDocument>::loaded(std::move(*document));
}

} // namespace vantrel
