#include "designfile/DesignFileReader.h"

#include "core/ControlPool.h"
#include "core/GeometryLimits.h"
#include "core/LargePages.h"
#include "designfile/DesignFaultText.h"
#include "designfile/DesignFileFormat.h"
#include "designfile/JsonScanner.h"
#include "core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <system_error>

namespace vantrel {

namespace {

using namespace DesignFileFormat;
namespace Fault = DesignFaultText;

constexpr FaultPlace filePlace{.section = FaultPlace::Section::File};
constexpr FaultPlace windowPlace{.section = FaultPlace::Section::Window};
constexpr FaultPlace countersPlace{.section = FaultPlace::Section::Counters};

constexpr qsizetype mostElements = qsizetype(allControlKinds.size()) * ControlPool::maxIndex;

// The pages of a file's text that the quick reading has passed, given back
// to the system as it goes, so that a large file and the design read from
// it are not both held whole. Only for a buffer of the reader's own: the
// pages given back read as zeros after.
class PassedText {
public:
    explicit PassedText(const char *from) : m_next(from) {}

    void passedUpTo(const char *position)
    {
#ifdef Q_OS_LINUX
        static const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
        const quintptr from = (quintptr(m_next) + page - 1) & ~(page - 1);
        const quintptr to = quintptr(position) & ~(page - 1);
        if (to < from + givenBackAtLeast)
            return;
        // Even a call that fails may have given back some of the pages.
        madvise(reinterpret_cast<void *>(from), to - from, MADV_DONTNEED);
        m_givenBack = true;
        m_next = reinterpret_cast<const char *>(to);
#else
        Q_UNUSED(position);
#endif
    }
    // Whether the text is no longer whole.
    bool givenBack() const { return m_givenBack; }
    // Another part of the same text, given back by a reading beside this one.
    void alsoPassed(const PassedText &other) { m_givenBack = m_givenBack || other.m_givenBack; }

private:
    static constexpr quintptr givenBackAtLeast = 1 << 20;
    const char *m_next; // the first byte not given back
    bool m_givenBack = false;
};

// Turns the JSON of a design file into a document, stopping at the first
// fault it finds.
class DesignParser {
public:
    explicit DesignParser(const TwipScale &screen, qsizetype secondThreadFrom = quickReadingSecondThreadFrom)
        : m_screen(screen), m_secondThreadFrom(secondThreadFrom)
    {
    }

    std::optional<DesignDocument> parse(const QJsonObject &root);
    // The same, read straight from the text; nothing when the text is not
    // one that this reads as surely as parse() (see JsonScanner), and also
    // for any fault, which parse() then words.
    // passed, if given, is told how far the reading has come.
    std::optional<DesignDocument> readQuickly(QByteArrayView json, PassedText *passed = nullptr);
    std::optional<std::vector<DesignControl>> parseRecords(const QJsonObject &root);
    const QString &fault() const { return m_fault; }

private:
    std::nullopt_t fail(QString fault)
    {
        m_fault = std::move(fault);
        return std::nullopt;
    }

    std::optional<QJsonValue> field(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key);
    std::optional<QString> text(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key);
    std::optional<bool> flag(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key);
    std::optional<QJsonObject> object(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key);
    std::optional<double> wholeNumber(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key);
    std::optional<double> number(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key);
    std::optional<float> twips(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key, bool isSize);
    std::optional<float> windowExtent(const QJsonObject &window, QLatin1StringView key, Qt::Orientation axis);

