#pragma once

#include "mervane/strip/dispatchable.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

namespace strip {

// The tab strip as the bench sees it: one typed function per member of the late-bound interface, converting
// both ways (Booleans -1/0, 1-based indices, twips), and the strip's events as signals under their own names.
// Every function throws strip::Failure when the strip refuses or answers with a value of the wrong kind.
//
// The wrapper also plays the host window's part for the strip's focus: it raises GotFocus and LostFocus when
// the control gains or loses the keyboard focus.
class TabStrip : public QObject, private EventSink {
    Q_OBJECT

public:
    // Throws strip::Failure when the object does not implement the late-bound entry point.
    explicit TabStrip(QObject *control, QObject *parent = nullptr);
    ~TabStrip() override;

    TabStrip(const TabStrip &) = delete;
    TabStrip &operator=(const TabStrip &) = delete;

    QObject *control() const { return m_control; }

    int tabCount();
    QString tabKey(int index);
    int tabItemData(int index);
    int tabIconIndex(int index);
    QString tabText(int index);

    int pageLeft();
    int pageTop();
    int pageWidth();
    int pageHeight();

    int selectedTabIndex();

    void setIconList(QObject *iconList);

    bool multiLine();
    void setMultiLine(bool on);
    bool flatButtons();
    void setFlatButtons(bool on);
    bool buttons();
    void setButtons(bool on);
    bool hotTrack();
    void setHotTrack(bool on);
    bool flatSeparators();
    void setFlatSeparators(bool on);

    int align();
    void setAlign(int align);
    void setStyle(int style);
    void setOwnerDraw(bool on);

    // insertBefore is -1 to append, otherwise text holding a 1-based index or a key, passed on unchanged.
    void addTab(const QString &text, int icon, const QVariant &insertBefore, const QString &key,
                std::optional<int> itemData = std::nullopt);
    void removeTab(const QString &which);
    void removeAllTabs();
    void rebuild();

    // The value AddTab's insertBefore takes to append.
    static QVariant appendAtEnd() { return QVariant(-1); }

signals:
    // cancel starts False; a handler that sets it keeps the current selection.
    void TabBeforeClick(int index, bool *cancel);
    void TabClick(int index);
    void TabRightClick();
    // The tab's rectangle in twips, host window coordinates; a handler sets *drawDefault to have the strip
    // draw the tab the default way.
    void TabFlagEvent(int index, int left, int top, int width, int height, bool selected, bool hot,
                      bool focused, bool *drawDefault);
    void GotFocus();
    void LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void raiseEvent(Event event, QVariantList &arguments) override;

    Dispatchable &entry();
    QVariant read(Member member, const QVariantList &arguments = {});
    void write(Member member, const QVariant &value);
    QVariant call(Member member, const QVariantList &arguments = {});

    int readInt32(Member member, const char *name, const QVariantList &arguments = {});
    bool readBoolean(Member member, const char *name);

    QPointer<QObject> m_control;
    Dispatchable *m_entry;
};

} // namespace strip
