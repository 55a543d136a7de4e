#include "hostileworld.h"

#include "bench/loglistbox.h"
#include "mervane/iconlist/iconlist.h"
#include "mervane/strip/failure.h"
#include "mervane/strip/twips.h"
#include "mervane/tabs/tabcontrol.h"

#include <QAccessible>
#include <QFrame>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>

#include <limits>

namespace {

constexpr int BareHostWidth = 460;
constexpr int BareHostHeight = 300;
// The owner-draw handler that changes the tabs keeps their number below this, so that painting cannot grow
// a strip without end.
constexpr int MostTabsAddedWhilePainting = 40;

// A platform style whose every pixel metric is the same number, far beyond any screen.
class AbsurdMetricsStyle : public QProxyStyle {
public:
    explicit AbsurdMetricsStyle(int metric)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_metric(metric) {}

    int pixelMetric(PixelMetric, const QStyleOption *, const QWidget *) const override { return m_metric; }

private:
    int m_metric;
};

[[noreturn]] void broken(const QString &what) {
    throw BrokenInvariant(what.toStdString());
}

// Answers one by-reference argument as the mode says. A strip that is painting is deleted later: Qt itself
// goes on with a widget after its paint event, so no widget may be deleted inside its own paint.
void answer(const HandlerMode &mode, QVariantList &arguments, int position, QPointer<QWidget> &strip,
            bool painting) {
    switch (mode.answer) {
    case HandlerMode::Answer::Default:
        return;
    case HandlerMode::Answer::SetTrue:
        arguments[position] = -1;
        return;
    case HandlerMode::Answer::LeaveFalse:
        arguments[position] = 0;
        return;
    case HandlerMode::Answer::BadValue:
        arguments[position] = mode.badValue;
        return;
    case HandlerMode::Answer::ClearArguments:
        arguments.clear();
        return;
    case HandlerMode::Answer::Throw:
        throw strip::Failure(QStringLiteral("The host's handler gave up"));
    case HandlerMode::Answer::DeleteStrip:
        if (painting && strip) {
            strip->deleteLater();
        } else if (!painting) {
            delete strip.data();
        }
        return;
    case HandlerMode::Answer::ChangeTabs:
    case HandlerMode::Answer::Resize:
        return; // the owner-draw handler's own answers; the sink has none of them
    }
}

} // namespace

void HostileSink::raiseEvent(strip::Event event, QVariantList &arguments) {
    ++raised;
    if (event == strip::Event::TabBeforeClick && arguments.size() == 2) {
        answer(beforeClick, arguments, 1, strip, false);
    } else if (event == strip::Event::TabFlagEvent && arguments.size() == 9) {
        answer(flagEvent, arguments, 8, strip, true);
    }
}

HostileWorld::HostileWorld() {
    frmStripBench::Parts parts;
    parts.prompts = &prompts;
    m_bench = std::make_unique<frmStripBench>(parts);
    connectOwnerDraw(benchStrip());
    signalMischief.watch(benchStrip());
    m_bench->show();

    m_bareHost.resize(BareHostWidth, BareHostHeight);
    m_icons = new mervane::IconList(&m_bareHost);
    makeBareStrip();
    m_bareHost.show();
    (void)QTest::qWaitForWindowExposed(m_bench.get());
    (void)QTest::qWaitForWindowExposed(&m_bareHost);
    m_logRows = log().count();
}

HostileWorld::~HostileWorld() {
    if (m_bareStrip) {
        m_bareStrip->setEventSink(nullptr);
    }
}

mervane::TabControl &HostileWorld::benchStrip() {
    auto *strip = m_bench->findChild<mervane::TabControl *>(QStringLiteral("stripBench"));
    if (!strip) {
        broken(QStringLiteral("the bench's strip is gone"));
    }
    return *strip;
}

LogListBox &HostileWorld::log() {
    return control<LogListBox>("lstInfo");
}

mervane::TabControl &HostileWorld::bareStrip() {
    if (!m_bareStrip) {
        makeBareStrip();
    }
    return *m_bareStrip;
}

