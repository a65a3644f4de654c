/*
 * Computes where the analysis window's controls stand from its size and a few options, without
 * touching a control. The size is first raised to the minimum; most places are then offsets from
 * the right edge W, the bottom edge H or a line derived from them, such as M for the lists and T
 * for the command row. Two further functions give the experiment table's headings and the path of
 * the background picture.
 */
#include "rfa/fan_layout.h"

#include <cstdlib>

#include "model/file_ops.h"
#include "model/session.h"
#include "rfa/rfa_window.h"

namespace rfa {

FanLayout fanLayout(const FanLayoutInput& in, std::optional<double> formBackColour) {
  FanLayout l;
  auto& p = l.places;
  const int W = std::max(in.width, kFanMinWidth);
  const int H = std::max(in.height, kFanMinHeight);
  const int M = W - 9000;  // MKrit's left: the lists stand right of it

  l.backColour = formBackColour ? static_cast<std::uint32_t>(*formBackColour) : kInactiveTitle;
  p["LCpravka"] = {W - 600, 70, {}, {}};
  p["menu3"] = {W - 950, 70, {}, {}};
  p["LF6"] = {W - 1300, 70, {}, {}};
  // At 0 only LF6 shows, at 1 only Label4, and at any other value both.
  l.LF6Visible = in.FRatioLabelOn != 1;
  l.label4Visible = in.FRatioLabelOn != 0;
  p["CClear"] = {W - 900, H - 920, {}, {}};

  p["MKrit"] = {M, {}, {}, {}};
  // At W = 20000, M is 11000 and the sheet is 10000 wide from 500, so it ends 500 short of the
  // lists.
  const Place normal{500, 500, M - 1000, H - 2800};
  p["Pic"] = in.SheetEnlarged > 0 ? Place{50, 50, W - 400, H - 1500} : normal;
  p["PicNiz"] = {0, H - 2000, W - 5830, {}};
  // The hint line under the commands, and the criterion hint right of the criterion label.
  p["Label1"] = {100, H - 800, {}, {}};
  p["Pic01no"] = {W - 4600, 400, {}, {}};
  p["Picture1"] = {W - 20000, 2475, {}, {}};
  p["LKpMAX"] = {M - 6700, 100, {}, {}};
  // Taken from the normal place even when the sheet is enlarged, so the label keeps its height at
  // H - 2300.
  p["LKpMIN"] = {M - 6700, *normal.top + *normal.height, {}, {}};
  p["FlexKrit2"] = {M, 870, 4300, H - 1700};
  p["Label6"] = {W - 4400, {}, {}, {}};
  p["Label7"] = {W - 4400 + 1500, {}, {}, {}};

  p["FGr2"] = {M, 870, 3170, {}};
  // The degree column stays shown once a degree was raised.
  l.FGr2Widths = in.degreeColumnShown ? std::array<int, 3>{200, 2550, 400} : std::array<int, 3>{0, 2750, 400};
  p["PicPra"] = {M, {}, 3070, {}};
  p["FGr1"] = {W - 5670, 870, 5300, H - 2400};
  l.FGr1Widths = {400, 3200, 500, 300, 600};

  const int T = H - 1270;
  // The first command takes up the extra width: 1000 at W = 20000, 5000 at 24000. The row after it
  // keeps fixed distances from the right edge.
  p["Command3D1"] = {{}, T, W - 18500 > 700 ? std::abs(W - 19000) : 700, {}};
  static constexpr std::pair<const char*, int> row[] = {{"ComMinMax", 16000}, {"F_COPY", 15300}, {"RASCHET", 14500},
                                                        {"KGST", 13750},      {"GRR", 13000},    {"GRAF3", 12270},
                                                        {"opt22", 11550},     {"OPP3", 10800}};
  for (const auto& [name, fromRight] : row) p[name] = {W - fromRight, T, {}, {}};
  p["PicLabel5"] = W > 14000 ? Place{W - 12900, 100, {}, {}} : Place{0, H - 2000 - 400, {}, {}};

  p["ForPic"] = {{}, {}, W, H};
  p["Fmenu"] = {W - 9000, 2500, {}, {}};
  p["FonFan770"] = {0, 0, W, H};
  p["ShFAN1"] = {100, 100, W - 9300, H - 1600};
  for (const char* name : {"IFmenu", "vib_com2", "VIBOiskl", "kalen2"}) p[name] = {{}, T, {}, {}};
  p["ImFan"] = {0, H - 1400, W, 870};
  p["LVIDE"] = {W - 2000, T + 200, {}, {}};
  p["Image13"] = {W - 3000, T + 200, {}, {}};
  // The two colour toggles and the background's label stand left of the help image.
  p["LfonFON"] = {W - 4200, T + 200, {}, {}};
  p["LfonPIC"] = {W - 3850, T + 200, {}, {}};
  p["Label27"] = {W - 3500, T + 200, {}, {}};

  p["Label4"] = {M + 500, 500, 3000, {}};
  // The frame follows Label4: 300 wider on either side, 60 above it and 40 below. A change to the
  // label's place or width has to be made here too.
  p["Shape2"] = {M + 500 - 300, 500 - 60, 3000 + 600, in.label4Height + 100};
  p["Pravi"] = {100, 200, {}, {}};

  const int gridPanelHeight = H - 2300;
  p["PicGrid2"] = {M, 850, 8800, gridPanelHeight};
  // The grid ends at gridPanelHeight - 950, which leaves the strip at the bottom free for the
  // commands placed at gridPanelHeight - 700.
  p["Grid22"] = {50, 50, 8800 - 150, gridPanelHeight - 1000};
  p["Grid2"] = p["Grid22"];
  l.Grid2Widths = {500, 0, 1800, 700, 1050, 1050, 1050, 1050, 0, 0};
  p["Kom1"] = {{}, gridPanelHeight - 700, {}, {}};
  p["UbrTab"] = {8800 - 700, gridPanelHeight - 700, {}, {}};
  p["Command3D7"] = {{}, gridPanelHeight - 700, {}, {}};
  p["Fon77"] = {0, 0, 8800, gridPanelHeight};

  const int listPanelWidth = std::abs(W - 9500);
  p["PicFGr7"] = {300, 100, listPanelWidth, H - 1470};
  p["mZAKR"] = {listPanelWidth - 600, {}, {}, {}};
  p["FGr7"] = {100, 400, listPanelWidth - 200, H - 1470 - 350};
  const int Q = W - 10800;
  p["ComDn"] = {Q + 700, T, {}, {}};
  p["LaTabl"] = {Q + 700, T + 320, {}, 220};
  p["DlNaim"] = {Q + 970, T, {}, {}};
  p["ComUP"] = {Q + 1450, T, {}, {}};
  return l;
}

std::array<std::string, 10> experimentTableHeadings(bool copy) {
  return {
      "№", "№№", "наименование", "опыт", "прогноз", "d1", "прогноз(-1)", "d2", copy ? "-" : "vvv", copy ? "--" : "ggg"};
}

std::optional<std::string> backgroundPicture(const model::Session& s) {
  if (s.baseSettings.HideCardPicture >= 1) return std::nullopt;
  const std::string path = s.paths().programFolderSlash() + kBackgroundPicture;
  if (!model::fileExists(path)) return std::nullopt;
  return path;
}

}  // namespace rfa
