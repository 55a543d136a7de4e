#pragma once

#include <Qt>

// Sets a bar with QTabBar's API (QTabBar itself, or mervane::TabBar, which has the same) up for many tabs the
// way a Qt developer who knows QTabBar would. Scroll buttons instead of squeezing: with thousands of tabs a
// bar that shrinks them to fit is unusable, and ours scrolls too. Not expanding: our single row keeps each
// tab at its own width, and stretching the tabs to fill the bar is extra work per layout that ours does not
// do. No eliding: the captions are short, and eliding only adds a text measurement to every tab of every
// layout.
template <typename Bar>
void setUpForManyTabs(Bar &bar) {
    bar.setUsesScrollButtons(true);
    bar.setExpanding(false);
    bar.setElideMode(Qt::ElideNone);
}
