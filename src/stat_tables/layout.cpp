/*
 * Turns a window size in twips into a list of control places, without touching a control itself.
 * statTablesLayout first limits the width, then derives the page panels' size PW by PH, and adds
 * the entries page by page through the local place(). A name can have two entries that set
 * different properties: PicKorr gets its width first, its left and top later. Whoever applies the
 * layout therefore has to go through the whole list, while find() gives just the first entry of a
 * name.
 */
#include "stat_tables/layout.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "model/twips.h"
#include "services/placement.h"
#include "stat_tables/frame.h"

namespace stat_tables {

const ControlPlacement* FrameLayout::find(std::string_view name) const {
  // The pointer returned leads into placements, so it is valid only while that vector is unchanged
  // and the layout exists.
  for (const ControlPlacement& p : placements)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {
constexpr int kMarkNoteHeight = 450;  // two lines of the note under the correlation matrix
}  // namespace

std::optional<FrameLayout> statTablesLayout(int width, int height, bool minimised) {
  if (minimised) return std::nullopt;
  FrameLayout out;
  int W = width;
  const int H = height;
  // All places below are computed from the limited W, so they suit the window once it has been set
  // to windowWidth.
  if (W > model::kMaxTwips) {
    W = model::kMaxTwips;
    out.windowWidth = W;
  }
  // The panels are 400 less wide and 1400 less high than the window: 12000 by 9000 gives PW 11600
  // and PH 7600.
  const int PW = std::abs(W - 400);
  const int PH = std::abs(H - 1400);
  // kKeep leaves a property as it is; every other value is clamped at 0.
  constexpr int kKeep = -1000000;
  const auto value = [](int v) -> std::optional<int> {
    // kKeep has to be tested before the clamp, which would turn it into 0. A computed -1000, such
    // as PicOstat's left at W 8000, does become 0.
    if (v == kKeep) return std::nullopt;
    return std::max(v, 0);
  };
  const auto place = [&](std::string_view name, int left, int top, int w, int h) {
    out.placements.push_back({name, value(left), value(top), value(w), value(h)});
  };
  const auto centred = [&](std::string_view name, int w, int h) {
    // The size given here serves only to compute the position; the control's own width and height
    // stay as they are.
    const services::TwipsPoint at = services::centerOverFormPosition(W, H, w, h);
    place(name, at.left, at.top, kKeep, kKeep);
  };

  // The frame.
  for (std::string_view name : {"Shap1", "Shap3", "Shap4", "Shap6", "PicKorr", "PicMaer"})
    place(name, kKeep, kKeep, W, kKeep);
  place("PicOstat", W - 9000, kKeep, kKeep, kKeep);
  centred("PicStat7", kPicStat7Width, kPicStat7Height);
  centred("Picture1", kPicture1Width, kPicture1Height);
  place("SSTab1", kKeep, kKeep, W - 250, std::abs(H - 900));
  place("PicDost7", kKeep, 2565, kKeep, kKeep);
  place("LabSurvivalTitle", W - 4000, kKeep, kKeep, kKeep);
  place("cpravR", W - 1000, kKeep, kKeep, kKeep);
  place("LVIDE", W - 1400, kKeep, kKeep, kKeep);  // "video" whole before "??"

  // Page 5 lists, page 6 lists and grid.
  const int listHeight5 = std::abs(H - 1900);
  place("List2", 100, 400, 3700, listHeight5);
  place("List5", 3700 + 270, 400, 3700, listHeight5);
  const int listHeight6 = std::abs(H - 1500);
  place("List4", 100, 150, 3300, listHeight6);
  place("List3", W - 3300 - 500, 150, 3300, listHeight6);
  // Gr5 fills the space between the two lists: at W 12000 List4 ends at 3400, Gr5 runs from 3700
  // to 8000 and List3 begins at 8200.
  place("Gr5", 3300 + 400, 700, std::abs(W - 7700), std::abs(PH - 1300));

  // Page 0.
  place("Pic0", 70, kKeep, PW, PH);
  place("Gr1", kKeep, kKeep, PW - 300, std::abs(PH - 1200));
  // Page 4's grid.
  place("FxGrid5", kKeep, kKeep, std::abs(W - 1000 - kDostRWidth), kKeep);
  // Page 1.
  place("Pic1", 70, kKeep, PW, PH);
  place("cprav2", PW - 700, kKeep, kKeep, kKeep);
  const int gr2Width = PW - 150;
  // The matrix leaves room under it for the two lines that define its mark "д.о.".
  const int gr2Height = std::abs(PH - 1100);
  // With PH 7600 gr2Height is 6500: GR2 runs from 1000 to 6950 and the note Korre from 7050 to
  // 7500, a gap of 100 between them. A change of kMarkNoteHeight moves both.
  place("GR2", 50, 1000, gr2Width, std::max(0, gr2Height - kMarkNoteHeight - 100));
  place("Korre", 100, 1000 + std::max(0, gr2Height - kMarkNoteHeight), std::max(0, gr2Width - 100), kMarkNoteHeight);
  place("PicKorr", 0, 0, kKeep, kKeep);
  place("FF22", kKeep, 0, gr2Width, kKeep);
  // Page 2.
  place("Pic2", 70, kKeep, PW, PH);
  // Computed from W and H, not PW and PH, yet tied to SG5: Gr3 ends at W - 3820 and SG5 begins at
  // PW - 3300, which is W - 3700.
  place("Gr3", 80, 870, std::abs(W - 3900), std::abs(H - 2370));
  place("SG5", PW - 3300, kKeep, kKeep, std::abs(PH - 500));
  place("Label1", PW - 3300, kKeep, kKeep, kKeep);
  // Page 3.
  place("Pic3", 70, kKeep, PW, PH);
  place("LС3", PW - 600, kKeep, kKeep, kKeep);
  place("GrSTA", kKeep, 900, PW - 150, std::abs(PH - 1000));
  // Page 4.
  place("Pic4", 70, 400, PW, PH);
  place("Command19", PW - 2000, kKeep, kKeep, kKeep);
  place("DostR", kKeep, kKeep, kKeep, std::abs(PH - 300));
  // Page 5.
  place("Pic5", 70, kKeep, PW, PH);
  place("GridKM", kKeep, kKeep, std::abs(W - 5500), std::abs(PH - 7000));
  place("PicMaer", kKeep, PH - 700, kKeep, kKeep);
  // The commands of the survival groups stay right of their grid.
  for (const auto& [name, offset] : {std::pair{"Command11", 0},
                                     {"CGrafic", 1200},
                                     {"Kcls", 3000},
                                     {"Command25", 0},
                                     {"ComCLS", 0},
                                     {"ChKM", 0},
                                     {"ChViji", 2000},
                                     {"DoNul", 0},
                                     {"CCopy", 0},
                                     {"Labvib_1", 0},
                                     {"Labvib_2", 500},
                                     {"Labvib_3", 1000},
                                     {"Labvib_4", 1500},
                                     {"Labvib_5", 2000}})
    place(name, W - kSurvivalCommandsRight + offset, kKeep, kKeep, kKeep);
  // Page 6, and last the life table's grid.
  place("Pic6", 70, kKeep, PW, PH);
  place("FGrid1", kKeep, kKeep, W - 1000, kKeep);
  // The help images keep to their panels' top right corners.
  for (std::string_view name : kHelpImages) place(name, PW - kHelpImageRight, kKeep, kKeep, kKeep);
  return out;
}

}  // namespace stat_tables
