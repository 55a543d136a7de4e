#pragma once

// The incremental layout cache: a strip's layout kept from one layout to the next and told of every tab
// inserted, removed or changed in between, so that laying out again redoes only what the edits changed. The
// layout itself is the pure one (tablayout.h); this keeps its result and what of it still holds.

#include "tablayout.h"

namespace tabcontrol {

// The same layout kept up to date through edits, for a strip that changes one tab at a time and reads its
// geometry in between. Told of each tab inserted or removed as it happens, it lays out again only what the
// edits changed: on one line nothing but the scroll position and the tabs in sight; on several the rows from
// the one before the first changed tab until the rows break where they broke before. A change of size,
// metrics or options other than the selection and the scroll position, and anything it was not told of,
// lays out afresh. update() always gives what computeLayout gives for the same input.
class IncrementalLayout {
public:
    IncrementalLayout() = default;

    // A tab was inserted at `index` (0-based; its measure) or removed from it, since the last update.
    void inserted(int index, const TabMeasure &measure);
    void removed(int index);
    // A tab's measure changed (its caption, its icon or whether it is hidden).
    void changed(int index, const TabMeasure &measure);
    // Every measure may have changed (a new font, icons come or gone): the next update lays out afresh.
    void invalidate();

    // The layout of `tabs`, which must be the tabs as edited since the last update.
    const TabLayout &update(TabMeasures tabs, QSize stripSize, const LayoutOptions &options,
                            const LayoutMetrics &metrics);
    const TabLayout &layout() const { return m_layout; }

private:
    // Notes that the tabs from `from` to `to` were edited, besides those noted before.
    void markDirty(int from, int to);

    TabLayout m_layout;
    LayoutReuse m_reuse;
};

} // namespace tabcontrol
