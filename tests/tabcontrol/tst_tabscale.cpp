// The tab strip on a high-density display. The suite runs with Qt scaling everything by 2 (as on a 200 %
// display) and checks that icons, captions, frame lines and separators are drawn at device resolution, not as
// a 1x picture enlarged; and it runs itself again at ratios 1, 1.5 and 2 to check that the strip's layout in
// twips, as the bench reads it, does not depend on the ratio.
//
// Run as `tst_tabscale --layout-report`, it prints that layout instead of testing.

#include "bench/designfonts.h"
#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/tabstrip.h"
#include "mervane/strip/twips.h"
#include "mervane/tabs/tabcontrol.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

Q_DECLARE_METATYPE(mervane::TabControl::DrawStyle)

namespace {

const char LayoutReportOption[] = "--layout-report";

// The strip as the bench places it: 6315 x 3795 twips at 60, 60 in its window, in the design's font.
constexpr QRect BenchPlace(4, 4, 421, 253);

struct StripOnHost {
    QWidget host;
    mervane::TabControl *strip = nullptr;

    StripOnHost() {
        registerDesignFontSubstitutes();
        host.resize(BenchPlace.right() + 5, BenchPlace.bottom() + 5);
        strip = new mervane::TabControl(&host);
        strip->setGeometry(BenchPlace);
        strip->setFont(designFont(tahomaFamily()));
        strip->setIconList(new mervane::IconList(&host));
    }
};

// --- what the pixels show ---

// The part of an image that a rectangle in device-independent pixels covers, at the image's ratio.
QRect inDevicePixels(const QRect &logical, qreal ratio) {
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                 qRound(logical.height() * ratio));
}

// Blocks of 2 x 2 device pixels, aligned on the logical pixel grid, whose pixels are not all alike. A 1x
// picture enlarged to ratio 2 has none: each of its pixels became one such block.
int blocksWithDetail(const QImage &image, const QRect &area) {
    int detailed = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
                image.pixel(x + 1, y + 1) != first) {
                ++detailed;
            }
        }
    }
    return detailed;
}

// The largest step in brightness between two neighbouring pixels. An edge drawn at device resolution steps
// as far in one device pixel as it does at 1x in one logical pixel; a smoothly enlarged picture spreads the
// step over two device pixels, so its largest step is about half as high.
int sharpestStep(const QImage &image, const QRect &area) {
    int sharpest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int here = qGray(image.pixel(x, y));
            if (x < area.right()) {
                sharpest = std::max(sharpest, std::abs(here - qGray(image.pixel(x + 1, y))));
            }
            if (y < area.bottom()) {
                sharpest = std::max(sharpest, std::abs(here - qGray(image.pixel(x, y + 1))));
            }
        }
    }
    return sharpest;
}

// An area whose 1x picture steps less than this shows nothing to compare.
constexpr int VisibleStep = 24;
// How much of the 1x picture's sharpest step the ratio-2 picture must keep.
constexpr double KeptSharpness = 0.75;

QImage renderedAt(mervane::TabControl &strip, qreal ratio) {
    QImage image(strip.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    strip.render(&image);
    return image;
}

// --- the layout in twips ---

struct LayoutCase {
    const char *name;
    mervane::TabControl::Edge edge;
    bool multiLine;
    bool buttons;
};

constexpr LayoutCase LayoutCases[] = {
    {"top", mervane::TabControl::Edge::Top, false, false},
    {"left", mervane::TabControl::Edge::Left, false, false},
    {"bottom", mervane::TabControl::Edge::Bottom, false, false},
    {"right", mervane::TabControl::Edge::Right, false, false},
    {"top multi-line", mervane::TabControl::Edge::Top, true, false},
    {"left multi-line", mervane::TabControl::Edge::Left, true, false},
    {"top multi-line buttons", mervane::TabControl::Edge::Top, true, true},
    {"right multi-line buttons", mervane::TabControl::Edge::Right, true, true},
    {"bottom buttons", mervane::TabControl::Edge::Bottom, false, true},
};

constexpr mervane::TabControl::DrawStyle Styles[] = {mervane::TabControl::DrawStyle::Standard,
                                                     mervane::TabControl::DrawStyle::Flat,
                                                     mervane::TabControl::DrawStyle::DevStudio};

QString twipsOf(const QRect &pixels) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(strip::pixelsToTwips(pixels.x()))
        .arg(strip::pixelsToTwips(pixels.y()))
        .arg(strip::pixelsToTwips(pixels.width()))
        .arg(strip::pixelsToTwips(pixels.height()));
}

