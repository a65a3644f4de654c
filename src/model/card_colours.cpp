/*
 * Holds the ten default colours in one table of member pointers, which both public procedures
 * walk: a reset overwrites each setting, a fill writes the cells that are still empty. Both store
 * through colourCell, so a default takes the same signed 32-bit form as a colour from a file, and
 * colourNumber turns such a cell back into its unsigned bit pattern.
 */
#include "model/card_colours.h"

#include <cmath>

#include "model/session.h"

namespace model {
namespace {

struct ColourDefault {
  Cell BaseSettings::*colour;
  std::uint32_t value;
};

// In the order of the pairs, back before text; the marker back colour differs between a
// reset and the filling of an empty one.
constexpr std::uint32_t kMarkerBackReset = 0x404040;
constexpr std::uint32_t kMarkerBackFill = 0x40C0;

constexpr ColourDefault kDefaults[] = {
    {&BaseSettings::MenuBackColour, 0xFFFFFF},           {&BaseSettings::MenuForeColour, 0},
    {&BaseSettings::CardBackColour, 0xE0E0E0},           {&BaseSettings::CardForeColour, 0},
    {&BaseSettings::InputBackColour, 0xFFFFFF},          {&BaseSettings::InputForeColour, 0x404000},
    {&BaseSettings::DataBackColour, 0xFFFFFF},           {&BaseSettings::DataForeColour, 0},
    {&BaseSettings::MarkerBackColour, kMarkerBackReset}, {&BaseSettings::MarkerForeColour, kSystemWindowColour},
};

}  // namespace

Cell colourCell(std::uint32_t colour) { return Cell::integer(static_cast<std::int32_t>(colour)); }

std::optional<std::uint32_t> colourNumber(const Cell& colour) {
  if (colour.isEmpty() || !colour.isNumber()) return std::nullopt;
  const double v = colour.asNumber();
  // The signed and the unsigned form of a 32-bit number both pass, and the negated test also turns
  // away NaN.
  if (!(v >= -2147483648.0 && v <= 4294967295.0) || v != std::floor(v)) return std::nullopt;
  // The 64-bit step keeps a negative value defined: -2147483643 becomes 0x80000005.
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(v));
}

void ResetColours(Session& s) {
  for (const auto& d : kDefaults) s.baseSettings.*d.colour = colourCell(d.value);
}

void FillEmptyColours(Session& s) {
  for (const auto& d : kDefaults) {
    Cell& colour = s.baseSettings.*d.colour;
    if (!colour.isEmpty()) continue;
    colour = colourCell(d.colour == &BaseSettings::MarkerBackColour ? kMarkerBackFill : d.value);
  }
}

}  // namespace model
