#pragma once

// A bar with QTabBar's API (QTabBar itself, or mervane::TabBar, which has the same) set up for many tabs the
// way a Qt developer who knows QTabBar would set it up, so that the two are measured by the same code.

#include "mervane/iconlist/iconlist.h"
#include "perf/manytabsbar.h"
#include "perf/stripcases.h"

#include <QIcon>
#include <QWidget>

#include <vector>

template <typename Bar>
struct QtApiBarStrip {
    QWidget window_;
    Bar bar{&window_};
    std::vector<QIcon> icons;

    // One row only, as QTabBar has; measured the same way for both row modes.
    explicit QtApiBarStrip(perf::Rows) {
        setUpForManyTabs(bar);
        const mervane::IconList iconList;
        for (int image = 0; image < iconList.imageCount(); ++image)
            icons.emplace_back(iconList.pixmap(image, bar.devicePixelRatioF()));
    }
    QWidget &window() { return window_; }
    QWidget &widget() { return bar; }
    // A visible QTabBar lays every tab out again on each insert or removal; that is the widget's own design
    // and what its owner gets when tabs come one by one.
    void append(const QString &text, int icon) {
        if (icon < 0)
            bar.addTab(text);
        else
            bar.addTab(icons[static_cast<std::size_t>(icon)], text);
    }
    // Filling many tabs at once, a Qt developer hides the bar first: a hidden QTabBar neither lays its tabs
    // out for the insert nor repaints. Qt 6.4's insert still looks for the tab under the pointer, though,
    // which lays every tab out again, so that filling a QTabBar stays quadratic however it is done.
    void fill(int count) {
        bar.hide();
        perf::appendTabs(*this, count);
        bar.show();
    }
    // The bar has no page; the tab's rectangle is what its owner reads, and it lays the bar out if needed.
    void readGeometry(int index) const {
        if (index >= 0)
            benchmark::DoNotOptimize(bar.tabRect(index));
    }
    void removeFirst() { bar.removeTab(0); }
    // QTabBar has no call that removes every tab. A Qt developer hides the bar, so that it does not lay the
    // remaining tabs out after each removal, and removes from the back, so that no removal moves the tabs
    // behind it; the bar lays itself out once when shown again.
    void removeAll() {
        bar.hide();
        for (int index = bar.count() - 1; index >= 0; --index)
            bar.removeTab(index);
        bar.show();
    }
    void select(int index) { bar.setCurrentIndex(index); }
    QPoint tabCentre(int index) const { return bar.tabRect(index).center(); }
    int tabAt(const QPoint &point) const { return bar.tabAt(point); }
    // The bar's tabs lie along its top, as tall as a tab.
    QRect band() const {
        return bar.count() > 0 ? QRect(0, 0, bar.width(), bar.tabRect(0).bottom() + 1) : QRect();
    }
    // Hover events are what QTabBar's hover highlight runs on; styles differ in whether they ask for them.
    void trackHover() { bar.setAttribute(Qt::WA_Hover); }
};
