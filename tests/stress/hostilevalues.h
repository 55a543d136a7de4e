#pragma once

#include "choices.h"

#include <QString>
#include <QVariant>

class HostileWorld;

// Values chosen to hurt, from the choices.

// A caption, key or answer: ordinary words, numbers with signs and spaces, access-key marks, line breaks,
// right-to-left text, any UTF-16 unit (NULs, lone surrogates), and now and then up to 100,000 characters.
QString hostileText(Choices &choices);

// A value for the late-bound boundary: -1, 0, small and 32-bit integers, 64-bit ones beyond 32 bits, real
// Booleans, NaN, infinities and other reals, texts, objects (an icon list, a strip, one that is neither,
// none), nothing at all.
QVariant hostileValue(Choices &choices, HostileWorld &world);

// A place from 0 to beyond 2^27 px either way, around the last ones whose twips fit in 32 bits.
int hostilePlace(Choices &choices);

// A size from 0 to beyond what a widget takes (Qt holds a widget to 2^24 - 1 px).
int hostileSize(Choices &choices);