    bool readFormat(const QJsonObject &root);
    bool readVersion(const QJsonObject &root);
    std::optional<FormSettings> readWindow(const QJsonObject &root);
    bool readCounters(const QJsonObject &root);
    std::optional<std::vector<DesignControl>> readElements(const QJsonObject &root);
    std::optional<DesignControl> readElement(const QJsonValue &value, int number);
    std::optional<ControlRef> readIdentity(const QJsonObject &element, FaultPlace &where);
    bool readGeometry(const QJsonObject &element, const FaultPlace &where, DesignControl &c);
    bool readElementsQuickly(JsonScanner &json, DesignState &state);
    bool readElementsSideBySide(JsonScanner &json, const char *comma, const char *brace, size_t afterAbout,
                                DesignState &state);
    template <typename Keep>
    bool readElementRun(JsonScanner &json, bool closed, PassedText *passed, const std::atomic<bool> *stop,
                        Keep &&keep) const;
    std::optional<DesignControl> readElementQuickly(JsonScanner &json) const;
    bool placeElement(DesignControl &&c, int number, DesignState &state);
    bool checkEveryElementThere();
    DesignState builtState(std::vector<DesignControl> elements) const;

    TwipScale m_screen;
    qsizetype m_secondThreadFrom;
    PassedText *m_passed = nullptr;
    QString m_fault;
    // By kindSlot: the counters, and for every index up to the counter the
    // number of the element that holds it (0 while none does).
    std::array<qint16, controlKindCount> m_counters{};
    std::array<std::vector<int>, controlKindCount> m_elementWithIndex;
};

std::optional<QJsonValue> DesignParser::field(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fail(Fault::missingField(where, key));
    return value;
}

std::optional<QString> DesignParser::text(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key)
{
    const std::optional<QJsonValue> value = field(object, where, key);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        return fail(Fault::wrongType(where, key, QStringLiteral("text")));
    return value->toString();
}

std::optional<bool> DesignParser::flag(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key)
{
    const std::optional<QJsonValue> value = field(object, where, key);
    if (!value)
        return std::nullopt;
    if (!value->isBool())
        return fail(Fault::wrongType(where, key, QStringLiteral("true or false")));
    return value->toBool();
}

std::optional<QJsonObject> DesignParser::object(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key)
{
    const std::optional<QJsonValue> value = field(object, where, key);
    if (!value)
        return std::nullopt;
    if (!value->isObject())
        return fail(Fault::wrongType(where, key, QStringLiteral("an object")));
    return value->toObject();
}

std::optional<double> DesignParser::wholeNumber(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key)
{
    const std::optional<QJsonValue> value = field(object, where, key);
    if (!value)
        return std::nullopt;
    if (!value->isDouble() || value->toDouble() != std::trunc(value->toDouble()))
        return fail(Fault::wrongType(where, key, QStringLiteral("a whole number")));
    return value->toDouble();
}

std::optional<double> DesignParser::number(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key)
{
    const std::optional<QJsonValue> value = field(object, where, key);
    if (!value)
        return std::nullopt;
    const std::optional<double> read = twipsFromJson(*value);
    if (!read)
        return fail(Fault::wrongType(where, key, QStringLiteral("a number")));
    return read;
}

std::optional<float> DesignParser::twips(const QJsonObject &object, const FaultPlace &where, QLatin1StringView key,
                                         bool isSize)
{
    const std::optional<double> value = number(object, where, key);
    if (!value)
        return std::nullopt;
    // Checked before narrowing, which is only defined within the float range.
    const GeometryRange range = geometryRange(isSize);
    if (!range.contains(*value))
        return fail(Fault::outOfRange(where, key, *value, range.lowest, range.highest));
    return static_cast<float>(*value);
}

std::optional<float> DesignParser::windowExtent(const QJsonObject &window, QLatin1StringView key,
                                                Qt::Orientation axis)
{
    const bool across = axis == Qt::Horizontal;
    const std::optional<double> value = number(window, windowPlace, key);
    if (!value)
        return std::nullopt;
    const double largest = double(maxWindowPixels) * (across ? m_screen.x : m_screen.y);
    if (*value > largest)
        return fail(Fault::windowTooLarge(key, *value, maxWindowPixels, largest));
    // A width too small for a float is 0 once narrowed, and no window either.
    const float extent = static_cast<float>(*value);
    if (!(extent > 0))
        return fail(Fault::windowNotPositive(key, *value));
    // Nor is one that shows as no pixels on this screen.
    if ((across ? m_screen.twipsToPixelsX(extent) : m_screen.twipsToPixelsY(extent)) < 1)
        return fail(Fault::windowBelowOnePixel(key, *value));
    return extent;
}

bool DesignParser::readFormat(const QJsonObject &root)
{
    const QJsonValue name = root.value(formatKey);
    if (!name.isString())
        fail(Fault::noFormatName(formatName));
    else if (name.toString() != formatName)
        fail(Fault::otherFormatName(name.toString(), formatName));
    return m_fault.isEmpty();
}

bool DesignParser::readVersion(const QJsonObject &root)
{
    const std::optional<double> fileVersion = wholeNumber(root, filePlace, versionKey);
    if (!fileVersion)
        return false;
    if (*fileVersion > version)
        fail(Fault::newerVersion(*fileVersion, version));
    else if (*fileVersion < version)
        fail(Fault::noSuchVersion(*fileVersion));
    return m_fault.isEmpty();
}

std::optional<FormSettings> DesignParser::readWindow(const QJsonObject &root)
{
    const std::optional<QJsonObject> window = object(root, filePlace, windowKey);
    if (!window)
        return std::nullopt;
    std::optional<QString> caption;
    std::optional<float> left, top, width, height;
    if (!(caption = text(*window, windowPlace, captionKey)) || !(left = twips(*window, windowPlace, leftKey, false)) ||
        !(top = twips(*window, windowPlace, topKey, false)) || !(width = windowExtent(*window, widthKey, Qt::Horizontal)) ||
        !(height = windowExtent(*window, heightKey, Qt::Vertical)))
        return std::nullopt;
    return FormSettings{*caption, *left, *top, *width, *height};
}

bool DesignParser::readCounters(const QJsonObject &root)
{
    const std::optional<QJsonObject> counters = object(root, filePlace, countersKey);
    if (!counters)
        return false;
    for (ControlKind kind : allControlKinds) {
        const std::optional<double> counter = wholeNumber(*counters, countersPlace, kindName(kind));
        if (!counter)
            return false;
        if (*counter < 0 || *counter > ControlPool::maxIndex) {
            fail(Fault::counterOutOfRange(kindName(kind), *counter, ControlPool::maxIndex));
            return false;
        }
        m_counters[kindSlot(kind)] = static_cast<qint16>(*counter);
        m_elementWithIndex[kindSlot(kind)].assign(static_cast<size_t>(*counter) + 1, 0);
    }
    return true;
}

std::optional<std::vector<DesignControl>> DesignParser::readElements(const QJsonObject &root)
{
    const std::optional<QJsonValue> list = field(root, filePlace, elementsKey);
    if (!list)
        return std::nullopt;
    if (!list->isArray())
        return fail(Fault::wrongType(filePlace, elementsKey, QStringLiteral("a list")));
    const QJsonArray array = list->toArray();
    // No more than the pools can hold: a list of junk must not reserve gigabytes.
    std::vector<DesignControl> elements;
    elements.reserve(static_cast<size_t>(std::min<qsizetype>(array.size(), mostElements)));
    int number = 0;
    for (const QJsonValue &value : array) {
        std::optional<DesignControl> element = readElement(value, ++number);
        if (!element)
            return std::nullopt;
        elements.push_back(std::move(*element));
    }
    return elements;
}

std::optional<DesignControl> DesignParser::readElement(const QJsonValue &value, int number)
{
    FaultPlace where{.section = FaultPlace::Section::Element, .number = number};
    if (!value.isObject())
        return fail(Fault::notAnObject(where));
    const QJsonObject element = value.toObject();
    const std::optional<ControlRef> ref = readIdentity(element, where);
    if (!ref)
        return std::nullopt;
    DesignControl c;
    c.kind = ref->kind;
    c.index = ref->index;
    if (!readGeometry(element, where, c))
        return std::nullopt;
    std::optional<QString> words, toolTip;
    std::optional<bool> visible;
    if (!(words = text(element, where, wordsKey)) || !(toolTip = text(element, where, toolTipKey)) ||
        !(visible = flag(element, where, visibleKey)))
        return std::nullopt;
    c.words = std::move(*words);
    c.toolTip = std::move(*toolTip);
    c.visible = *visible;
    return c;
}

// The element's kind and index, which must be new and within its counter;
// where learns them as they are read.
std::optional<ControlRef> DesignParser::readIdentity(const QJsonObject &element, FaultPlace &where)
{
    const std::optional<QString> kindText = text(element, where, kindKey);
    if (!kindText)
        return std::nullopt;
    const std::optional<ControlKind> kind = kindNamed(*kindText);
    if (!kind)
        return fail(Fault::unknownKind(where, *kindText));
    where.kindName = kindName(*kind);
    const std::optional<double> index = wholeNumber(element, where, indexKey);
    if (!index)
        return std::nullopt;
    if (*index < 1 || *index > ControlPool::maxIndex)
        return fail(Fault::indexOutOfRange(where, *index, ControlPool::maxIndex));
    const ControlRef ref{*kind, static_cast<qint16>(*index)};
    where.index = ref.index;
    const int slot = kindSlot(*kind);
    if (ref.index > m_counters[slot])
        return fail(Fault::indexAboveCounter(where, m_counters[slot]));
    int &holder = m_elementWithIndex[slot][static_cast<size_t>(ref.index)];
    if (holder != 0)
        return fail(Fault::repeatsElement(where, holder));
    holder = where.number;
    return ref;
}

bool DesignParser::readGeometry(const QJsonObject &element, const FaultPlace &where, DesignControl &c)
{
    std::optional<float> left, top, width, height;
    if (!(left = twips(element, where, leftKey, false)) || !(top = twips(element, where, topKey, false)) ||
        !(width = twips(element, where, widthKey, true)) || !(height = twips(element, where, heightKey, true)))
        return false;
    c.Left = *left;
    c.Top = *top;
    c.Width = *width;
    c.Height = *height;
    return true;
}

// The pool invariant: the elements 1 up to the counter all exist.
bool DesignParser::checkEveryElementThere()
{
    for (ControlKind kind : allControlKinds) {
        const std::vector<int> &holders = m_elementWithIndex[kindSlot(kind)];
        for (size_t index = 1; index < holders.size(); ++index) {
            if (holders[index] == 0) {
                fail(Fault::missingElement(kindName(kind), static_cast<int>(index), m_counters[kindSlot(kind)]));
                return false;
            }
        }
    }
    return true;
}

DesignState DesignParser::builtState(std::vector<DesignControl> elements) const
{
    DesignState state;
    for (ControlKind kind : allControlKinds)
        state.elements[kindSlot(kind)].resize(static_cast<size_t>(m_counters[kindSlot(kind)]));
    state.stacking.reserve(elements.size());
    for (DesignControl &c : elements) {
        state.stacking.push_back(c.ref());
        state.elements[kindSlot(c.kind)][static_cast<size_t>(c.index - 1)] = std::move(c);
    }
    return state;
}

std::optional<DesignDocument> DesignParser::parse(const QJsonObject &root)
{
    // The format and the version first: a newer file may hold anything after them.
    if (!readFormat(root) || !readVersion(root))
        return std::nullopt;
    std::optional<FormSettings> window = readWindow(root);
    if (!window || !readCounters(root))
        return std::nullopt;
    std::optional<std::vector<DesignControl>> elements = readElements(root);
    if (!elements || !checkEveryElementThere())
        return std::nullopt;
    DesignDocument document{std::move(*window), builtState(std::move(*elements))};
    if (!isConsistent(document.state))
        return fail(Fault::notADesign());
    return document;
}

// Records taken out of a design have no counters: any index may stand, but
// only once per kind, as in the design they came from.
std::optional<std::vector<DesignControl>> DesignParser::parseRecords(const QJsonObject &root)
{
    if (!readVersion(root))
        return std::nullopt;
    for (ControlKind kind : allControlKinds) {
        m_counters[kindSlot(kind)] = ControlPool::maxIndex;
        m_elementWithIndex[kindSlot(kind)].assign(static_cast<size_t>(ControlPool::maxIndex) + 1, 0);
    }
    return readElements(root);
}

// The members of the file other than its elements are few and small: they
// are read into an object and checked by the same steps as parse() takes.
// The elements are checked as they are read and go straight to their
// places in the state, without a list of them in between.
std::optional<DesignDocument> DesignParser::readQuickly(QByteArrayView text, PassedText *passed)
{
    m_passed = passed;
    JsonScanner json(text);
    QJsonObject head;
    std::optional<FormSettings> window;
    DesignState state;
    bool elementsRead = false;
    const bool read = json.forEachMember([&](const JsonScanner::Key &key) {
        if (key.is(elementsKey)) {
            // A file written by this program gives everything the elements
            // are checked against before them.
            if (elementsRead || !head.contains(formatKey) || !head.contains(versionKey) ||
                !head.contains(windowKey) || !head.contains(countersKey))
                return false;
            if (!readFormat(head) || !readVersion(head) || !(window = readWindow(head)) || !readCounters(head) ||
                !readElementsQuickly(json, state))
                return false;
            elementsRead = true;
            return true;
        }
        if (key.is(formatKey) || key.is(versionKey) || key.is(windowKey) || key.is(countersKey)) {
            const QString name = key.text();
            QJsonValue value;
            if (head.contains(name) || elementsRead || !json.readValue(value))
                return false;
            head.insert(name, value);
            return true;
        }
        return json.skipValue();
    });
    if (!read || !json.atEnd() || !elementsRead || !checkEveryElementThere() || !isConsistent(state))
        return std::nullopt;
    return DesignDocument{std::move(*window), std::move(state)};
}

namespace {

// Where a list of elements may be cut in two, to be read on two threads: at
// a line break between two elements, as the writer puts one before each.
// The quick reading takes no line break within a string (it gives up on
// control bytes there), nor a value that runs on past the end of its text:
// so a cut that lands anywhere but between two elements of the list makes
// the reading of the part before it give up, and the whole is read as
// before.
struct ElementsCut {
    const char *comma; // the end of the part before
    const char *brace; // the start of the part after
};

bool isSpaceBetweenElements(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

std::optional<ElementsCut> elementsCutIn(const char *from, const char *end)
{
    // A line break near the middle, looked for no further than a few
    // lines' worth: a list without one is read on one thread.
    constexpr qsizetype lookedAtMost = 1 << 16;
    const char *at = from + (end - from) / 2;
    const char *lookUntil = end - at > lookedAtMost ? at + lookedAtMost : end;
    while (at < lookUntil) {
        const char *lineBreak = static_cast<const char *>(std::memchr(at, '\n', size_t(lookUntil - at)));
        if (!lineBreak)
            break;
        const char *before = lineBreak;
        while (before > from && isSpaceBetweenElements(before[-1]))
            --before;
        const char *after = lineBreak + 1;
        while (after < end && isSpaceBetweenElements(*after))
            ++after;
        if (before > from && before[-1] == ',' && after < end && *after == '{')
            return ElementsCut{before - 1, after};
        at = lineBreak + 1;
    }
    return std::nullopt;
}

} // namespace

bool DesignParser::readElementsQuickly(JsonScanner &json, DesignState &state)
{
    if (!json.take('['))
        return false;
    size_t created = 0;
    for (ControlKind kind : allControlKinds) {
        std::vector<DesignControl> &pool = state.elements[kindSlot(kind)];
        const size_t count = static_cast<size_t>(m_counters[kindSlot(kind)]);
        pool.reserve(count);
        preferLargePages(pool.data(), count * sizeof(DesignControl));
        pool.resize(count);
        created += count;
    }
    state.stacking.reserve(created);
    if (json.end() - json.position() >= m_secondThreadFrom) {
        if (const std::optional<ElementsCut> cut = elementsCutIn(json.position(), json.end())) {
            // Room for the part after the cut, as many elements as its share
            // of the text, and some more.
            const double share = double(json.end() - cut->brace) / double(json.end() - json.position());
            const size_t after = std::min(created, size_t(double(created) * share * 1.1) + 64);
            return readElementsSideBySide(json, cut->comma, cut->brace, after, state);
        }
    }
    int number = 0;
    return readElementRun(json, true, m_passed, nullptr,
                          [&](DesignControl &&c) { return placeElement(std::move(c), ++number, state); });
}

// The elements from where json stands: up to the list's closing ']' when
// closed, else up to the end of json's text, which must come right after an
// element. Each one read goes to keep, which returns false to give up. A
// reading beside this one that gives up sets stop, which this one looks at
// now and then.
template <typename Keep>
bool DesignParser::readElementRun(JsonScanner &json, bool closed, PassedText *passed, const std::atomic<bool> *stop,
                                  Keep &&keep) const
{
    bool first = true;
    for (int count = 1;; ++count) {
        if (!closed && !first && json.atEnd())
            return true;
        const JsonScanner::Step step = json.nextItem(first);
        if (step != JsonScanner::Step::Item)
            return closed && step == JsonScanner::Step::End;
        std::optional<DesignControl> c = readElementQuickly(json);
        if (!c || !keep(std::move(*c)))
            return false;
        if (count % 4096 == 0) {
            if (passed)
                passed->passedUpTo(json.position());
            if (stop && stop->load(std::memory_order_relaxed))
                return false;
        }
    }
}

// The list cut in two: the part after the cut read on a second thread into
// a list of its own while this one reads the part before straight into the
// state, then the second part put in its places after the first, as one
// reading would have put them. Whichever part gives up, the whole does.
bool DesignParser::readElementsSideBySide(JsonScanner &json, const char *comma, const char *brace,
                                          size_t afterAbout, DesignState &state)
{
    std::atomic<bool> stop{false};
    std::vector<DesignControl> after;
    after.reserve(afterAbout);
    preferLargePages(after.data(), afterAbout * sizeof(DesignControl));
    const char *afterEnd = nullptr;
    std::optional<PassedText> afterPassed;
    if (m_passed)
        afterPassed.emplace(brace);
    const auto readAfter = [&] {
        JsonScanner part(QByteArrayView(brace, json.end()));
        const bool read = readElementRun(part, true, afterPassed ? &*afterPassed : nullptr, &stop,
                                         [&](DesignControl &&c) {
                                             after.push_back(std::move(c));
                                             return true;
                                         });
        if (read)
            afterEnd = part.position();
        else
            stop.store(true, std::memory_order_relaxed);
        return read;
    };
    std::future<bool> second;
    try {
        second = std::async(std::launch::async, readAfter);
    } catch (const std::system_error &) {
        // No thread to be had: both parts are read here, one after the other.
    }
    JsonScanner part(QByteArrayView(json.position(), comma));
    int number = 0;
    const bool readBefore = readElementRun(part, false, m_passed, &stop, [&](DesignControl &&c) {
        return placeElement(std::move(c), ++number, state);
    });
    if (!readBefore)
        stop.store(true, std::memory_order_relaxed);
    const bool readAfterToo = second.valid() ? second.get() : readBefore && readAfter();
    if (m_passed)
        m_passed->alsoPassed(*afterPassed);
    if (!readBefore || !readAfterToo)
        return false;
    for (DesignControl &c : after) {
        if (!placeElement(std::move(c), ++number, state))
            return false;
    }
    json.resumeAt(afterEnd);
    return true;
}

namespace {

enum ElementField { KindField, IndexField, LeftField, TopField, WidthField, HeightField, WordsField, ToolTipField,
                    VisibleField, elementFieldCount };

constexpr std::array<QLatin1StringView, elementFieldCount> elementFieldKeys{
    kindKey, indexKey, leftKey, topKey, widthKey, heightKey, wordsKey, toolTipKey, visibleKey};

int elementFieldOf(const JsonScanner::Key &key)
{
    const QLatin1StringView plain = key.plain();
    if (plain.isEmpty()) {
        for (int field = 0; field < elementFieldCount; ++field) {
            if (key.is(elementFieldKeys[size_t(field)]))
                return field;
        }
        return -1;
    }
    // Told apart by their length and first letter, then compared whole.
    int field = -1;
    switch (plain.size()) {
    case 3: field = TopField; break;
    case 4: field = plain.front() == 'k' ? KindField : LeftField; break;
    case 5:
        switch (plain.front().toLatin1()) {
        case 'i': field = IndexField; break;
        case 'w': field = plain.back() == 'h' ? WidthField : WordsField; break;
        default: break;
        }
        break;
    case 6: field = HeightField; break;
    case 7: field = plain.front() == 'v' ? VisibleField : ToolTipField; break;
    default: break;
    }
    if (field < 0 || plain.size() != elementFieldKeys[size_t(field)].size())
        return -1;
    // Byte by byte: these few bytes cost less so than through memcmp.
    const char *name = elementFieldKeys[size_t(field)].data();
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain.data()[i] != name[i])
            return -1;
    }
    return field;
}

std::optional<ControlKind> kindOfWord(const JsonScanner::Key &word)
{
    for (ControlKind kind : allControlKinds) {
        if (word.is(kindName(kind)))
            return kind;
    }
    return std::nullopt;
}

// A twips field: a number, or the string "-0".
bool readTwipsQuickly(JsonScanner &json, double &value)
{
    if (json.peek() != '"')
        return json.readNumber(value);
    QString text;
    if (!json.readString(text) || text != QLatin1StringView("-0"))
        return false;
    value = -0.0;
    return true;
}

} // namespace

// One element, checked as parse() checks it but for whether another
// element holds its place, which placeElement() checks in the order of the
// list. Touches nothing of the parser's, so that two threads can read
// elements at once.
std::optional<DesignControl> DesignParser::readElementQuickly(JsonScanner &json) const
{
    JsonScanner::Key kindWord;
    double index = 0;
    std::array<double, 4> geometry{}; // left, top, width, height
    DesignControl c;
    unsigned seen = 0;
    const bool read = json.forEachMember([&](const JsonScanner::Key &key) {
        const int field = elementFieldOf(key);
        if (field < 0)
            return json.skipValue();
        if (seen & (1u << field))
            return false;
        seen |= 1u << field;
        switch (ElementField(field)) {
        case KindField: return json.readWord(kindWord);
        case IndexField: return json.readNumber(index);
        case LeftField:
        case TopField:
        case WidthField:
        case HeightField: return readTwipsQuickly(json, geometry[size_t(field - LeftField)]);
        case WordsField: return json.readString(c.words);
        case ToolTipField: return json.readString(c.toolTip);
        case VisibleField: return json.readBool(c.visible);
        case elementFieldCount: break;
        }
        return false;
    });
    if (!read || seen != (1u << elementFieldCount) - 1)
        return std::nullopt;
    const std::optional<ControlKind> kind = kindOfWord(kindWord);
    if (!kind || index != std::trunc(index) || index < 1 || index > ControlPool::maxIndex)
        return std::nullopt;
    c.kind = *kind;
    c.index = static_cast<qint16>(index);
    if (c.index > m_counters[kindSlot(*kind)])
        return std::nullopt;
    for (size_t i = 0; i < geometry.size(); ++i) {
        // As twips() checks them, before narrowing.
        if (!geometryRange(i >= 2).contains(geometry[i]))
            return std::nullopt;
    }
    c.Left = static_cast<float>(geometry[0]);
    c.Top = static_cast<float>(geometry[1]);
    c.Width = static_cast<float>(geometry[2]);
    c.Height = static_cast<float>(geometry[3]);
    return c;
}

// The element, number in the list, into its place, which no element before
// it may hold.
bool DesignParser::placeElement(DesignControl &&c, int number, DesignState &state)
{
    const int slot = kindSlot(c.kind);
    int &holder = m_elementWithIndex[slot][static_cast<size_t>(c.index)];
    if (holder != 0)
        return false;
    holder = number;
    state.stacking.push_back(c.ref());
    state.elements[size_t(slot)][static_cast<size_t>(c.index - 1)] = std::move(c);
    return true;
}

FileLoad<DesignDocument> failedFor(const QString &fileName, const QString &fault)
{
    return FileLoad<DesignDocument>::failed(Fault::forFile(fileName, fault));
}

} // namespace

