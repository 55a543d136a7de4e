#pragma once

class QWidget;

namespace strip {

// The host window's side of a control: its place in its container's inner area and its size, in twips. Every
// control of the bench (the strip, the panels, the log list) is placed through these. A place or size whose
// twips do not fit in 32 bits is refused with strip::Failure naming the measure and the widget.
int controlLeft(const QWidget &control);
int controlTop(const QWidget &control);
int controlWidth(const QWidget &control);
int controlHeight(const QWidget &control);

// The inner area of a container: what its children are placed in.
int innerWidth(const QWidget &container);
int innerHeight(const QWidget &container);

// Moves and sizes the control. A negative or non-finite width or height, a non-finite place, a measure whose
// pixels do not fit in 32 bits, or a far edge (place plus size) beyond them is refused with strip::Failure
// naming the control and the measure, and the control keeps its place and size (a widget on its own would
// clamp the size to zero).
void moveControl(QWidget &control, float left, float top, float width, float height);

} // namespace strip
