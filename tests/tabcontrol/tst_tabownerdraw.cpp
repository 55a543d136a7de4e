// Owner draw with a painter: a mervane::TabDelegate gets each tab's parts from the layout, paints what it
// likes and has the strip draw the rest; a delegate or an owner-draw handler that fails, changes the strip or
// opens its own painter on the strip leaves every other tab drawn and the painter as it was. Checked on the
// pixels.

#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/tabs/tabcontrol.h"
#include "mervane/tabs/tabdelegate.h"
#include "tests/support/capturedwarnings.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(mervane::TabControl::DrawStyle)
Q_DECLARE_METATYPE(mervane::TabControl::Edge)

// What a test delegate does for each tab.
using TabPainting =
    std::function<void(const mervane::TabDelegate &, QPainter *, const mervane::TabDrawInfo &)>;
Q_DECLARE_METATYPE(TabPainting)
Q_DECLARE_METATYPE(mervane::TabDrawParts)
// How a test delegate changes a tab's descriptor before it has the strip draw it.
using DrawInfoChange = std::function<void(mervane::TabDrawInfo &)>;
Q_DECLARE_METATYPE(DrawInfoChange)

namespace {

// A strip of the bench's six tabs with icons, shown on its own; tab 1 selected.
struct ShownStrip {
    QWidget host;
    mervane::TabControl *strip = nullptr;

    explicit ShownStrip(QSize size = QSize(520, 200)) {
        host.resize(size);
        auto *icons = new mervane::IconList(&host);
        strip = new mervane::TabControl(&host);
        strip->setFocusPolicy(Qt::NoFocus);
        strip->setGeometry(QRect(QPoint(0, 0), size));
        strip->setIconList(icons);
        const char *names[] = {"Editor", "Format", "General", "Docking", "Environment", "Advanced"};
        int icon = 0;
        for (const char *name : names) {
            strip->appendTab(QLatin1String(name), icon++ % 6, QString());
        }
    }

    bool show() {
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }

    QImage look() const { return strip->grab().toImage(); }
};

// A delegate that does what the test tells it and records every tab it was asked to paint.
class ScriptedDelegate : public mervane::TabDelegate {
public:
    void paint(QPainter *painter, const mervane::TabDrawInfo &tab) const override {
        painted.push_back(tab);
        if (painting) {
            painting(*this, painter, tab);
        } else {
            mervane::TabDelegate::paint(painter, tab);
        }
    }

    TabPainting painting;
    mutable std::vector<mervane::TabDrawInfo> painted;
};

QImage part(const QImage &image, const QRect &rect) {
    return image.copy(rect);
}

} // namespace

class tst_TabOwnerDraw : public QObject {
    Q_OBJECT

private slots:
    void baseDelegateDrawsAsTheStripDoes_data();
    void baseDelegateDrawsAsTheStripDoes();
    void partsAreDrawnEachOnTheirOwn_data();
    void partsAreDrawnEachOnTheirOwn();
    void descriptorComesFromTheLayout_data();
    void descriptorComesFromTheLayout();
    void ownerDrawFlagChoosesTheDelegateOrTheBackground();
    void failingPainterLeavesNoTabUndrawn_data();
    void failingPainterLeavesNoTabUndrawn();
    void defaultDrawingOfAnyRectangleIsSafe_data();
    void defaultDrawingOfAnyRectangleIsSafe();
    void defaultDrawingOutsideItsTabIsRefused_data();
    void defaultDrawingOutsideItsTabIsRefused();
    void painterOpenedOnTheStripIsRefused_data();
    void painterOpenedOnTheStripIsRefused();
    void deletedDelegateIsDropped();
    void tabBeyondTwipsIsDrawnTheDefaultWay();
};

