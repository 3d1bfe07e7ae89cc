#pragma once

#include <QString>

namespace vantrel {

// Fixed texts of the program's identity; the version comes from the build.
struct ProgramInfo {
    static QString title() { return QStringLiteral("Vantrel Window Designer"); }
    static int versionMajor() { return VANTREL_VERSION_MAJOR; }
    static int versionMinor() { return VANTREL_VERSION_MINOR; }
    static int versionRevision() { return VANTREL_VERSION_PATCH; }
    // "1.1.3"
    static QString version()
    {
        return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionRevision());
    }
    static QString comments()
    {
        return QStringLiteral("Lays out dialog windows by hand and exports them as Interface.xml for the script host.");
    }
    static QString legalCopyright() { return QStringLiteral("Copyright (C) 2026 The Vantrel developers"); }
    // Message box titles are the program title followed by a suffix such as " - Exit".
    static QString titleWith(const QString &suffix) { return title() + suffix; }
};

} // namespace vantrel
