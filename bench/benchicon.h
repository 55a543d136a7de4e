#pragma once

#include <QIcon>

// The bench's own window icon: a small tab strip with its selected tab and a page of log lines, drawn as
// vectors at whatever size and device pixel ratio it is asked for, so it stays sharp on every display.
QIcon benchIcon();
