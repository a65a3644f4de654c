// FAN's options panel: what the sheet shows and how, its arrows and its SAVE.
#include "rfa/forms/FAN.h"

#include "model/form_settings.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "rfa/sheet_options.h"
#include "rfa/state.h"

namespace rfa::forms {

// Builds the panel hidden and without values: IFmenu_Click fills in the boxes, captions and texts
// when the panel is toggled. The controls' names are also the keys by which option() and
// afterOption tell them apart, so a name changed here must change there too.
void FAN::buildOptionsPanel() {
  platform::Panel* m = addPanel(this, "Fmenu", 15000, 2500, 8800, 5600);
  m->setBorder(true);
  platform::setBackColour(*m, 0xF0F0F0);
  // Lays a row of small labels 350 apart, each 330 wide. The left edge is passed by value, so each
  // call starts from its own. The four title arrows stand at 1650, 2000, 2350 and 2700 and end at
  // 3030, just short of the text box at 3100.
  const auto arrows = [&](int top, int left, std::initializer_list<std::pair<const char*, const char*>> items) {
    for (const auto& [name, caption] : items) {
      addLabel(m, name, caption, left, top, 330, 280);
      left += 350;
    }
  };
  addCheck(m, "ChZagF", "Заголовок", 100, 100, 1500);
  arrows(100, 1650,
         {{"ComZagUF", kArrowUp}, {"ComZagDF", kArrowDown}, {"ComZagLF", kArrowLeft}, {"ComZagRF", kArrowRight}});
  // Text boxes have no add helper, so they are entered in the map by hand; textBox() needs the
  // entry to find them.
  texts_["TzagolF"] = new platform::TextBox(m);
  platform::MoveControl(*texts_["TzagolF"], 3100, 100, 5500, 300);
  addCheck(m, "ChFiherVerx", "ФИШЕР", 100, 500, 1500);
  texts_["TFiherVerx"] = new platform::TextBox(m);
  platform::MoveControl(*texts_["TFiherVerx"], 1650, 500, 6950, 300);
  addCheck(m, "ChFISH", "ФИШЕР", 100, 900, 1500);
  arrows(900, 1650, {{"ComFiU", kArrowUp}, {"ComFiD", kArrowDown}, {"Command10", "0"}});
  addCheck(m, "ChCTUD", "Стьюдент", 3000, 900, 1500);
  arrows(900, 4550, {{"ComStU", kArrowUp}, {"ComStD", kArrowDown}, {"Command11", "0"}});
  const char* stu[] = {"Stu1", "Stu2", "Stu3", "Stu4", "Stu5"};
  const char* stuCaptions[] = {"n", "ско", "m", "t", "д.и."};
  // The boxes start at 100, 1000, 1900, 2800 and 3700; a width of 850 leaves 50 between them.
  for (int i = 0; i < 5; ++i) addCheck(m, stu[i], stuCaptions[i], 100 + i * 900, 1300, 850);
  addCheck(m, "ChAutor", "Автор(ы)", 100, 1700, 1500);
  addCheck(m, "ChDate", "+ Date", 1650, 1700, 1100);
  addCheck(m, "ChTime", "+ Date + time", 2800, 1700, 1700);
  texts_["Text2"] = new platform::TextBox(m);
  platform::MoveControl(*texts_["Text2"], 4550, 1700, 4050, 300);
  addCheck(m, "ChName", "+ data", 100, 2200, 1100);
  addCheck(m, "ChDateF", "B", 1250, 2200, 500);
  arrows(2200, 1800, {{"Ush1", kArrowUp}, {"Lsh2", kArrowDown}, {"Command8", "0"}});
  addLabel(m, "VV3", kArrowUp, 3000, 2200, 330, 280);
  addLabel(m, "VV5", kArrowDown, 3350, 2200, 330, 280);
  // Empty until IFmenu_Click or the arrows VV3 and VV5 write the number of decimals into it;
  // Label26 works the same way with Image10 and Image11.
  addLabel(m, "M00", "", 3700, 2200, 900, 280);
  addCheck(m, "ChNamePar", "Name", 100, 2600, 1100);
  arrows(2600, 1800, {{"Unaim2", kArrowUp}, {"Uname2", kArrowDown}, {"Command7", "0"}});
  addCheck(m, "ChData", "% от MAX", 100, 3000, 1250);
  addCheck(m, "ChProce", "B", 1350, 3000, 450);
  arrows(3000, 1800, {{"ComProcU", kArrowUp}, {"ComProcD", kArrowDown}, {"Command9", "0"}});
  addLabel(m, "Image10", kArrowUp, 3000, 3000, 330, 280);
  addLabel(m, "Image11", kArrowDown, 3350, 3000, 330, 280);
  addLabel(m, "Label26", "", 3700, 3000, 900, 280);
  addCheck(m, "ChConstF", "Const", 100, 3400, 1100);
  addCheck(m, "ChKrit0", "Критерий", 1250, 3400, 1400);
  addLabel(m, "Label31", "верх", 100, 3850, 700, 280);
  arrows(3850, 800, {{"Comm4", kArrowUp}, {"ComPic1", kArrowDown}, {"Command5", "0"}});
  addLabel(m, "Label32", "низ", 2100, 3850, 700, 280);
  arrows(3850, 2800, {{"Comm5", kArrowUp}, {"ComPic2", kArrowDown}, {"Command6", "0"}});
  addLabel(m, "LsaveF", "SAVE", 100, 5100, 900, 300)->setFont(platform::makeFont("Arial", 9, true));
  addLabel(m, "Image4", "X", 8300, 5100, 400, 300);
  m->hide();
}

// Toggles the panel and brings its controls in line with the options. The filling and the
// calculation at the end run on closing as well as on opening.
void FAN::IFmenu_Click() {
  model::Session& s = session();
  const model::WindowOptions& o = s.windowOptions;
  platform::Panel& m = panel("Fmenu");
  m.setVisible(!m.isVisible());
  if (m.isVisible()) m.raise();
  label("M00").setCaption(rfa::decimalsCaption(o.BarValueDecimals, s.formats.decimalSeparator));
  label("Label26").setCaption(rfa::decimalsCaption(o.BarPercentDecimals, s.formats.decimalSeparator));
  textBox("TFiherVerx").setText(o.VerdictCaptionText);
  textBox("Text2").setText(o.AuthorsText);
  const std::pair<const char*, int> boxes[] = {{"ChFiherVerx", o.VerdictCaptionOn}, {"ChZagF", o.SheetTitleOn},
                                               {"ChAutor", o.ShowAuthors},          {"ChDate", o.AuthorsDateOn},
                                               {"ChTime", o.AuthorsDateTimeOn},     {"ChNamePar", o.FactorNamesBold},
                                               {"ChDateF", o.BarValueBold},         {"ChProce", o.BarPercentBold}};
  for (const auto& [name, value] : boxes) {
    // The boxes are set quietly because they are only being shown the stored values. A change
    // raised here would pass for the user's own and could save the settings and calculate for each
    // box.
    platform::Silently quiet(check(name));
    check(name).setValue(value);
  }
  textBox("TzagolF").setText(rfa::openOptionsPanel(s));
  Command3D1_Click();
}

// Carries out one option control. The rule changes the session and reports what has to follow; a
// control that did nothing ends here. Otherwise the window's controls are brought up to date, then
// the settings are saved and the sheet calculated, each only if asked for.
void FAN::option(const char* control, int value) {
  const rfa::OptionOutcome out = rfa::applySheetOption(session(), control, value);
  if (!out.acted) return;
  afterOption(control);
  if (out.save) saveSettings();
  if (out.recalculate) Command3D1_Click();
}

// Brings the window in line with an option that has already changed, so it reads the new values
// from the session. The tests are independent of each other, and a name that matches none changes
// nothing.
void FAN::afterOption(const std::string& control) {
  model::Session& s = session();
  const model::WindowOptions& o = s.windowOptions;
  const char sep = s.formats.decimalSeparator;
  if (control == "ComUP" || control == "ComDn") label("DlNaim").setCaption(std::to_string(o.FactorNameLength));
  if (control == "VV3" || control == "VV5") label("M00").setCaption(rfa::decimalsCaption(o.BarValueDecimals, sep));
  if (control == "Image10" || control == "Image11")
    label("Label26").setCaption(rfa::decimalsCaption(o.BarPercentDecimals, sep));
  // A search limited to position 0 is a test of the prefix, so "kviso(0)" and "kviso(1)" both
  // match.
  if (control.rfind("kviso", 0) == 0) fgr7_->setColumns(o.GeneralListColumns);
  if (control.rfind("RшриS", 0) == 0) fgr7_->setFont(platform::makeFont("Arial", o.GeneralListFontSize));
  // The sheet keeps two titles, one for its enlarged size and one for the normal; the box shows
  // the one in use.
  if (control == "ComZagUF" || control == "ComZagDF" || control == "ComZagLF" || control == "ComZagRF")
    textBox("TzagolF").setText(s.rfa.SheetEnlarged > 0 ? o.SheetTitleWide : o.SheetTitle);
  if (control == "ChKrit0") {
    label("LKpMAX").setVisible(o.CriterionBoundLabelsOn != 0);
    label("LKpMIN").setVisible(o.CriterionBoundLabelsOn != 0);
  }
  // Label4 and LF6 take turns: when the label and its frame are hidden, LF6 appears in their
  // stead, and the other way round.
  if (control == "Label4" || control == "LF6") {
    const bool shown = o.FRatioLabelOn != 0;
    label("Label4").setVisible(shown);
    shape2_->setVisible(shown);
    label("LF6").setVisible(!shown);
  }
  // These two options are stored as "off" flags: 1 hides the panel, and any other value shows it.
  if (control == "pokF") panel("Pravi").setVisible(o.RulesAutoShowOff != 1);
  if (control == "Check1") panel("Picture1").setVisible(o.FactorHintOff != 1);
}

void FAN::LsaveF_Click() {
  model::Session& s = session();
  // Wraps this window so that its placement is written with the settings. It is passed by address
  // and so has to live until the write returns.
  platform::PlacedForm placed(*this);
  const model::SettingsWrite written = model::SaveFormSettings(s, ClassName, &placed, 1);
  // A message appears only if the outcome of the write yields a text; the panel closes in either
  // case.
  if (const std::optional<std::string> text = rfa::saveMessage(written, model::formSettingsPath(s, ClassName)))
    s.dialogs().message(*text);
  panel("Fmenu").hide();
}

}  // namespace rfa::forms
