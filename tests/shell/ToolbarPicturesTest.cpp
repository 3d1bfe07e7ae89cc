#include "shell/DesignerWindows.h"
#include "shell/LazyStyleIcons.h"
#include "shell/PaletteToolbar.h"
#include "shell/PaletteWindow.h"
#include "shell/ToolbarPictures.h"
#include "support/FakePrompts.h"
#include "support/TestData.h"

#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace vantrel;
using vantrel::test::FakePrompts;

namespace {
const QStringList pictureKeys{"check", "button", "edit", "label", "option", "text", "create", "create2", "lt"};

QImage pixelsOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}
} // namespace

// The toolbar's pictures are built into the program as pixels, made from
// their PNG files at build time; the icon's are files in the program's
// resources. These tests fail when a picture is missing, differs by one bit
// from what its file shows, or when the resources do not make it into the
// program at all.
class ToolbarPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void pictureList_data()
    {
        QTest::addColumn<QString>("key");
        for (const QString &key : pictureKeys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void pictureList()
    {
        QFETCH(QString, key);
        const QImage picture = pixelsOf(toolbarPicture(key));
        QCOMPARE(picture.size(), QSize(25, 25));
        QVERIFY2(opaquePixels(picture) >= 25, "the picture shows something");
        for (const QString &other : pictureKeys)
            if (other != key)
                QVERIFY2(pixelsOf(toolbarPicture(other)) != picture, qPrintable(other + " looks the same"));
    }

    // The very pixmap that reading the picture's file gives: its pixels, and
    // the form they are kept in, bit for bit.
    void picturesAreTheirFilesPixels_data() { pictureList_data(); }
    void picturesAreTheirFilesPixels()
    {
        QFETCH(QString, key);
        const QString file = vantrel::test::testDataPath(qPrintable("/../../data/toolbar/" + key + ".png"));
        const QPixmap read(file);
        QVERIFY2(!read.isNull(), qPrintable(file));
        const QPixmap shown = toolbarPicture(key);
        QCOMPARE(shown.size(), read.size());
        QCOMPARE(shown.hasAlphaChannel(), read.hasAlphaChannel());
        QCOMPARE(shown.toImage().format(), read.toImage().format());
        QCOMPARE(shown.toImage(), read.toImage());
    }

    void otherKeysHaveNoPicture()
    {
        QVERIFY(toolbarPicture(QStringLiteral("Label")).isNull());
        QVERIFY(toolbarPicture(QString()).isNull());
    }

    void paletteButtonsShowThePictureOfTheirKey()
    {
        FakePrompts prompts;
        DesignerWindows windows = DesignerWindows::start(prompts, {});
        const auto buttons = windows.palette->toolbar()->buttons();
        QCOMPARE(buttons.size(), 5);
        for (QToolButton *b : buttons) {
            const QString key = b->property("key").toString();
            QCOMPARE(pixelsOf(b->icon().pixmap(QSize(25, 25))), pixelsOf(toolbarPicture(key)));
        }
        // The program's icon comes once the palette is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(windows.palette.get()));
        QTRY_VERIFY(!windows.palette->windowIcon().pixmap(QSize(32, 32)).isNull());
    }

    // The menu bar's extension button, whose pictures the style reads only
    // when first painted, shows the very pictures of the style underneath,
    // in every size it has them in; every other standard icon is the style's
    // own.
    void styleIconsReadWhenPainted_data()
    {
        QTest::addColumn<int>("standardIcon");
        QTest::addColumn<bool>("whenPainted");
        QTest::newRow("menu bar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true;
        QTest::newRow("vertical extension") << int(QStyle::SP_ToolBarVerticalExtensionButton) << true;
        QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning) << false;
        QTest::newRow("arrow") << int(QStyle::SP_ArrowRight) << false;
    }
    void styleIconsReadWhenPainted()
    {
        QFETCH(int, standardIcon);
        QFETCH(bool, whenPainted);
        const auto which = QStyle::StandardPixmap(standardIcon);
        FakePrompts prompts;
        DesignerWindows windows = DesignerWindows::start(prompts, {});
        auto *style = qobject_cast<LazyStyleIcons *>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(LazyStyleIcons::comesWhenPainted(which), whenPainted);
        const std::unique_ptr<QStyle> underneath(QStyleFactory::create(style->baseStyle()->name()));
        QVERIFY(underneath);
        const QIcon expected = underneath->standardIcon(which);
        const QIcon given = style->standardIcon(which);
        QVERIFY(!expected.availableSizes().isEmpty());
        QCOMPARE(given.availableSizes(), expected.availableSizes());
        const QList<QSize> sizes = expected.availableSizes() << QSize(24, 24);
        for (const QSize &size : sizes)
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                QCOMPARE(pixelsOf(given.pixmap(size, mode)), pixelsOf(expected.pixmap(size, mode)));
        if (which != QStyle::SP_ToolBarHorizontalExtensionButton)
            return;
        auto *extension = windows.palette->menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension);
        QCOMPARE(pixelsOf(extension->icon().pixmap(QSize(16, 16))), pixelsOf(expected.pixmap(QSize(16, 16))));
    }

    void programIconComesInEveryThemeSize()
    {
        const QIcon icon = programIcon();
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
        for (const QSize &size : icon.availableSizes()) {
            const QImage picture = pixelsOf(icon.pixmap(size));
            QCOMPARE(picture.size(), size);
            QVERIFY(opaquePixels(picture) > size.width() * size.height() / 3);
        }
    }
};

QTEST_MAIN(ToolbarPicturesTest)
#include "ToolbarPicturesTest.moc"
