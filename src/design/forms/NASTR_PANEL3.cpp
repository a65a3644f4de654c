/*
 * Builds a tall tool window of arrow buttons, captions and lists for the card's page layout, and
 * keeps it in step with an editor object. A button calls the editor, which changes its model, and
 * render then copies the model into the captions, check boxes, option buttons and overlays.
 * Actions that affect the window itself return a code that after carries out. The card enters
 * through VIS_CTR and showAdjustedPage, which take the same route of editor first and render
 * second.
 */
#include "design/forms/NASTR_PANEL3.h"

#include "design/forms/card_skin_paint.h"
#include "design/forms/design_controls.h"
#include "platform/colours.h"
#include "platform/control_events.h"

namespace design {
namespace {

// Vertical offsets of the three sections. Rows are placed relative to them, so moving a section
// means changing one number, provided the next section still leaves room.
constexpr int kSection1 = 0, kSection2 = 2900, kSection3 = 5610;

}  // namespace

// card_ must stay declared before editor_, which is constructed with it.
NASTR_PANEL3::NASTR_PANEL3(model::Session& session)
    : Form(session, ClassName), card_(session), editor_(session, card_) {
  setCaption("настройки полей (в формах меню) ");
  setBorderStyle(BorderStyle::FixedToolWindow);
  setWidth(5400);
  setHeight(10800);
  build();
}

// Makes one button per glyph, 440 apart, and stores it under the name with its index. For "He2" at
// 3500 the four glyphs become "He2(0)" to "He2(3)" at 3500, 3940, 4380 and 4820. The index is also
// what the editor receives, so the order of the glyphs decides what a button does.
void NASTR_PANEL3::steps(const std::string& name, LayoutStep step, std::initializer_list<const char*> glyphs, int left,
                         int top) {
  int i = 0;
  for (const char* g : glyphs) {
    // A copy made for this pass, because the handler needs the index of its own button and i goes
    // on changing.
    const int index = i;
    labels_[name + "(" + std::to_string(index) + ")"] =
        stepButton(this, g, left + index * 440, top, [this, step, index] {
          after(editor_.step(step, index));
          render();
        });
    ++i;
  }
}

void NASTR_PANEL3::build() {
  // The heading strip is made opaque so that its background colour fills the whole line.
  const auto head = [this](const std::string& text, int top) {
    platform::Label* l = makeCaption(this, text, 60, top, 5200, 280, 9, true);
    l->setTransparent(false);
    platform::setBackColour(*l, 0xC0E0FFu);
  };
  // Registers the caption under its name. Those created with empty text, such as "Me2" and "M3",
  // get their content from render.
  const auto text = [this](const std::string& name, const std::string& t, int left, int top, int width) {
    labels_[name] = makeCaption(this, t, left, top, width);
  };
  // Every page.
  head("Настройки для всех форм меню", kSection1);
  text("L1", "шрифт ID и даты", 100, 360, 2200);
  steps("Mw121", LayoutStep::Mw121, {"5", "6"}, 2400, 360);
  text("L2", "положение ID и даты", 100, 680, 2200);
  steps("Mw122", LayoutStep::Mw122, {"6", "5"}, 2400, 680);
  text("L3", "масштаб строк", 100, 1000, 2200);
  steps("Mw12", LayoutStep::Mw12, {"5", "6"}, 2400, 1000);
  text("L4", "шрифт", 100, 1320, 1200);
  text("Me2", "", 1400, 1320, 800);
  steps("Mw0", LayoutStep::Mw0, {"5", "6"}, 2400, 1320);
  text("L5", "ширина меню", 100, 1640, 2200);
  steps("шир", LayoutStep::Shir, {"4", "3"}, 2400, 1640);
  text("L6", "ширина данных:  число / дата / качество / текст", 100, 1960, 5000);
  steps("Чис", LayoutStep::Chis, {"3", "4"}, 100, 2260);
  steps("дат", LayoutStep::Dat, {"3", "4"}, 1400, 2260);
  steps("кач", LayoutStep::Kach, {"3", "4"}, 2700, 2260);
  steps("стро", LayoutStep::Stro, {"3", "4"}, 4000, 2260);
  jirni_ = new platform::CheckBox(this);
  jirni_->setCaption("жирн");
  platform::setTwipsGeometry(*jirni_, 3500, 1320, 900, 260);
  jirni_->mouse.onMouseUp = [this](int, int, double, double) {
    after(editor_.Jirni_MouseUp(jirni_->value()));
    render();
  };
  labels_["cveet"] = captionButton(this, "цвет графиков", 3500, 1000, 1500, 260, [this] { editor_.cveet_Click(); });

  // The page shown.
  head("Настройка текущего пункта меню", kSection2);
  text("M3", "", 100, kSection2 + 340, 5000);
  opt0_ = new platform::OptionButton(this);
  opt0_->setCaption("анкета");
  platform::setTwipsGeometry(*opt0_, 100, kSection2 + 660, 1300, 260);
  // The test lets the handler act on the button being switched on and ignore the one being
  // switched off, so one choice gives one call. The editor is passed 0 for this button and 2 for
  // the other.
  opt0_->onClick = [this] {
    if (opt0_->value()) {
      editor_.opt_Click(0);
      render();
    }
  };
  opt2_ = new platform::OptionButton(this);
  opt2_->setCaption("графики");
  platform::setTwipsGeometry(*opt2_, 1500, kSection2 + 660, 1300, 260);
  opt2_->onClick = [this] {
    if (opt2_->value()) {
      editor_.opt_Click(2);
      render();
    }
  };
  text("L7", "шрифт", 100, kSection2 + 980, 1200);
  text("Me3", "", 1400, kSection2 + 980, 800);
  steps("Mw2", LayoutStep::Mw2, {"5", "6"}, 2400, kSection2 + 980);
  // Made directly because it needs a height of 520, which the text helper does not take. render
  // looks it up by this exact name to show or hide it.
  labels_["LL10(2)"] = makeCaption(this, "между строчый интервал", 100, kSection2 + 1300, 2200, 520);
  steps("Mw1", LayoutStep::Mw1, {"5", "6"}, 2400, kSection2 + 1300);
  text("L8", "ширина анкеты", 100, kSection2 + 1860, 2200);
  steps("ширанк", LayoutStep::ShirAnk, {"4", "3"}, 2400, kSection2 + 1860);
  labels_["Mcls2"] = captionButton(this, "очистить", 3600, kSection2 + 1860, 1400, 280, [this] {
    editor_.Mcls2_Click();
    render();
  });

  // One field.
  head("Настройка поля строки", kSection3 - 380);
  // The click changes the editor's model, and render then shows or hides the field list according
  // to it.
  labels_["M4"] = captionButton(this, "наим параметра", 100, kSection3, 5100, 300, [this] {
    editor_.M4_Click();
    render();
  });
  text("L9", "шрифт наименования", 100, kSection3 + 380, 2000);
  text("Me6", "", 2100, kSection3 + 380, 400);
  steps("шр1", LayoutStep::Shr1, {"5", "6"}, 2600, kSection3 + 380);
  text("L10", "шрифт данных", 100, kSection3 + 700, 2000);
  text("Me7", "", 2100, kSection3 + 700, 400);
  steps("шр2", LayoutStep::Shr2, {"5", "6"}, 2600, kSection3 + 700);
  text("L11", "отступ сверху (строк)", 100, kSection3 + 1020, 2400);
  steps("HHH2", LayoutStep::HHH2, {"6", "5"}, 2600, kSection3 + 1020);
  text("L12", "ширина данных", 100, kSection3 + 1340, 2400);
  steps("раз1", LayoutStep::Raz1, {"3", "4"}, 2600, kSection3 + 1340);
  labels_["Me4"] = captionButton(this, "слева", 3600, kSection3 + 1340, 1400, 260, [this] {
    editor_.Me4_Click();
    render();
  });
  text("L13", "высота данных", 100, kSection3 + 1660, 2400);
  steps("He22", LayoutStep::He22, {"5", "6"}, 2600, kSection3 + 1660);
  steps("He2", LayoutStep::He2, {"5", "6", "5", "6"}, 3500, kSection3 + 1660);
  text("L14", "сдвиг данных влево", 100, kSection3 + 1980, 2400);
  steps("Dvig", LayoutStep::Dvig, {"3", "4"}, 2600, kSection3 + 1980);
  text("L15", "сдвиг данных вниз", 100, kSection3 + 2300, 2400);
  steps("HHH3", LayoutStep::HHH3, {"6", "5"}, 2600, kSection3 + 2300);
  jind_ = new platform::CheckBox(this);
  jind_->setCaption("жирн");
  platform::setTwipsGeometry(*jind_, 3600, kSection3 + 2300, 900, 260);
  // Forwards the value without a render, unlike the other check box, whose handler also passes a
  // result to after.
  jind_->onClick = [this] { editor_.Jind_Click(jind_->value()); };
  labels_["CLEA"] = captionButton(this, "очистить", 100, kSection3 + 2700, 2300, 300, [this] {
    editor_.CLEA_Click();
    render();
  });
  labels_["Mcl1"] = captionButton(this, "очистить все", 2600, kSection3 + 2700, 2500, 300, [this] {
    editor_.Mcl1_Click();
    render();
  });
  // Placed just under the parameter name and over the field's rows, so while it is shown it covers
  // them. It starts hidden and is filled by render.
  viiii_ = new platform::ListBox(this);
  platform::setTwipsGeometry(*viiii_, 100, kSection3 + 300, 5100, 3000);
  viiii_->hide();
  // The index is read before render runs, since render may clear and refill the list. It must
  // match the order of the model's fieldList.
  viiii_->mouse.onMouseUp = [this](int, int, double, double) {
    editor_.VIIII_MouseUp(viiii_->ListIndex());
    render();
  };

  // The saves.
  const int bottom = kSection3 + 3200;
  // With bottom at 5610 + 3200 = 8810, the second row of this block starts at 9310 and the note
  // ends at 10210, within the window height of 10800.
  labels_["ComSBROS"] = captionButton(this, "Сброс настр ЭТОГО компа", 100, bottom, 2500, 420,
                                      [this] { after(editor_.ComSBROS_Click()); });
  labels_["Com1komp"] = captionButton(this, "сохранить для ЭТОГО компа", 2700, bottom, 2500, 420,
                                      [this] { after(editor_.Com1komp_Click()); });
  labels_["savee"] = captionButton(this, "сохранить в базе для ВСЕХ", 2700, bottom + 500, 2500, 420,
                                   [this] { after(editor_.savee_Click()); });
  labels_["note"] = makeCaption(this,
                                "Для активации настроек ПО УМОЛЧАНИЮ - нужно СБРОСИТЬ ИНДИВИДУАЛЬНЫЕ настройки формы "
                                "ЭТОГО компьютера",
                                100, bottom + 500, 2500, 900, 7);
  labels_["jmgg4"] = captionButton(this, "X", 4900, 20, 300, 260, [this] { after(editor_.jmgg4_Click()); });

  // The warning over the sections and the hint over the field section.
  pic75_ = new platform::Panel(this);
  // The captions and the OK button are children of the panel, so their coordinates count from its
  // corner and they appear and vanish with it.
  pic75_->setBorder(true);
  platform::setBackColour(*pic75_, 0xC0FFFFu);
  platform::setTwipsGeometry(*pic75_, 0, 0, 5300, 1500);
  makeCaption(pic75_, "Если при настройке что-то пошло не так", 150, 120, 5000, 280, 9, true);
  makeCaption(pic75_, "- просто не сохраняйте изменения и перезагрузите  систему", 150, 420, 5000, 520, 9);
  labels_["COK"] = captionButton(pic75_, "OK", 4000, 1050, 900, 320, [this] {
    editor_.COK_Click();
    render();
  });
  // Lies over the field section from its first row, so the controls beneath are covered until the
  // model turns the hint off.
  stroka_ = new platform::Panel(this);
  stroka_->setBorder(true);
  platform::setBackColour(*stroka_, 0xE0FFFFu);
  platform::setTwipsGeometry(*stroka_, 0, kSection3, 5300, 3000);
  makeCaption(stroka_, "Индивидуальная подстройка строки параметра данных", 150, 600, 5000, 520, 10, true);
  makeCaption(stroka_, "- щелкните мышью на наименовании параметра", 150, 1200, 5000, 520, 10);
}

void NASTR_PANEL3::render() {
  const PageLayoutEditorModel& m = editor_.model();
  // The names are wrapped in std::string because comparing two char pointers would compare
  // addresses. Me4 is the fallback, so a name added to this list without a branch of its own would
  // show the text of Me4.
  for (const char* name : {"Me2", "Me3", "Me6", "Me7", "M4", "M3", "Me4"}) {
    const std::string& t = name == std::string("Me2")   ? m.Me2
                           : name == std::string("Me3") ? m.Me3
                           : name == std::string("Me6") ? m.Me6
                           : name == std::string("Me7") ? m.Me7
                           : name == std::string("M4")  ? m.M4
                           : name == std::string("M3")  ? m.M3
                                                        : m.Me4;
    labels_.at(name)->setCaption(t);
  }
  {
    // The block limits the guard to this one write, as in the blocks that follow.
    platform::Silently quiet(*jind_);
    jind_->setValue(m.Jind);
  }
  {
    platform::Silently quiet(*jirni_);
    jirni_->setValue(m.Jirni);
  }
  {
    // Both buttons are guarded before either is written, since setting one option button may also
    // change the other.
    platform::Silently quiet0(*opt0_);
    platform::Silently quiet2(*opt2_);
    // A value other than 0 or 2 sets both buttons to false.
    opt0_->setValue(m.opt == 0);
    opt2_->setValue(m.opt == 2);
  }
  labels_.at("LL10(2)")->setVisible(m.spacingCaptionShown);
  pic75_->setVisible(m.warningShown);
  stroka_->setVisible(m.hintShown);
  // Raised above the sections each time, hint included. The field list is raised later, so it
  // would lie on top if both were shown.
  pic75_->raise();
  viiii_->setVisible(m.fieldListShown);
  // The list is rebuilt from the model on each render while it is shown, and its old items must be
  // cleared first or they would pile up.
  if (m.fieldListShown) {
    platform::Silently quiet(*viiii_);
    viiii_->Clear();
    for (const std::string& item : m.fieldList) viiii_->AddItem(item);
    viiii_->raise();
  }
}

void NASTR_PANEL3::after(LayoutAfter what) {
  auto& windows = platform::windowsOf(session());
  switch (what) {
    case LayoutAfter::Nothing: break;
    case LayoutAfter::ToFront:
      // The qualified name calls the plain Qt show instead of the form's own Show, and raise then
      // brings the window above its siblings.
      QWidget::show();
      raise();
      break;
    case LayoutAfter::Close: Unload(); break;
    case LayoutAfter::ReopenOverCard:
      // The card's unload unloaded this window; a new one comes up over the reloaded card.
      if (platform::Form* again = windows.load(ClassName)) again->Show();
      break;
    case LayoutAfter::ProgramEnds: break;
  }
}

// Called from the card's side, so the render is needed here: no control handler of this window
// follows to do it.
void NASTR_PANEL3::VIS_CTR(int position) {
  editor_.VIS_CTR(position);
  render();
}

void NASTR_PANEL3::showAdjustedPage(const std::string& pageText, double fontSize, int pageKind) {
  editor_.showAdjustedPage(pageText, fontSize, pageKind);
  render();
}

void NASTR_PANEL3::onLoad() {
  keepAboveCard(*this);
  editor_.Form_Load();
  render();
}

// Runs on later activations too, since the flag is ignored, so changes made to the model in the
// meantime become visible.
void NASTR_PANEL3::onActivate(bool) {
  editor_.Form_Activate();
  render();
}

void NASTR_PANEL3::onResize() {
  // Beside the card's right edge.
  if (auto* card = platform::windowsOf(session()).find("A_A")) {
    setLeft(card->Left() + card->Width() - 1500);
    setTop(500);
  }
}

void NASTR_PANEL3::onUnload() { editor_.Form_Unload(); }

}  // namespace design
