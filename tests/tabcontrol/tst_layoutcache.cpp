// The incremental layout cache against the pure layout: through seeded random edits, one at a time and in
// batches between reads, the kept layout is in every part the layout made afresh from the same tabs.

#include "components/tabcontrol/layoutcache.h"
#include "tests/tabcontrol/layouttext.h"

#include <QStringList>
#include <QTest>

#include <random>

using namespace tabcontrol;
using namespace layouttext;

Q_DECLARE_METATYPE(mervane::Edge)

namespace {

QString contentText(const TabContent &c) {
    return QStringLiteral("icon %1 caption %2 (%3%4) focus %5 separator %6 close %7")
        .arg(rectText(c.icon), rectText(c.caption))
        .arg(c.captionWidth)
        .arg(c.elided ? QStringLiteral(", elided") : QString())
        .arg(rectText(c.focus), rectText(c.separator), rectText(c.closeButton));
}

QString rowText(const RowParts &row) {
    return QStringLiteral("%1-%2 slot %3").arg(row.begin).arg(row.end).arg(row.slot);
}

QString tabText(const TabParts &tab) {
    return QStringLiteral("%1 row %2 content %3").arg(rectText(tab.rect)).arg(tab.row).arg(tab.content);
}

// Everything but the tabs and rows, one line.
QString stripText(const TabLayout &l) {
    QStringList inSlots;
    for (std::size_t slot = 0; slot < l.rowInSlot.size(); ++slot)
        inSlots << QStringLiteral("%1@%2").arg(l.rowInSlot[slot]).arg(rectText(l.slotRects[slot]));
    return QStringLiteral(
               "band %1 frame %2 page %3 arrows %4 %5 %6 strip %7 edge %8%9%10 visible rows %11 "
               "slots [%12] first %13/%14 limit %15 %16 selected %17 tabs %18 rows %19 in sight %20")
        .arg(rectText(l.band), rectText(l.pageFrame), rectText(l.page), rectText(l.arrows),
             rectText(l.backArrow), rectText(l.forwardArrow), rectText(l.stripRect))
        .arg(int(l.edge))
        .arg(l.mirrored ? QStringLiteral(" mirrored") : QString())
        .arg(l.multiLine ? QStringLiteral(" multi-line") : QString())
        .arg(l.visibleRows)
        .arg(inSlots.join(QLatin1Char(' ')))
        .arg(l.firstVisible)
        .arg(l.firstRow)
        .arg(l.scrollLimit())
        .arg(scrollText(l))
        .arg(l.selected)
        .arg(l.tabCount())
        .arg(l.rowCount())
        .arg(l.contents.size());
}

// What a strip reads after laying out: the band, the page, the arrows, the rows in sight and the tabs in
// sight with their parts, and the selected tab; not the rows or tabs beyond, which a kept layout finds only
// when they are read.
QString sightText(const TabLayout &l) {
    QStringList parts;
    for (std::size_t slot = 0; slot < l.rowInSlot.size(); ++slot)
        parts << QStringLiteral("%1@%2").arg(l.rowInSlot[slot]).arg(rectText(l.slotRects[slot]));
    parts << QStringLiteral("band %1 frame %2 page %3 arrows %4 %5 %6 first %7/%8 %9 visible rows %10")
                 .arg(rectText(l.band), rectText(l.pageFrame), rectText(l.page), rectText(l.arrows),
                      rectText(l.backArrow), rectText(l.forwardArrow))
                 .arg(l.firstVisible)
                 .arg(l.firstRow)
                 .arg(scrollText(l))
                 .arg(l.visibleRows);
    if (l.tabCount() > 0) {
        std::vector<int> inSight = tabsMeeting(l, l.band);
        if (l.selected >= 0)
            inSight.push_back(l.selected);
        for (const int i : inSight)
            parts << QStringLiteral("%1: %2, %3").arg(i).arg(tabText(l.tab(i)), contentText(l.contentOf(i)));
    }
    return parts.join(QLatin1String("; "));
}

// The first difference between two layouts, readably, or an empty string when they agree in every part.
QString firstDifference(const TabLayout &kept, const TabLayout &full) {
    const auto differ = [](const QString &what, const QString &a, const QString &b) {
        return QStringLiteral("%1: kept \"%2\", full \"%3\"").arg(what, a, b);
    };
    if (stripText(kept) != stripText(full))
        return differ(QStringLiteral("strip"), stripText(kept), stripText(full));
    for (int r = 0; r < full.rowCount(); ++r)
        if (rowText(kept.row(r)) != rowText(full.row(r)))
            return differ(QStringLiteral("row %1").arg(r), rowText(kept.row(r)), rowText(full.row(r)));
    for (int i = 0; i < full.tabCount(); ++i) {
        const TabParts a = kept.tab(i);
        const TabParts b = full.tab(i);
        if (a.rect != b.rect || a.row != b.row || a.content != b.content)
            return differ(QStringLiteral("tab %1").arg(i), tabText(a), tabText(b));
        if (b.visible() && contentText(kept.contentOf(i)) != contentText(full.contentOf(i)))
            return differ(QStringLiteral("parts of tab %1").arg(i), contentText(kept.contentOf(i)),
                          contentText(full.contentOf(i)));
    }
    return {};
}

// Caption widths as strips hold them: mostly a few words, now and then none or one longer than any strip;
// now and then a hidden tab.
TabMeasure drawnMeasure(std::mt19937 &random) {
    const unsigned kind = random() % 20;
    const int width = kind == 0 ? 0 : kind == 1 ? 3000 + int(random() % 3000) : 10 + int(random() % 110);
    TabMeasure measure{width, random() % 3 != 0};
    measure.hidden = random() % 8 == 0;
    return measure;
}

// A strip kept through edits beside the same strip laid out afresh: the tabs, the strip's size and options.
class EditedStrip {
public:
    EditedStrip(std::mt19937 &random, const LayoutOptions &options, QSize size)
        : m_random(random)
        , m_options(options)
        , m_size(size) {
        m_metrics.rowThickness = 22;
        m_metrics.captionHeight = 14;
        m_metrics.paddingAlong = 8;
        m_metrics.minimumTabExtent = 22;
    }

