#pragma once

// The tab bar the behaviour suite holds to QTabBar's behaviour. The suite is written once against QTabBar's
// API and built three times: against QTabBar itself (MERVANE_BAR_IS_QTABBAR), against mervane::TabBar, and
// against mervane::TabBar laying its tabs in rows (MERVANE_BAR_IN_ROWS).

#include <QTest>

#include <memory>

#if defined(MERVANE_BAR_IS_QTABBAR)
#include <QTabBar>
using Bar = QTabBar;
inline constexpr bool barIsQTabBar = true;
#else
#include "mervane/tabs/tabbar.h"
using Bar = mervane::TabBar;
inline constexpr bool barIsQTabBar = false;
#endif

#if defined(MERVANE_BAR_IN_ROWS)
static_assert(!barIsQTabBar, "QTabBar has no rows");
inline constexpr bool barInRows = true;
#else
inline constexpr bool barInRows = false;
#endif

// Makes a bar (or a subclass of it) as this build tests it: on one scrolling line, or in rows.
template <class B = Bar>
std::unique_ptr<B> makeBar(QWidget *parent = nullptr) {
    auto bar = std::make_unique<B>(parent);
#if defined(MERVANE_BAR_IN_ROWS)
    bar->setMultiRow(true);
#endif
    return bar;
}

// A check about scrolling one line of tabs means nothing when the tabs lie in rows.
#define SKIP_IN_ROWS(reason)                                                                                 \
    do {                                                                                                     \
        if (barInRows) {                                                                                     \
            QSKIP(reason);                                                                                   \
        }                                                                                                    \
    } while (false)

// The next check states what a later Qt does where Qt 6.4's QTabBar has a known fault; only QTabBar is let
// off it, so that TabBar must do what the later Qt does.
#define EXPECT_FAIL_IN_QTABBAR(fault)                                                                        \
    do {                                                                                                     \
        if (barIsQTabBar) {                                                                                  \
            QEXPECT_FAIL("", fault, Continue);                                                               \
        }                                                                                                    \
    } while (false)
