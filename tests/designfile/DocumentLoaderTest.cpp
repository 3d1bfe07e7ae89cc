// Loading a file by what it is: a design file by its name, a window
// description by its content, a dialog file otherwise; the file is read
// once, and what it is and what it holds come from the same bytes.
#include "core/WholeFile.h"
#include "designfile/DocumentLoader.h"
#include "support/TestData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vantrel;

namespace {

const QString designFixture = vantrel::test::testDataPath("/fixtures/example.vwd");
const QString interfaceFixture = vantrel::test::testDataPath("/../export/golden/one_of_each.xml");
const QString dialogFixture = vantrel::test::testDataPath("/../dlgfile/fixtures/example.dlg");

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// `name` in the folder, holding the bytes of the file `contentFrom`, or not
// there when that is empty; an empty path when the folder or the file
// cannot be made.
QString placed(const QTemporaryDir &dir, const QString &name, const QString &contentFrom)
{
    if (!dir.isValid())
        return {};
    const QString path = dir.filePath(name);
    return contentFrom.isEmpty() || writeBytes(path, bytesOf(contentFrom)) ? path : QString();
}

FormSettings windowSettings() { return {QStringLiteral("W"), 0, 0, 6885, 4620}; }

FileLoad<DesignDocument> loaded(const DocumentFile &file)
{
    return loadDocument(file, windowSettings(), QLocale::c(), TwipScale{});
}

FileLoad<DesignDocument> loaded(const QString &path)
{
    return loadDocument(path, windowSettings(), QLocale::c(), TwipScale{});
}

} // namespace

class DocumentLoaderTest : public QObject {
    Q_OBJECT
private slots:
    void whatTheFileIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contentFrom"); // empty: no such file
        QTest::addColumn<bool>("replacesDesign");
        QTest::newRow("design file") << "a.vwd" << designFixture << true;
        QTest::newRow("design file in capitals") << "A.VWD" << designFixture << true;
        // Its fault is worded by the design file reader.
        QTest::newRow("design file not there") << "missing.vwd" << QString() << true;
        QTest::newRow("window description") << "Interface.xml" << interfaceFixture << true;
        QTest::newRow("window description by another name") << "form.dlg" << interfaceFixture << true;
        QTest::newRow("dialog file") << "form.dlg" << dialogFixture << false;
        QTest::newRow("dialog file named .xml") << "Interface.xml" << dialogFixture << false;
        // Its fault is worded by the dialog file reader, as before.
        QTest::newRow("other file not there") << "Interface.xml" << QString() << false;
    }

    void whatTheFileIs()
    {
        QFETCH(QString, name);
        QFETCH(QString, contentFrom);
        QFETCH(bool, replacesDesign);
        QTemporaryDir dir;
        const QString path = placed(dir, name, contentFrom);
        QVERIFY(!path.isEmpty());
        const DocumentFile file = readDocumentFile(path);
        QCOMPARE(file.path, path);
        QCOMPARE(file.whole.fault.isEmpty(), !contentFrom.isEmpty());
        QCOMPARE(file.replacesDesign(), replacesDesign);
        // Whatever it is, loading it from what was read and from its path
        // comes to the same, refusals included.
        const FileLoad<DesignDocument> fromRead = loaded(file);
        const FileLoad<DesignDocument> fromPath = loaded(path);
        QCOMPARE(fromRead.succeeded(), fromPath.succeeded());
        QCOMPARE(fromRead.errorMessage(), fromPath.errorMessage());
        if (fromRead.succeeded())
            QVERIFY(fromRead.value() == fromPath.value());
        QCOMPARE(fromRead.succeeded(), !contentFrom.isEmpty());
    }

    // The bytes read are the bytes loaded: a file replaced on the disk after
    // it was read (here by one of another kind) changes neither what it is
    // taken for nor what loads.
    void theBytesReadAreLoaded_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("contentFrom");
        QTest::addColumn<QString>("replacedBy");
        QTest::newRow("design file") << "a.vwd" << designFixture << interfaceFixture;
        QTest::newRow("window description") << "Interface.xml" << interfaceFixture << dialogFixture;
        QTest::newRow("dialog file") << "form.dlg" << dialogFixture << interfaceFixture;
    }

    void theBytesReadAreLoaded()
    {
        QFETCH(QString, name);
        QFETCH(QString, contentFrom);
        QFETCH(QString, replacedBy);
        QTemporaryDir dir;
        const QString path = placed(dir, name, contentFrom);
        QVERIFY(!path.isEmpty());
        const FileLoad<DesignDocument> expected = loaded(readDocumentFile(path));
        QVERIFY2(expected.succeeded(), qPrintable(expected.errorMessage()));

        const DocumentFile file = readDocumentFile(path);
        const bool replaces = file.replacesDesign();
        QVERIFY(writeBytes(path, bytesOf(replacedBy)));
        QCOMPARE(file.replacesDesign(), replaces);
        const FileLoad<DesignDocument> load = loaded(file);
        QVERIFY2(load.succeeded(), qPrintable(load.errorMessage()));
        QVERIFY(load.value() == expected.value());
        if (!replaces)
            QVERIFY(loadDialogFile(file, QLocale::c(), TwipScale{}).succeeded());
    }

    // A file is read whole at any size, on either side of the size from
    // which it is read into room of large pages, every byte in its place.
    void wholeFilesOfEverySize_data()
    {
        QTest::addColumn<qsizetype>("size");
        constexpr qsizetype largePagesFrom = qsizetype(8) << 20;
        QTest::newRow("empty") << qsizetype(0);
        QTest::newRow("one byte") << qsizetype(1);
        QTest::newRow("a byte below large pages") << largePagesFrom - 1;
        QTest::newRow("at large pages") << largePagesFrom;
        QTest::newRow("beyond large pages, in no whole page") << largePagesFrom * 2 + 4097;
    }

    void wholeFilesOfEverySize()
    {
        QFETCH(qsizetype, size);
        QByteArray bytes(size, Qt::Uninitialized);
        quint32 state = 20261213;
        for (char &byte : bytes) {
            state = state * 1664525u + 1013904223u;
            byte = char(state >> 24);
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("whole.bin"));
        QVERIFY(writeBytes(path, bytes));
        const WholeFile file = readWholeFile(path);
        QCOMPARE(file.fault, QString());
        QCOMPARE(file.bytes.size(), size);
        QVERIFY(file.bytes == bytes);
    }
};

QTEST_GUILESS_MAIN(DocumentLoaderTest)
#include "DocumentLoaderTest.moc"
