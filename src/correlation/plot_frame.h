#pragma once
// The frame of the graph window's plot area (axes, ticks and where its captions go, in
// twips on the picture) and the record browser under the graphs: its position, the mark on
// the correlation window's picture, the cursor over the graph and the texts of its labels.

#include <cstdint>
#include <optional>
#include <string>

#include "services/canvas.h"

namespace model {
class Session;
}

namespace correlation {

struct LabelPlace {
  int left = 0, top = 0;
  std::optional<int> width;  // unchanged when empty
  bool operator==(const LabelPlace&) const = default;
};

struct FrameSwitches {
  bool leftAxis = false, bottomAxis = false, rightAxis = false, topLine = false;
};

// The sizes of the graph window's labels the placements depend on.
struct FrameLabels {
  int label32Width = 0;  // the name of Y
  int laKrHeight = 0;    // the correlation window's own caption
};

struct FramePlacements {
  bool cleared = false;                                        // a quality X: the picture was cleared and nothing drawn
  std::optional<LabelPlace> label31, label32, label2, label1;  // left axis
  std::optional<int> laKrTop;
  std::optional<LabelPlace> label9, la10, la1;  // bottom axis
  std::optional<LabelPlace> label4, label3;     // right axis
  // Right axis: Label3, Label4 and Label32 shown with one curve, hidden with more.
  std::optional<bool> rightLabelsShown;
};

// RAMKA on the graph window's picture (twips, y downwards).
FramePlacements RAMKA(model::Session& s, services::Canvas& pii, FrameSwitches on, const FrameLabels& labels);

// ---- the record browser ----

struct BrowserTexts {
  std::string record;                 // Label11: " 17. " and the record's name
  std::optional<std::string> xValue;  // Label28; empty: left as it is
  std::optional<std::string> yValue;  // Label27
};

struct BrowserStep {
  bool moved = false;  // false: an empty list, nothing happens
  int position = 0;    // 1..n
  double cursorX = 0;  // the cursor line on the graph window's picture, twips
  double cursorTop = 0, cursorBottom = 0;
  BrowserTexts texts;
};

// The change of the browser's scroll bar to `value`: position max(1, value) (at most n), its
// mark on the correlation window's picture, and where the graph's cursor stands.
BrowserStep HScr1_Change(model::Session& s, services::Canvas& pi0, int value);

// Dvig: the browser's labels for RecordCursor ("н/д" for an empty cell, dates as dd.mm.yy).
BrowserTexts Dvig(const model::Session& s);

}  // namespace correlation
