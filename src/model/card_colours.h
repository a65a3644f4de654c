#pragma once
// The defaults of the card's five colour pairs (page menu, card, data entry, data,
// markers), kept in BaseSettings. A colour cell is empty or holds the colour's 32-bit
// number as the files keep it: &HBBGGRR, or a system colour &H800000nn, which is stored
// as the negative 32-bit value of that bit pattern.

#include <cstdint>
#include <optional>

#include "model/cell.h"

namespace model {

class Session;

// The system's window background colour.
constexpr std::uint32_t kSystemWindowColour = 0x80000005u;

// A colour number as a cell, in the form the files keep it.
Cell colourCell(std::uint32_t colour);
// The colour number of a cell; none for an empty cell, a text or a value that is no colour.
std::optional<std::uint32_t> colourNumber(const Cell& colour);

// All ten colours to their defaults (the marker back colour &H404040).
void ResetColours(Session& s);
// Each colour that is still empty to its default (the marker back colour &H40C0); colours
// that hold a value do not change.
void FillEmptyColours(Session& s);

}  // namespace model
