#include "surface/PictureCache.h"

#include <QApplication>
#include <QtTest>

using namespace vantrel;

namespace {

// A control painted: which one, with what words, how wide (pixels).
struct Offer {
    qint16 index;
    QString words;
    int width;
};

DesignControl controlOf(const Offer &offer)
{
    DesignControl c;
    c.kind = ControlKind::Button;
    c.index = offer.index;
    c.words = offer.words;
    return c;
}

} // namespace

Q_DECLARE_METATYPE(Offer)

class PictureCacheTest : public QObject {
    Q_OBJECT

private slots:
    // A picture is kept once a second control that looks the same is
    // painted, and only then.
    void keepsWhatTwoControlsShare_data()
    {
        QTest::addColumn<QList<Offer>>("offers");
        QTest::addColumn<QList<bool>>("kept");
        const QString longWords(257, u'w');
        QTest::newRow("one control") << QList<Offer>{{1, "OK", 40}} << QList<bool>{false};
        QTest::newRow("the same control again") << QList<Offer>{{1, "OK", 40}, {1, "OK", 40}}
                                                << QList<bool>{false, false};
        QTest::newRow("two alike") << QList<Offer>{{1, "OK", 40}, {2, "OK", 40}} << QList<bool>{false, true};
        QTest::newRow("other words") << QList<Offer>{{1, "OK", 40}, {2, "Cancel", 40}} << QList<bool>{false, false};
        QTest::newRow("other size") << QList<Offer>{{1, "OK", 40}, {2, "OK", 41}} << QList<bool>{false, false};
        QTest::newRow("words too long to compare") << QList<Offer>{{1, longWords, 40}, {2, longWords, 40}}
                                                   << QList<bool>{false, false};
        QTest::newRow("the first again after another")
            << QList<Offer>{{1, "OK", 40}, {1, "OK", 40}, {2, "OK", 40}} << QList<bool>{false, false, true};
    }
    void keepsWhatTwoControlsShare()
    {
        QFETCH(QList<Offer>, offers);
        QFETCH(QList<bool>, kept);
        PictureCache cache;
        cache.setLook({QApplication::style(), 0, QApplication::font(), TwipScale{}});
        for (qsizetype i = 0; i < offers.size(); ++i) {
            const DesignControl c = controlOf(offers[i]);
            const QSize size(offers[i].width, 20);
            QImage painted(size, QImage::Format_RGB32);
            painted.fill(qRgb(10, 20, int(i)));
            QCOMPARE(cache.offer(c, painted), kept[i]);
            const QImage *picture = cache.picture(c, size);
            QCOMPARE(picture != nullptr, kept[i]);
            if (picture) {
                // A copy: the painted pixels may be painted over next.
                painted.fill(Qt::white);
                QCOMPARE(picture->pixel(0, 0), qRgb(10, 20, int(i)));
            }
        }
    }

    // A control's own picture stands for that control only, as long as its
    // kind, size and words stay; one that changed is painted anew.
    void ownPictureOfTheSameControlOnly_data()
    {
        QTest::addColumn<Offer>("kept");
        QTest::addColumn<Offer>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("the same control") << Offer{1, "OK", 40} << Offer{1, "OK", 40} << true;
        QTest::newRow("another control alike") << Offer{1, "OK", 40} << Offer{2, "OK", 40} << false;
        QTest::newRow("other words") << Offer{1, "OK", 40} << Offer{1, "Cancel", 40} << false;
        QTest::newRow("other size") << Offer{1, "OK", 40} << Offer{1, "OK", 41} << false;
        QTest::newRow("words too long to compare")
            << Offer{1, QString(257, u'w'), 40} << Offer{1, QString(257, u'w'), 40} << false;
    }
    void ownPictureOfTheSameControlOnly()
    {
        QFETCH(Offer, kept);
        QFETCH(Offer, asked);
        QFETCH(bool, found);
        PictureCache cache;
        cache.setLook({QApplication::style(), 0, QApplication::font(), TwipScale{}});
        QImage painted(QSize(kept.width, 20), QImage::Format_RGB32);
        painted.fill(qRgb(10, 20, 30));
        cache.keepOwn(controlOf(kept), painted);
        painted.fill(Qt::white); // a copy is kept: the painted pixels may be painted over next
        const QImage *picture = cache.ownPicture(controlOf(asked), QSize(asked.width, 20));
        QCOMPARE(picture != nullptr, found);
        if (picture)
            QCOMPARE(picture->pixel(0, 0), qRgb(10, 20, 30));
        // Pictures painted in another look go.
        cache.setLook({QApplication::style(), 1, QApplication::font(), TwipScale{}});
        QVERIFY(!cache.ownPicture(controlOf(asked), QSize(asked.width, 20)));
    }

    // The own pictures of a whole window, painted again at another size
    // (a resize of everything), and then asked for at the first size, as
    // the Undo of that resize does: all of them are still kept where the
    // room was fitted to the window, some are gone where it was not.
    void ownRoomFitsTheWindow_data()
    {
        QTest::addColumn<int>("shown"); // controls of the window
        QTest::addColumn<bool>("fitted");
        QTest::addColumn<bool>("allKept");
        // The room the cache is made with holds sixteen such pictures.
        QTest::newRow("a few, in the room as made") << 6 << false << true;
        QTest::newRow("many, in the room as made") << 12 << false << false;
        QTest::newRow("many, in the room fitted") << 12 << true << true;
        QTest::newRow("a few, in the room fitted") << 6 << true << true;
    }
    void ownRoomFitsTheWindow()
    {
        QFETCH(int, shown);
        QFETCH(bool, fitted);
        QFETCH(bool, allKept);
        const QSize before(40, 20), after(40, 19);
        const qsizetype pictureBytes = PictureCache::bytesOf(before);
        PictureCache cache(16 * pictureBytes);
        cache.setLook({QApplication::style(), 0, QApplication::font(), TwipScale{}});
        const auto paintAll = [&](const QSize &size) {
            if (fitted)
                cache.fitOwnRoom(shown * pictureBytes);
            QImage painted(size, QImage::Format_RGB32);
            painted.fill(qRgb(10, 20, 30));
            for (qint16 i = 1; i <= shown; ++i)
                cache.keepOwn(controlOf({i, "OK", size.width()}), painted);
        };
        paintAll(before);
        paintAll(after);
        int kept = 0;
        for (qint16 i = 1; i <= shown; ++i)
            kept += cache.ownPicture(controlOf({i, "OK", before.width()}), before) != nullptr;
        QCOMPARE(kept == shown, allKept);
        // Never less room than the cache was made with, nor more than the most.
        QVERIFY(cache.ownRoom() >= 16 * pictureBytes);
        cache.fitOwnRoom(0);
        QCOMPARE(cache.ownRoom(), 16 * pictureBytes);
        cache.fitOwnRoom(PictureCache::mostOwnBytes);
        QCOMPARE(cache.ownRoom(), PictureCache::mostOwnBytes);
    }
};

QTEST_MAIN(PictureCacheTest)
#include "PictureCacheTest.moc"
