/*
 * Offers step buttons and two limits for the value editor's lists, all kept by a geometry object
 * that this window draws from. Steps and finished entries go to that object and are followed by
 * render, which picks the fitting set of width buttons and refreshes the two boxes. The value
 * editor opens it through openFrom, which must tell the geometry object which list is meant before
 * anything is drawn.
 */
#include "design/forms/NstMenu.h"

#include "design/forms/card_skin_paint.h"
#include "design/forms/design_controls.h"

namespace design {

NstMenu::NstMenu(model::Session& session) : Form(session, ClassName), card_(session), geometry_(session, card_) {
  setCaption("Настройка меню параметра");
  setBorderStyle(BorderStyle::FixedToolWindow);
  setWidth(5000);
  setHeight(4300);
  build();
}

void NstMenu::build() {
  makeCaption(this, "ширина     шрифт    интервал   по горизонтали", 100, 100, 4800, 260, 8, true);
  const auto pair = [this](const std::string& name, ListStep step, const char* g0, const char* g1, int left,
                           int first) {
    stepButtonPair(this, labels_, name, g0, g1, left, 420, first, [this, step](int index) {
      geometry_.step(step, index);
      render();
    });
  };
  // Two width pairs share one place with their glyphs swapped. The last argument is the first
  // index, giving "ширкаS(0)" and "(1)" here and "(2)" and "(3)" below; render shows one pair at a
  // time.
  pair("ширкаS", ListStep::Width, "43", "34", 100, 0);
  pair("ширкаS", ListStep::Width, "43", "34", 100, 2);
  pair("RшриS", ListStep::Font, "5", "6", 1200, 0);
  pair("IIntеS", ListStep::Rows, "5", "6", 2200, 0);
  pair("kviso", ListStep::Shift, "3", "4", 3400, 0);
  labels_["L1"] = makeCaption(this, "для качества", 3400, 720, 1500);
  makeCaption(this, "максимальное количество строк в столбце", 100, 1100, 3600, 400);
  tct88_ = new platform::TextBox(this);
  platform::setTwipsGeometry(*tct88_, 3800, 1100, 900, 300);
  // Keys only forward the text. The box is rewritten when it loses the focus, so typing is not
  // disturbed.
  tct88_->keys.onKeyUp = [this](int&, int) { geometry_.TCT88_KeyUp(tct88_->text()); };
  tct88_->onLostFocus = [this] {
    geometry_.TCT88_LostFocus();
    render();
  };
  makeCaption(this, "МАХ кол символов для полной очистки текстовых параметров по клавише DEL", 100, 1600, 3600, 520);
  txtDel_ = new platform::TextBox(this);
  platform::setTwipsGeometry(*txtDel_, 3800, 1600, 900, 300);
  txtDel_->keys.onKeyUp = [this](int&, int) { geometry_.TxtDEL_KeyUp(txtDel_->text()); };
  txtDel_->onLostFocus = [this] {
    geometry_.TxtDEL_LostFocus();
    render();
  };
  labels_["Com1komp"] =
      captionButton(this, "сохранить для этого компа", 100, 2500, 2300, 420, [this] { geometry_.Com1komp_Click(); });
  labels_["savee"] = captionButton(this, "сохранить для ВСЕХ", 2600, 2500, 2200, 420, [this] {
    // The window closes only when the save reports success.
    if (geometry_.savee_Click()) Unload();
  });
}

void NstMenu::render() {
  const ListGeometryModel& m = geometry_.model();
  for (const char* name : {"ширкаS(0)", "ширкаS(1)", "kviso(0)", "kviso(1)", "L1"})
    labels_.at(name)->setVisible(m.stateListGlyphs);
  // The exact opposite of the condition above, so the overlapping pairs are never both visible.
  for (const char* name : {"ширкаS(2)", "ширкаS(3)"}) labels_.at(name)->setVisible(!m.stateListGlyphs);
  showText(*tct88_, m.TCT88);
  showText(*txtDel_, m.TxtDEL);
}

void NstMenu::openFrom(int right, int top, bool fromTextList) {
  geometry_.openedFrom(fromTextList);
  // The window is placed by its right edge: right 9000 and width 5000 give left 4000.
  setLeft(right - Width());
  setTop(top);
  render();
  Show();
}

void NstMenu::onLoad() {
  keepAboveCard(*this);
  // The model must be loaded before render copies it.
  geometry_.Form_Load();
  render();
}

void NstMenu::onUnload() { geometry_.Form_Unload(); }

}  // namespace design
