#pragma once

#include "core/DesignDocument.h"

#include <QtTest>
#include <bit>

Q_DECLARE_METATYPE(vantrel::DesignDocument)

namespace vantrel {

inline quint32 bitsOf(float value) { return std::bit_cast<quint32>(value); }

// A float in full, with its bits, so that a value off by one bit or a lost
// sign of zero shows in a failure.
inline QString shownFloat(float value)
{
    return QStringLiteral("%1 (0x%2)").arg(QString::number(value, 'g', 9)).arg(bitsOf(value), 8, 16, QChar(u'0'));
}

// Float == treats -0 and +0 as equal, and QCOMPARE on floats is fuzzy: both
// would hide exactly the faults a design file must not have.
#define VERIFY_SAME_FLOAT(actual, expected, where)                                                                     \
    QVERIFY2(bitsOf(actual) == bitsOf(expected),                                                                        \
             qPrintable(QStringLiteral("%1: %2, expected %3").arg(where, shownFloat(actual), shownFloat(expected))))

inline void compareWindows(const FormSettings &actual, const FormSettings &expected)
{
    QCOMPARE(actual.caption, expected.caption);
    VERIFY_SAME_FLOAT(actual.Left, expected.Left, QStringLiteral("window left"));
    VERIFY_SAME_FLOAT(actual.Top, expected.Top, QStringLiteral("window top"));
    VERIFY_SAME_FLOAT(actual.Width, expected.Width, QStringLiteral("window width"));
    VERIFY_SAME_FLOAT(actual.Height, expected.Height, QStringLiteral("window height"));
}

inline void compareElements(const DesignControl &actual, const DesignControl &expected)
{
    const QString where = QStringLiteral("kind %1 index %2").arg(kindSlot(expected.kind)).arg(expected.index);
    QVERIFY2(actual.kind == expected.kind, qPrintable(where));
    QVERIFY2(actual.index == expected.index, qPrintable(where));
    VERIFY_SAME_FLOAT(actual.Left, expected.Left, where + QStringLiteral(" Left"));
    VERIFY_SAME_FLOAT(actual.Top, expected.Top, where + QStringLiteral(" Top"));
    VERIFY_SAME_FLOAT(actual.Width, expected.Width, where + QStringLiteral(" Width"));
    VERIFY_SAME_FLOAT(actual.Height, expected.Height, where + QStringLiteral(" Height"));
    QVERIFY2(actual.words == expected.words, qPrintable(where + QStringLiteral(" words")));
    QVERIFY2(actual.toolTip == expected.toolTip, qPrintable(where + QStringLiteral(" toolTip")));
    QVERIFY2(actual.visible == expected.visible, qPrintable(where + QStringLiteral(" visible")));
}

// Field by field, floats by their bits. Check QTest::currentTestFailed()
// after calling.
inline void compareDocuments(const DesignDocument &actual, const DesignDocument &expected)
{
    compareWindows(actual.window, expected.window);
    if (QTest::currentTestFailed())
        return;
    for (ControlKind kind : allControlKinds) {
        const std::vector<DesignControl> &got = actual.state.elements[kindSlot(kind)];
        const std::vector<DesignControl> &want = expected.state.elements[kindSlot(kind)];
        QCOMPARE(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            compareElements(got[i], want[i]);
            if (QTest::currentTestFailed())
                return;
        }
    }
    QVERIFY(actual.state.stacking == expected.state.stacking);
    QVERIFY(actual == expected);
}

} // namespace vantrel
