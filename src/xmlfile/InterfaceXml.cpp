/*
 * Turns a snapshot of a design into the text of Interface.xml. gatherExportSnapshot first copies
 * the exported pools and the window data, so buildInterfaceXml needs nothing but the snapshot. The
 * build writes fixed literals, escaped texts and host-unit numbers through a Writer that composes
 * directly in the result QString's storage. kindTable lines up entry for entry with exportedKinds,
 * and the same position k also indexes the snapshot's control lists. A number out of range stops
 * the build, which then returns an empty text and a reason instead of a partial document.
 */
#include "xmlfile/InterfaceXml.h"

#include "core/Design.h"
#include "core/GeometryLimits.h"
#include "xmlfile/HostUnits.h"

#include <cstring>

namespace vantrel {

namespace {

// The rows must stay in the order of exportedKinds, because exportedSlot finds a position in
// exportedKinds and then uses it to index this table.
const std::array<ExportedKindInfo, exportedKinds.size()> kindTable{{
    {ControlKind::Label, "StaticControl", "Lbl", true},
    {ControlKind::TextBox, "EditControl", "Edt", false},
    {ControlKind::CheckBox, "CheckBoxControl", "Chk", true},
    {ControlKind::OptionButton, "RadioControl", "Opt", true},
    {ControlKind::Button, "ButtonControl", "Btn", true},
}};

// What stands for a character that needs attention, where a reference can;
// the empty text for one that must be left out.
QStringView entityFor(char16_t c)
{
    // putEscaped calls this only for characters that needsAttention flags, so the quote, tab, LF
    // and CR get references only in attribute values. The empty view sends the character on to the
    // surrogate check or drops it.
    switch (c) {
    case u'&': return u"&amp;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'"': return u"&quot;";
    case u'\t': return u"&#9;";
    case u'\n': return u"&#10;";
    case u'\r': return u"&#13;";
    default: return {};
    }
}

int exportedSlot(ControlKind kind)
{
    // Returns -1 for any kind that is not in exportedKinds.
    for (size_t i = 0; i < exportedKinds.size(); ++i) {
        if (exportedKinds[i] == kind)
            return static_cast<int>(i);
    }
    return -1;
}

// Tab, LF and CR stay as they are in element text. In an attribute value a
// parser would turn each of them into a blank, so they are written as
// character references there.
bool needsAttention(char16_t c, bool attribute)
{
    // Below U+0020, every character needs attention in an attribute: tab, LF and CR get references
    // and the rest are dropped. In text, only the ones other than tab, LF and CR need attention.
    if (c < 0x20)
        return attribute || (c != u'\t' && c != u'\n' && c != u'\r');
    if (c == u'&' || c == u'<' || c == u'>')
        return true;
    if (attribute && c == u'"')
        return true;
    // Surrogate halves are flagged so that putEscaped can keep a proper pair and drop a lone half;
    // U+FFFE and U+FFFF are dropped.
    return (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF;
}

// Composes the document straight into one QString's storage: the many short
// pieces of every control element cost a bounds check and a copy each, not
// a call into QString::append each.
class Writer {
public:
    Writer(QString &out, qsizetype expected) : m_out(out)
    {
        // The string is sized up front to at least 256 units. Everything past the write position
        // is scratch until finish() cuts it off.
        m_out.resize(qMax<qsizetype>(expected, 256));
        rebase(0);
    }

    void put(QStringView text)
    {
        if (text.isEmpty())
            return; // an empty view may have no data pointer at all
        room(text.size());
        std::memcpy(m_p, text.data(), size_t(text.size()) * sizeof(char16_t));
        m_p += text.size();
    }
    // Each Latin-1 byte widens to one UTF-16 unit; the uchar cast keeps bytes above 0x7F from
    // turning negative.
    void put(QLatin1StringView text)
    {
        room(text.size());
        for (char c : text)
            *m_p++ = char16_t(uchar(c));
    }
    void put(char16_t c)
    {
        room(1);
        *m_p++ = c;
    }

    void putInt(int value)
    {
        char16_t buf[12];
        int len = 0;
        // The magnitude is taken in unsigned arithmetic so that INT_MIN negates without overflow.
        // Digits come out least significant first with the sign last and are then copied in
        // reverse; twelve units hold ten digits and a sign.
        unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        do {
            buf[len++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (value < 0)
            buf[len++] = u'-';
        room(len);
        while (len > 0)
            *m_p++ = buf[--len];
    }

    bool putHostUnits(double twips, HostDivisor divisor, QStringView sep)
    {
        // formatHostUnits needs room for the longest possible text at m_p, so that much is
        // reserved first. When the value is refused, m_p does not move.
        room(maxHostUnitsLength(sep));
        const qsizetype len = formatHostUnits(m_p, twips, divisor, sep);
        if (len < 0)
            return false;
        m_p += len;
        return true;
    }

    void putEscaped(QStringView text, bool attribute)
    {
        const char16_t *src = text.utf16();
        const qsizetype n = text.size();
        qsizetype i = 0;
        // Most texts hold nothing to change: copy them in one piece.
        while (i < n && !needsAttention(src[i], attribute))
            ++i;
        // The clean prefix is copied in one piece. For "a<b", i stops at 1, so "a" is copied, then
        // "<" becomes &lt; and "b" is copied on its own.
        put(text.first(i));
        for (; i < n; ++i) {
            const char16_t c = src[i];
            if (!needsAttention(c, attribute)) {
                put(c);
                continue;
            }
            if (const QStringView entity = entityFor(c); !entity.isEmpty()) {
                put(entity);
                continue;
            }
            // A surrogate pair is a character beyond U+FFFF and is kept; a lone
            // half of one, like the other characters XML 1.0 excludes, is dropped.
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1])) {
                // Both halves are written and i skips the low half, so the pair is never examined
                // twice.
                put(c);
                put(src[i + 1]);
                ++i;
            }
        }
    }

    // Cuts the string to what was written.
    void finish() { m_out.resize(m_p - m_base); }

private:
    void room(qsizetype n)
    {
        // Growth at least doubles the size, so many short puts cost amortised constant time.
        if (m_end - m_p < n) {
            const qsizetype used = m_p - m_base;
            m_out.resize(qMax(m_out.size() * 2, used + n));
            rebase(used);
        }
    }
    // Must run after every resize, because resizing can move the storage and leave m_p and m_end
    // pointing at the old buffer.
    void rebase(qsizetype used)
    {
        m_base = reinterpret_cast<char16_t *>(m_out.data());
        m_p = m_base + used;
        m_end = m_base + m_out.size();
    }

    // m_base is the start of m_out's storage, m_p is the next unit to write, and m_end is one past
    // its current size.
    QString &m_out;
    char16_t *m_base = nullptr;
    char16_t *m_p = nullptr;
    char16_t *m_end = nullptr;
};

// Every literal of the format, with its leading spaces and line ends.
constexpr QStringView crlf = u"\r\n";
// These pieces alternate with the values buildInterfaceXml writes between them: the Id, the
// caption twice, then the width and the height.
constexpr QStringView headOpen = u"<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                                 u"   <Window Id=\"";
constexpr QStringView headVersion = u"\" Version=\"1\">\r\n"
                                    u"       <Attributes>\r\n"
                                    u"           <Caption>";
constexpr QStringView headTitle = u"</Caption>\r\n"
                                  u"       </Attributes>\r\n"
                                  u"\r\n"
                                  u"       <TitleBar>\r\n"
                                  u"           <Title><Text>";
constexpr QStringView headWidth = u"</Text></Title>\r\n"
                                  u"       </TitleBar>\r\n"
                                  u"       <Position Width=\"";
constexpr QStringView headHeight = u"\" Height=\"";
constexpr QStringView headControls = u"\"/>\r\n"
                                     u"       <DialogTmpl/>\r\n"
                                     u"\r\n"
                                     u"       <Controls>\r\n";
// Each control element starts with two blank lines; all line ends are CR LF.
constexpr QStringView controlOpen = u"\r\n\r\n           <Control xsi:type=\"";
constexpr QStringView controlId = u"\" Id=\"";
constexpr QStringView controlLeft = u"\">\r\n                <Position Left=\"";
constexpr QStringView controlTop = u"\" Top=\"";
constexpr QStringView controlWidth = u"\" Width=\"";
constexpr QStringView controlPositionEnd = u"\"/>";
constexpr QStringView captionOpen = u"\r\n                <Caption>";
constexpr QStringView captionClose = u"</Caption>";
constexpr QStringView controlClose = u"\r\n           </Control>";
constexpr QStringView footer = u"       </Controls>\r\n"
                               u"   </Window>\r\n"
                               u"</Interfaces>";

// Why a value given to putHostUnits was refused.
QString beyondWhatIsWritten()
{
    // The limit is printed with no decimals and appended to a subject such as "The window width ".
    return QStringLiteral("is not a number between -%1 and %1 twips.").arg(geometryLimitTwips, 0, 'f', 0);
}

// The usual length of a number's text; longer ones only cost a reallocation.
constexpr qsizetype typicalNumberLength = 8;

qsizetype estimatedLength(const ExportSnapshot &s)
{
    // This only sets the first allocation, and underestimates cost one reallocation. The caption
    // counts twice, for Caption and Title, and the five CR LF are the ends of the five kind
    // fragments.
    qsizetype total = headOpen.size() + headVersion.size() + headTitle.size() + headWidth.size() +
                      headHeight.size() + headControls.size() + footer.size() + 5 * crlf.size() +
                      s.windowId.size() + 2 * s.caption.size() + 2 * typicalNumberLength;
    // 15 is the longest type name ("CheckBoxControl"), 3 the Id prefix, and 5 the digits of a
    // qint16 index.
    const qsizetype perControl = controlOpen.size() + 15 + controlId.size() + 3 + 5 + controlLeft.size() +
                                 controlTop.size() + controlWidth.size() + controlPositionEnd.size() +
                                 captionOpen.size() + captionClose.size() + controlClose.size() +
                                 3 * typicalNumberLength;
    for (const auto &list : s.controls) {
        for (const ExportedControl &c : list) {
            // Hidden controls are never written, so they add nothing.
            if (c.visible)
                total += perControl + c.caption.size();
        }
    }
    return total;
}

} // namespace

const ExportedKindInfo &exportedKindInfo(ControlKind kind)
{
    const int slot = exportedSlot(kind);
    Q_ASSERT(slot >= 0);
    // In a release build, an unexported kind falls back to the first row instead of indexing out
    // of range.
    return kindTable[static_cast<size_t>(slot < 0 ? 0 : slot)];
}

QString exportIdOf(ControlRef ref)
{
    const int slot = exportedSlot(ref.kind);
    if (slot < 0)
        return QString();
    // The index is plain decimal, the same digits putInt writes for the Id in the document, so
    // views and file agree.
    return QLatin1StringView(kindTable[static_cast<size_t>(slot)].idPrefix) + QString::number(ref.index);
}

ExportSnapshot gatherExportSnapshot(const Design &design, double windowWidthTwips, double windowHeightTwips,
                                    const QString &caption, const QString &windowId)
{
    ExportSnapshot s;
    s.windowWidth = windowWidthTwips;
    s.windowHeight = windowHeightTwips;
    s.caption = caption;
    s.windowId = windowId;
    for (size_t k = 0; k < exportedKinds.size(); ++k) {
        const ControlPool &pool = design.pool(exportedKinds[k]);
        const bool withCaption = kindTable[k].hasCaption;
        auto &list = s.controls[k];
        // counter() is a qint16; a negative one reserves nothing, and the loop below does not run.
        list.reserve(static_cast<size_t>(qMax<qint16>(pool.counter(), 0)));
        // Hidden controls are copied too, with visible false, and buildInterfaceXml leaves them
        // out.
        for (int i = 1; i <= pool.counter(); ++i) {
            const DesignControl &c = pool.at(static_cast<qint16>(i));
            // Kinds without a Caption element, such as text boxes, get an empty caption.
            list.push_back({c.index, c.Left, c.Top, c.Width, withCaption ? c.words : QString(), c.visible});
        }
    }
    return s;
}

QString escapeXmlText(QStringView text)
{
    QString out;
    // The input length is only a starting size; entities grow the string through room().
    Writer w(out, text.size());
    w.putEscaped(text, false);
    w.finish();
    return out;
}

QString escapeXmlAttribute(QStringView text)
{
    QString out;
    Writer w(out, text.size());
    w.putEscaped(text, true);
    w.finish();
    return out;
}

InterfaceXmlText buildInterfaceXml(const ExportSnapshot &s, QStringView sep)
{
    InterfaceXmlText result;
    // fail clears the text written so far, so a failed result never carries half a document.
    auto fail = [&result](const QString &why) {
        result.ok = false;
        result.text.clear();
        result.failure = why;
        return result;
    };

    Writer w(result.text, estimatedLength(s));
    w.put(headOpen);
    w.putEscaped(s.windowId, true);
    w.put(headVersion);
    // The caption is written twice: under Attributes and as the title bar text.
    w.putEscaped(s.caption, false);
    w.put(headTitle);
    w.putEscaped(s.caption, false);
    w.put(headWidth);
    // The width divides twips by 22.5 and the height by 20.5, as HostDivisor selects.
    if (!w.putHostUnits(s.windowWidth, HostDivisor::Standard, sep))
        return fail(QStringLiteral("The window width ") + beyondWhatIsWritten());
    w.put(headHeight);
    if (!w.putHostUnits(s.windowHeight, HostDivisor::WindowHeight, sep))
        return fail(QStringLiteral("The window height ") + beyondWhatIsWritten());
    w.put(headControls);

    // Each kind's fragment ends with one CR LF, even when it holds no visible control.
    for (size_t k = 0; k < exportedKinds.size(); ++k) {
        const ExportedKindInfo &info = kindTable[k];
        const QLatin1StringView typeName(info.typeName);
        const QLatin1StringView idPrefix(info.idPrefix);
        for (const ExportedControl &c : s.controls[k]) {
            // Delete only hides a control; the script host must not see it.
            if (!c.visible)
                continue;
            w.put(controlOpen);
            w.put(typeName);
            w.put(controlId);
            w.put(idPrefix);
            // Ids keep the pool index, so with control 2 hidden the document holds Lbl1 and Lbl3.
            w.putInt(c.index);
            w.put(controlLeft);
            bool numbers = w.putHostUnits(c.left, HostDivisor::Standard, sep);
            w.put(controlTop);
            // && stops at the first refused number, so fail reports that control and nothing more
            // is written.
            numbers = numbers && w.putHostUnits(c.top, HostDivisor::Standard, sep);
            w.put(controlWidth);
            numbers = numbers && w.putHostUnits(c.width, HostDivisor::Standard, sep);
            if (!numbers)
                return fail(QStringLiteral("The position of ") + exportIdOf({info.kind, c.index}) + u' ' +
                            beyondWhatIsWritten());
            w.put(controlPositionEnd);
            if (info.hasCaption) {
                w.put(captionOpen);
                w.putEscaped(c.caption, false);
                w.put(captionClose);
            }
            w.put(controlClose);
        }
        // Written after the last control of each kind, including kinds with no controls.
        w.put(crlf);
    }
    w.put(footer);
    // finish drops the unused scratch beyond the footer, so nothing follows "</Interfaces>".
    w.finish();
    result.ok = true;
    return result;
}

} // namespace vantrel
