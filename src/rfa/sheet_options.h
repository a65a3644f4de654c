#pragma once
// The option controls of the analysis window as one table: what each one sets (with its
// step and bounds), whether it writes the window's settings file at once and whether the
// sheet is calculated again. Besides the table: the enlarged view, the title box of the
// options panel, the texts typed into its boxes, the two colour toggles and the message of
// the explicit save.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/form_settings.h"

namespace model {
class Session;
}

namespace rfa {

// What a control did: nothing (an unknown control, a step at its bound), or a change that
// the window then saves and recalculates as the flags say.
struct OptionOutcome {
  bool acted = false;
  bool save = false;
  bool recalculate = false;
};

struct SheetOptionRow {
  std::string_view control;
  bool save = false;
  bool recalculate = true;
};

// Every control of the table, in the order of the options panel and the picture's side.
const std::vector<SheetOptionRow>& sheetOptionTable();

// Runs the control with a check box's new value (0 or 1) or, for a step, without one.
// A control with an index ("kviso(0)") is named with it.
OptionOutcome applySheetOption(model::Session& s, std::string_view control, int value = 0);

// The caption of M00 and Label26: 1 / 10^(3 + step) in the display form.
std::string decimalsCaption(double step, char decimalSeparator);

// The key-up of Text2, TzagolF and TFiherVerx: the box's text into its option.
void setSheetText(model::Session& s, std::string_view control, const std::string& text);

// The options panel opening: the wide title starts as a copy of the title; the title box
// shows the title of the current view.
std::string openOptionsPanel(model::Session& s);

// The picture's place in twips.
struct SheetRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const SheetRect&) const = default;
};

// ComMinMax: the picture in its normal place (its width is MKrit's left less 1000) is
// enlarged to the window, else put back; SheetEnlarged follows.
SheetRect ComMinMax(model::Session& s, int picWidth, int mkritLeft, int windowWidth, int windowHeight);

// LfonFON: the window's colour between white and the inactive-title grey; the result is
// the label's colour, the one the next click selects.
std::uint32_t LfonFON_Click(model::Session& s);
// LfonPIC: the picture's colour from the label's; the result is the label's new colour.
std::uint32_t LfonPIC_Click(model::Session& s, std::uint32_t labelColour);

// LsaveF's message after the save: success, the failure with the file, or none while the
// settings are frozen.
std::optional<std::string> saveMessage(model::SettingsWrite written, const std::string& path);

}  // namespace rfa