FileLoad<DesignDocument> loadDesignFile(const QString &path, const TwipScale &screen)
{
    Q_ASSERT(screen.x > 0 && screen.y > 0);
    const QString shownName = QDir::toNativeSeparators(path);
    WholeFile file = readWholeFile(path);
    if (!file.fault.isEmpty())
        return failedFor(shownName, file.fault);
    PassedText passed(file.bytes.constData());
    if (std::optional<DesignDocument> document = DesignParser(screen).readQuickly(file.bytes, &passed))
        return FileLoad<DesignDocument>::loaded(std::move(*document));
    // A text that the quick reading gave up on late is read again for the
    // full reading, which words its fault or reads it as it always did.
    if (passed.givenBack()) {
        file = readWholeFile(path);
        if (!file.fault.isEmpty())
            return failedFor(shownName, file.fault);
    }
    return readDesignFileFully(file.bytes, shownName, screen);
}

FileLoad<DesignDocument> readDesignFile(const QByteArray &bytes, const QString &fileName, const TwipScale &screen)
{
    if (std::optional<DesignDocument> document = readDesignFileQuickly(bytes, screen))
        return FileLoad<DesignDocument>::loaded(std::move(*document));
    // A fault is worded there, and any text that the quick reading is not
    // sure of is read as it always was.
    return readDesignFileFully(bytes, fileName, screen);
}