void tst_TabOwnerDraw::baseDelegateDrawsAsTheStripDoes_data() {
    QTest::addColumn<mervane::TabControl::DrawStyle>("style");
    QTest::addColumn<mervane::TabControl::Edge>("edge");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<bool>("multiLine");

    using Style = mervane::TabControl::DrawStyle;
    using Edge = mervane::TabControl::Edge;
    QTest::newRow("standard, top") << Style::Standard << Edge::Top << false << false;
    QTest::newRow("standard, left, rows") << Style::Standard << Edge::Left << false << true;
    QTest::newRow("flat, bottom") << Style::Flat << Edge::Bottom << false << false;
    QTest::newRow("flat buttons with separators") << Style::Flat << Edge::Top << true << false;
    QTest::newRow("DevStudio, right, buttons in rows") << Style::DevStudio << Edge::Right << true << true;
}

// The base class asks for every part, which must be exactly the strip's own drawing, separators included.
void tst_TabOwnerDraw::baseDelegateDrawsAsTheStripDoes() {
    QFETCH(mervane::TabControl::DrawStyle, style);
    QFETCH(mervane::TabControl::Edge, edge);
    QFETCH(bool, buttons);
    QFETCH(bool, multiLine);

    ShownStrip shown(QSize(300, 300));
    shown.strip->setDrawStyle(style);
    shown.strip->setAlignment(edge);
    shown.strip->setButtons(buttons);
    shown.strip->setFlatButtons(buttons);
    shown.strip->setFlatSeparators(buttons);
    shown.strip->setMultiLine(multiLine);
    QVERIFY(shown.show());
    const QImage own = shown.look();

    mervane::TabDelegate delegate;
    shown.strip->setTabDelegate(&delegate);
    QCOMPARE(shown.strip->tabDelegate(), &delegate);
    QCOMPARE(shown.look(), own);
}

void tst_TabOwnerDraw::partsAreDrawnEachOnTheirOwn_data() {
    QTest::addColumn<mervane::TabDrawParts>("parts");
    QTest::addColumn<bool>("iconAsOwn");
    QTest::addColumn<bool>("captionAsOwn");

    QTest::newRow("all, one part at a time")
        << mervane::TabDrawParts(mervane::TabDrawPart::All) << true << true;
    QTest::newRow("no icon") << (mervane::TabDrawPart::All &
                                 ~mervane::TabDrawParts(mervane::TabDrawPart::Icon))
                             << false << true;
    QTest::newRow("no caption") << (mervane::TabDrawPart::All &
                                    ~mervane::TabDrawParts(mervane::TabDrawPart::Caption))
                                << true << false;
    QTest::newRow("background only") << mervane::TabDrawParts(mervane::TabDrawPart::Background) << false
                                     << false;
}

// Each part asked for on its own is drawn as the strip draws it, and a part left out is not drawn at all.
void tst_TabOwnerDraw::partsAreDrawnEachOnTheirOwn() {
    QFETCH(mervane::TabDrawParts, parts);
    QFETCH(bool, iconAsOwn);
    QFETCH(bool, captionAsOwn);

    ShownStrip shown;
    QVERIFY(shown.show());
    const QImage own = shown.look();

    ScriptedDelegate delegate;
    delegate.painting = [&](const mervane::TabDelegate &self, QPainter *painter,
                            const mervane::TabDrawInfo &tab) {
        for (const mervane::TabDrawPart one :
             {mervane::TabDrawPart::Background, mervane::TabDrawPart::Icon, mervane::TabDrawPart::Caption,
              mervane::TabDrawPart::Focus, mervane::TabDrawPart::Separator}) {
            if (parts.testFlag(one)) {
                self.drawDefault(painter, tab, one);
            }
        }
    };
    shown.strip->setTabDelegate(&delegate);
    const QImage drawn = shown.look();
    QVERIFY(!delegate.painted.empty());
    for (const mervane::TabDrawInfo &tab : delegate.painted) {
        QVERIFY(!tab.iconRect.isEmpty());
        QVERIFY(!tab.captionRect.isEmpty());
        if (!shown.strip->visibleTabRect(tab.index).contains(tab.captionRect)) {
            continue; // partly under the scroll arrows, which look the same either way
        }
        QCOMPARE(part(drawn, tab.iconRect) == part(own, tab.iconRect), iconAsOwn);
        QCOMPARE(part(drawn, tab.captionRect) == part(own, tab.captionRect), captionAsOwn);
    }
    QCOMPARE(drawn == own, parts == mervane::TabDrawParts(mervane::TabDrawPart::All));
}