// One line per style and case: the page area read through the late-bound entry, then every tab's rectangle
// (the rectangles owner draw reports), all in twips in the host window's coordinates.
QStringList layoutReport() {
    QStringList lines;
    StripOnHost shown;
    strip::TabStrip tabs(shown.strip);
    const QStringList captions{
        QStringLiteral("Editor"),  QStringLiteral("Editor Format"), QStringLiteral("General"),
        QStringLiteral("Docking"), QStringLiteral("Environment"),   QStringLiteral("Advanced"),
        QStringLiteral("Test43"),  QStringLiteral("Test8"),         QStringLiteral("Test101")};
    for (int i = 0; i < captions.size(); ++i) {
        tabs.addTab(captions[i], i % 7 - 1, strip::TabStrip::appendAtEnd(), captions[i].toUpper());
    }
    for (const mervane::TabControl::DrawStyle style : Styles) {
        tabs.setStyle(static_cast<int>(style));
        for (const LayoutCase &layout : LayoutCases) {
            tabs.setAlign(static_cast<int>(layout.edge));
            tabs.setMultiLine(layout.multiLine);
            tabs.setButtons(layout.buttons);
            tabs.rebuild();
            QString line = QStringLiteral("style %1, %2: page %3,%4 %5x%6; tabs")
                               .arg(static_cast<int>(style))
                               .arg(QLatin1String(layout.name))
                               .arg(tabs.pageLeft())
                               .arg(tabs.pageTop())
                               .arg(tabs.pageWidth())
                               .arg(tabs.pageHeight());
            for (int index = 1; index <= tabs.tabCount(); ++index) {
                line += QStringLiteral(" ") +
                        twipsOf(shown.strip->tabRect(index).translated(BenchPlace.topLeft()));
            }
            lines << line;
        }
    }
    return lines;
}

// The report of a run of this program at a device pixel ratio; its first line, the ratio the run had, is
// checked and dropped, so that a run that did not scale cannot pass for one that did.
QStringList layoutReportAtRatio(const QString &ratio) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), ratio);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(LayoutReportOption)});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        return {QStringLiteral("the report at ratio %1 failed: %2")
                    .arg(ratio, QString::fromLocal8Bit(child.readAllStandardError()))};
    }
    QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    const QString expectedRatio = QStringLiteral("ratio ") + ratio;
    if (lines.isEmpty() || lines.takeFirst() != expectedRatio) {
        return {QStringLiteral("the report was not made at ratio %1").arg(ratio)};
    }
    return lines;
}

} // namespace

class tst_TabScale : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void drawnAtDeviceResolution_data();
    void drawnAtDeviceResolution();
    void twipsLayoutIsTheSameAtEveryRatio_data();
    void twipsLayoutIsTheSameAtEveryRatio();
};

void tst_TabScale::initTestCase() {
    StripOnHost shown;
    QCOMPARE(shown.strip->devicePixelRatio(), 2.0);
}

void tst_TabScale::drawnAtDeviceResolution_data() {
    QTest::addColumn<mervane::TabControl::DrawStyle>("style");
    QTest::addColumn<QString>("part");
    const std::pair<mervane::TabControl::DrawStyle, const char *> styles[] = {
        {mervane::TabControl::DrawStyle::Standard, "standard"},
        {mervane::TabControl::DrawStyle::Flat, "flat"},
        {mervane::TabControl::DrawStyle::DevStudio, "DevStudio"}};
    for (const auto &[style, name] : styles) {
        for (const char *part : {"caption", "icon", "frame lines", "separator"}) {
            QTest::addRow("%s, %s", name, part) << style << QString::fromLatin1(part);
        }
    }
}

