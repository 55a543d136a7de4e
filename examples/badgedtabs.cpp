// A custom-drawn tab strip: each tab on a face of its own colour, and a badge with the count of unread items
// where the tab's icon would be, drawn by a TabDelegate that has the strip draw the caption and the focus
// rectangle the default way. Clicking a tab marks its items read, and its icon comes back.
//   badgedtabs            shows the window
//   badgedtabs FILE.png   saves a picture of it instead (on any Qt platform, the offscreen one included)

#include "mervane/iconlist/iconlist.h"
#include "mervane/tabs/tabcontrol.h"
#include "mervane/tabs/tabdelegate.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

// A tab's colour and how many of its items are unread.
struct Mailbox {
    QString name;
    int icon;
    QColor colour;
    int unread;
};

// The badge shows counts up to this; more read as "99+".
constexpr int LargestShownCount = 99;
// How much of the window's colour an unselected tab's face takes on, so that the selected one stands out.
constexpr qreal UnselectedFade = 0.45;
// The face's rounded corners, on the side away from the page.
constexpr qreal CornerRadius = 5;
// How far the selected tab's face reaches down over the page frame's line.
constexpr qreal PageFrameReach = 2;

QColor faded(const QColor &colour, const QColor &towards, qreal amount) {
    return QColor::fromRgbF(colour.redF() + (towards.redF() - colour.redF()) * amount,
                            colour.greenF() + (towards.greenF() - colour.greenF()) * amount,
                            colour.blueF() + (towards.blueF() - colour.blueF()) * amount);
}

// Paints every tab of a strip along the top on its mailbox's colour, with the unread count as a badge.
class MailboxDelegate : public mervane::TabDelegate {
public:
    explicit MailboxDelegate(QList<Mailbox> &mailboxes, QObject *parent = nullptr)
        : mervane::TabDelegate(parent)
        , m_mailboxes(mailboxes) {}

    void paint(QPainter *painter, const mervane::TabDrawInfo &tab) const override {
        const Mailbox &mailbox = m_mailboxes.at(tab.index - 1);
        paintFace(painter, tab, mailbox.colour);
        drawDefault(painter, tab, mervane::TabDrawPart::Caption | mervane::TabDrawPart::Focus);
        if (mailbox.unread > 0 && !tab.iconRect.isEmpty()) {
            paintBadge(painter, tab, mailbox.unread);
        } else {
            drawDefault(painter, tab, mervane::TabDrawPart::Icon);
        }
    }

private:
    static void paintFace(QPainter *painter, const mervane::TabDrawInfo &tab, const QColor &colour) {
        const QColor window = tab.strip->palette().color(QPalette::Window);
        QColor face = tab.selected ? colour : faded(colour, window, UnselectedFade);
        if (tab.hot && !tab.selected) {
            face = face.lighter(108);
        }
        // The unselected tabs stand a little lower, so that the selected one reads as in front; it reaches
        // over the page frame's line and so opens into the page.
        const QRectF rect = tab.selected ? QRectF(tab.rect).adjusted(1, 0, -1, PageFrameReach)
                                         : QRectF(tab.rect).adjusted(1, 2, -1, 0);
        QPainterPath path;
        path.addRoundedRect(rect.adjusted(0, 0, 0, CornerRadius), CornerRadius, CornerRadius);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipRect(rect);
        painter->fillPath(path, face);
        painter->setPen(QPen(face.darker(135), 1));
        painter->drawPath(path.translated(0.5, 0.5));
        painter->restore();
    }

    // A red pill in the icon's place: round for one digit, and for more as wide as the count needs, growing
    // from the icon's end towards the tab's start so that it never runs into the caption.
    static void paintBadge(QPainter *painter, const mervane::TabDrawInfo &tab, int unread) {
        const QString count = unread > LargestShownCount ? QStringLiteral("%1+").arg(LargestShownCount)
                                                         : QString::number(unread);
        const QRect &icon = tab.iconRect;
        QFont font = painter->font();
        font.setBold(true);
        font.setPixelSize(icon.height() * 5 / 8);
        const QFontMetricsF metrics(font);
        const qreal height = icon.height();
        const qreal width = std::max(height, metrics.horizontalAdvance(count) + height / 2);
        const qreal room = icon.right() + 1 - (tab.rect.left() + 2);
        const QRectF pill(icon.right() + 1 - std::min(width, room), icon.top(), std::min(width, room),
                          height);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xd9, 0x30, 0x25));
        painter->drawRoundedRect(pill, height / 2, height / 2);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(pill, Qt::AlignCenter, count);
        painter->restore();
    }

    QList<Mailbox> &m_mailboxes;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: badgedtabs [FILE.png]\n");
        return 2;
    }

    QList<Mailbox> mailboxes{
        {QStringLiteral("Inbox"), 0, QColor(0x8e, 0xc5, 0xfc), 12},
        {QStringLiteral("Team"), 1, QColor(0xa8, 0xe6, 0xa3), 3},
        {QStringLiteral("Invoices"), 2, QColor(0xff, 0xd5, 0x80), 0},
        {QStringLiteral("Newsletters"), 3, QColor(0xd7, 0xb8, 0xf3), 48},
        {QStringLiteral("Archive"), 4, QColor(0xcf, 0xd8, 0xdc), 0},
        {QStringLiteral("Travel"), 5, QColor(0xff, 0xb4, 0xa2), 1},
    };

    QWidget window;
    window.setWindowTitle(QStringLiteral("Badged tabs"));
    window.resize(560, 160);
    mervane::IconList icons(&window);
    icons.hide();
    auto *strip = new mervane::TabControl(&window);
    strip->setGeometry(window.rect());
    strip->setIconList(&icons);
    for (const Mailbox &mailbox : mailboxes) {
        strip->appendTab(mailbox.name, mailbox.icon, QString());
    }
    MailboxDelegate delegate(mailboxes);
    strip->setTabDelegate(&delegate);

    auto *page = new QLabel(&window);
    page->setAlignment(Qt::AlignCenter);
    page->setGeometry(strip->pageRect());
    const auto showMailbox = [&](int index) {
        page->setText(QStringLiteral("%1: every message read").arg(mailboxes.at(index - 1).name));
    };
    // The archive is open, so it has nothing unread.
    strip->setSelectedTabIndex(5);
    showMailbox(strip->selectedTabIndex());
    // Opening a mailbox reads it: its badge goes, its icon comes back.
    QObject::connect(strip, &mervane::TabControl::tabClicked, strip, [&](int index) {
        mailboxes[index - 1].unread = 0;
        showMailbox(index);
        strip->update();
    });

    if (argc == 2) {
        window.show();
        QApplication::processEvents();
        const QString path = QString::fromLocal8Bit(argv[1]);
        const bool saved = window.grab().save(path);
        std::printf("%s %s\n", saved ? "saved" : "could not save",
                    qPrintable(QDir::toNativeSeparators(path)));
        return saved ? 0 : 1;
    }
    window.show();
    return QApplication::exec();
}
