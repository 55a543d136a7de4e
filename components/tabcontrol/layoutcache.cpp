#include "layoutcache.h"

#include <algorithm>

namespace tabcontrol {

namespace {

// Serial numbers of tabs (a tab's index plus `base`), kept in order, after a tab was inserted at `index`:
// when the tabs before it moved (`frontMoves`), the base goes down and so do their numbers; when those after
// it did, theirs go up.
void shiftSerialsForInsert(SlidingVector<qint64> &serials, qint64 &base, int index, bool frontMoves) {
    const qint64 serial = index + base;
    if (frontMoves) {
        --base;
        for (std::size_t r = 0; r < serials.size() && serials[r] < serial; ++r)
            --serials[r];
    } else {
        for (std::size_t r = serials.size(); r > 0 && serials[r - 1] >= serial; --r)
            ++serials[r - 1];
    }
}

// The same after the tab at `index` was removed; its own number, if it had one, goes with it.
void shiftSerialsForRemove(SlidingVector<qint64> &serials, qint64 &base, int index, bool frontMoves) {
    const qint64 serial = index + base;
    const auto *found = std::lower_bound(serials.begin(), serials.end(), serial);
    if (found != serials.end() && *found == serial)
        serials.erase(static_cast<std::size_t>(found - serials.begin()));
    if (frontMoves) {
        ++base;
        for (std::size_t r = 0; r < serials.size() && serials[r] < serial; ++r)
            ++serials[r];
    } else {
        for (std::size_t r = serials.size(); r > 0 && serials[r - 1] > serial; --r)
            --serials[r - 1];
    }
}

} // namespace

void IncrementalLayout::invalidate() {
    m_reuse.invalidate();
}

void IncrementalLayout::markDirty(int from, int to) {
    if (m_reuse.dirtyFrom > m_reuse.dirtyTo) {
        m_reuse.dirtyFrom = from;
        m_reuse.dirtyTo = to;
        return;
    }
    m_reuse.dirtyFrom = std::min(m_reuse.dirtyFrom, from);
    m_reuse.dirtyTo = std::max(m_reuse.dirtyTo, to);
}

void IncrementalLayout::inserted(int index, const TabMeasure &measure) {
    TabLayout &l = m_layout;
    const int count = l.tabCount();
    if (!m_reuse.startsValid || index < 0 || index > count) {
        invalidate();
        return;
    }
    const qint64 extent =
        std::min(naturalTabLength(measure, m_reuse.shape->metrics, m_reuse.closeRoom), m_reuse.longest);
    const qint64 delta = measure.hidden ? 0 : extent + l.m_gap;
    const qint64 oldStart = index < count ? l.m_starts[static_cast<std::size_t>(index)] : l.m_end;
    // Whichever side of the new tab is shorter moves: its starts by the new tab's length, its rows' and
    // hidden tabs' serial numbers by one.
    const bool frontMoves = index < count - index;
    if (frontMoves) {
        for (int i = 0; i < index; ++i)
            l.m_starts[static_cast<std::size_t>(i)] -= delta;
        l.m_starts.insert(static_cast<std::size_t>(index), oldStart - delta);
    } else {
        for (int i = index; i < count; ++i)
            l.m_starts[static_cast<std::size_t>(i)] += delta;
        l.m_starts.insert(static_cast<std::size_t>(index), oldStart);
        l.m_end += delta;
    }
    shiftSerialsForInsert(l.m_rowBegins, l.m_serialBase, index, frontMoves);
    shiftSerialsForInsert(l.m_hidden, l.m_hiddenBase, index, frontMoves);
    if (measure.hidden) {
        const qint64 serial = index + l.m_hiddenBase;
        const auto *at = std::lower_bound(l.m_hidden.begin(), l.m_hidden.end(), serial);
        l.m_hidden.insert(static_cast<std::size_t>(at - l.m_hidden.begin()), serial);
    }
    // The tabs already marked after the new one moved one place on.
    if (m_reuse.dirtyFrom <= m_reuse.dirtyTo) {
        m_reuse.dirtyTo += m_reuse.dirtyTo >= index ? 1 : 0;
        m_reuse.dirtyFrom += m_reuse.dirtyFrom > index ? 1 : 0;
    }
    markDirty(index, index);
}

void IncrementalLayout::removed(int index) {
    TabLayout &l = m_layout;
    const int count = l.tabCount();
    if (!m_reuse.startsValid || index < 0 || index >= count) {
        invalidate();
        return;
    }
    const qint64 delta = l.nextStart(index) - l.m_starts[static_cast<std::size_t>(index)];
    // The row that began with the tab, if one did, goes with it: the rows around it are wrapped again.
    const bool frontMoves = index < count - 1 - index;
    if (frontMoves) {
        for (int i = 0; i < index; ++i)
            l.m_starts[static_cast<std::size_t>(i)] += delta;
        l.m_starts.erase(static_cast<std::size_t>(index));
    } else {
        l.m_starts.erase(static_cast<std::size_t>(index));
        for (int i = index; i < count - 1; ++i)
            l.m_starts[static_cast<std::size_t>(i)] -= delta;
        l.m_end -= delta;
    }
    shiftSerialsForRemove(l.m_rowBegins, l.m_serialBase, index, frontMoves);
    shiftSerialsForRemove(l.m_hidden, l.m_hiddenBase, index, frontMoves);
    // The tabs already marked after the removed one moved one place back; its own place stays marked, for the
    // tab that follows it now.
    if (m_reuse.dirtyFrom <= m_reuse.dirtyTo) {
        m_reuse.dirtyTo -= m_reuse.dirtyTo > index ? 1 : 0;
        m_reuse.dirtyFrom -= m_reuse.dirtyFrom > index ? 1 : 0;
    }
    markDirty(index, index);
}

void IncrementalLayout::changed(int index, const TabMeasure &measure) {
    removed(index);
    inserted(index, measure);
}

const TabLayout &IncrementalLayout::update(TabMeasures tabs, QSize stripSize, const LayoutOptions &options,
                                           const LayoutMetrics &metrics) {
    layOutAgain(m_layout, m_reuse, tabs, stripSize, options, metrics);
    return m_layout;
}

} // namespace tabcontrol