    int count() const { return int(m_tabs.size()); }

    void insert(int at, const TabMeasure &measure) {
        m_tabs.insert(m_tabs.begin() + at, measure);
        m_kept.inserted(at, measure);
        // As the strip's owner keeps it: inserting before the selected tab keeps that tab selected.
        if (m_options.selected < 0)
            m_options.selected = 0;
        else if (at <= m_options.selected)
            ++m_options.selected;
    }
    void remove(int at) {
        m_tabs.erase(m_tabs.begin() + at);
        m_kept.removed(at);
        if (at < m_options.selected || m_options.selected >= count())
            --m_options.selected;
    }
    void change(int at, const TabMeasure &measure) {
        m_tabs[std::size_t(at)] = measure;
        m_kept.changed(at, measure);
    }

    // One edit, drawn at random; `what` tells which.
    void edit(QString &what) {
        const unsigned kind = m_random() % 100;
        const int n = count();
        const auto anyTab = [&] { return int(m_random() % unsigned(n)); };
        if (kind < 30 || n == 0) {
            what = QStringLiteral("append");
            insert(n, drawnMeasure(m_random));
        } else if (kind < 40) {
            what = QStringLiteral("insert");
            insert(int(m_random() % unsigned(n + 1)), drawnMeasure(m_random));
        } else if (kind < 50) {
            what = QStringLiteral("remove the first");
            remove(0);
        } else if (kind < 55) {
            what = QStringLiteral("remove the last");
            remove(n - 1);
        } else if (kind < 65) {
            what = QStringLiteral("remove");
            remove(anyTab());
        } else if (kind < 66) {
            what = QStringLiteral("change");
            change(anyTab(), drawnMeasure(m_random));
        } else if (kind < 70) {
            // Runs of hidden tabs, and hidden tabs that begin or end a row, come of hiding neighbours.
            what = QStringLiteral("hide or show");
            const int at = anyTab();
            TabMeasure measure = m_tabs[std::size_t(at)];
            measure.hidden = !measure.hidden;
            change(at, measure);
        } else if (kind < 82) {
            // Half the time one of the last tabs, whose row's neighbours in sight turn round to the first
            // rows.
            what = QStringLiteral("select");
            m_options.selected = m_random() % 2 == 0 ? anyTab() : std::max(0, n - 1 - int(m_random() % 40));
            m_options.revealSelected = true;
            m_options.firstRow = 0;
        } else if (kind < 88) {
            what = QStringLiteral("scroll");
            m_options.firstVisible = anyTab();
            m_options.firstRow = int(m_random() % 40);
            m_options.revealSelected = false;
        } else if (kind < 92) {
            what = QStringLiteral("resize");
            m_size = QSize(60 + int(m_random() % 900), 40 + int(m_random() % 600));
        } else {
            what = QStringLiteral("options");
            switch (m_random() % 9) {
            case 0:
                m_options.edge = Edge(m_random() % 4);
                break;
            case 1:
                m_options.rightToLeft = !m_options.rightToLeft;
                break;
            case 2:
                m_options.multiLine = !m_options.multiLine;
                break;
            case 3:
                m_options.buttons = !m_options.buttons;
                break;
            case 4:
                m_options.separators = !m_options.separators;
                break;
            case 5:
                m_options.scrollButtons = !m_options.scrollButtons;
                break;
            case 6:
                m_options.closeButtons = !m_options.closeButtons;
                break;
            case 7:
                // A tab dragged from some row, or the drag over.
                m_options.pageRow = m_random() % 2 == 0 ? -1 : int(m_random() % 8);
                break;
            default:
                m_metrics.closeButtonExtent = m_random() % 3 == 0 ? 0 : 10 + int(m_random() % 14);
                break;
            }
        }
    }

