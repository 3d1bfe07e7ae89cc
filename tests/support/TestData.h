#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace vantrel::test {

// A file of the test's own folder in the source tree. The folder is found
// from the test program's place in the build tree (VANTREL_TEST_DATA_FROM_BUILD
// is the way from one to the other), so no absolute path is compiled into a
// test: its objects are then the same in every clone of the repository, and
// the compiler cache serves them to all of them.
inline QString testDataPath(const char *rest)
{
    static const QString folder = QDir::cleanPath(QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).path()
                                                  + QLatin1Char('/') + QLatin1String(VANTREL_TEST_DATA_FROM_BUILD));
    return folder + QLatin1String(rest);
}

} // namespace vantrel::test