void HostileWorld::makeBareStrip() {
    auto *strip = new mervane::TabControl(&m_bareHost);
    strip->setObjectName(QStringLiteral("bareStrip"));
    strip->setGeometry(4, 4, BareHostWidth - 8, BareHostHeight - 8);
    strip->setIconList(m_icons);
    strip->setEventSink(&sink);
    sink.strip = strip;
    connectOwnerDraw(*strip);
    signalMischief.watch(*strip);
    images.strip = strip;
    // A host closes the tab whose close button was pressed, while it is still there: another handler of the
    // same request may have removed tabs before this one runs.
    QObject::connect(strip, &mervane::TabControl::tabCloseRequested, strip, [strip](int index) {
        if (index <= strip->tabCount()) {
            strip->removeTab(QString::number(index));
        }
    });
    strip->show();
    m_bareStrip = strip;
    ++stripsMade;
}

QStyle *HostileWorld::style(int which) {
    if (styles.empty()) {
        styles.emplace_back(QStyleFactory::create(QStringLiteral("Fusion")));
        styles.emplace_back(QStyleFactory::create(QStringLiteral("Windows")));
        styles.emplace_back(std::make_unique<AbsurdMetricsStyle>(1 << 30));
        styles.emplace_back(std::make_unique<AbsurdMetricsStyle>(std::numeric_limits<int>::max()));
    }
    return styles.at(static_cast<std::size_t>(which % StyleCount)).get();
}

void HostileWorld::connectOwnerDraw(mervane::TabControl &strip) {
    QObject::connect(&strip, &mervane::TabControl::tabOwnerDraw, &strip,
                     [this, target = QPointer<mervane::TabControl>(&strip)](int, int, int, int, int, bool,
                                                                            bool, bool, bool *drawDefault) {
                         switch (ownerDraw.answer) {
                         case HandlerMode::Answer::LeaveFalse:
                             *drawDefault = false;
                             return;
                         case HandlerMode::Answer::Throw:
                             throw strip::Failure(QStringLiteral("The owner-draw handler gave up"));
                         case HandlerMode::Answer::ChangeTabs:
                             if (target->tabCount() < MostTabsAddedWhilePainting) {
                                 target->appendTab(QStringLiteral("Painted"), 0, QString());
                             } else {
                                 target->removeTab(QStringLiteral("1"));
                             }
                             return;
                         case HandlerMode::Answer::Resize:
                             target->resize(target->width() > 40 ? target->width() - 13 : 300,
                                            target->height());
                             return;
                         case HandlerMode::Answer::SetTrue:
                             *drawDefault = true;
                             return;
                         default:
                             return; // as the handlers before this one left it
                         }
                     });
}

void HostileWorld::checkInvariants() {
    checkStrip(benchStrip(), "the bench's");
    if (m_bareStrip) {
        checkStrip(*m_bareStrip, "the bare");
    }
    checkBench();
    bars.check();
}