std::optional<DesignDocument> readDesignFileQuickly(const QByteArray &bytes, const TwipScale &screen,
                                                   qsizetype secondThreadFrom)
{
    Q_ASSERT(screen.x > 0 && screen.y > 0);
    return DesignParser(screen, secondThreadFrom).readQuickly(bytes);
}

FileLoad<DesignDocument> readDesignFileFully(const QByteArray &bytes, const QString &fileName, const TwipScale &screen)
{
    Q_ASSERT(screen.x > 0 && screen.y > 0);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return failedFor(fileName, Fault::notJson(error.errorString(), error.offset));
    if (!json.isObject())
        return failedFor(fileName, Fault::notAnObject(filePlace));
    DesignParser parser(screen);
    std::optional<DesignDocument> document = parser.parse(json.object());
    if (!document)
        return failedFor(fileName, parser.fault());
    return FileLoad<DesignDocument>::loaded(std::move(*document));
}

FileLoad<std::vector<DesignControl>> readControlRecords(const QByteArray &bytes)
{
    using Load = FileLoad<std::vector<DesignControl>>;
    const auto failed = [](const QString &fault) {
        return Load::failed(QStringLiteral("The controls on the clipboard cannot be pasted.\n\n%1").arg(fault));
    };
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return failed(Fault::notJson(error.errorString(), error.offset));
    if (!json.isObject())
        return failed(Fault::notAnObject(filePlace));
    DesignParser parser(TwipScale{});
    std::optional<std::vector<DesignControl>> records = parser.parseRecords(json.object());
    if (!records)
        return failed(parser.fault());
    return Load::loaded(std::move(*records));
}

} // namespace vantrel