void tst_TabOwnerDraw::descriptorComesFromTheLayout_data() {
    QTest::addColumn<mervane::TabControl::Edge>("edge");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("top") << mervane::TabControl::Edge::Top << false << true;
    QTest::newRow("top, rows") << mervane::TabControl::Edge::Top << true << true;
    QTest::newRow("left, rows") << mervane::TabControl::Edge::Left << true << true;
    QTest::newRow("bottom, disabled") << mervane::TabControl::Edge::Bottom << false << false;
    QTest::newRow("right, rows, disabled") << mervane::TabControl::Edge::Right << true << false;
}

// Every tab in sight is handed over once per paint, the selected one last, with the rectangles the strip
// reports for it, its parts inside it, and its state.
void tst_TabOwnerDraw::descriptorComesFromTheLayout() {
    QFETCH(mervane::TabControl::Edge, edge);
    QFETCH(bool, multiLine);
    QFETCH(bool, enabled);

    ShownStrip shown(QSize(400, 400));
    shown.strip->setAlignment(edge);
    shown.strip->setMultiLine(multiLine);
    shown.strip->setEnabled(enabled);
    shown.strip->setSelectedTabIndex(3);
    QVERIFY(shown.show());
    ScriptedDelegate delegate;
    shown.strip->setTabDelegate(&delegate);
    shown.look();

    std::vector<int> inSight;
    for (int index = 1; index <= shown.strip->tabCount(); ++index) {
        if (index != 3 && !shown.strip->visibleTabRect(index).isEmpty()) {
            inSight.push_back(index);
        }
    }
    inSight.push_back(3);
    std::vector<int> painted;
    for (const mervane::TabDrawInfo &tab : delegate.painted) {
        painted.push_back(tab.index);
        QCOMPARE(tab.rect, shown.strip->tabRect(tab.index));
        QCOMPARE(tab.text, shown.strip->tabText(tab.index));
        QCOMPARE(tab.iconIndex, shown.strip->tabIconIndex(tab.index));
        QVERIFY(tab.rect.contains(tab.iconRect));
        QVERIFY(tab.rect.contains(tab.captionRect));
        QVERIFY(tab.rect.contains(tab.focusRect));
        QCOMPARE(tab.selected, tab.index == 3);
        QCOMPARE(tab.enabled, enabled);
        QCOMPARE(tab.edge, edge);
        QCOMPARE(tab.strip.data(), shown.strip);
        if (tab.selected) {
            QCOMPARE(tab.row, 0); // the selected tab's row touches the page
        }
    }
    QCOMPARE(painted, inSight);
    if (multiLine) {
        QVERIFY(std::any_of(delegate.painted.begin(), delegate.painted.end(),
                            [](const mervane::TabDrawInfo &tab) { return tab.row > 0; }));
    }
}

// With owner draw on, the flag of tabOwnerDraw decides: True has the delegate paint the tab, False leaves the
// tab its background for the handler.
void tst_TabOwnerDraw::ownerDrawFlagChoosesTheDelegateOrTheBackground() {
    ShownStrip shown;
    QVERIFY(shown.show());
    const QImage own = shown.look();
    ScriptedDelegate delegate;
    shown.strip->setTabDelegate(&delegate);
    shown.strip->setOwnerDraw(true);
    std::vector<int> asked;
    connect(shown.strip, &mervane::TabControl::tabOwnerDraw, shown.strip,
            [&](int index, int, int, int, int, bool, bool, bool, bool *drawDefault) {
                asked.push_back(index);
                *drawDefault = index != 2;
            });

    const QImage drawn = shown.look();
    std::vector<int> painted;
    for (const mervane::TabDrawInfo &tab : delegate.painted) {
        painted.push_back(tab.index);
    }
    std::vector<int> expected = asked;
    std::erase(expected, 2);
    QCOMPARE(painted, expected);
    const QRect second = shown.strip->tabRect(2);
    QVERIFY(part(drawn, second) != part(own, second));
    const QRect third = shown.strip->tabRect(3);
    QCOMPARE(part(drawn, third), part(own, third));
}

