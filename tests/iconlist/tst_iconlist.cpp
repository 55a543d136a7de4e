#include "mervane/iconlist/iconlist.h"

#include <QPainter>
#include <QTest>

namespace {

QImage render(const mervane::IconList &icons, int index, qreal devicePixelRatio) {
    const int side = qRound(16 * devicePixelRatio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icons.paintImage(painter, index, QRectF(0, 0, 16, 16));
    return image;
}

int opaquePixels(const QImage &image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) == 255;
        }
    }
    return count;
}

} // namespace

class tst_IconList : public QObject {
    Q_OBJECT

private slots:
    void holdsSixDistinctImages();
    void indexOutsideTheListPaintsNothing_data();
    void indexOutsideTheListPaintsNothing();
    void drawsAtDeviceResolution();
    void paintingKeepsThePaintersClip_data();
    void paintingKeepsThePaintersClip();
    void isNeverShown();
};

void tst_IconList::holdsSixDistinctImages() {
    mervane::IconList icons;
    QCOMPARE(icons.imageCount(), 6);
    QCOMPARE(icons.imageSize(), QSize(16, 16));

    QList<QImage> images;
    for (int i = 0; i < icons.imageCount(); ++i) {
        images.append(render(icons, i, 1));
        QVERIFY2(opaquePixels(images.last()) > 20,
                 qPrintable(QStringLiteral("image %1 is nearly empty").arg(i)));
    }
    for (int a = 0; a < images.size(); ++a) {
        for (int b = a + 1; b < images.size(); ++b) {
            QVERIFY2(images[a] != images[b],
                     qPrintable(QStringLiteral("images %1 and %2 are the same").arg(a).arg(b)));
        }
    }
}

void tst_IconList::indexOutsideTheListPaintsNothing_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("6") << 6;
    QTest::newRow("large") << (1 << 20);
}

void tst_IconList::indexOutsideTheListPaintsNothing() {
    QFETCH(int, index);
    mervane::IconList icons;
    const QImage image = render(icons, index, 1);
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    QCOMPARE(image, blank);
}

void tst_IconList::drawsAtDeviceResolution() {
    // At ratio 2 the image must carry detail of its own, not be the 16-pixel bitmap blown up.
    mervane::IconList icons;
    for (int i = 0; i < icons.imageCount(); ++i) {
        const QImage sharp = render(icons, i, 2);
        QCOMPARE(sharp.size(), QSize(32, 32));
        const QImage small = render(icons, i, 1);
        const QImage blocky = small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage smooth = small.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage plain = sharp;
        plain.setDevicePixelRatio(1);
        QVERIFY(plain != blocky.convertToFormat(plain.format()));
        QVERIFY(plain != smooth.convertToFormat(plain.format()));
    }
    const QPixmap pixmap = icons.pixmap(0, 2);
    QCOMPARE(pixmap.size(), QSize(32, 32));
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
}

void tst_IconList::paintingKeepsThePaintersClip_data() {
    QTest::addColumn<QRectF>("target");
    QTest::newRow("on whole pixels, kept") << QRectF(8, 8, 16, 16);
    QTest::newRow("between pixels, drawn from the vectors") << QRectF(8.5, 8.5, 16, 16);
    QTest::newRow("too large to keep, drawn from the vectors") << QRectF(0, 0, 300, 300);
}

// An image is painted inside the clip the caller set, and leaves that clip as it was: a strip clips its icons
// to the band of tabs, and what it paints after an icon must not escape that clip either.
void tst_IconList::paintingKeepsThePaintersClip() {
    QFETCH(QRectF, target);
    mervane::IconList icons;
    const QRect clip(12, 12, 6, 6);
    for (int i = 0; i < icons.imageCount(); ++i) {
        QImage image(320, 320, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setClipRect(clip);
        icons.paintImage(painter, i, target);
        QVERIFY2(painter.hasClipping() && painter.clipBoundingRect() == QRectF(clip),
                 qPrintable(QStringLiteral("image %1 changed the clip").arg(i)));
        painter.end();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!clip.contains(x, y) && qAlpha(image.pixel(x, y)) != 0) {
                    QFAIL(qPrintable(
                        QStringLiteral("image %1 painted at %2, %3 outside the clip").arg(i).arg(x).arg(y)));
                }
            }
        }
    }
}

void tst_IconList::isNeverShown() {
    QWidget window;
    auto *icons = new mervane::IconList(&window);
    window.show();
    icons->show();
    QVERIFY(!icons->isVisible());
}

QTEST_MAIN(tst_IconList)
#include "tst_iconlist.moc"
