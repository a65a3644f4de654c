/*
 * Shows the settings window for the card picture's size and offsets and for two numeric limits.
 * Step buttons and key releases in the text boxes go straight to settings_, which holds the
 * values; render copies its model back into the boxes. settings_ reaches the card's picture editor
 * through two callbacks, one to reposition it and one to ask its height. Saving closes this window
 * first and then offers the save dialog.
 */
#include "pictures/forms/NstPic.h"

#include "design/forms/card_skin_paint.h"
#include "design/forms/design_controls.h"
#include "model/session.h"
#include "pictures/forms/KACH_Pic.h"
#include "settings/forms/TEXsave.h"

namespace pictures {

// The callbacks capture this but are only stored here; they look the editor up when they are
// called, so it need not exist yet.
NstPic::NstPic(model::Session& session)
    : Form(session, ClassName),
      settings_(
          session, [this] { replaceEditor(); }, [this] { return editorHeight(); }) {
  setCaption("Настройка размеров картинки");
  setBorderStyle(BorderStyle::FixedToolWindow);
  setWidth(5000);
  setHeight(4300);
  build();
}

void NstPic::build() {
  design::makeCaption(this, "ширина     по вертик    высота   по горизонтали", 100, 100, 4800, 260, 8, true);
  const auto pair = [this](const std::string& name, SizeStep step, const char* g0, const char* g1, int left,
                           int first) {
    // One helper wires all four pairs, differing in the SizeStep captured and in the first button
    // index. The index of the pressed button reaches settings_, which derives the step from it.
    design::stepButtonPair(this, labels_, name, g0, g1, left, 420, first, [this, step](int index) {
      settings_.step(step, index);
      render();
    });
  };
  // Only the second width pair changes the picture editor; the first is the state list's.
  pair("ширкаS", SizeStep::Width, "43", "34", 100, 2);
  pair("RшриS", SizeStep::Vertical, "5", "6", 1200, 0);
  pair("IIntеS", SizeStep::Height, "6", "5", 2200, 0);
  pair("kviso", SizeStep::Horizontal, "3", "4", 3400, 0);
  labels_["Lcls"] = design::captionButton(this, "All cls", 3800, 760, 1000, 300, [this] { settings_.Lcls_Click(); });
  design::makeCaption(this, "максимальное количество строк в столбце", 100, 1100, 3600, 400);
  tct88_ = new platform::TextBox(this);
  platform::setTwipsGeometry(*tct88_, 3800, 1100, 900, 300);
  tct88_->keys.onKeyUp = [this](int&, int) { settings_.TCT88_KeyUp(tct88_->text()); };
  design::makeCaption(this, "МАХ кол символов для полной очистки текстовых параметров по клавише DEL", 100, 1600, 3600,
                      520);
  // Like the box above, this one reports on key release, when the text already contains the typed
  // character.
  txtDel_ = new platform::TextBox(this);
  platform::setTwipsGeometry(*txtDel_, 3800, 1600, 900, 300);
  txtDel_->keys.onKeyUp = [this](int&, int) { settings_.TxtDEL_KeyUp(txtDel_->text()); };
  labels_["savee"] =
      design::captionButton(this, "сохранить изменения", 1200, 2500, 2600, 420, [this] { savee_Click(); });
}

void NstPic::render() {
  const PictureSizeModel& m = settings_.model();
  design::showText(*tct88_, m.TCT88);
  design::showText(*txtDel_, m.TxtDEL);
}

void NstPic::replaceEditor() {
  if (auto* editor = static_cast<KACH_Pic*>(platform::windowsOf(session()).find(KACH_Pic::ClassName)))
    editor->editor().NEW_ZNACH();
}

// Zero stands for no open editor, so callers must not take it for a real height.
int NstPic::editorHeight() {
  if (auto* editor = static_cast<KACH_Pic*>(platform::windowsOf(session()).find(KACH_Pic::ClassName)))
    return editor->editor().model().window.height;
  return 0;
}

void NstPic::openFrom(int right, int top) {
  // Right-aligned to the caller: with right at 8000 and a width of 5000 the left edge is 3000.
  setLeft(right - Width());
  setTop(top);
  render();
  Show();
}

void NstPic::savee_Click() {
  // The session reference is taken before Unload, so nothing after it touches this window's
  // members.
  model::Session& s = session();
  Unload();
  settings::TEXsave::offer(s);
}

void NstPic::onLoad() {
  // Settings are loaded before render, which would otherwise show the boxes without the loaded
  // values.
  design::keepAboveCard(*this);
  settings_.Form_Load();
  render();
}

void NstPic::onUnload() { settings_.Form_Unload(); }

}  // namespace pictures
