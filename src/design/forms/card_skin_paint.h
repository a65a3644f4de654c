#pragma once
// The card's colours by role on the controls: one control, one grid, and the windows beside
// the card (the record lists, the search window, the value editor and its paragraph list),
// which take them when the card applies its skin and again whenever they load.

#include <cstdint>
#include <optional>

#include "design/card_appearance.h"

class QWidget;

namespace platform {
class FlexGrid;
class Form;
}  // namespace platform

namespace design {

// Back and text colour of a control; an empty one is left as it is, and a transparent
// control keeps showing what lies behind it.
void paintControl(QWidget* control, const Colours& colours);

struct GridColours {
  Colours cells;
  // The area beyond the cells, also the colour of the lines between the fixed cells.
  std::optional<std::uint32_t> emptyArea;
  Colours selection;
};
void paintGrid(platform::FlexGrid& grid, const GridColours& colours);

// A window beside the card by its roles; any other window is left as it is.
void paintBesideCard(platform::Form& window, const CardSkin& skin);
// The same with the colours the base holds now.
void paintBesideCard(platform::Form& window);

// A design window opened from the card stays above it when the card is clicked (a window the
// card owns, as the window manager sees it); without a card it is left as it is.
void keepAboveCard(platform::Form& window);

}  // namespace design