    // The kept layout brought up to date, against the layout made afresh: every part of it, or now and then
    // only what a strip reads after laying out, so that the next edits meet rows not all found yet.
    QString difference() {
        const TabLayout &kept = m_kept.update(m_tabs, m_size, m_options, m_metrics);
        const TabLayout full = computeLayout(m_tabs, m_size, m_options, m_metrics);
        if (m_random() % 2 == 0) {
            const QString seen = sightText(kept);
            return seen == sightText(full)
                       ? QString()
                       : QStringLiteral("in sight: kept \"%1\", full \"%2\"").arg(seen, sightText(full));
        }
        return firstDifference(kept, full);
    }

    QString describe() const {
        return QStringLiteral("%1x%2, %3 tabs (%12 hidden), edge %4%5%6%7, selected %8, first %9/%10%11, "
                              "scroll buttons %13, close buttons %14 (%15), page row %16")
            .arg(m_size.width())
            .arg(m_size.height())
            .arg(count())
            .arg(int(m_options.edge))
            .arg(m_options.rightToLeft ? QStringLiteral(", right to left") : QString())
            .arg(m_options.multiLine ? QStringLiteral(", multi-line") : QString())
            .arg(m_options.buttons ? QStringLiteral(", buttons") : QString())
            .arg(m_options.selected)
            .arg(m_options.firstVisible)
            .arg(m_options.firstRow)
            .arg(m_options.revealSelected ? QString() : QStringLiteral(", scrolled"))
            .arg(int(
                std::count_if(m_tabs.begin(), m_tabs.end(), [](const TabMeasure &t) { return t.hidden; })))
            .arg(m_options.scrollButtons ? QStringLiteral("on") : QStringLiteral("off"))
            .arg(m_options.closeButtons ? QStringLiteral("on") : QStringLiteral("off"))
            .arg(m_metrics.closeButtonExtent)
            .arg(m_options.pageRow);
    }

private:
    std::mt19937 &m_random;
    LayoutOptions m_options;
    QSize m_size;
    LayoutMetrics m_metrics;
    std::vector<TabMeasure> m_tabs;
    IncrementalLayout m_kept;
};

} // namespace

class LayoutCacheTest : public QObject {
    Q_OBJECT

private slots:
    void keptLayoutFollowsEdits_data();
    void keptLayoutFollowsEdits();
    void keptLayoutFollowsEditsBetweenReads();
    void keptRowsInSightTurnRound();
};