void HostileWorld::checkStrip(mervane::TabControl &strip, const char *which) {
    auto fail = [&](const QString &what) {
        broken(QLatin1String(which) + QStringLiteral(" strip: ") + what);
    };
    auto read = [&](strip::Member member) { return strip.invoke(member, strip::Access::Read, {}); };

    const int count = strip.tabCount();
    if (read(strip::Member::TabCount) != QVariant(count)) {
        fail(QStringLiteral("TabCount reads %1, the strip holds %2 tabs")
                 .arg(read(strip::Member::TabCount).toString())
                 .arg(count));
    }
    const int selected = strip.selectedTabIndex();
    if ((count == 0) != (selected == 0) || selected < 0 || selected > count) {
        fail(QStringLiteral("tab %1 is selected of %2").arg(selected).arg(count));
    }
    if (read(strip::Member::SelectedTabIndex) != QVariant(selected)) {
        fail(QStringLiteral("SelectedTabIndex disagrees with the selection"));
    }
    if (strip.hotTabIndex() < 0 || strip.hotTabIndex() > count) {
        fail(QStringLiteral("hot tab %1 of %2").arg(strip.hotTabIndex()).arg(count));
    }

    const QRect page = strip.pageRect();
    if (!page.isEmpty() && !strip.rect().contains(page)) {
        fail(QStringLiteral("the page area lies outside the strip"));
    }
    // Each page measure reads as the host's twips, or is refused with a description exactly when its pixels
    // have no twips.
    const QPoint host = strip.isWindow() ? QPoint() : strip.pos();
    const struct {
        strip::Member member;
        qint64 pixels;
    } measures[] = {{strip::Member::PageLeft, qint64(page.x()) + host.x()},
                    {strip::Member::PageTop, qint64(page.y()) + host.y()},
                    {strip::Member::PageWidth, std::max(0, page.width())},
                    {strip::Member::PageHeight, std::max(0, page.height())}};
    for (const auto &measure : measures) {
        const bool fits = measure.pixels <= strip::MaxTwipsPixels && measure.pixels >= strip::MinTwipsPixels;
        try {
            const QVariant twips = read(measure.member);
            if (!fits || twips != QVariant(strip::pixelsToTwips(measure.pixels))) {
                fail(QStringLiteral("a page measure reads %1 for %2 px")
                         .arg(twips.toString())
                         .arg(measure.pixels));
            }
        } catch (const strip::Failure &failure) {
            if (fits || failure.description().trimmed().isEmpty()) {
                fail(QStringLiteral("a page measure of %1 px is refused: %2")
                         .arg(measure.pixels)
                         .arg(failure.description()));
            }
        }
    }

    if (selected > 0) {
        const QRect shown = strip.visibleTabRect(selected);
        if (!shown.isEmpty() && !strip.rect().contains(shown)) {
            fail(QStringLiteral("the selected tab shows outside the strip"));
        }
    }

    // Assistive technology sees one page tab per tab, then the two scroll arrows.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&strip);
    if (!list || list->childCount() != count + 2) {
        fail(QStringLiteral("%1 accessible children for %2 tabs")
                 .arg(list ? list->childCount() : -1)
                 .arg(count));
    }
    for (const int child : {count, count + 1}) {
        QAccessibleInterface *arrow = list->child(child);
        if (!arrow || arrow->role() != QAccessible::Button) {
            fail(QStringLiteral("accessible child %1 is not a scroll arrow").arg(child));
        }
    }
    if (selected > 0) {
        QAccessibleInterface *tab = list->child(selected - 1);
        if (!tab || tab->role() != QAccessible::PageTab || list->indexOfChild(tab) != selected - 1 ||
            !tab->state().selected) {
            fail(QStringLiteral("the selected tab's accessible child is not its selected page tab"));
        }
    }
}

void HostileWorld::checkBench() {
    const qsizetype rows = log().count();
    if (rows < m_logRows) {
        broken(QStringLiteral("the log shrank from %1 to %2 rows").arg(m_logRows).arg(rows));
    }
    m_logRows = rows;
    const qsizetype current = log().currentRow();
    if (current < -1 || current >= rows) {
        broken(QStringLiteral("the log's current row %1 of %2 rows").arg(current).arg(rows));
    }
    const qsizetype first = log().firstVisibleRow();
    // Past the last row only when no row fits in sight (a log of no height scrolled to its end).
    if (first < 0 || first > rows) {
        broken(QStringLiteral("the log shows row %1 first of %2 rows").arg(first).arg(rows));
    }

    const bool logPanel = !control<QFrame>("picTab").isHidden();
    const bool testPanel = !control<QFrame>("picTestCtrl").isHidden();
    if (logPanel == testPanel) {
        broken(QStringLiteral("%1 page panels are shown").arg(logPanel ? 2 : 0));
    }

    for (qsizetype box = m_boxesSeen; box < prompts.shown.size(); ++box) {
        const ScriptedPrompts::Shown &shown = prompts.shown.at(box);
        if (shown.text.trimmed().isEmpty() || shown.title.isEmpty()) {
            broken(QStringLiteral("a box without a text or a title"));
        }
    }
    m_boxesSeen = prompts.shown.size();
}
