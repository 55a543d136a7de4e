// What a program's code may do while the strip paints: an icon engine or an icon list that changes the strip
// as it is drawn ends the paint with nothing read of what it freed; one that throws costs only its own tab;
// a handler that changes the strip on every paint does not keep it painting for ever; a tab millions of
// pixels on a side is drawn only where it can be seen.

#include "mervane/strip/imagesource.h"
#include "mervane/tabs/tabcontrol.h"
#include "mervane/tabs/tabdelegate.h"
#include "tests/support/capturedwarnings.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// An icon engine that runs the test's code each time it is painted.
class ActingIconEngine : public QIconEngine {
public:
    explicit ActingIconEngine(std::function<void()> act)
        : m_act(std::move(act)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override {
        painter->fillRect(rect, Qt::magenta);
        m_act();
    }
    QIconEngine *clone() const override { return new ActingIconEngine(m_act); }

private:
    std::function<void()> m_act;
};

// An icon list whose images run the test's code when they are painted.
class ActingIconList : public QObject, public strip::ImageSource {
    Q_OBJECT
    Q_INTERFACES(strip::ImageSource)

public:
    std::function<void(int)> act;

    int imageCount() const override { return 6; }
    QSize imageSize() const override { return {16, 16}; }
    void paintImage(QPainter &painter, int index, const QRectF &target) const override {
        painter.fillRect(target, Qt::cyan);
        if (act) {
            act(index);
        }
    }
};

struct ShownStrip {
    QWidget host;
    mervane::TabControl *strip = nullptr;

