#include "hostilebars.h"

#include "hostileworld.h"
#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabwidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <limits>
#include <vector>

namespace {

[[noreturn]] void barBroken(const QString &what) {
    throw BrokenInvariant(what.toStdString());
}

// An index as a program gets it wrong: -1, one past the end, the ends of int, or one of the tabs.
int hostileIndex(Choices &choices, int count) {
    switch (choices.below(6)) {
    case 0:
        return -1;
    case 1:
        return count;
    case 2: {
        static const int ends[] = {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
        return choices.pick(ends);
    }
    default:
        return count > 0 ? choices.below(count) : 0;
    }
}

QString hostileText(Choices &choices) {
    static const char *const texts[] = {"", "&Tab", "A rather long caption for a tab", "&&", "x", "&"};
    if (choices.oneIn(8)) {
        return QString(choices.below(2000), QChar(0x05d0 + choices.below(20)));
    }
    return QLatin1String(choices.pick(texts));
}

QIcon someIcon(Choices &choices) {
    if (choices.oneIn(2)) {
        return {};
    }
    QPixmap picture(16 + choices.below(48), 16);
    picture.fill(QColor::fromRgb(choices.bits32()));
    return QIcon(picture);
}

// A size from nothing to far beyond any screen.
QSize hostileSize(Choices &choices) {
    static const int sides[] = {0, 1, 17, 64, 300, 1000, 5000};
    return {choices.pick(sides) + choices.below(40), choices.pick(sides) + choices.below(40)};
}

// The largest part of a widget drawn into one picture.
constexpr QSize LargestPicture(2560, 1600);

// Removes a page as a program that is done with it does: the widget, as QTabWidget, keeps a removed page as a
// hidden child of its stack, and a program that never deletes them makes every later change of page walk them
// all.
void removePage(mervane::TabWidget &widget, int index) {
    const QPointer<QWidget> page = widget.widget(index);
    widget.removeTab(index);
    if (page && widget.indexOf(page) == -1) {
        delete page.data();
    }
}

} // namespace

BarWorld::BarWorld() {
    m_host.resize(640, 480);
    m_host.show();
}

BarWorld::~BarWorld() = default;

mervane::TabBar &BarWorld::bar() {
    if (!m_bar) {
        m_bar = new mervane::TabBar(&m_host);
        m_bar->setGeometry(0, 0, 400, 60);
        m_bar->show();
        connectMischief(*m_bar);
        ++widgetsMade;
    }
    return *m_bar;
}

mervane::TabWidget &BarWorld::tabWidget() {
    if (!m_widget) {
        m_widget = new mervane::TabWidget(&m_host);
        m_widget->setGeometry(0, 80, 600, 380);
        m_widget->show();
        connectMischief(*m_widget);
        ++widgetsMade;
    }
    return *m_widget;
}

void BarWorld::connectMischief(mervane::TabBar &target) {
    const auto misbehave = [this, bar = QPointer<mervane::TabBar>(&target)] {
        if (!bar) {
            return;
        }
        switch (mischief) {
        case Mischief::None:
            break;
        case Mischief::RemoveATab:
            bar->removeTab(0);
            break;
        case Mischief::AddATab:
            if (bar->count() < 200) {
                bar->addTab(QStringLiteral("From a handler"));
            }
            break;
        case Mischief::DeleteLater:
            bar->deleteLater();
            break;
        case Mischief::Delete:
            // Deleted from its own signal: QTabBar survives this from currentChanged and tabMoved, which it
            // raises after it is done with itself; the handlers are only connected to those.
            delete bar.data();
            break;
        }
    };
    QObject::connect(&target, &mervane::TabBar::currentChanged, &target, misbehave);
    QObject::connect(&target, &mervane::TabBar::tabMoved, &target, misbehave);
    QObject::connect(&target, &mervane::TabBar::tabCloseRequested, &target,
                     [bar = QPointer<mervane::TabBar>(&target)](int index) {
                         if (bar) {
                             bar->removeTab(index);
                         }
                     });
}

void BarWorld::connectMischief(mervane::TabWidget &target) {
    QObject::connect(&target, &mervane::TabWidget::currentChanged, &target,
                     [this, widget = QPointer<mervane::TabWidget>(&target)] {
                         if (!widget) {
                             return;
                         }
                         switch (mischief) {
                         case Mischief::RemoveATab:
                             removePage(*widget, 0);
                             break;
                         case Mischief::AddATab:
                             if (widget->count() < 200) {
                                 widget->addTab(new QLabel(QStringLiteral("page")), QStringLiteral("Added"));
                             }
                             break;
                         case Mischief::DeleteLater:
                             widget->deleteLater();
                             break;
                         case Mischief::None:
                         case Mischief::Delete:
                             break;
                         }
                     });
    QObject::connect(&target, &mervane::TabWidget::tabCloseRequested, &target,
                     [widget = QPointer<mervane::TabWidget>(&target)](int index) {
                         if (widget) {
                             delete widget->widget(index);
                         }
                     });
}

QWidget &BarWorld::someWidget(Choices &choices) {
    if (choices.oneIn(2)) {
        return bar();
    }
    return tabWidget();
}

void BarWorld::act(Choices &choices) {
    switch (choices.below(10)) {
    case 0:
        mischief = static_cast<Mischief>(choices.below(5));
        return;
    case 1:
    case 2:
    case 3:
        return barCall(choices, bar());
    case 4:
    case 5:
        return widgetCall(choices, tabWidget());
    case 6:
        return input(choices, bar());
    case 7:
        return input(choices, *tabWidget().tabBar());
    case 8: {
        QWidget &target = choices.oneIn(2) ? static_cast<QWidget &>(bar()) : tabWidget();
        target.resize(hostileSize(choices));
        return;
    }
    default:
        // Paints, deferred deletions and queued notices.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // At most a screen's worth of each: a size property written by name can make a widget far larger
        // than any picture of it could be.
        if (m_bar) {
            m_bar->grab(QRect(QPoint(), m_bar->size().boundedTo(LargestPicture)));
        }
        if (m_widget) {
            m_widget->grab(QRect(QPoint(), m_widget->size().boundedTo(LargestPicture)));
        }
        return;
    }
}

void BarWorld::barCall(Choices &choices, mervane::TabBar &target) {
    const QPointer<mervane::TabBar> bar(&target);
    const int index = hostileIndex(choices, target.count());
    const int other = hostileIndex(choices, target.count());
    switch (choices.below(28)) {
    case 0:
    case 1:
        if (target.count() < 300) {
            target.addTab(someIcon(choices), hostileText(choices));
        }
        break;
    case 2:
        if (target.count() < 300) {
            target.insertTab(index, hostileText(choices));
        }
        break;
    case 3:
        target.removeTab(index);
        break;
    case 4:
        target.moveTab(index, other);
        break;
    case 5:
        target.setCurrentIndex(index);
        break;
    case 6:
        target.setTabEnabled(index, choices.oneIn(2));
        break;
    case 7:
        target.setTabVisible(index, choices.oneIn(2));
        break;
    case 8:
        target.setTabText(index, hostileText(choices));
        break;
    case 9:
        target.setTabIcon(index, someIcon(choices));
        break;
    case 10: {
        QPushButton *button = choices.oneIn(3) ? nullptr : new QPushButton(QStringLiteral("b"));
        target.setTabButton(index, choices.oneIn(2) ? mervane::TabBar::LeftSide : mervane::TabBar::RightSide,
                            button);
        // A bad index leaves the button the program's, as QTabBar leaves it: not taken, so deleted here.
        if (button && bar && button->parent() != bar) {
            delete button;
        }
        break;
    }
    case 11:
        // A side widget deleted behind the bar's back.
        delete target.tabButton(index,
                                choices.oneIn(2) ? mervane::TabBar::LeftSide : mervane::TabBar::RightSide);
        break;
    case 12:
        target.setTabsClosable(choices.oneIn(2));
        break;
    case 13:
        target.setMovable(choices.oneIn(2));
        break;
    case 14:
        target.setMultiRow(choices.oneIn(2));
        break;
    case 15:
        target.setMaximumRows(choices.below(6) - 1);
        break;
    case 16:
        target.setShape(static_cast<mervane::TabBar::Shape>(choices.below(8)));
        break;
    case 17:
        target.setElideMode(static_cast<Qt::TextElideMode>(choices.below(4)));
        break;
    case 18:
        target.setIconSize(QSize(choices.below(300), choices.below(300)));
        break;
    case 19:
        target.setUsesScrollButtons(choices.oneIn(2));
        break;
    case 20:
        target.setExpanding(choices.oneIn(2));
        break;
    case 21:
        target.setDocumentMode(choices.oneIn(2));
        break;
    case 22:
        target.setAutoHide(choices.oneIn(2));
        break;
    case 23:
        target.setDrawStyle(static_cast<mervane::DrawStyle>(choices.below(3)));
        break;
    case 24:
        target.setButtons(choices.oneIn(2));
        target.setFlatButtons(choices.oneIn(2));
        target.setFlatSeparators(choices.oneIn(2));
        break;
    case 25:
        // What a tab carries besides its caption, with the same hostile index.
        target.setTabData(index, QVariant(choices.bits32()));
        target.setTabToolTip(index, hostileText(choices));
        target.setTabWhatsThis(index, hostileText(choices));
        target.setAccessibleTabName(index, hostileText(choices));
        target.setTabTextColor(index, choices.oneIn(3) ? QColor() : QColor::fromRgb(choices.bits32()));
        break;
    case 26:
        target.setHotTrack(choices.oneIn(2));
        target.setChangeCurrentOnDrag(choices.oneIn(2));
        target.setDrawBase(choices.oneIn(2));
        target.setSelectionBehaviorOnRemove(
            static_cast<mervane::TabBar::SelectionBehavior>(choices.below(3)));
        target.setTabDelegate(choices.oneIn(2) ? &m_plainDelegate : nullptr);
        break;
    default: {
        // Reads of every kind, with the same hostile index.
        volatile qint64 read = (target.tabDelegate() != nullptr) + target.buttons() + target.flatButtons() +
                               target.flatSeparators() + target.hotTrack() + target.maximumRows() +
                               target.expanding() + target.changeCurrentOnDrag() +
                               target.tabData(index).toInt() + target.tabToolTip(index).size() +
                               target.tabWhatsThis(index).size() + target.accessibleTabName(index).size() +
                               target.tabTextColor(index).alpha() + target.tabIcon(index).isNull() +
                               target.tabRect(index).width() + target.tabText(index).size() +
                               target.tabAt(QPoint(choices.below(700) - 50, choices.below(100) - 20)) +
                               target.sizeHint().width() + target.minimumSizeHint().width() +
                               target.heightForWidth(choices.below(800));
        Q_UNUSED(read);
        break;
    }
    }
    Q_UNUSED(bar);
}

void BarWorld::widgetCall(Choices &choices, mervane::TabWidget &target) {
    const int index = hostileIndex(choices, target.count());
    switch (choices.below(18)) {
    case 0:
    case 1:
        if (target.count() < 200) {
            auto *page = new QLabel(QStringLiteral("page"));
            page->setMinimumSize(choices.below(300), choices.below(300));
            target.addTab(page, someIcon(choices), hostileText(choices));
        }
        break;
    case 2:
        if (target.count() < 200) {
            target.insertTab(index, new QLabel(QStringLiteral("inserted")), hostileText(choices));
        }
        break;
    case 3:
        removePage(target, index);
        break;
    case 4:
        // A page deleted behind the widget's back.
        delete target.widget(index);
        break;
    case 5:
        target.setCurrentIndex(index);
        break;
    case 6:
        target.setTabPosition(static_cast<mervane::TabWidget::TabPosition>(choices.below(4)));
        break;
    case 7:
        target.setMultiRow(choices.oneIn(2));
        break;
    case 8:
        target.setMaximumRows(choices.below(6) - 1);
        break;
    case 9:
        target.setCornerWidget(choices.oneIn(3) ? nullptr : new QPushButton(QStringLiteral("c")),
                               choices.oneIn(2) ? Qt::TopLeftCorner : Qt::TopRightCorner);
        break;
    case 10:
        delete target.cornerWidget(choices.oneIn(2) ? Qt::TopLeftCorner : Qt::TopRightCorner);
        break;
    case 11:
        target.setTabsClosable(choices.oneIn(2));
        target.setMovable(choices.oneIn(2));
        break;
    case 12:
        target.setDocumentMode(choices.oneIn(2));
        target.setTabBarAutoHide(choices.oneIn(2));
        break;
    case 13:
        if (choices.oneIn(4)) {
            std::vector<QPointer<QWidget>> pages;
            for (int page = 0; page < target.count(); ++page) {
                pages.emplace_back(target.widget(page));
            }
            target.clear();
            for (const QPointer<QWidget> &page : pages) {
                if (page && target.indexOf(page) == -1) {
                    delete page.data();
                }
            }
        }
        break;
    case 14:
        target.setTabText(index, hostileText(choices));
        target.setTabEnabled(index, choices.oneIn(2));
        target.setTabVisible(index, choices.oneIn(3) != 0);
        break;
    case 15:
        target.setTabIcon(index, someIcon(choices));
        target.setTabToolTip(index, hostileText(choices));
        target.setTabWhatsThis(index, hostileText(choices));
        target.setIconSize(QSize(choices.below(300), choices.below(300)));
        target.setElideMode(static_cast<Qt::TextElideMode>(choices.below(4)));
        target.setTabShape(static_cast<mervane::TabWidget::TabShape>(choices.below(2)));
        target.setUsesScrollButtons(choices.oneIn(2));
        break;
    case 16: {
        // A page of its own, or a widget that is none of its pages (which it refuses, as QTabWidget does).
        QLabel stranger(QStringLiteral("no page"));
        target.setCurrentWidget(choices.oneIn(3) ? &stranger : target.widget(index));
        break;
    }
    default: {
        volatile qint64 read =
            target.tabIcon(index).isNull() + target.tabText(index).size() + target.tabToolTip(index).size() +
            target.tabWhatsThis(index).size() + target.isTabEnabled(index) + target.isTabVisible(index) +
            target.iconSize().width() + target.isMovable() + target.tabBarAutoHide() +
            target.hasHeightForWidth() + target.indexOf(target.widget(index)) + target.sizeHint().width() +
            target.minimumSizeHint().height() + target.heightForWidth(choices.below(900));
        Q_UNUSED(read);
        break;
    }
    }
}

void BarWorld::input(Choices &choices, QWidget &target) {
    const QPointer<QWidget> alive(&target);
    const QPoint at(choices.below(target.width() + 40) - 20, choices.below(target.height() + 40) - 20);
    static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                              Qt::BackButton};
    const Qt::MouseButton button = choices.pick(buttons);
    switch (choices.below(8)) {
    case 0:
        QTest::mousePress(&target, button, {}, at);
        if (alive) {
            QTest::mouseRelease(&target, button, {}, at);
        }
        break;
    case 1:
        QTest::mouseDClick(&target, button, {}, at);
        break;
    case 2: {
        // A drag along the bar.
        QTest::mousePress(&target, Qt::LeftButton, {}, at);
        for (int step = 1; step <= 4 && alive; ++step) {
            QMouseEvent move(QEvent::MouseMove, at + QPoint(step * 25, 0), target.mapToGlobal(at),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&target, &move);
        }
        if (alive) {
            QTest::mouseRelease(&target, Qt::LeftButton, {}, at + QPoint(100, 0));
        }
        break;
    }
    case 3: {
        // A wheel's steps, or a touchpad's pixels.
        const QPoint pixels = choices.oneIn(2) ? QPoint() : QPoint(0, choices.below(241) - 120);
        QWheelEvent wheel(at, target.mapToGlobal(at), pixels, QPoint(0, choices.below(721) - 360),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&target, &wheel);
        break;
    }
    case 4: {
        // The pointer leaving the bar, and one of its buttons (a tab's close button, a side widget, a
        // scroll arrow) entered, clicked and left.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&target, &leave);
        const QList<QAbstractButton *> buttonsOnIt = target.findChildren<QAbstractButton *>();
        if (!alive || buttonsOnIt.isEmpty()) {
            break;
        }
        const QPointer<QAbstractButton> pressed = buttonsOnIt.at(choices.below(int(buttonsOnIt.size())));
        const QPointF inside(2, 2);
        QEnterEvent enter(inside, inside, QPointF(pressed->mapToGlobal(QPoint(2, 2))));
        QCoreApplication::sendEvent(pressed, &enter);
        if (pressed && choices.oneIn(2)) {
            QTest::mouseClick(pressed, Qt::LeftButton);
        }
        if (pressed) {
            QEvent left(QEvent::Leave);
            QCoreApplication::sendEvent(pressed, &left);
        }
        break;
    }
    case 5: {
        // A tooltip, a What's This query and help, the focus coming and going.
        static const QEvent::Type helps[] = {QEvent::ToolTip, QEvent::QueryWhatsThis, QEvent::WhatsThis};
        QHelpEvent help(choices.pick(helps), at, target.mapToGlobal(at));
        QCoreApplication::sendEvent(&target, &help);
        if (alive) {
            QFocusEvent focus(choices.oneIn(2) ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(&target, &focus);
        }
        break;
    }
    case 6:
        // Alt and a letter in the bar's window, made active first: a caption's access key.
        QApplication::setActiveWindow(target.window());
        QTest::keyClick(target.window(), static_cast<Qt::Key>(Qt::Key_A + choices.below(26)),
                        Qt::AltModifier);
        break;
    default: {
        static const int keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab};
        QKeyEvent press(QEvent::KeyPress, choices.pick(keys),
                        choices.oneIn(2) ? Qt::ControlModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(&target, &press);
        break;
    }
    }
}

namespace {

// Every enum property the library's widget declares holds one of its enum's values, however it was written.
void checkEnumProperties(const QWidget &widget) {
    const QMetaObject &meta = *widget.metaObject();
    for (int at = QWidget::staticMetaObject.propertyCount(); at < meta.propertyCount(); ++at) {
        const QMetaProperty property = meta.property(at);
        if (!property.isEnumType()) {
            continue;
        }
        const int value = property.read(&widget).toInt();
        if (!property.enumerator().valueToKey(value)) {
            barBroken(QStringLiteral("the %1's %2 is %3, none of its values")
                          .arg(QLatin1String(meta.className()), QLatin1String(property.name()))
                          .arg(value));
        }
    }
}

} // namespace

void BarWorld::check() const {
    if (m_bar) {
        checkEnumProperties(*m_bar);
        const int count = m_bar->count();
        const int current = m_bar->currentIndex();
        if (count < 0 || current < -1 || current >= count || (count == 0) != (current == -1)) {
            barBroken(QStringLiteral("the TabBar's tab %1 is current of %2").arg(current).arg(count));
        }
        for (int index = 0; index < count; ++index) {
            if (!m_bar->isTabVisible(index) && !m_bar->tabRect(index).isEmpty()) {
                barBroken(QStringLiteral("the TabBar's hidden tab %1 has a place").arg(index));
            }
        }
    }
    if (m_widget) {
        checkEnumProperties(*m_widget);
        const int count = m_widget->count();
        if (m_widget->tabBar()->count() != count) {
            barBroken(QStringLiteral("the TabWidget has %1 pages and %2 tabs")
                          .arg(count)
                          .arg(m_widget->tabBar()->count()));
        }
        if (m_widget->currentIndex() != m_widget->tabBar()->currentIndex() ||
            (count > 0 && m_widget->currentWidget() != m_widget->widget(m_widget->currentIndex()))) {
            barBroken(QStringLiteral("the TabWidget's current page is not its current tab's"));
        }
        for (int index = 0; index < count; ++index) {
            if (m_widget->indexOf(m_widget->widget(index)) != index) {
                barBroken(QStringLiteral("the TabWidget's page %1 is not found at its index").arg(index));
            }
        }
    }
}
