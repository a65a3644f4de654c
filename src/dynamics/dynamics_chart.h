#pragma once
// The chart DI of the card's charts page: the dynamic numbers of the current record drawn
// over their dated slots in a user scale of x 0..100 and y 120..-20 (a parameter's lower
// bound on y = 0, its upper on y = 100), the date axis, the value captions, the horizontal
// grid, the zoom and the colour scheme; the commands of the page panel PANEL_GR.
//
// What is drawn goes onto a canvas (the window's picture box, a recording canvas in tests)
// and persists until the chart is cleared. The lines and boxes over the picture (MAX, MIN,
// CENTR, line2, the column markers Lvert, Lvert1, Lvert2 and the bound boxes KpMAX and
// KpMIN) are no part of the drawing: they are kept here in chart units for the window to
// place as controls over the picture.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dynamics/dated_table.h"

namespace model {
class Session;
}
namespace services {
class Canvas;
}

namespace dynamics {

struct OverlayLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint32_t colour = 0;
  bool visible = false;
  bool operator==(const OverlayLine&) const = default;
};

struct ChartOverlays {
  OverlayLine MAX, MIN, CENTR;
  std::array<OverlayLine, 31> line2{};
  // One element per table column; element 0 from the start.
  std::vector<OverlayLine> Lvert, Lvert1, Lvert2;
  // The bound boxes' tops in chart units: KpMAX 103 above its own height, KpMIN at -3.
  double kpMaxTop = 103, kpMinTop = -3;
};

inline constexpr double kDefaultScaleTop = 120, kDefaultScaleBottom = -20;

class DynamicsChart : public DatedChart {
 public:
  DynamicsChart(model::Session& s, DatedTable& table);

  void setCanvas(services::Canvas* canvas) { canvas_ = canvas; }
  // The card selects its current page anew (its page list's MenuGr_Sel).
  void setPageReselect(std::function<void()> reselect) { reselect_ = std::move(reselect); }
  // The window places the overlays again after a change.
  void setOverlaysChanged(std::function<void()> changed) { changed_ = std::move(changed); }

  const ChartOverlays& overlays() const { return o_; }
  double scaleTop() const { return top_; }
  double scaleBottom() const { return bottom_; }
  int gridMode() const { return gridMode_; }
  double captionOffset() const { return captionOffset_; }
  // The column step: 100 / (Cols - 1).
  double step() const;

  // The page laid out (PicC_Click): the default scale and the fixed lines.
  void pageLaidOut() override;
  // ---- DatedChart ----
  void clear(double fontSize) override;
  void dateAxis() override;
  void GRAFIC(int param) override;
  void vertical() override;
  void showMarker(int element) override;

  void goriz();
  // ---- the page panel ----
  void MeV_Click();
  void Mvve_Click();
  void pere_Click();
  void VCEgraf_Click();
  void vert_Click();
  void gor_Click();
  void SDV_Click(int k);
  void Dinzn_Click(int value);
  void cveet_Click();
  void pereric();
  // A number typed into a bound box sets the stored bound of the parameter clicked last;
  // true when the text was a number (then "SAVE" shows).
  bool KpMAX_KeyUp(const std::string& text);
  bool KpMIN_KeyUp(const std::string& text);
  bool saveShown() const { return saveShown_; }
  // "SAVE": the whole base written (mode 1 while the table editor changed the structure).
  void LSaveMAX_Click();

 private:
  double chartFontSize() const;
  void setFont(double points);
  std::uint32_t textColour() const;
  void placeMarkers();
  void notify();

  model::Session& s_;
  DatedTable& table_;
  services::Canvas* canvas_ = nullptr;
  std::function<void()> reselect_, changed_;
  ChartOverlays o_;
  double top_ = kDefaultScaleTop, bottom_ = kDefaultScaleBottom;
  int gridMode_ = 0;
  // Raised above a caption's point when the segment leaving it does not rise.
  double captionOffset_ = 0;
  double fontSize_ = 12;
  bool saveShown_ = false;
};

}  // namespace dynamics