void tst_TabOwnerDraw::failingPainterLeavesNoTabUndrawn_data() {
    QTest::addColumn<bool>("throughDelegate");
    QTest::addColumn<TabPainting>("painting");
    QTest::addColumn<QString>("reported");

    // Gives up on tab 2 before it drew anything, and draws the others (when it has a painter for them).
    const auto gaveUp = [](const mervane::TabDelegate &self, QPainter *painter,
                           const mervane::TabDrawInfo &tab) {
        if (tab.index == 2) {
            throw strip::Failure(QStringLiteral("the delegate gave up"));
        }
        if (painter) {
            self.drawDefault(painter, tab, mervane::TabDrawPart::All);
        }
    };
    QTest::newRow("delegate throws") << true << TabPainting(gaveUp)
                                     << QStringLiteral(
                                            "TabControl: the tab delegate painting tab 2 failed: "
                                            "the delegate gave up; the tab is drawn the default way");
    // Left without save() and restore(): a clip that shuts out everything, a shift and a pen of its own.
    QTest::newRow("delegate leaves the painter changed")
        << true
        << TabPainting(
               [](const mervane::TabDelegate &self, QPainter *painter, const mervane::TabDrawInfo &tab) {
                   self.drawDefault(painter, tab, mervane::TabDrawPart::All);
                   painter->setClipRect(QRect(0, 0, 1, 1));
                   painter->translate(40, 40);
                   painter->setPen(Qt::red);
               })
        << QString();
    QTest::newRow("owner-draw handler throws")
        << false << TabPainting(gaveUp)
        << QStringLiteral(
               "TabControl: owner draw of tab 2 failed: the delegate gave up; the tab is drawn the "
               "default way");
}

// A painter that fails is reported once and its tab drawn the default way; every other tab is painted from
// the painter's state as the strip set it, and no saved state is left over.
void tst_TabOwnerDraw::failingPainterLeavesNoTabUndrawn() {
    QFETCH(bool, throughDelegate);
    QFETCH(TabPainting, painting);
    QFETCH(QString, reported);

    ShownStrip shown;
    QVERIFY(shown.show());
    const QImage own = shown.look();
    ScriptedDelegate delegate;
    delegate.painting = painting;
    if (throughDelegate) {
        shown.strip->setTabDelegate(&delegate);
    } else {
        shown.strip->setOwnerDraw(true);
        connect(shown.strip, &mervane::TabControl::tabOwnerDraw, shown.strip,
                [&](int index, int, int, int, int, bool, bool, bool, bool *drawDefault) {
                    *drawDefault = true;
                    mervane::TabDrawInfo tab;
                    tab.index = index;
                    painting(delegate, nullptr, tab);
                });
    }
    QImage drawn;
    {
        CapturedWarnings warnings;
        drawn = shown.look();
        QCOMPARE(warnings.messages(), reported.isEmpty() ? QStringList() : QStringList{reported});
    }
    QCOMPARE(drawn, own);
    QCOMPARE(shown.strip->selectedTabIndex(), 1);
}

