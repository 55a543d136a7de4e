#pragma once

// The strip's public options (mervane::Edge, DrawStyle, SelectionOnRemove) named inside the engine's own
// namespace as well, so that the model, the layout and the styles speak of them as tabcontrol's.

#include "mervane/tabs/taboptions.h"

namespace tabcontrol {

using mervane::DrawStyle;
using mervane::Edge;
using mervane::SelectionOnRemove;

} // namespace tabcontrol
