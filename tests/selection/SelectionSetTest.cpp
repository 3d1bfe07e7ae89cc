#include "core/Design.h"
#include "document/Selection.h"

#include <QtTest>

using namespace vantrel;

namespace {
ControlRef ref(ControlKind kind, int index) { return {kind, qint16(index)}; }
} // namespace

// The selection's membership, kept as one mark per pool slot: every kind
// and both ends of a pool are told apart, and no mark outlives its control.
class SelectionSetTest : public QObject {
    Q_OBJECT

private slots:
    void membership_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        for (ControlKind kind : allControlKinds) {
            const QByteArray name = kindInfo(kind).poolName;
            QTest::newRow(name + " 1") << int(kind) << 1;
            QTest::newRow(name + " 63") << int(kind) << 63;
            QTest::newRow(name + " 64") << int(kind) << 64;
            QTest::newRow(name + " 32767") << int(kind) << 32767;
        }
    }
    void membership()
    {
        QFETCH(int, kind);
        QFETCH(int, index);
        const ControlRef one = ref(ControlKind(kind), index);
        Selection s;
        QVERIFY(!s.contains(one));
        s.add({one, one}, one);
        QCOMPARE(s.size(), 1);
        QVERIFY(s.contains(one));
        QCOMPARE(s.framed(), std::optional<ControlRef>(one));
        // The same index of every other kind, and the neighbours, stay out.
        for (ControlKind other : allControlKinds)
            if (other != ControlKind(kind))
                QVERIFY(!s.contains(ref(other, index)));
        QVERIFY(!s.contains(ref(ControlKind(kind), index - 1)));
        if (index < ControlPool::maxIndex)
            QVERIFY(!s.contains(ref(ControlKind(kind), index + 1)));
        s.toggle(one);
        QVERIFY(!s.contains(one));
        QVERIFY(s.isEmpty());
        s.selectOnly(one);
        s.clear();
        QVERIFY(!s.contains(one));
        s.add({ref(ControlKind::Label, 5)}, ref(ControlKind::Label, 5));
        QVERIFY(!s.contains(one) || one == ref(ControlKind::Label, 5));
    }

    // Template elements and indexes outside a pool are never selected.
    void outsideThePools()
    {
        Selection s;
        s.add({ref(ControlKind::Label, 0), ref(ControlKind::Button, -3)}, ref(ControlKind::Label, 0));
        QVERIFY(s.isEmpty());
        QVERIFY(!s.framed());
    }

    // Controls an undo hid lose their marks with their place in the list.
    void dropHidden()
    {
        Design design;
        const ControlRef a = *design.createElement(ControlKind::Label);
        const ControlRef b = *design.createElement(ControlKind::Label);
        design.setVisible(a, true);
        design.setVisible(b, true);
        Selection s;
        s.add({a, b}, b);
        design.setVisible(b, false);
        QVERIFY(s.dropHidden(design));
        QVERIFY(!s.contains(b));
        QVERIFY(s.contains(a));
        QCOMPARE(s.size(), 1);
        // A copy keeps its own marks.
        Selection copy = s;
        copy.clear();
        QVERIFY(s.contains(a));
    }
};

QTEST_MAIN(SelectionSetTest)
#include "SelectionSetTest.moc"