void tst_TabOwnerDraw::defaultDrawingOfAnyRectangleIsSafe_data() {
    QTest::addColumn<DrawInfoChange>("change");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qreal>("painterScale");

    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    QTest::newRow("tab of height INT_MAX") << DrawInfoChange([](mervane::TabDrawInfo &tab) {
        tab.rect = QRect(tab.rect.x(), 0, tab.rect.width(), most);
    }) << true << 1.0;
    QTest::newRow("tab of width INT_MAX") << DrawInfoChange([](mervane::TabDrawInfo &tab) {
        tab.rect = QRect(0, tab.rect.y(), most, tab.rect.height());
    }) << true << 1.0;
    QTest::newRow("tab at the far end of int")
        << DrawInfoChange([](mervane::TabDrawInfo &tab) { tab.rect = QRect(most - 10, most - 10, 10, 10); })
        << true << 1.0;
    QTest::newRow("tab at the near end of int")
        << DrawInfoChange([](mervane::TabDrawInfo &tab) { tab.rect = QRect(least, least, 40, 20); }) << true
        << 1.0;
    QTest::newRow("tab of negative size")
        << DrawInfoChange([](mervane::TabDrawInfo &tab) { tab.rect = QRect(10, 10, -most, -5); }) << true
        << 1.0;
    QTest::newRow("every part as large as int goes") << DrawInfoChange([](mervane::TabDrawInfo &tab) {
        const QRect huge(0, 0, most, most);
        tab.rect = tab.iconRect = tab.captionRect = tab.focusRect = tab.separatorRect = tab.closeButtonRect =
            huge;
        tab.captionWidth = most;
        tab.elided = true;
        tab.focused = true;
    }) << true << 1.0;
    QTest::newRow("caption room of INT_MIN") << DrawInfoChange([](mervane::TabDrawInfo &tab) {
        tab.captionWidth = least;
        tab.elided = true;
    }) << true << 1.0;
    // A disabled strip draws its icons through a pixmap of their own, as large as the icon is on the device.
    QTest::newRow("icon as large as int goes on a disabled strip")
        << DrawInfoChange([](mervane::TabDrawInfo &tab) { tab.iconRect = QRect(0, 0, most, most); }) << false
        << 1.0;
    QTest::newRow("painter scaled a million times on a disabled strip")
        << DrawInfoChange([](mervane::TabDrawInfo &) {}) << false << 1e6;
}

// A delegate may hand the default drawing any rectangle it likes; one far beyond the strip, as large as int
// holds or of a negative size is drawn without an overflow or a warning, on every edge in every drawing
// style, and nothing is drawn outside the band of tabs.
void tst_TabOwnerDraw::defaultDrawingOfAnyRectangleIsSafe() {
    QFETCH(DrawInfoChange, change);
    QFETCH(bool, enabled);
    QFETCH(qreal, painterScale);

    ShownStrip shown;
    shown.strip->setTabsClosable(true);
    shown.strip->setEnabled(enabled);
    QVERIFY(shown.show());
    ScriptedDelegate delegate;
    delegate.painting = [&](const mervane::TabDelegate &self, QPainter *painter,
                            const mervane::TabDrawInfo &tab) {
        mervane::TabDrawInfo changed = tab;
        change(changed);
        painter->scale(painterScale, painterScale);
        self.drawDefault(painter, changed, mervane::TabDrawPart::All);
    };
    for (const auto style : {mervane::TabControl::DrawStyle::Standard, mervane::TabControl::DrawStyle::Flat,
                             mervane::TabControl::DrawStyle::DevStudio}) {
        for (const auto edge : {mervane::TabControl::Edge::Top, mervane::TabControl::Edge::Left,
                                mervane::TabControl::Edge::Bottom, mervane::TabControl::Edge::Right}) {
            shown.strip->setDrawStyle(style);
            shown.strip->setAlignment(edge);
            shown.strip->setTabDelegate(nullptr);
            const QImage own = shown.look();
            shown.strip->setTabDelegate(&delegate);
            CapturedWarnings warnings;
            const QImage drawn = shown.look();
            QCOMPARE(warnings.messages(), QStringList());
            // In one format: a grab that had drawing reach past the band may come with an alpha channel.
            const QRect page = shown.strip->pageRect();
            QCOMPARE(part(drawn, page).convertToFormat(QImage::Format_ARGB32),
                     part(own, page).convertToFormat(QImage::Format_ARGB32));
        }
    }
}

