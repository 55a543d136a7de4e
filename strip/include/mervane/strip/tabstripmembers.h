#pragma once

#include "mervane/strip/memberspec.h"

#include <span>

namespace strip {

// The tab strip's members as the late-bound interface defines them: each one's name, whether it is read,
// written or called, and how many arguments it takes. The component's dispatch entry checks invocations
// against it, and so do stand-ins for the strip in tests.
std::span<const MemberSpec> tabStripMembers();

} // namespace strip
