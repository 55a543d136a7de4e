#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

namespace tabcontrol {

// A tab's caption as last drawn: elided to the room it had and laid out once, so that repainting the tab does
// not lay its text out again. The painter prepares it again whenever the text, the font or the room differs
// from what it was prepared for, so a holder only has to keep one per tab.
struct PreparedCaption {
    QString source; // the tab's whole text
    QFont font;
    int room = -1;       // the room along the tab the caption was fitted to; -1 until prepared
    bool elided = false; // whether it was cut to fit that room
    Qt::TextElideMode mode = Qt::ElideRight;
    QString shown;    // what is shown: the whole text, or the text elided to fit, access-key marks kept
    QStaticText text; // `shown` laid out, for captions without an access key
};

} // namespace tabcontrol