void tst_TabOwnerDraw::defaultDrawingOutsideItsTabIsRefused_data() {
    QTest::addColumn<QString>("misuse");
    QTest::addColumn<QString>("reported");

    QTest::newRow("after the paint") << QStringLiteral("later")
                                     << QStringLiteral(
                                            "TabControl: TabDelegate::drawDefault failed: tab 2 is not "
                                            "being painted; nothing is drawn");
    QTest::newRow("for another tab") << QStringLiteral("other")
                                     << QStringLiteral(
                                            "TabControl: TabDelegate::drawDefault failed: tab 3 is "
                                            "asked for while tab 2 is painted; nothing is drawn");
    QTest::newRow("after changing the strip")
        << QStringLiteral("changed")
        << QStringLiteral("TabControl: TabDelegate::drawDefault failed: the strip changed while tab 2 was "
                          "painted; nothing is drawn");
    QTest::newRow("without a painter")
        << QStringLiteral("no painter")
        << QStringLiteral(
               "TabControl: TabDelegate::drawDefault failed: no painter was given; nothing is drawn");
}

// The default drawing works from the strip's descriptor of the tab being painted; asked for at any other
// moment it would draw from a stale one (a removed tab's caption), so it draws nothing and says why.
void tst_TabOwnerDraw::defaultDrawingOutsideItsTabIsRefused() {
    QFETCH(QString, misuse);
    QFETCH(QString, reported);

    ShownStrip shown;
    QVERIFY(shown.show());
    std::optional<mervane::TabDrawInfo> kept;
    ScriptedDelegate delegate;
    delegate.painting = [&](const mervane::TabDelegate &self, QPainter *painter,
                            const mervane::TabDrawInfo &tab) {
        if (tab.index != 2) {
            self.drawDefault(painter, tab, mervane::TabDrawPart::All);
            return;
        }
        kept = tab;
        if (misuse == QStringLiteral("other")) {
            mervane::TabDrawInfo other = tab;
            other.index = 3;
            self.drawDefault(painter, other, mervane::TabDrawPart::All);
        } else if (misuse == QStringLiteral("changed")) {
            shown.strip->removeTab(QStringLiteral("6"));
            self.drawDefault(painter, tab, mervane::TabDrawPart::All);
        } else if (misuse == QStringLiteral("no painter")) {
            self.drawDefault(nullptr, tab, mervane::TabDrawPart::All);
        }
    };
    shown.strip->setTabDelegate(&delegate);
    QImage canvas(shown.strip->size(), QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    const QImage blank = canvas;
    {
        CapturedWarnings warnings;
        shown.look();
        QVERIFY(kept.has_value());
        if (misuse == QStringLiteral("later")) {
            QPainter painter(&canvas);
            delegate.drawDefault(&painter, *kept, mervane::TabDrawPart::All);
        }
        QCOMPARE(warnings.messages(), QStringList{reported});
    }
    QCOMPARE(canvas, blank);
    if (misuse == QStringLiteral("changed")) {
        // The paint ended at the change; the next one draws the five tabs left, as the strip draws them.
        shown.strip->setTabDelegate(nullptr);
        const QImage own = shown.look();
        shown.strip->setTabDelegate(&delegate);
        delegate.painting = {};
        QCOMPARE(shown.look(), own);
    }
}

void tst_TabOwnerDraw::painterOpenedOnTheStripIsRefused_data() {
    QTest::addColumn<bool>("throughDelegate");
    QTest::addColumn<bool>("keptPastThePaint");
    QTest::addColumn<bool>("repaintOnScreen");

    QTest::newRow("owner-draw handler, grabbed") << false << false << false;
    QTest::newRow("owner-draw handler, on screen") << false << false << true;
    QTest::newRow("owner-draw handler keeps its painter") << false << true << true;
    QTest::newRow("delegate, grabbed") << true << false << false;
    QTest::newRow("delegate keeps its painter") << true << true << false;
}

// Qt gives a QPainter opened on a widget while it paints the widget's own painter to share, so that what
// the second one leaves (a save, a clip) is left on the strip's, and one kept past the paint works on a
// painter that has ended. The strip refuses it with a warning; the tabs are drawn as the strip draws them.
void tst_TabOwnerDraw::painterOpenedOnTheStripIsRefused() {
    QFETCH(bool, throughDelegate);
    QFETCH(bool, keptPastThePaint);
    QFETCH(bool, repaintOnScreen);

    ShownStrip shown;
    QVERIFY(shown.show());
    const QImage own = shown.look();
    std::unique_ptr<QPainter> kept;
    bool anyActive = false;
    const auto paintOwnWay = [&](const QRect &rect) {
        std::unique_ptr<QPainter> own = std::make_unique<QPainter>(shown.strip);
        anyActive = anyActive || own->isActive();
        if (own->isActive()) {
            own->save();
            own->setClipRect(QRect(0, 0, 1, 1));
            own->fillRect(rect, Qt::red);
        }
        if (keptPastThePaint && !kept) {
            kept = std::move(own);
        }
    };
    ScriptedDelegate delegate;
    delegate.painting = [&](const mervane::TabDelegate &self, QPainter *painter,
                            const mervane::TabDrawInfo &tab) {
        paintOwnWay(tab.rect);
        self.drawDefault(painter, tab, mervane::TabDrawPart::All);
    };
    if (throughDelegate) {
        shown.strip->setTabDelegate(&delegate);
    } else {
        shown.strip->setOwnerDraw(true);
        connect(shown.strip, &mervane::TabControl::tabOwnerDraw, shown.strip,
                [&](int index, int, int, int, int, bool, bool, bool, bool *drawDefault) {
                    paintOwnWay(shown.strip->tabRect(index));
                    *drawDefault = true;
                });
    }
    QImage drawn;
    {
        CapturedWarnings warnings;
        if (repaintOnScreen) {
            shown.strip->repaint();
        }
        drawn = shown.look();
        if (kept) {
            kept->fillRect(0, 0, 10, 10, Qt::red); // refused at its start, so it never painted
            kept.reset();
        }
        QVERIFY(warnings.containing(QStringLiteral("saved states")).isEmpty());
        const QStringList refusals =
            warnings.containing(QStringLiteral("a QPainter opened on the strip while it paints is refused"));
        QVERIFY(!refusals.isEmpty());
        QVERIFY2(refusals.at(0).startsWith(QStringLiteral("TabControl: painting tab ")),
                 qPrintable(refusals.at(0)));
    }
    QVERIFY(!anyActive);
    QCOMPARE(drawn, own);
}

void tst_TabOwnerDraw::deletedDelegateIsDropped() {
    ShownStrip shown;
    QVERIFY(shown.show());
    const QImage own = shown.look();
    auto *delegate = new ScriptedDelegate;
    delegate->painting = [](const mervane::TabDelegate &, QPainter *painter,
                            const mervane::TabDrawInfo &tab) { painter->fillRect(tab.rect, Qt::red); };
    shown.strip->setTabDelegate(delegate);
    QVERIFY(shown.look() != own);
    delete delegate;
    QCOMPARE(shown.strip->tabDelegate(), nullptr);
    QCOMPARE(shown.look(), own);
}

// A tab whose place in the host has no 32-bit twips cannot be told to an owner-draw handler: that is
// reported for each such tab, which is drawn the default way, and the paint goes on.
void tst_TabOwnerDraw::tabBeyondTwipsIsDrawnTheDefaultWay() {
    ShownStrip shown;
    QVERIFY(shown.show());
    const QImage own = shown.look();
    int asked = 0;
    shown.strip->setOwnerDraw(true);
    connect(shown.strip, &mervane::TabControl::tabOwnerDraw, shown.strip, [&] { ++asked; });
    shown.strip->move(200'000'000, 0);

    QImage drawn;
    {
        CapturedWarnings warnings;
        drawn = shown.look();
        QVERIFY(!warnings.messages().isEmpty());
        for (const QString &report : warnings.messages()) {
            QVERIFY2(
                report.contains(QStringLiteral("which does not fit in 32 bits; the tab is drawn the default "
                                               "way")),
                qPrintable(report));
        }
    }
    QCOMPARE(asked, 0);
    QCOMPARE(drawn, own);
}

QTEST_MAIN(tst_TabOwnerDraw)
#include "tst_tabownerdraw.moc"
