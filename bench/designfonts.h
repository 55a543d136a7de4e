#pragma once

#include <QFont>
#include <QString>

// The fonts the window's design names: Tahoma 8.25 pt for the window and the strip, MS Sans Serif 8.25 pt for
// the log panel. The design's control sizes were made for those fonts' widths; where they are not installed,
// a font with the same widths stands in for them (Liberation Sans, else Nimbus Sans, Arial or Helvetica),
// not Qt's default fallback, whose wider glyphs would clip captions such as "Flat Separators".

inline constexpr qreal DesignPointSize = 8.25;

QString tahomaFamily();
QString msSansSerifFamily();

// Registers the stand-ins for both families with QFont's substitution table; repeated calls change nothing.
void registerDesignFontSubstitutes();

// The family at the design's point size.
QFont designFont(const QString &family);
