/*
 * Computes where the card window's controls go, in twips, from the window size, the settings and
 * the card state. Placer writes each rectangle into the controls map, which carries geometry from
 * one pass to the next, and into the result the caller applies. Form_Resize works in numbered
 * steps, and later ones read back what earlier ones placed: header labels before the boxes beside
 * them, Picture4 before the panels laid over it, PicNewEE before AVTO_FIO. An early return hands
 * back a partly filled result, and its end value tells how far the pass got. Some settings below
 * their lower limit are replaced in the Session on the way.
 */
#include "card/window_layout.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "model/session.h"
#include "model/twips.h"
#include "services/card_state.h"

namespace card {
namespace {

// Every coordinate the layout passes on is a 16-bit integer.
int clamp16(double v) {
  // By default nearbyint takes halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(v);
  // The limit comes before the cast because converting a double outside the range of int is
  // undefined. A value of 40000 ends as 32767.
  return static_cast<int>(std::clamp(r, -32768.0, 32767.0));
}

std::int16_t int16(double v) { return static_cast<std::int16_t>(clamp16(v)); }

// MoveControl over the geometry the pass keeps: -1 keeps a property, and a negative size is
// refused by the control, which keeps its size.
class Placer {
 public:
  Placer(ControlRects& controls, WindowLayout& out) : controls_(controls), out_(out) {}

  // Returns the kept rectangle of a control. A name not met before is first entered with its
  // designed rectangle, or with an empty one if it has no design. The reference stays valid while
  // other controls are added, since map nodes do not move.
  TwipsRect& get(std::string_view name) {
    auto it = controls_.find(name);
    if (it == controls_.end()) {
      const auto& designed = designedControls();
      const auto d = designed.find(name);
      it = controls_.emplace(std::string(name), d == designed.end() ? TwipsRect{} : d->second).first;
    }
    return it->second;
  }
  // Changes the given properties and records the whole rectangle. The -1 test is made on the value
  // before rounding, so a computed coordinate of exactly -1 means keep, while -1.2 is stored as
  // -1. Other negative coordinates are stored as they are; a negative size leaves the old one.
  void move(std::string_view name, double left, double top, double width = -1, double height = -1) {
    TwipsRect& r = get(name);
    if (left != -1) r.left = clamp16(left);
    if (top != -1) r.top = clamp16(top);
    if (width != -1 && width >= 0) r.width = clamp16(width);
    if (height != -1 && height >= 0) r.height = clamp16(height);
    // Recorded even when nothing changed, and a later move of the same control replaces the entry,
    // so the result holds the last rectangle.
    out_.placed[std::string(name)] = r;
  }
  void left(std::string_view name, double v) { move(name, v, -1); }
  void top(std::string_view name, double v) { move(name, -1, v); }
  void width(std::string_view name, double v) { move(name, -1, -1, v); }
  void height(std::string_view name, double v) { move(name, -1, -1, -1, v); }
  void show(std::string_view name, bool on) { out_.visible[std::string(name)] = on; }

