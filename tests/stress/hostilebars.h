#pragma once

// The hostile actions on the library's QTabBar- and QTabWidget-like widgets: a TabBar and a TabWidget in a
// host window of their own, driven through their whole API with hostile indices and values, by the mouse,
// keys and wheel, with handlers on their signals that change them or delete them.

#include "choices.h"

#include "mervane/tabs/tabdelegate.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace mervane {
class TabBar;
class TabWidget;
} // namespace mervane

class BarWorld {
public:
    BarWorld();
    ~BarWorld();
    BarWorld(const BarWorld &) = delete;
    BarWorld &operator=(const BarWorld &) = delete;

    // One action on the bar or the tab widget.
    void act(Choices &choices);
    // The bar or the tab widget, made again if it was deleted.
    QWidget &someWidget(Choices &choices);
    // Throws BrokenInvariant when what the bar or the tab widget reports does not hold together.
    void check() const;

    // How the handlers on the widgets' signals misbehave.
    enum class Mischief { None, RemoveATab, AddATab, DeleteLater, Delete };
    Mischief mischief = Mischief::None;
    qint64 widgetsMade = 0;

private:
    mervane::TabBar &bar();
    mervane::TabWidget &tabWidget();
    void barCall(Choices &choices, mervane::TabBar &bar);
    void widgetCall(Choices &choices, mervane::TabWidget &widget);
    void input(Choices &choices, QWidget &target);
    void connectMischief(mervane::TabBar &bar);
    void connectMischief(mervane::TabWidget &widget);

    // A delegate that paints as the bar does, given to the bar now and then; it outlives the widgets.
    mervane::TabDelegate m_plainDelegate;
    QWidget m_host;
    QPointer<mervane::TabBar> m_bar;
    QPointer<mervane::TabWidget> m_widget;
};