    explicit ShownStrip(int tabs = 6) {
        host.resize(600, 200);
        strip = new mervane::TabControl(&host);
        strip->setGeometry(0, 0, 600, 200);
        for (int i = 1; i <= tabs; ++i) {
            strip->appendTab(QStringLiteral("Tab %1").arg(i), -1, QString());
        }
    }
    bool show() {
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget &widget) { widget.installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Fusion, noting the largest shape it is asked to draw: it draws a button panel and a tab's shape into an
// image of the whole shape.
class ShapeSizeStyle : public QProxyStyle {
public:
    ShapeSizeStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element == PE_PanelButtonCommand) {
            note(option->rect);
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        if (element == CE_TabBarTabShape) {
            note(option->rect);
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    mutable qint64 largest = 0;

private:
    void note(const QRect &rect) const { largest = std::max(largest, qint64(rect.width()) * rect.height()); }
};

// Draws each tab the default way over a rectangle as large as int goes.
class HugeTabDelegate : public mervane::TabDelegate {
public:
    // Applied to the painter before the tab is drawn.
    QTransform transform;

    void paint(QPainter *painter, const mervane::TabDrawInfo &tab) const override {
        painter->setTransform(transform, true);
        mervane::TabDrawInfo huge = tab;
        huge.rect = QRect(0, 0, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
        drawDefault(painter, huge, mervane::TabDrawPart::All);
    }
};

} // namespace

class tst_TabPaintSafety : public QObject {
    Q_OBJECT

private slots:
    void iconCodeThatChangesTheStripEndsThePaint_data();
    void iconCodeThatChangesTheStripEndsThePaint();
    void throwingIconCostsOnlyItsTab_data();
    void throwingIconCostsOnlyItsTab();
    void handlerChangingTheStripOnEveryPaintStops();
    void stripDeletedWhenItLosesTheFocus_data();
    void stripDeletedWhenItLosesTheFocus();
    void hugeTabDrawnOnlyWhereItIsSeen_data();
    void hugeTabDrawnOnlyWhereItIsSeen();
};

void tst_TabPaintSafety::iconCodeThatChangesTheStripEndsThePaint_data() {
    QTest::addColumn<bool>("fromIconList");
    QTest::addColumn<QString>("change");
    QTest::newRow("icon engine removes every tab") << false << "clear";
    QTest::newRow("icon engine removes its tab") << false << "remove";
    QTest::newRow("icon engine renames the tabs") << false << "rename";
    QTest::newRow("icon list removes every tab") << true << "clear";
    QTest::newRow("icon list removes a tab") << true << "remove";
}

// The caption of a tab, and every tab after it, is read from what the strip holds after the program's code
// ran: freed captions would be read otherwise (the sanitizer build catches that).
void tst_TabPaintSafety::iconCodeThatChangesTheStripEndsThePaint() {
    QFETCH(bool, fromIconList);
    QFETCH(QString, change);
    ShownStrip shown;
    mervane::TabControl *strip = shown.strip;
    bool acted = false;
    const auto act = [&] {
        if (acted) {
            return;
        }
        acted = true;
        if (change == QLatin1String("clear")) {
            strip->removeAllTabs();
        } else if (change == QLatin1String("remove")) {
            strip->removeTab(QStringLiteral("2"));
        } else {
            for (int i = 1; i <= strip->tabCount(); ++i) {
                strip->setTabText(i, QStringLiteral("Renamed to something longer %1").arg(i));
            }
        }
    };
    ActingIconList icons;
    if (fromIconList) {
        icons.act = [&](int) { act(); };
        strip->setIconList(&icons);
        for (int i = 1; i <= strip->tabCount(); ++i) {
            strip->setTabText(i, strip->tabText(i)); // no change: the icon index below gives the image
        }
        strip->appendTab(QStringLiteral("With an image"), 1, QString());
        strip->moveTab(strip->tabCount(), 2);
    } else {
        strip->setTabIcon(2, QIcon(new ActingIconEngine(act)));
    }
    QVERIFY(shown.show());
    QTRY_VERIFY(acted);
    // The change is painted in a frame of its own, from the strip as it is now.
    QTest::qWait(30);
    const QImage after = strip->grab().toImage();
    QVERIFY(!after.isNull());
    if (change == QLatin1String("clear")) {
        QCOMPARE(strip->tabCount(), 0);
    }
    strip->setIconList(nullptr);
}

void tst_TabPaintSafety::throwingIconCostsOnlyItsTab_data() {
    QTest::addColumn<bool>("fromIconList");
    QTest::newRow("icon engine") << false;
    QTest::newRow("icon list") << true;
}

void tst_TabPaintSafety::throwingIconCostsOnlyItsTab() {
    QFETCH(bool, fromIconList);
    ShownStrip shown;
    mervane::TabControl *strip = shown.strip;
    int laterIconsPainted = 0;
    ActingIconList icons;
    if (fromIconList) {
        icons.act = [&](int index) {
            if (index == 1) {
                throw std::runtime_error("the image is not there");
            }
            ++laterIconsPainted;
        };
        strip->setIconList(&icons);
        strip->appendTab(QStringLiteral("Throws"), 1, QString());
        strip->appendTab(QStringLiteral("Draws"), 2, QString());
        strip->moveTab(strip->tabCount() - 1, 2);
        strip->moveTab(strip->tabCount(), 5);
    } else {
        strip->setTabIcon(2, QIcon(new ActingIconEngine([] { throw std::runtime_error("no icon"); })));
        strip->setTabIcon(5, QIcon(new ActingIconEngine([&] { ++laterIconsPainted; })));
    }
    CapturedWarnings warnings;
    QVERIFY(shown.show());
    QTRY_VERIFY(laterIconsPainted > 0);
    QVERIFY(!warnings.containing(QStringLiteral("drawing tab 2")).isEmpty());
    strip->setIconList(nullptr);
}

// An owner-draw handler that flips an option on every paint: a few more frames, one warning, then quiet.
void tst_TabPaintSafety::handlerChangingTheStripOnEveryPaintStops() {
    ShownStrip shown;
    mervane::TabControl *strip = shown.strip;
    strip->setOwnerDraw(true);
    QObject::connect(strip, &mervane::TabControl::tabOwnerDraw, strip,
                     [strip](int, int, int, int, int, bool, bool, bool, bool *drawDefault) {
                         *drawDefault = true;
                         strip->setHotTrack(!strip->hotTrack());
                     });
    CapturedWarnings warnings;
    PaintCounter counter(*strip);
    QVERIFY(shown.show());
    QTest::qWait(300);
    const int paints = counter.paints;
    QVERIFY2(paints > 1 && paints < 20, qPrintable(QStringLiteral("%1 paints").arg(paints)));
    QCOMPARE(warnings.containing(QStringLiteral("whenever it is painted")).size(), 1);
    // Quiet now: no more paints come by themselves.
    QTest::qWait(100);
    QCOMPARE(counter.paints, paints);
    // A change from outside a paint is painted as ever.
    strip->appendTab(QStringLiteral("From outside"), -1, QString());
    QTRY_VERIFY(counter.paints > paints);
}

void tst_TabPaintSafety::stripDeletedWhenItLosesTheFocus_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("clearFocus") << "clear";
    QTest::newRow("hide") << "hide";
    QTest::newRow("setEnabled(false)") << "disable";
    QTest::newRow("another widget takes the focus") << "other";
}

// A handler of focusChanged(false) that deletes the strip, however the focus goes: Qt goes on with the strip
// after it takes the focus away, so the strip tells of the lost focus once Qt is done with it.
void tst_TabPaintSafety::stripDeletedWhenItLosesTheFocus() {
    QFETCH(QString, how);
    QWidget host;
    host.resize(400, 200);
    QPointer<mervane::TabControl> strip = new mervane::TabControl(&host);
    strip->setGeometry(0, 0, 400, 150);
    strip->appendTab(QStringLiteral("One"), -1, QString());
    auto *other = new QWidget(&host);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 160, 40, 20);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    strip->setFocus();
    QTRY_VERIFY(strip->hasFocus());
    int told = 0;
    QObject::connect(strip, &mervane::TabControl::focusChanged, strip, [&](bool focused) {
        if (!focused) {
            ++told;
            delete strip.data();
        }
    });
    if (how == QLatin1String("clear")) {
        strip->clearFocus();
    } else if (how == QLatin1String("hide")) {
        strip->hide();
    } else if (how == QLatin1String("disable")) {
        strip->setEnabled(false);
    } else {
        other->setFocus();
    }
    QTRY_VERIFY(strip.isNull());
    QCOMPARE(told, 1);
}

void tst_TabPaintSafety::hugeTabDrawnOnlyWhereItIsSeen_data() {
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QTransform>("transform");
    QTest::newRow("tabs") << false << QTransform();
    QTest::newRow("buttons") << true << QTransform();
    // The painter's device then lies where int's coordinates end, or beyond what they count: the reach
    // of the paint is worked out in their terms.
    const qreal nearTheEnd = std::numeric_limits<int>::max() - 310.0;
    QTest::newRow("tabs, the painter moved to int's end")
        << false << QTransform::fromTranslate(-nearTheEnd, 0);
    QTest::newRow("buttons, the painter moved to int's start")
        << true << QTransform::fromTranslate(0, nearTheEnd);
    QTest::newRow("tabs, the painter shrunk a billion times") << false << QTransform::fromScale(1e-9, 1e-9);
    QTest::newRow("buttons, the painter stretched and squashed")
        << true << QTransform::fromScale(1e12, 1e-12);
}

// A delegate that has a strip ten million pixels on a side draw a tab as large as int goes: the platform
// style is given the part of it the paint can reach, not a shape of 10^14 pixels whose image it could never
// make, and what it draws still shows.
void tst_TabPaintSafety::hugeTabDrawnOnlyWhereItIsSeen() {
    QFETCH(bool, buttons);
    QFETCH(QTransform, transform);
    ShapeSizeStyle style;
    HugeTabDelegate delegate;
    delegate.transform = transform;
    mervane::TabControl strip;
    strip.setStyle(&style);
    strip.setButtons(buttons);
    strip.appendTab(QStringLiteral("Alpha"), -1, QStringLiteral("a"));
    strip.setTabDelegate(&delegate);
    strip.resize(10'000'000, 10'000'000);
    QPixmap piece(300, 80);
    piece.fill(Qt::magenta);

    strip.render(&piece, QPoint(), QRegion(0, 0, 300, 80));

    // Counted in the device's pixels, which a transform that shrinks the painter makes many logical ones.
    const double largestOnTheDevice = double(style.largest) * std::abs(transform.determinant());
    QVERIFY2(largestOnTheDevice <= (300 + 40) * (80 + 40), qPrintable(QString::number(largestOnTheDevice)));
    if (transform.isIdentity()) {
        QVERIFY(style.largest > 0);
        QVERIFY(piece.toImage().pixelColor(150, 40) != QColor(Qt::magenta));
    }
    strip.setTabDelegate(nullptr);
}

QTEST_MAIN(tst_TabPaintSafety)
#include "tst_tabpaintsafety.moc"
