/*
 * Lays out the card's appearance settings and passes what the user does to an editor object that
 * holds the state. Control events call the editor, and render copies the editor's model back into
 * the check boxes, text boxes and font list. The save, reset and close buttons return a follow-up
 * code, which after turns into closing the window or closing it and offering a save. Colours take
 * their own path: they are painted from the card's skin when the window loads, not from the model.
 */
#include "design/forms/NASTR07.h"

#include "design/forms/card_skin_paint.h"
#include "design/forms/design_controls.h"
#include "platform/colours.h"
#include "platform/control_events.h"
#include "settings/forms/TEXsave.h"

namespace design {

// The editor is constructed with card_, so card_ has to stay declared before editor_ in the class.
// Controls are built last because their handlers use the editor.
NASTR07::NASTR07(model::Session& session) : Form(session, ClassName), card_(session), editor_(session, card_) {
  setCaption("Настройка оформления анкетной формы");
  setBorderStyle(BorderStyle::FixedToolWindow);
  setWidth(7400);
  setHeight(7600);
  build();
}

void NASTR07::build() {
  // The colour slots: a background row and a text row under the pairs' names.
  static constexpr const char* kColumns[] = {"маркеры", "меню", "анкета", "данные", "ввод данных"};
  // The arrays run in parallel with kColumns. Column 2, "анкета", has background slot 3 and text
  // slot 4. Together the two arrays use the slots 1 to 10 once each, which leaves slot 0 for the
  // defaults label.
  static constexpr int kBack[] = {9, 1, 3, 8, 5};
  static constexpr int kText[] = {10, 2, 4, 7, 6};
  makeCaption(this, "  цвет фона", 100, 560, 1300);
  makeCaption(this, "  цвет текста", 100, 960, 1300);
  for (int c = 0; c < 5; ++c) {
    // Columns are 1180 apart and 1150 wide, so the last one starts at 1400 + 4 * 1180 = 6120 and
    // ends at 7270, inside the window width of 7400.
    const int left = 1400 + c * 1180;
    makeCaption(this, kColumns[c], left, 200, 1150, 300, 8, true);
    for (int row = 0; row < 2; ++row) {
      const int slot = row == 0 ? kBack[c] : kText[c];
      platform::Label* l = captionButton(this, row == 0 ? "фон" : "текст", left, 520 + row * 400, 1100, 340,
                                         [this, slot] { editor_.LabCvet_Click(slot); });
      labCvet_[static_cast<std::size_t>(slot)] = l;
    }
  }
  // Slot 0 must be filled before the loop below, which dereferences all eleven entries.
  labCvet_[0] =
      captionButton(this, "настройки по умолчанию", 1400, 1400, 3000, 320, [this] { editor_.LabCvet0_Click(); });
  // A colour label shows a single border while the mouse is over it; the defaults label looks
  // pressed while the button is held on it.
  for (platform::Label* l : labCvet_) {
    l->setBorder(false);
    l->setBorderOnHover(true);
  }
  platform::Label* defaults = labCvet_[0];
  defaults->mouse.onMouseDown = [defaults](int, int, double, double) {
    defaults->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  };
  defaults->mouse.onMouseUp = [defaults](int, int, double, double) { defaults->setFrameStyle(QFrame::NoFrame); };

  // The enum value is the index into boxes_, and render dereferences all nine entries, so a box
  // without a row here would leave a null pointer behind.
  struct BoxRow {
    AppearanceBox box;
    const char* text;
    int left, top;
  } rows[] = {
      {AppearanceBox::CFonA, "фон текста анкеты", 100, 1900},
      {AppearanceBox::CFonB, "фон данных", 3700, 1900},
      {AppearanceBox::Czast, "убрать фон-картинку", 100, 2250},
      {AppearanceBox::Cpodl, "убрать мини-фон", 3700, 2250},
      {AppearanceBox::chhh2, "рамка", 100, 2600},
      {AppearanceBox::chhh2M, "рамка меню", 3700, 2600},
      {AppearanceBox::VKL_EXL, "Вкл шаблон Excel", 100, 2950},
      {AppearanceBox::Cxlsx, "*.xlsx", 3700, 2950},
      {AppearanceBox::PSpecForm, "спец форма", 100, 3300},
  };
  for (const BoxRow& r : rows) {
    auto* b = new platform::CheckBox(this);
    b->setCaption(r.text);
    platform::setTwipsGeometry(*b, r.left, r.top, 2400, 300);
    const AppearanceBox which = r.box;
    // The boxes act when the mouse is released on them (the Excel box on its click); by then
    // the box shows its new value.
    b->mouse.onMouseUp = [this, b, which](int, int, double, double) {
      // The Excel box reports through onClick below. Without this return one click would reach the
      // editor twice.
      if (which == AppearanceBox::VKL_EXL) return;
      editor_.box(which, b->value());
    };
    if (which == AppearanceBox::VKL_EXL) b->onClick = [this, b] { editor_.box(AppearanceBox::VKL_EXL, b->value()); };
    boxes_[static_cast<std::size_t>(which)] = b;
  }
  makeCaption(this, "Для старых шаблонов в настройках", 4800, 3000, 2500, 400, 7);
  // The box parameter is a reference to a member pointer, so the key handler's capture by
  // reference refers to the window's own field and stays valid after this function returns. It
  // must not be given a local pointer.
  const auto widthBox = [this](platform::TextBox*& box, int left, int top, auto onKey) {
    box = new platform::TextBox(this);
    platform::setTwipsGeometry(*box, left, top, 700, 300);
    box->keys.onKeyUp = [this, &box, onKey](int&, int) { (editor_.*onKey)(box->text()); };
  };
  widthBox(twram0_, 1600, 2600, &AppearanceEditor::TWram0_KeyUp);
  widthBox(twramM_, 5600, 2600, &AppearanceEditor::TWramM_KeyUp);

  makeCaption(this, "шрифт анкеты", 100, 3750, 1500);
  makeCaption(this, "шрифт данных", 100, 4150, 1500);
  // A click can change what the model shows, such as the font list, so it is followed by render.
  // The key handler leaves render out and just forwards the text being typed.
  const auto fontBox = [this](platform::TextBox*& box, int top, void (AppearanceEditor::*onClick)(),
                              void (AppearanceEditor::*onKey)(const std::string&)) {
    box = new platform::TextBox(this);
    platform::setTwipsGeometry(*box, 1700, top, 2400, 300);
    box->onClick = [this, onClick] {
      (editor_.*onClick)();
      render();
    };
    box->keys.onKeyUp = [this, &box, onKey](int&, int) { (editor_.*onKey)(box->text()); };
  };
  fontBox(tfonA_, 3750, &AppearanceEditor::TfonA_Click, &AppearanceEditor::TfonA_KeyUp);
  fontBox(tfonB_, 4150, &AppearanceEditor::TfonB_Click, &AppearanceEditor::TfonB_KeyUp);
  comboFont_ = new platform::ComboBox(false, this);
  for (const char* font : {"Arial", "Times New Roman", "Tahoma", "MS Sans Serif"}) comboFont_->AddItem(font);
  platform::setTwipsGeometry(*comboFont_, 4300, 3750, 2600, 300);
  comboFont_->hide();
  // The chosen font goes to the editor, which knows which of the two font boxes it belongs to;
  // render then updates the box and the list's visibility.
  comboFont_->onClick = [this] {
    editor_.ComboFont_MouseUp(comboFont_->text());
    render();
  };

  labels_["CmZast"] = captionButton(this, "задать фон-картинку", 100, 4700, 3000, 380, [this] { CmZast_Click(); });
  labels_["LUdal"] = captionButton(this, "Удалить запись", 3700, 4700, 3000, 380, [this] { editor_.LUdal_Click(); });
  labels_["inisave"] = captionButton(this, "СОХРАНИТЬ настройки для этого компьютера", 100, 5300, 3400, 480,
                                     [this] { after(editor_.inisave_Click()); });
  labels_["savee"] = captionButton(this, "сохранить в базе для ВСЕХ в сети", 3700, 5300, 3400, 480,
                                   [this] { after(editor_.savee_Click()); });
  labels_["ComSBROS"] =
      captionButton(this, "Сброс настр ЭТОГО компа", 100, 5950, 3400, 400, [this] { after(editor_.ComSBROS_Click()); });
  labels_["Image2"] =
      captionButton(this, "закрыть и сохранить", 3700, 5950, 2400, 400, [this] { after(editor_.Image2_Click()); });
  labels_["jmgg4"] = captionButton(this, "X", 6900, 20, 300, 260, [this] { after(editor_.jmgg4_Click()); });
}

// Starts at 1 because slot 0 is the defaults label and holds no colour of the card. Either colour
// of a slot may be absent, and then the label keeps the one it has.
void NASTR07::showColours(const CardSkin& skin) {
  for (int i = 1; i <= 10; ++i) {
    const Colours& c = skin.colourLabels[static_cast<std::size_t>(i)];
    platform::Label& l = *labCvet_[static_cast<std::size_t>(i)];
    if (c.back) platform::setBackColour(l, *c.back);
    if (c.fore) platform::setForeColour(l, *c.fore);
  }
}

// The model's boxes use the same order as boxes_, so one index serves both. The guard is created
// anew for each box and ends with its own pass.
void NASTR07::render() {
  const AppearanceModel& m = editor_.model();
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    platform::Silently quiet(*boxes_[i]);
    boxes_[i]->setValue(m.boxes[i]);
  }
  for (auto [box, text] : {std::pair{twram0_, &m.TWram0}, std::pair{twramM_, &m.TWramM}, std::pair{tfonA_, &m.TfonA},
                           std::pair{tfonB_, &m.TfonB}}) {
    // A box that already shows the model's text is left untouched, so a render caused by another
    // control does not rewrite it.
    if (box->text() == *text) continue;
    platform::Silently quiet(*box);
    box->setText(*text);
  }
  comboFont_->setVisible(m.fontListShown);
}

void NASTR07::after(AppearanceAfter what) {
  switch (what) {
    case AppearanceAfter::Nothing: break;
    case AppearanceAfter::Close:
    case AppearanceAfter::CloseWithCard: Unload(); break;
    case AppearanceAfter::CloseOfferSave: {
      // The session is taken before Unload so that the offer, which must follow the closing, no
      // longer needs anything from this window.
      model::Session& s = session();
      Unload();
      settings::TEXsave::offer(s);
      break;
    }
  }
}

// The editor loads first because render merely copies its model; the colours come from the skin
// that CVETA_ALL returns for the session.
void NASTR07::onLoad() {
  keepAboveCard(*this);
  editor_.Form_Load();
  showColours(CVETA_ALL(session()));
  render();
}

void NASTR07::onActivate(bool) { editor_.Form_Activate(); }
void NASTR07::onUnload() { editor_.Form_Unload(); }

}  // namespace design