 private:
  ControlRects& controls_;
  WindowLayout& out_;
};

// Builds the starting geometry for a 15000 by 11000 window. The base line of 9900 is 11000 - 1100,
// the same distance from the bottom that Form_Resize uses, so the designed bar sits where a pass
// at that size puts it.
ControlRects buildDesigned() {
  constexpr int B = 9900;  // the bottom bar's base line at the designed height of 11000
  ControlRects c;
  const auto add = [&](const char* name, int l, int t, int w, int h) { c[name] = {l, t, w, h}; };
  add("Fon", 0, 0, 15000, 11000);
  add("starrt", 4500, 3000, 6000, 2400);
  add("LMenu", 150, 1000, 300, 300);
  add("Mneot", 7620, B + 50, 400, 360);
  add("Shp1", 7600, B + 40, 440, 400);
  add("IIII", 3000, 4400, 5000, 3000);
  add("PicMENU", 360, 360, 4000, 3000);
  add("Pic_menu", 0, 1400, 2900, 3000);
  add("MenuGr", 150, 1450, 2650, 282);
  add("PicIIII", 11500, 700, 400, 400);
  add("TELEF", 8090, B - 40, 400, 400);
  add("PicNiz", -3630, 6450, 3900, 2350);
  add("Pmenu", 1000, 5500, 5000, 3000);
  add("Numtxt", 300, 200, 1400, 360);
  add("Lab2n", 300, 650, 1400, 300);
  add("Shape6", 280, 630, 1440, 340);
  add("Lab2(1)", 3300, 200, 6000, 260);
  add("Lab2(2)", 3300, 600, 9000, 260);
  add("FFii", 7500, 160, 3400, 400);
  add("FFio", 7650, 210, 3200, 300);
  add("LabZZ", 10480, 180, 250, 250);
  add("Fio_ZAKR", 10980, 180, 300, 300);
  add("FioM_ZAKR", 11180, 170, 300, 300);
  add("DL_txt", 3300, 960, 6000, 280);
  add("LabDA_TI", 11500, 180, 2500, 300);
  add("PiDA", 11500, 180, 3000, 900);
  add("DA_TI", 100, 100, 2700, 300);
  add("Lbok", 12000, 100, 450, 300);
  add("PanNiz", 0, B - 100, 15000, 630);
  add("UnlA_A", 14000, B - 20, 400, 400);
  add("LCprav", 12500, B + 50, 300, 300);
  add("LVIDE", 13100, B + 50, 700, 300);
  add("RED_A", 13000, B - 700, 400, 400);
  add("Image15", 13000, B - 1500, 400, 400);
  add("ImCtat", 12150, B, 350, 400);
  add("NNastr", 6100, B, 400, 400);
  add("BLnk1", 8490, B - 40, 400, 400);
  add("PicPrint", 1500, B - 1000, 4000, 900);
  // The bottom bar from the left: the record bar, the forecast box, the icons, then the edit
  // hints, all apart and clear of the icons the layout keeps at the right edge (from
  // W - 2850 at the designed width on).
  add("POIS", 300, B, 400, 360);
  // The day calendar's icon, shown in the day mode, stands above the search icon: the bar has no
  // free place for it.
  add("Kal", 300, B - 450, 400, 360);
  add("LLeb", 750, B, 450, 360);
  add("CLeva", 1200, B, 300, 360);
  add("HScroll1", 1500, B, 2250, 360);
  add("Prava", 3750, B, 300, 360);
  add("CKon", 4050, B, 450, 360);
  add("ComEndNew", 4550, B, 1300, 360);
  add("Command1", 5900, B, 150, 360);
  add("Progn", 6550, B + 40, 1000, 300);
  add("GIS_SHABL", 8890, B, 400, 400);
  add("GIS_SHABL_P", 9290, B, 400, 400);
  add("XL_SHABL(0)", 9690, B, 400, 400);
  add("XL_SHABL(1)", 10090, B, 400, 400);
  add("F2_12", 10540, B + 120, 1000, 260);
  add("LMaxText", 11580, B + 120, 550, 260);
  add("Roxr", 200, B - 1800, 5000, 1500);
  add("PANEL_GR", 6800, B - 100, 7000, 600);
  add("Picture4", 2800, 130, 11680, 9700);
  add("PRL_IND", 2840, 1330, 11600, 8460);
  add("Pic42", 2800, -1, 11680, 1300);
  add("PicNewE", 2800, 40, 11680, 1300);
  add("NASTT", 10680, 90, 400, 400);
  add("ZakrP0", 11180, 90, 400, 400);
  add("AVTO_FIO", 500, 500, 10880, 7600);
  add("Pod3", 500, 0, 10880, 30);
  add("PicPo", 200, 0, 300, 300);
  add("FONPic4GRAF", 2800, 0, 11680, 9700);
  add("TxtPoick", 11680, B - 300, 2400, 300);
  add("DDgr", 9680, 100, 1800, 300);
  add("Fo(0)", 0, 1330, 14000, 30);
  add("NewE(1)", 700, 160, 6000, 260);
  add("NewE(0)", 700, 560, 9000, 260);
  add("Fo1E", 600, 130, 6200, 320);
  add("Fo2E", 600, 530, 9120, 330);
  add("PicNew", 2850, 1400, 11580, 8200);
  add("La1", 350, 160, 300, 250);
  add("la2", 230, 560, 450, 250);
  add("Label15", 4400, 160, 500, 250);
  add("Label6", 4950, 160, 1500, 250);
  add("MV1", 270, B - 2500, 3400, 2400);
  add("MV2", 11000, 580, 3400, 2400);
  // The eight frame pieces start as 60 by 60 squares at the origin; they get real places only when
  // the frame is laid in step 27.
  for (int i = 0; i < 8; ++i) add(("p1(" + std::to_string(i) + ")").c_str(), 0, 0, 60, 60);
  return c;
}

}  // namespace

// The table is built on the first call and shared from then on, so the returned reference lives as
// long as the program.
const ControlRects& designedControls() {
  static const ControlRects designed = buildDesigned();
  return designed;
}

// An outer width of 15000 gives 14880; anything under 120 gives 0, which makes Form_Resize stop at
// step 19.
int innerWidthOf(int outerWidth) { return std::max(0, outerWidth - 120); }

// Places the new-record boxes so that they cover the header labels. The labels are in window
// coordinates and the boxes inside PicNewE, hence the subtraction of the header's origin. It reads
// Lab2(1), Lab2(2), PicNewE and Picture4, so these must have their final places before the call.
void PicNewEE(model::Session& s, const WindowLayoutInput& in, ControlRects& controls, WindowLayout& out) {
  Placer p(controls, out);
  const int W = in.width;
  const int H = in.height;
  p.width("Fo(0)", std::abs(W - p.get("Fo(0)").left - 1000));
  out.headerFontSize = s.baseSettings.CardHeaderFontSize;
  const TwipsRect id = p.get("Lab2(1)");
  const TwipsRect name = p.get("Lab2(2)");
  const TwipsRect header = p.get("PicNewE");
  // With the designed values the left is 3300 - 2800 + 200 = 700 and the top 200 - 40 = 160.
  p.move("NewE(1)", id.left - header.left + 200, id.top - header.top, id.width, id.height);
  p.move("NewE(0)", id.left - header.left + 200, name.top - header.top, name.width, name.height);
  const TwipsRect idBox = p.get("NewE(1)");
  const TwipsRect nameBox = p.get("NewE(0)");
  // The surrounds are taken from the boxes just moved, so they grow with the header font through
  // the label heights.
  p.move("Fo1E", idBox.left - 100, idBox.top - 30, idBox.width + 200, idBox.height + 60);
  p.move("Fo2E", nameBox.left - 100, nameBox.top - 30, nameBox.width + 120, nameBox.height + 70);
  const TwipsRect area = p.get("Picture4");
  p.move("PicNew", area.left + 50, 1400, area.width - 100, H - 2800);
  // Lines up the bottom edges of the caption and its box, whatever the height of the box: 160 +
  // 260 - 250 = 170 by design.
  p.move("La1", idBox.left - 350, idBox.top + idBox.height - p.get("La1").height);
  p.move("la2", idBox.left - 470, nameBox.top + nameBox.height - p.get("la2").height);
  p.left("Label15", idBox.left + 3700);
  p.left("Label6", idBox.left + 4250);
}

// Runs the whole pass. Each step may rely on the geometry left by those before it, so steps can be
// moved only after checking which rectangles they read.
WindowLayout Form_Resize(model::Session& s, LayoutStage& stage, const WindowLayoutInput& in, ControlRects& controls) {
  WindowLayout out;
  auto& o = s.windowOptions;
  auto& c = s.baseSettings;
  auto& card = s.cardState;
  Placer p(controls, out);

  // 1.
  if (o.ResizeSuspended == 1 || stage.CardLoading == 1 || stage.CardActivating == 1) return out;
  // 2. Geometry is kept in 16 bits: the card is never wider than 32000.
  int W = in.width;
  if (W > model::kMaxTwips) {
    W = model::kMaxTwips;
    out.newWidth = W;
  }
  const int H = in.height;
  // The inner width may not exceed the narrowed outer one, or the card area would reach past the
  // window.
  const int SW = std::min(in.innerWidth, W);
  // 3.
  if (card.CardActivated == 1) {
    // The lists are told to follow before the return of step 4, so they are also hidden when the
    // card is minimised.
    out.listsFollow = true;
    out.listsMinimised = in.minimised;
    out.regListShown = !in.minimised && card.RegListClosed != 1;
    out.sameIdListShown = !in.minimised && card.SameIdListClosed != 1;
  }
  // 4.
  out.end = WindowLayout::End::Resting;
  // A stage of 0 goes through and becomes 1 in step 6; from then on passes stop here until the
  // stage is moved on from 1. A minimised window has no useful size to lay out.
  if (stage.CardLayoutStage == 1 || in.minimised) return out;

  // 5.
  p.top("LMenu", 1000);
  if (s.header.JsonFolder.size() > 1) {
    p.show("Mneot", c.ShowJsonIcon != 0);
    p.show("Shp1", c.ShowJsonIcon != 0);
  }
  p.move("IIII", 3000, 4400);
  p.move("PicMENU", 360, 360);
  p.show("Pic_menu", card.CardPageListShown != 0);
  p.show("MenuGr", card.CardPageListShown != 0);
  if (c.ViewLockColumn > 0) p.show("PicIIII", true);
  if (s.header.ModePassword.empty()) p.show("TELEF", false);
  // 6.
  if (stage.CardLayoutStage == 0) stage.CardLayoutStage = 1;
  out.restIcons = true;
  p.left("PicNiz", stage.DocPanelRestLeft);
  p.move("Pmenu", 1000, H - p.get("Pmenu").height - 2500);
  // 7.
  if (c.CardHeaderFontSize < 1) c.CardHeaderFontSize = static_cast<float>(in.idFontSize);
  out.headerFontSize = c.CardHeaderFontSize;
  // The height grows in proportion to the font: size 12 gives 260, size 18 gives 390.
  const double headerHeight = c.CardHeaderFontSize * 260.0 / 12.0;
  p.height("Lab2(1)", headerHeight);
  p.height("Lab2(2)", headerHeight);
  if (c.CardHeaderTop < 1) c.CardHeaderTop = 200;
  p.top("Lab2(1)", c.CardHeaderTop);
  // Needs the top and height of Lab2(1) set just above: 200 + 260 + 140 = 600 at font size 12.
  p.top("Lab2(2)", p.get("Lab2(1)").top + p.get("Lab2(1)").height + 140);
  // 8.
  const TwipsRect id = p.get("Lab2(1)");
  p.top("FFii", id.top - 40);
  p.top("FFio", p.get("FFii").top + 50);
  // The box starts at the middle of the window unless the ID label reaches past it. By design the
  // label ends at 3300 + 6000 = 9300, beyond 7500, so the box goes to 9400.
  p.left("FFii", id.left + id.width > W / 2 ? id.left + id.width + 100 : W / 2);
  p.left("FFio", p.get("FFii").left + 150);
  p.width("FFio", p.get("FFii").width - 200);
  const TwipsRect user = p.get("FFio");
  p.move("LabZZ", user.left + user.width - 370, user.top - 30);
  p.move("Fio_ZAKR", p.get("LabZZ").left + 500, user.top - 30);
  p.move("FioM_ZAKR", p.get("LabZZ").left + 700, 170);
  // 9.
  if (card.TrackWindowGeometry == 1) {
    // The values here run left, top, height, width, while CardWindowRect below takes top, left,
    // width, height. The width is the narrowed one, and all four are held to 16 bits.
    model::FormGeometry g{int16(in.left), int16(in.top), int16(H), int16(W)};
    o.geometry["A_A"] = g;
    o.lastGeometry = g;
    c.CardWindowRect = {g.FormTop, g.FormLeft, g.FormWidth, g.FormHeight};
    // Called after the geometry is in the Session, so that what it stores includes this pass's
    // values. An empty function is skipped.
    if (in.saveSettings) in.saveSettings();
    out.geometryStored = true;
  }
  // 10. The bottom bar.
  const int B = H - 1100;
  p.move("PanNiz", 0, B - 100, W, 630);
  // The offsets from the base line repeat those of buildDesigned and overwrite them in a full
  // pass, so a change of height has to be made in both places.
  for (const auto& [name, dy] : std::initializer_list<std::pair<const char*, int>>{
           {"UnlA_A", -20},    {"LCprav", 50},     {"LVIDE", 50},      {"TELEF", -40},    {"RED_A", -700},
           {"Image15", -1500}, {"ImCtat", 0},      {"NNastr", 0},      {"BLnk1", -40},    {"PicPrint", -1000},
           {"F2_12", 120},     {"LMaxText", 120},  {"POIS", 0},        {"Kal", -450},     {"LLeb", 0},
           {"HScroll1", 0},    {"Prava", 0},       {"CLeva", 0},       {"CKon", 0},       {"ComEndNew", 0},
           {"GIS_SHABL", 0},   {"GIS_SHABL_P", 0}, {"XL_SHABL(0)", 0}, {"XL_SHABL(1)", 0}})
    p.top(name, B + dy);
  p.left("UnlA_A", W - 1000);
  p.left("LCprav", W - 2500);
  p.left("LVIDE", W - 1900);
  p.left("ImCtat", W - 2850);
  p.left("PicPrint", 1500);
  // Hung from its lower edge, so its height may vary: 9900 - 1500 - 300 = 8100 by design.
  p.move("Roxr", 200, B - p.get("Roxr").height - 300);
  p.move("PANEL_GR", W - 8200, B - 100, -1, 600);
  p.top("Mneot", B + 50);
  p.top("Shp1", B + 40);
  p.top("Progn", B + 40);
  // 12.
  p.move("Fon", 0, 0, W, H);
  {
    const TwipsRect hint = p.get("starrt");
    const auto at = services::centerOverFormPosition(W, H, hint.width, hint.height);
    p.move("starrt", at.left, at.top);
  }
  // 13. The page menu.
  int M = c.CardMenuWidth;
  // A menu width too small to use is reset to 3000 for the coming passes, and the menu is hidden
  // in this one, overriding the visibility set in step 5.
  if (M < 100) {
    M = 3000;
    c.CardMenuWidth = 3000;
    p.show("Pic_menu", false);
  }
  p.width("Pic_menu", M - 100);
  out.pageList = menu_lev(s);
  // The list's height has to be known before Pic_menu is sized, as the panel is made 100 higher
  // than the list.
  p.height("MenuGr", out.pageList->height);
  p.move("Pic_menu", 0, 1400, M - 100, p.get("MenuGr").height + 100);
  // For a menu width from 100 to 349 the last width is negative and the list keeps its old one;
  // 3000 gives 2650.
  p.move("MenuGr", 150, p.get("Pic_menu").top + 50, M - 350, -1);
  // 14. The card area.
  p.move("Picture4", M - 200, 130, SW - M - 200, H - 1300);
  // A copy of the final card area; the steps below measure from it.
  const TwipsRect P = p.get("Picture4");
  p.move("PRL_IND", P.left + 40, P.top + 1200, P.width - 80, P.height - 1240);
  p.move("Pic42", P.left, -1, P.width, 1300);
  // 15.
  out.menuColumnWidths = {30, p.get("MenuGr").width, 8};
  // 16.
  p.width("Lab2(2)", std::abs(W - p.get("Lab2(2)").left - 1250));
  // 17.
  p.move("PicNewE", P.left, 40, P.width, 1300);
  // Both icons hang from the right end of the header, so PicNewE has to get its width first: 11680
  // gives 10680 and 11180.
  p.move("NASTT", p.get("PicNewE").width - 1000, 90);
  p.move("ZakrP0", p.get("PicNewE").width - 500, 90);
  // 18.
  out.setupSearchList = true;
  p.width("Pod3", p.get("AVTO_FIO").width);
  p.left("PicPo", p.get("AVTO_FIO").left - 300);
  // 19.
  if (SW == 0) {
    // All that was placed up to here stays in the result; the docking, new-record header and frame
    // are left out.
    out.end = WindowLayout::End::NoInnerWidth;
    return out;
  }
  // 20.
  out.menuColumnWidths[1] = p.get("MenuGr").width - 20 - out.menuColumnWidths[0] - out.menuColumnWidths[2];
  // 21.
  p.move("FONPic4GRAF", P.left, 0, P.width, H - 1300 + 580 * s.header.CardBorderless);
  // 22.
  // The bar's own row has no room for the name box beside its icons: it stands just above
  // the bar, below the search panel and the settings icons, and short of the close button.
  p.move("TxtPoick", SW - 3300, B - 300, 2400, 300);
  p.top("LabDA_TI", p.get("Lab2(1)").top - 20);
  if (c.NoTimeInRegDate >= 1) {
    p.move("LabDA_TI", W - 2500, -1, 1500);
  } else {
    // The date with its four-digit year and the time: right of the key-mode arrows Lbok,
    // which it would otherwise run into.
    p.move("LabDA_TI", W - 2550, -1, 2000);
  }
  p.move("PiDA", p.get("LabDA_TI").left, p.get("LabDA_TI").top);
  p.left("DDgr", p.get("FONPic4GRAF").width - 2000);
  // At its designed width of 450 it ends at W - 2550, exactly where the longer date begins.
  p.move("Lbok", W - 3000, 100);
  // 23.
  auto& size = c.ListWindowSize;
  if (size.width < 1) size.width = int16(in.sameIdList.width);
  // 24. The record lists docked at the card's right edge.
  if (s.header.CardFormEnabled != 0) {
    // If the first list is closed, its current rectangle still gives the second list and the
    // forecast their left edge.
    TwipsRect sameId = in.sameIdList;
    if (card.SameIdListClosed < 1) {
      if (size.width < 1) size.width = 4000;
      if (size.height < 1) size.height = 4000;
      // The left edge is the card's right edge on the screen, held to 16 bits.
      sameId = {clamp16(in.left + W), in.top, size.width, size.height};
      out.sameIdListRect = sameId;
      out.sameIdGridRect = TwipsRect{0, 0, std::abs(size.width - 240), -1};
    }
    if (card.RegListClosed < 1) {
      // The second list takes what the first leaves of the card's height: 11000 - 4000 = 7000, and
      // its grid 900 less, 6100.
      const int regHeight = std::abs(H - sameId.height);
      out.regGridRect = TwipsRect{0, 0, std::abs(size.width - 240), std::abs(regHeight - 900)};
      out.regListRect = TwipsRect{sameId.left, clamp16(in.top + size.height), size.width, regHeight};
    }
    out.forecastRect = TwipsRect{sameId.left, sameId.top, size.width, size.height};
  }
  // 25.
  PicNewEE(s, in, controls, out);
  // 26.
  p.move("MV1", 270, p.get("PanNiz").top - 2400);
  // Replaces the W - 1000 of step 10; the result keeps this later value.
  p.left("UnlA_A", W - 850);
  // 27.
  if (c.CardFrameOn == 1) {
    // The pieces are copied out, laid around the card area and written back through move, so the
    // kept geometry and the result both get them.
    std::array<TwipsRect, 8> pieces{};
    for (int i = 0; i < 8; ++i) pieces[static_cast<std::size_t>(i)] = p.get("p1(" + std::to_string(i) + ")");
    services::layFormFrame(P, pieces, c.CardFrameWidth, 1);
    for (int i = 0; i < 8; ++i)
      p.move("p1(" + std::to_string(i) + ")", pieces[static_cast<std::size_t>(i)].left,
             pieces[static_cast<std::size_t>(i)].top, pieces[static_cast<std::size_t>(i)].width,
             pieces[static_cast<std::size_t>(i)].height);
    out.frame = pieces;
  }
  for (int i = 0; i < 8; ++i) p.show("p1(" + std::to_string(i) + ")", c.CardFrameOn != 0);
  p.show("XL_SHABL(0)", c.ExcelTemplatesOn != 0);
  p.show("XL_SHABL(1)", c.ExcelTemplatesOn != 0);
  // 28.
  p.move("MV2", p.get("LabDA_TI").left - 500, p.get("LabDA_TI").top + 400);
  // 29.
  out.restDocumentsPanel = true;
  // 30.
  stage.CardActivating = 0;
  out.reselectPage = card.CardActivated == 1;
  // 31.
  const TwipsRect searchPanel = p.get("PicNew");
  // Reads the size PicNewEE gave to PicNew: 11580 by 8200 leaves 10880 by 7600.
  p.move("AVTO_FIO", 500, 500, searchPanel.width - 700, searchPanel.height - 600);
  out.end = WindowLayout::End::Complete;
  return out;
}

}  // namespace card