// The first tab has a caption and no icon, the second an icon and no caption, the third neither; the fourth
// is selected, so that the three are drawn alike and without a focus rectangle.
void tst_TabScale::drawnAtDeviceResolution() {
    QFETCH(mervane::TabControl::DrawStyle, style);
    QFETCH(QString, part);
    StripOnHost shown;
    mervane::TabControl &strip = *shown.strip;
    strip.setDrawStyle(style);
    strip.appendTab(QStringLiteral("Editor Format"), -1, QStringLiteral("FORMAT"));
    strip.appendTab(QString(), 2, QStringLiteral("ICON"));
    strip.appendTab(QString(), -1, QStringLiteral("PLAIN"));
    strip.appendTab(QStringLiteral("General"), 3, QStringLiteral("GENERAL"));
    strip.setSelectedTabIndex(4);
    const bool separator = part == QLatin1String("separator");
    if (separator) {
        strip.setButtons(true);
        strip.setFlatButtons(true);
        strip.setFlatSeparators(true);
    }
    strip.rebuild();

    // What to look at, in device-independent pixels: inside a tab for its content, a tab with its border for
    // the frame lines, the gap after a flat button for its separator.
    QRect area;
    if (part == QLatin1String("caption")) {
        area = strip.tabRect(1).adjusted(3, 3, -3, -3);
    } else if (part == QLatin1String("icon")) {
        area = strip.tabRect(2).adjusted(3, 3, -3, -3);
    } else if (part == QLatin1String("frame lines")) {
        area = strip.tabRect(3).adjusted(-1, -1, 1, 1) & strip.rect();
    } else {
        area = QRect(QPoint(strip.tabRect(1).right() + 1, strip.tabRect(1).top()),
                     QPoint(strip.tabRect(2).left() - 1, strip.tabRect(1).bottom()));
    }
    QVERIFY(!area.isEmpty());

    const QImage atOne = renderedAt(strip, 1);
    const QImage atTwo = strip.grab().toImage();
    QCOMPARE(atTwo.devicePixelRatio(), 2.0);
    QCOMPARE(atTwo.size(), strip.size() * 2);

    const int stepAtOne = sharpestStep(atOne, area);
    const int stepAtTwo = sharpestStep(atTwo, inDevicePixels(area, 2));
    QVERIFY2(stepAtOne >= VisibleStep,
             qPrintable(QStringLiteral("nothing to see: sharpest step %1").arg(stepAtOne)));
    QVERIFY2(
        stepAtTwo >= KeptSharpness * stepAtOne,
        qPrintable(
            QStringLiteral("blurred: sharpest step %1 at ratio 2, %2 at 1").arg(stepAtTwo).arg(stepAtOne)));
    // A line one logical pixel wide covers whole blocks at ratio 2, as it should; a caption or an icon has
    // detail finer than a logical pixel.
    if (part == QLatin1String("caption") || part == QLatin1String("icon")) {
        QVERIFY2(blocksWithDetail(atTwo, inDevicePixels(area, 2)) > 0, "drawn at 1x and enlarged");
    }
}

void tst_TabScale::twipsLayoutIsTheSameAtEveryRatio_data() {
    QTest::addColumn<QString>("ratio");
    QTest::newRow("1.5") << QStringLiteral("1.5");
    QTest::newRow("2") << QStringLiteral("2");
}

void tst_TabScale::twipsLayoutIsTheSameAtEveryRatio() {
    QFETCH(QString, ratio);
    static const QStringList atOne = layoutReportAtRatio(QStringLiteral("1"));
    QCOMPARE(atOne.size(), static_cast<qsizetype>(std::size(Styles) * std::size(LayoutCases)));
    QCOMPARE(layoutReportAtRatio(ratio), atOne);
}

int main(int argc, char *argv[]) {
    if (argc == 2 && qstrcmp(argv[1], LayoutReportOption) == 0) {
        QApplication application(argc, argv);
        std::printf("ratio %s\n", qPrintable(QString::number(application.devicePixelRatio())));
        for (const QString &line : layoutReport()) {
            std::printf("%s\n", qPrintable(line));
        }
        return 0;
    }
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    tst_TabScale suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "tst_tabscale.moc"
