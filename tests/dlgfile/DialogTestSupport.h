#pragma once

#include "dlgfile/ControlRecord.h"
#include "dlgfile/DialogRecordApplier.h"
#include "support/TestData.h"

#include <QtTest>

namespace vantrel {

// Lets QCOMPARE show records and form settings; floats are shown in full so
// that a value off by one bit is visible.
inline QString printable(float value) { return QString::number(value, 'g', 9); }

inline char *toString(const ControlRecord &r)
{
    return QTest::toString(QStringLiteral("{Kind=%1 Name=%2 Text=%3 Left=%4 Top=%5 Width=%6 Height=%7}")
                               .arg(r.Kind.toUtf8().toPercentEncoding(" "), r.Name.toUtf8().toPercentEncoding(" "),
                                    r.Text.toUtf8().toPercentEncoding(" "), printable(r.Left), printable(r.Top),
                                    printable(r.Width), printable(r.Height)));
}

inline char *toString(const FormSettings &f)
{
    return QTest::toString(QStringLiteral("{caption=%1 Left=%2 Top=%3 Width=%4 Height=%5}")
                               .arg(f.caption, printable(f.Left), printable(f.Top), printable(f.Width),
                                    printable(f.Height)));
}

inline QString fixture(const char *name)
{
    return vantrel::test::testDataPath("/fixtures/") + QLatin1String(name);
}

} // namespace vantrel
