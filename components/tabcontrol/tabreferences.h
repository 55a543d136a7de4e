#pragma once

// TabControl's numbering at its seam: the 1-based indices and the references (an index or a key) its callers
// name tabs by, checked and turned into the engine's 0-based indices. Every refusal throws strip::Failure
// whose description starts with `what` (for example "RemoveTab: argument 1 (which)") and names the number or
// the key as the caller gave it.

#include "tabmodel.h"

#include <QString>

namespace tabcontrol {

// The 0-based index of the tab at the 1-based `index`; throws unless it lies in 1..count().
int checkedIndex(const TabModel &model, int index, const QString &what);

// The 0-based place for the 1-based `before`: a tab's index, or count() + 1 for the place after the last tab;
// throws for any other.
int checkedPlace(const TabModel &model, int before, const QString &what);

// The 0-based index of the tab a reference names. A reference that is a whole decimal number (ASCII digits
// with an optional sign, spaces around it allowed) is a 1-based index and must lie in 1..count(); so a key
// made only of digits can never be reached as a key, only by its tab's index. Anything else is a key,
// compared exactly, that must name exactly one tab: a key that several tabs share is refused, listing their
// indices, since only an index can say which of them is meant.
int resolveReference(const TabModel &model, const QString &reference, const QString &what);

} // namespace tabcontrol
