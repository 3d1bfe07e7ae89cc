// Times the dialog file reader on typical and on very large files and prints
// the figures. Each large case is run at 2.5, 5 and 10 MB: a reader that is
// linear in the file's size shows each time about twice the one before.

#include "dlgfile/DialogFileReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace vantrel;

namespace {

// Every case is timed this many times and only the fastest run is kept.
constexpr int runsPerCase = 3;

// One stream on stdout, built on first use and shared by every print; each Qt::endl flushes it, so
// each line shows as soon as its case ends.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Top grows by 480 per number, so number 3 gives Top = 360 + 1440 = 1800. The text goes in
// unchanged, so a long text makes one long Text line.
QString labelBlock(int number, const QString &text)
{
    return QStringLiteral("Begin Label\r\n   Name = Label_%1\r\n   Text = %2\r\n   Left = 240\r\n   Top = %3\r\n"
                          "   Width = 975\r\n   Height = 255\r\nEnd\r\n")
        .arg(QString::number(number), text, QString::number(360 + 480 * number));
}

QString prose(qsizetype length)
{
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog, seven times a week. ");
    // The sentence is 65 characters. For length 100 it is repeated 100 / 65 + 1 = 2 times, 130
    // characters, then cut to 100. Length 0 gives one copy cut to nothing.
    return sentence.repeated(length / sentence.size() + 1).first(length);
}

QString repeatedTo(const QString &piece, qsizetype length)
{
    // Rounds up the same way as prose, so the result is exactly length characters and may end
    // partway through piece.
    return piece.repeated(length / piece.size() + 1).first(length);
}

// Lines of text without "begin", as a file might carry before or after its
// blocks (notes, a title, a licence).
QString fillerLines(qsizetype length)
{
    // Each line ends in CRLF, like the blocks.
    return repeatedTo(QStringLiteral("The quick brown fox jumps over the lazy dog, seven times a week.\r\n"), length);
}

QString hundredBlocks()
{
    // Captions "Caption 1" to "Caption 100", short enough that the block layout rather than the
    // values sets the size.
    QString text;
    for (int i = 1; i <= 100; ++i)
        text += labelBlock(i, QStringLiteral("Caption %1").arg(i));
    return text;
}

// blockCount blocks whose Text values share the given size.
QByteArray blocksWithLongValues(int blockCount, qsizetype totalSize)
{
    QString text;
    // Each Text value gets totalSize / blockCount characters, with the remainder dropped. For
    // example, 2,500,000 over 3 blocks gives 833,333 each, and the block lines add a little to the
    // file. The text is ASCII, so toLatin1 gives one byte per character.
    for (int i = 1; i <= blockCount; ++i)
        text += labelBlock(i, prose(totalSize / blockCount));
    return text.toLatin1();
}

double bestMilliseconds(const std::function<void()> &run)
{
    // Starting this high means the first run always replaces it.
    double best = 1e300;
    for (int i = 0; i < runsPerCase; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void expectLoad(const DialogFileLoad &load, bool loads)
{
    // A wrong outcome ends the program with status 1. When a load was expected, the reader's own
    // message is printed; when a failure was expected, the word "loaded" is printed.
    if (load.succeeded() != loads) {
        out() << "  unexpected outcome: " << (loads ? load.errorMessage() : QStringLiteral("loaded")) << Qt::endl;
        std::exit(1);
    }
}

void timeBytes(const QString &name, const QByteArray &bytes, bool loads)
{
    // The bytes are built before the timing starts, so only the reading is measured.
    const double ms = bestMilliseconds([&] { expectLoad(readDialogFile(bytes, name), loads); });
    const double megabytes = bytes.size() / 1e6;
    // The negative width left-aligns the name in 44 columns. Throughput is MB / (ms / 1000), with
    // 1 MB taken as 1e6 bytes.
    out() << QStringLiteral("  %1 %2 MB %3 ms %4 MB/s")
                 .arg(name, -44)
                 .arg(megabytes, 6, 'f', 2)
                 .arg(ms, 9, 'f', 2)
                 .arg(megabytes / (ms / 1000), 8, 'f', 1)
          << Qt::endl;
}

// The same shape at growing sizes, with each time's ratio to the one before.
void timeGrowth(const QString &name, const std::function<QByteArray(qsizetype)> &make, bool loads)
{
    out() << name << Qt::endl;
    // Zero until the first size is done, so the smallest size prints no ratio.
    double previous = 0;
    for (qsizetype size : {2500000, 5000000, 10000000}) {
        const QByteArray bytes = make(size);
        const double ms = bestMilliseconds([&] { expectLoad(readDialogFile(bytes, name), loads); });
        out() << QStringLiteral("  %1 MB %2 ms").arg(bytes.size() / 1e6, 6, 'f', 2).arg(ms, 9, 'f', 2);
        // Near 2.00 the reader is linear; near 4.00 its cost grows with the square of the size.
        if (previous > 0)
            out() << QStringLiteral("   x%1 for twice the size").arg(ms / previous, 0, 'f', 2);
        out() << Qt::endl;
        previous = ms;
    }
}

void timeFileOnDisk(qsizetype size)
{
    QTemporaryDir dir;
    // The folder and file are removed when dir goes out of scope at return. If the file cannot be
    // created, the case prints nothing.
    const QString path = dir.filePath(QStringLiteral("large.dlg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(blocksWithLongValues(1, size));
    file.close();
    // Unlike the other cases, this includes reading the file from disk.
    const double ms = bestMilliseconds([&] { expectLoad(loadDialogFile(path), true); });
    out() << QStringLiteral("  one block, %1 MB file read from disk: %2 ms").arg(size / 1e6, 0, 'f', 1).arg(ms, 0, 'f', 2)
          << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    out() << "Dialog file reader, best of " << runsPerCase << " runs per case" << Qt::endl;

    out() << "Typical files" << Qt::endl;
    timeBytes(QStringLiteral("100 blocks, short values"), hundredBlocks().toLatin1(), true);
    timeBytes(QStringLiteral("example, 3 blocks"),
              QByteArray("Begin Form\r\n Name = D\r\n Text = Sample dialog\r\n Left = 2745\r\n Top = 3135\r\n"
                         " Width = 6765\r\n Height = 4200\r\nEnd\r\n")
                  + labelBlock(1, QStringLiteral("First name")).toLatin1()
                  + labelBlock(2, QStringLiteral("Remember me")).toLatin1(),
              true);

    timeGrowth(QStringLiteral("One block, one long Text value"), [](qsizetype size) { return blocksWithLongValues(1, size); },
               true);
    timeGrowth(QStringLiteral("Three blocks with megabyte-long Text values"),
               [](qsizetype size) { return blocksWithLongValues(3, size); }, true);
    timeGrowth(QStringLiteral("100 blocks, long Text values"), [](qsizetype size) { return blocksWithLongValues(100, size); },
               true);
    // Every block's message needs its line number; counting the lines before
    // each block anew made text before the blocks cost blocks x size.
    timeGrowth(QStringLiteral("100 blocks after lines of text"),
               [](qsizetype size) { return (fillerLines(size) + hundredBlocks()).toLatin1(); }, true);
    timeGrowth(QStringLiteral("100 blocks before lines of text"),
               [](qsizetype size) { return (hundredBlocks() + fillerLines(size)).toLatin1(); }, true);
    timeGrowth(QStringLiteral("One block, Text of letters e only"),
               [](qsizetype size) { return labelBlock(1, QString(size, u'e')).toLatin1(); }, true);
    // These bytes are expected to fail to load. They are still timed at each size, so a failure
    // must also come in linear time.
    timeGrowth(QStringLiteral("Shapes that would go quadratic: \"begin\" without \"end\""),
               [](qsizetype size) { return repeatedTo(QStringLiteral("begin "), size).toLatin1(); }, false);
    timeGrowth(QStringLiteral("Shapes that would go quadratic: keys without a line end"),
               [](qsizetype size) {
                   return ("Begin Label " + repeatedTo(QStringLiteral("text=x name=y "), size) + " End").toLatin1();
               },
               false);
    // Here a valid block follows the repeated text, so the whole file must load.
    timeGrowth(QStringLiteral("Shapes that would go quadratic: begins cut by vertical tabs"),
               [](qsizetype size) { return (repeatedTo(QStringLiteral("begin \v"), size) + labelBlock(1, "x")).toLatin1(); },
               true);

    out() << "Whole load" << Qt::endl;
    timeFileOnDisk(10000000);
    return 0;
}
