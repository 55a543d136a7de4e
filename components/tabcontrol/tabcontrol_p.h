#pragma once

// TabControl's own state on top of the engine: the face that raises its 1-based signals, and the late-bound
// entry point's bridge to the host's event sink (tabdispatch.cpp). Not part of the library's interface.

#include "mervane/strip/memberspec.h"
#include "mervane/tabs/tabcontrol.h"
#include "stripengine.h"

namespace strip {
class EventSink;
} // namespace strip

// Hidden by name, since a class nested in an exported one is exported with it.
struct MERVANE_TABS_NO_EXPORT mervane::TabControl::Private final : tabcontrol::StripEngine,
                                                                   tabcontrol::StripFace {
    explicit Private(TabControl &owner);

    TabControl &owner;
    strip::EventSink *sink = nullptr;
    bool sinkBridged = false;
    // The page's smallest size with rows, as set (see minimumPageSize()).
    QSize minimumPage;
    // The strip lost the focus to the program, which is told on the next turn of the event loop.
    bool focusLossPending = false;
    void tellFocusLost();
    // Counts the selection's announcements, so that one made from inside a handler of another is not
    // followed by the older one's currentChanged.
    quint64 selectionAnnouncements = 0;

    // TabControl's seam: its callers number tabs from 1 (0 for none), the engine from 0 (-1 for none).
    // The engine's index of the tab a caller numbered `index`; throws strip::Failure starting with `what`
    // unless it names a tab.
    int indexOf(int index, const QString &what) const;
    const tabcontrol::Tab &checkedTab(int index, const QString &what) const;
    // Clicks the tab as a person does: tabBeforeClick, which may cancel, then the selection and tabClicked.
    void click(int index);

    // The face.
    int publicIndex(int index) const override { return index + 1; }
    void tabInserted(int index) override;
    void tabAboutToBeRemoved(int index) override;
    void tabsChanged(bool countChanged) override;
    void tabMoved(int from, int to) override;
    void tabChanged(int index) override;
    void selectionChanged(int index) override;
    bool drawsDefault(const tabcontrol::TabPaintInfo &info, const tabcontrol::StripLook &look) override;
    void pressTab(int index) override;
    void requestClose(int index) override;
    bool showsCloseButtons() const override { return closable; }

    // The late-bound entry point (tabdispatch.cpp).
    QVariant readMember(const strip::MemberSpec &spec, const QVariantList &arguments);
    void writeMember(const strip::MemberSpec &spec, const QVariant &value);
    QVariant callMember(const strip::MemberSpec &spec, const QVariantList &arguments);
    void bridgeEventsToSink();
};
