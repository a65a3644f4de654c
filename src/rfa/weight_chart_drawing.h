#pragma once
// The result sheet drawn on a canvas: its scale, the bar chart of the factor weights (GISTO:
// bars with their bevels, the value, name and percent texts, the base line and "+ Const")
// and the printed texts of the sheet. A factor without a weight keeps its slot empty.

#include <vector>

#include "rfa/calculation.h"
#include "rfa/sheet_texts.h"
#include "services/canvas.h"

namespace model {
class Session;
}

namespace rfa {

// The sheet's font, a narrow sans.
inline constexpr const char* kSheetFontName = "Liberation Sans Narrow";
// The bevel's dark side, RGB(64, 64, 64).
inline constexpr std::uint32_t kBevelDark = 0x404040;

// Type sizes never fall below one point, whatever the steps.
double typeSize(double points);

// The sheet's user scale: x from -1 to 117, y from -40 - SheetTopMargin to 130 +
// SheetBottomMargin.
struct SheetScale {
  double left = -1, top = -40, right = 117, bottom = 130;
};
SheetScale sheetScale(const model::Session& s);

// Clears the canvas and sets the sheet's scale.
void clearSheet(const model::Session& s, services::Canvas& canvas);

// GISTO: the bar chart of the last fit's weights.
void GISTO(const model::Session& s, services::Canvas& canvas);

// The sheet's texts at their places and sizes.
void drawSheetPrints(const model::Session& s, services::Canvas& canvas, const std::vector<SheetPrint>& prints);

// The calculation's view drawing the sheet on a canvas; the window adds its captions.
class CanvasSheetView : public CalculationView {
 public:
  CanvasSheetView(model::Session& s, services::Canvas& canvas) : s_(s), canvas_(canvas) {}
  void clearSheet() override;
  void drawWeightChart() override;
  void printSheet(const std::vector<SheetPrint>& prints) override;

 protected:
  model::Session& s_;
  services::Canvas& canvas_;
};

}  // namespace rfa