void LayoutCacheTest::keptLayoutFollowsEdits_data() {
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("initialTabs");
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QSize>("size");
    QTest::newRow("one line, top") << 1 << 0 << Edge::Top << false << false << false << QSize(421, 253);
    QTest::newRow("one line, crowded")
        << 2 << 2000 << Edge::Top << false << false << false << QSize(421, 253);
    QTest::newRow("one line, right to left, bottom")
        << 3 << 300 << Edge::Bottom << true << false << false << QSize(500, 200);
    QTest::newRow("one line, left, buttons")
        << 4 << 500 << Edge::Left << false << false << true << QSize(200, 600);
    QTest::newRow("rows, top") << 5 << 0 << Edge::Top << false << true << false << QSize(421, 253);
    QTest::newRow("rows, crowded") << 6 << 3000 << Edge::Top << false << true << false << QSize(421, 253);
    QTest::newRow("rows all in sight") << 7 << 40 << Edge::Top << false << true << false << QSize(421, 4000);
    QTest::newRow("rows, right, buttons")
        << 8 << 800 << Edge::Right << false << true << true << QSize(300, 500);
    QTest::newRow("rows, right to left, buttons")
        << 9 << 1500 << Edge::Top << true << true << true << QSize(640, 480);
    QTest::newRow("rows, one in sight")
        << 10 << 600 << Edge::Bottom << false << true << false << QSize(421, 60);
}

// Seeded random edits, each followed by an update: the kept layout is, in every part, the layout made afresh
// from the same tabs, size and options.
void LayoutCacheTest::keptLayoutFollowsEdits() {
    QFETCH(int, seed);
    QFETCH(int, initialTabs);
    QFETCH(Edge, edge);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, multiLine);
    QFETCH(bool, buttons);
    QFETCH(QSize, size);
    std::mt19937 random(static_cast<unsigned>(seed));
    LayoutOptions options;
    options.edge = edge;
    options.rightToLeft = rightToLeft;
    options.multiLine = multiLine;
    options.buttons = buttons;
    options.separators = buttons;
    EditedStrip strip(random, options, size);
    for (int i = 0; i < initialTabs; ++i)
        strip.insert(i, drawnMeasure(random));
    QString fault = strip.difference();
    QVERIFY2(fault.isEmpty(), qPrintable(strip.describe() + QLatin1String(" at first: ") + fault));
    for (int step = 0; step < 400; ++step) {
        QString what;
        strip.edit(what);
        fault = strip.difference();
        QVERIFY2(
            fault.isEmpty(),
            qPrintable(QStringLiteral("step %1 (%2), %3: %4").arg(step).arg(what, strip.describe(), fault)));
    }
}

// Several edits between two reads, as a strip's owner adding or removing a batch of tabs makes them.
void LayoutCacheTest::keptLayoutFollowsEditsBetweenReads() {
    for (const bool multiLine : {false, true}) {
        std::mt19937 random(multiLine ? 11u : 12u);
        LayoutOptions options;
        options.multiLine = multiLine;
        EditedStrip strip(random, options, QSize(421, 253));
        for (int batch = 0; batch < 150; ++batch) {
            QStringList whats;
            const int edits = 1 + int(random() % 12);
            for (int e = 0; e < edits; ++e) {
                QString what;
                strip.edit(what);
                whats << what;
            }
            const QString fault = strip.difference();
            QVERIFY2(fault.isEmpty(),
                     qPrintable(QStringLiteral("batch %1 (%2), %3: %4")
                                    .arg(batch)
                                    .arg(whats.join(QLatin1String(", ")), strip.describe(), fault)));
        }
    }
}

// A kept layout finds rows only as far as the rows in sight: when the selected tab lies in the second row
// from the end, the rows in sight beyond the last are the first ones, as in the layout made afresh.
void LayoutCacheTest::keptRowsInSightTurnRound() {
    LayoutMetrics m = plainMetrics();
    m.minimumTabExtent = 22;
    LayoutOptions options;
    options.multiLine = true;
    options.selected = 0;
    const std::vector<TabMeasure> tabs(300, TabMeasure{50, false});
    const QSize size(421, 600); // five rows in sight, eight tabs a row
    IncrementalLayout kept;
    kept.update(tabs, size, options, m);
    options.selected = 300 - 12;
    const auto rowsInSight = [](const TabLayout &layout) {
        QStringList rows;
        for (const int row : layout.rowInSlot)
            rows << QString::number(row);
        return rows.join(QLatin1Char(' '));
    };
    const TabLayout &layout = kept.update(tabs, size, options, m);
    QCOMPARE(rowsInSight(layout), QStringLiteral("36 37 0 1 2"));
    QCOMPARE(sightText(layout), sightText(computeLayout(tabs, size, options, m)));
}

QTEST_APPLESS_MAIN(LayoutCacheTest)
#include "tst_layoutcache.moc"
