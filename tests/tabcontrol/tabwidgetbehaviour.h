#pragma once

// The tab widget the behaviour suite holds to QTabWidget's behaviour. The suite is written once against
// QTabWidget's API and built three times: against QTabWidget itself (MERVANE_WIDGET_IS_QTABWIDGET), against
// mervane::TabWidget, and against mervane::TabWidget laying its tabs in rows (MERVANE_WIDGET_IN_ROWS).

#include <QTest>

#include <memory>

#if defined(MERVANE_WIDGET_IS_QTABWIDGET)
#include <QTabBar>
#include <QTabWidget>
using TabWidget = QTabWidget;
using Bar = QTabBar;
inline constexpr bool widgetIsQTabWidget = true;
#else
#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabwidget.h"
using TabWidget = mervane::TabWidget;
using Bar = mervane::TabBar;
inline constexpr bool widgetIsQTabWidget = false;
#endif

#if defined(MERVANE_WIDGET_IN_ROWS)
static_assert(!widgetIsQTabWidget, "QTabWidget has no rows");
inline constexpr bool widgetInRows = true;
#else
inline constexpr bool widgetInRows = false;
#endif

// Makes a tab widget (or a subclass of it) as this build tests it: its tabs on one line, or in rows.
template <class W = TabWidget>
std::unique_ptr<W> makeTabWidget(QWidget *parent = nullptr) {
    auto widget = std::make_unique<W>(parent);
#if defined(MERVANE_WIDGET_IN_ROWS)
    widget->setMultiRow(true);
#endif
    return widget;
}

// A check about scrolling one line of tabs means nothing when the tabs lie in rows.
#define SKIP_IN_ROWS(reason)                                                                                 \
    do {                                                                                                     \
        if (widgetInRows) {                                                                                  \
            QSKIP(reason);                                                                                   \
        }                                                                                                    \
    } while (false)

// The next check states the sound behaviour where Qt 6.4's QTabWidget has a plain fault; only QTabWidget is
// let off it, so that TabWidget must behave soundly.
#define EXPECT_FAIL_IN_QTABWIDGET(fault)                                                                     \
    do {                                                                                                     \
        if (widgetIsQTabWidget) {                                                                            \
            QEXPECT_FAIL("", fault, Continue);                                                               \
        }                                                                                                    \
    } while (false)

// Qt's own tab widget ends the program on this input; the check holds TabWidget to the sound behaviour.
#define SKIP_IN_QTABWIDGET(fault)                                                                            \
    do {                                                                                                     \
        if (widgetIsQTabWidget) {                                                                            \
            QSKIP(fault);                                                                                    \
        }                                                                                                    \
    } while (false)
