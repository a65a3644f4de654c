#pragma once
// Card page helpers (counting, clearing and measuring pages, taking a position out of a
// page) and the two helpers of the charts over time (series colours, date labels).

#include <cstdint>
#include <string>
#include <string_view>

#include "model/base.h"
#include "model/cell.h"
#include "model/locale_formats.h"

namespace model {
class Session;
}

namespace services {

// PageCount = the highest page from 1 up with a name; 0 when none has one.
void CountCardPages(model::Base& base);
// Empties a page's positions, name and its spare value, line spacing, column count, font
// size and width; its kind and the other settings stay.
void ClearCardPage(model::Base& base, int page);
// PagePositionCount = the last used position of the page, at least 2; also returned.
int FindLastPageColumn(model::Session& session, int page);
// The last used position of a page, at least 2, for the windows that edit a page other than
// the card's (PagePositionCount stays the card's).
int lastPagePosition(const model::Base& base, int page);

// Takes the entry at position q out of a page: every position behind it moves up one,
// with its layout values, and the removed entry ends at the last position.
void takeOutPagePosition(model::Base& base, int page, int q);

// The palette number (0..15) of data series j: the light colours 10..15 with shift 0, the
// dark ones 1..6 with shift 9.
double SeriesColourIndex(double j, int chartColourShift);

// Colour n (0..15) of the sixteen-colour palette as &HBBGGRR; black outside it.
std::uint32_t paletteColour(int n);

// The label of a date on a time axis: mode 1 d.m, separator, hh:mm; mode 2 d.m; mode 3
// hh:mm; empty for another mode or a value that is not a number.
std::string DateAxisLabel(int mode, const model::Cell& value, std::string_view separator,
                          const model::LocaleFormats& formats);

}  // namespace services
