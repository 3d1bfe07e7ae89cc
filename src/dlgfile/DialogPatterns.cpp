#include "dlgfile/DialogPatterns.h"

namespace vantrel {

namespace {

QRegularExpression compiled(const QString &pattern)
{
    // Multi-line mode changes nothing here (no pattern uses ^ or $); it is set
    // to keep the patterns' meaning identical to the ones the format was
    // defined with.
    QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    re.optimize();
    Q_ASSERT(re.isValid());
    return re;
}

// A Text or Name value runs from the first non-blank after "=" up to the next
// CR or LF; ending at LF as well lets files with bare LF line ends read like
// CR LF files. The run of anything but CR and LF matches exactly what a lazy
// ".*?" followed by CR or LF would, without a step per character.
QRegularExpression lineValuePattern(const char *key)
{
    return compiled(QStringLiteral(R"(%1\s*\=(?<gap>\s*)(?<value>[^\r\n]*)[\r\n])").arg(QLatin1String(key)));
}

// A number takes the rest of the line; the CR of a CR LF file comes along and
// is ignored as white space when the number is read.
QRegularExpression numberPattern(const char *key)
{
    return compiled(QStringLiteral(R"(%1\s*\=(?<gap>\s*)(?<value>.*))").arg(QLatin1String(key)));
}

} // namespace

QString dialogKeyName(DialogKey key)
{
    switch (key) {
    case DialogKey::Text: return QStringLiteral("Text");
    case DialogKey::Name: return QStringLiteral("Name");
    case DialogKey::Width: return QStringLiteral("Width");
    case DialogKey::Height: return QStringLiteral("Height");
    case DialogKey::Left: return QStringLiteral("Left");
    case DialogKey::Top: return QStringLiteral("Top");
    }
    return {};
}

const QRegularExpression &DialogPatterns::block()
{
    // Runs of letters other than e (and the vertical tab) go in one step, and
    // an e that does not start "end" is taken on its own; being possessive,
    // neither is ever given back. A lazy [^\x0B]*? would instead try "end"
    // after every single character.
    static const QRegularExpression re = compiled(QStringLiteral(R"(begin(?:[^e\x0B]++|e(?!nd))*+end)"));
    return re;
}

const QRegularExpression &DialogPatterns::kind()
{
    static const QRegularExpression re = compiled(QStringLiteral(R"(begin(?<gap>\s*)(?<value>\w+))"));
    return re;
}

const QRegularExpression &DialogPatterns::value(DialogKey key)
{
    static const std::array<QRegularExpression, 6> patterns{
        lineValuePattern("text"), lineValuePattern("name"), numberPattern("width"),
        numberPattern("height"),  numberPattern("left"),    numberPattern("top"),
    };
    return patterns[static_cast<size_t>(key)];
}

} // namespace vantrel
