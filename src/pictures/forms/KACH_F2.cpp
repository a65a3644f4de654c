/*
 * Shows one gallery item as a picture beside its text, with a paragraph list and a command bar
 * along the bottom. Clicks, keys, resizes and loss of focus go to the ItemCard in card_, which
 * reaches the window again through the ItemCardHost overrides. render() copies the card's model
 * and layout into the controls. While it draws, rendering_ keeps the changes it makes from being
 * taken for the user's. build() has to come first, since the other methods use its pointers and
 * look labels and frames up with at().
 */
#include "pictures/forms/KACH_F2.h"

#include <QEvent>
#include <QMouseEvent>

#include "card/forms/A_A.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "pictures/forms/GALLERY.h"
#include "pictures/forms/KACH_Pic_2.h"
#include "pictures/forms/picture_controls.h"
#include "pictures/table_picture.h"
#include "platform/colours.h"
#include "platform/control_events.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace pictures {
namespace {

void place(QWidget& w, const services::TwipsRect& r) { platform::MoveControl(w, r.left, r.top, r.width, r.height); }

}  // namespace

// The card receives a reference to this window as its host while the window is still being
// constructed. The control pointers are null until build() has run, so nothing may draw before
// then.
KACH_F2::KACH_F2(model::Session& session) : Form(session, ClassName), card_(session, store_, *this), placed_(*this) {
  setCaption("GALLERY  PICTURE + TEXT");
  setBorderStyle(BorderStyle::Sizable);
  setWidth(12000);
  setHeight(9000);
  build();
}

void KACH_F2::build() {
  for (const auto& [name, l, t, w, h] :
       std::vector<std::tuple<std::string, int, int, int, int>>{{"LNOM", 30, 60, 795, 300},
                                                                {"LaANK", 1425, 45, 2565, 285},
                                                                {"LaNist", 4200, 45, 3795, 255},
                                                                {"LaFIO", 4200, 360, 3795, 285}}) {
    // Qt's parent owns the control; the map only keeps a pointer to find it by name.
    auto* label = new platform::Label(this);
    platform::setTwipsGeometry(*label, l, t, w, h);
    labels_[name] = label;
  }
  labels_.at("LaANK")->setCaption("№");
  fok_ = new platform::ImageBox(this);
  fok_->setStretch(true);
  platform::setTwipsGeometry(*fok_, 345, 705, 2370, 1890);
  fok_->onClick = [this] { View(); };
  fok_->mouse.onMouseMove = [this](int, int, double, double) {
    // At the picture's right edge while the paragraphs leave room there, else at the left.
    const int right = platform::twipsLeft(*fok_) + platform::twipsWidth(*fok_) - 10;
    // With the picture at 345 and 2370 wide, the panel goes to 2705 if the remaining window width
    // exceeds the list's, otherwise to 0. The 10 twips of overlap leave no gap between picture and
    // panel, where a move over the window's surface would hide the panel again.
    const bool room = Width() - platform::twipsWidth(*fok_) > platform::twipsWidth(*list_);
    platform::MoveControl(*picSize_, room ? right : 0, platform::twipsTop(*fok_), -1, -1);
    picSize_->show();
    picSize_->raise();
  };
  shTxt_ = new platform::Shape(this);
  text2_ = new platform::TextArea(this);
  // The text field's loss of focus is caught in eventFilter().
  text2_->installEventFilter(this);
  text2_->onChange = [this] {
    // Text written by render() comes from the model, so it must not be reported back as an edit.
    if (!rendering_) card_.Text2_Change(text2_->text());
  };
  // The card's answer replaces the key, which lets it change what is typed.
  text2_->keys.onKeyPress = [this](int& key) { key = card_.Text2_KeyPress(key); };
  // Under the mouse the text is black on white until the scheme is applied again.
  text2_->mouse.onMouseMove = [this](int, int, double, double) {
    QPalette p = text2_->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    text2_->setPalette(p);
    shTxt_->setFillColor(0xFFFFFF);
  };

  picSize_ = new platform::Panel(this);
  platform::setTwipsGeometry(*picSize_, 0, 0, 1100, 1400);
  platform::setBackColour(*picSize_, 0x404040);
  picSize_->hide();
  int top = 40;
  for (const auto& [name, caption] : std::vector<std::pair<std::string, std::string>>{
           {"LabDel", "Del"}, {"LLPaste", "Paste"}, {"LLLoad", "Re Load"}, {"Lab0", "Auto-MIN"}}) {
    // The name is copied into the handler because the click comes long after the loop's list is
    // gone. The four commands start at 40, 370, 700 and 1030, so the last ends at 1330, inside the
    // panel's 1400.
    labels_[name] = commandLabel(
        picSize_, caption, 40, top, 1000, 300,
        [this, n = name] {
          if (n == "LabDel") card_.LabDel_Click();
          else if (n == "LLPaste") card_.LLPaste_Click();
          else if (n == "LLLoad") card_.LLLoad_Click();
          else card_.Lab0_Click();
        },
        HoverLook::None);
    top += 330;
  }

  abzac2_ = new platform::Panel(this);
  platform::setBackColour(*abzac2_, 0xE0E0E0);
  abzac2_->setAutoFillBackground(true);
  tabzac2_ = new platform::TextArea(abzac2_);
  tabzac2_->setLocked(true);
  abzac2_->hide();
  list_ = new platform::Panel(this);
  // Moving over the list's background takes the preview and the size panel away.
  list_->mouse.onMouseMove = [this](int, int, double, double) {
    abzac2_->hide();
    picSize_->hide();
  };
  labels_["LabZZ"] = commandLabel(
      list_, "X", 0, 0, 300, 300, [this] { card_.LabZZ_Click(); }, HoverLook::None);

  // The menu bar Picture1, with the strip image Nizz behind its commands.
  menu_ = new platform::Panel(this);
  platform::setBackColour(*menu_, 0x404040);
  menu_->setAutoFillBackground(true);
  menu_->mouse.onMouseMove = [this](int, int, double, double) { clearLooks({labels_.at("Lab1")}); };
  nizz_ = new platform::Panel(menu_);
  nizz_->mouse.onMouseMove = [this](int, int, double, double) { plainMenu(); };
  int left = 60;
  // A command with its frame Shm(frame) (none below 0): over it, the frame turns light grey
  // and the command bold.
  const auto add = [this, &left](const char* name, const char* caption, int width, int frame,
                                 std::function<void()> click) {
    // Commands without a frame get no hover look either.
    platform::Label* l = commandLabel(menu_, caption, left, 60, width, 300, std::move(click),
                                      frame >= 0 ? HoverLook::Bold : HoverLook::None);
    platform::setForeColour(*l, 0xFFFFFF);
    l->QLabel::setAlignment(Qt::AlignCenter);
    labels_[name] = l;
    // The frame stands 40 twips out on both sides. For LaDel, left is 60 + 700 + 100 = 860, so its
    // frame starts at 820 and is 580 wide. The key is the Shm number, not the order of creation,
    // and render() relies on 3 and 10 being present.
    if (frame >= 0) frames_[frame] = litFrame(menu_, *l, left - 40, 30, width + 80, 360);
    left += width + 100;
  };
  add("Copy55", "COPY", 700, -1, [this] { card_.Copy55_Click(); });
  add("LaDel", "Del", 500, 9, [this] { card_.LaDel_Click(); });
  add("LaPst", "Paste", 650, 8, [this] { card_.LaPst_Click(); });
  add("LLod", "Load", 650, 7, [this] { card_.LLod_Click(); });
  add("Lab1", "View", 650, 6, [this] { View(); });
  platform::showPressedWhileHeld(*labels_.at("Lab1"));
  add("LGAL", "GALLERY", 1000, 5, [this] {
    // The gallery is only looked up here; if there is no such window, the click does nothing.
    if (platform::Form* g = platform::windowsOf(session()).find(GALLERY::ClassName)) g->Show();
  });
  // The arrows paint the window in the inactive title bar's colour while they size.
  const auto arrow = [this](int k) {
    platform::setBackColour(*this, 0x80000003);
    card_.LUMEN_Click(k);
  };
  // The handler takes its own copy of arrow, a local that ends with build().
  add("LUMEN(0)", "▼", 300, 0, [arrow] { arrow(0); });
  add("LUMEN(1)", "▲", 300, 1, [arrow] { arrow(1); });
  // FON_CV() reads the colour scheme from the session, so it runs after the card has handled the
  // click.
  add("izmAnk", "◐", 300, -1, [this] {
    card_.izmAnk_Click();
    FON_CV();
  });
  add("Label1", "Установить по умолчанию", 2900, 3, [this] { card_.Label1_Click(); });
  labels_.at("Label1")->hide();
  // Shm(3) marks a change waiting to be saved; the mouse does not light it.
  labels_.at("Label1")->onHover = nullptr;
  frames_.at(3)->hide();
  add("Lsave", " SAVE", 700, -1, [this] { card_.Lsave_Click(); });
  add("Label5", "Exit", 600, 10, [this] { Hide(); });
  // Without tracking, Qt reports moves only while a button is held, and mouseMoveEvent() would not
  // hide the panels on a plain hover.
  setMouseTracking(true);
}

// The names are the commands that turn bold under the mouse. A new command with a frame has to be
// added here, or it stays bold once the mouse moves onto the strip.
void KACH_F2::plainMenu() {
  for (auto& [index, frame] : frames_) frame->setBorderColor(0);
  for (const char* name : {"Label5", "LaDel", "LaPst", "LLod", "Lab1", "LGAL", "LUMEN(0)", "LUMEN(1)"})
    setBold(*labels_.at(name), false);
}

void KACH_F2::mouseMoveEvent(QMouseEvent* e) {
  // The window's own surface takes the paragraph preview and the size panel away.
  abzac2_->hide();
  picSize_->hide();
  Form::mouseMoveEvent(e);
}

void KACH_F2::onLoad() {
  model::LoadFormSettings(session(), ClassName, &placed_, 1);
  QFont f = text2_->font();
  // Only the value 1 gives bold; other values give normal weight.
  f.setBold(session().baseSettings.CardBoldAll == 1);
  text2_->setFont(f);
  FON_CV();
}

// The window is shown before the card lays it out, because render() sets the caption only on a
// visible window.
void KACH_F2::showItem() {
  FON_CV();
  Show();
  card_.Form_Resize();
  card_.PICPOK();
}

// Here the layout comes last, after the card's own opening step, whereas showItem() lays out
// first.
void KACH_F2::openFromValueEditor() {
  Show();
  card_.openFromValueEditor();
  card_.Form_Resize();
}

// Runs alike for the first and later activations: coming back to the card puts the large view
// away. A view that does not exist is not created for this.
void KACH_F2::onActivate(bool) {
  if (platform::Form* view = platform::windowsOf(session()).find(KACH_Pic_2GAL::ClassName)) view->Hide();
  setCaption(card_.caption());
}

// A minimised or maximised window is not laid out anew, and neither is one resized in the middle
// of a draw. The width is limited before the card reads it through windowSize().
void KACH_F2::onResize() {
  if (isMinimized() || isMaximized() || rendering_) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  card_.Form_Resize();
}

// The card finishes its own work first, while the controls still exist. Settings are written only
// if the placement differs from placed_, and the large view goes away together with the card.
void KACH_F2::onUnload() {
  card_.Form_Unload();
  if (geometryChanged(session(), placed_)) saveSettings();
  if (platform::Form* view = platform::windowsOf(session()).find(KACH_Pic_2GAL::ClassName)) view->Unload();
}

// The event is passed on to the base class, so the text field still handles its loss of focus
// itself.
bool KACH_F2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text2_ && event->type() == QEvent::FocusOut) card_.Text2_LostFocus();
  return Form::eventFilter(watched, event);
}

// Applies the session's colour scheme and also undoes the white hover look of the text field. A
// scheme without a background colour leaves the present colours alone.
void KACH_F2::FON_CV() {
  const auto back = itemCardBackColour(session().windowOptions.GalleryCardColourScheme);
  if (!back) return;
  // Scheme 3 still gets white text; from 4 on the text is black.
  const std::uint32_t fore = session().windowOptions.GalleryCardColourScheme <= 3 ? 0xFFFFFF : 0;
  for (QWidget* w : std::initializer_list<QWidget*>{this, text2_, shTxt_}) {
    platform::setBackColour(*w, *back);
    w->setAutoFillBackground(true);
  }
  shTxt_->setFillColor(*back);
  platform::setForeColour(*text2_, fore);
  for (const char* name : {"LNOM", "LaANK", "LaNist", "LaFIO"}) platform::setForeColour(*labels_.at(name), fore);
  // A text field fills its area with the palette's Base colour, so setting the background alone
  // would not colour it.
  QPalette p = text2_->palette();
  p.setColor(QPalette::Base, platform::toQColor(*back));
  p.setColor(QPalette::Text, platform::toQColor(fore));
  text2_->setPalette(p);
}

void KACH_F2::View() {
  auto* view = static_cast<KACH_Pic_2GAL*>(platform::windowsOf(session()).load(KACH_Pic_2GAL::ClassName));
  if (!view) return;
  // The picture is handed over before Show(), so the view does not open on its previous contents.
  view->view().fillFromItemCard(card_.model().picture);
  view->Show();
}

// Null while the gallery window does not exist; callers have to check.
Gallery* KACH_F2::gallery() {
  auto* g = static_cast<GALLERY*>(platform::windowsOf(session()).find(GALLERY::ClassName));
  return g ? &g->gallery() : nullptr;
}

void KACH_F2::appendToValueEditor(const std::string& text) {
  if (auto* card = dynamic_cast<card::A_A*>(platform::windowsOf(session()).find("A_A")))
    card->editor().appendToEditedText(text);
}

void KACH_F2::saveSettings() { model::SaveFormSettings(session(), ClassName, &placed_, 1); }

void KACH_F2::render() {
  // A draw requested during a draw is dropped, not queued.
  if (rendering_) return;
  rendering_ = true;
  const ItemCardModel& m = card_.model();
  const ItemCardLayout& l = m.layout;
  labels_.at("LNOM")->setCaption(m.LNOM);
  labels_.at("LaNist")->setCaption(m.LaNist);
  labels_.at("LaFIO")->setCaption(m.LaFIO);
  showPicture(*fok_, m.picture, true);
  fok_->setVisible(m.pictureShown);
  place(*fok_, l.fok);
  place(*text2_, l.text2);
  place(*shTxt_, l.shTxt);
  // The shape goes behind its siblings, or it would cover the text field.
  shTxt_->lower();
  text2_->setLocked(m.readOnly);
  // Equal text is not written again, since setText() would throw the cursor out of place while the
  // user types. Text that does differ puts the cursor at the end.
  if (text2_->text() != m.text) {
    platform::Silently quiet(*text2_);
    text2_->setText(m.text);
    text2_->moveCursor(QTextCursor::End);
  }
  for (const char* name : {"LLod", "LaPst", "LaDel"}) labels_.at(name)->setVisible(m.itemCommands);
  // " SAVE" while a change waits; the defaults stay offered once something changed.
  labels_.at("Lsave")->setVisible(m.savePending);
  frames_.at(3)->setVisible(m.savePending);
  if (m.savePending) labels_.at("Label1")->show();
  list_->setVisible(l.listShown);
  if (l.listShown) {
    place(*list_, l.list);
    // Rows are only added, never removed, so a label keeps its 1-based number for good and the
    // number captured in its handlers stays right. Going from five paragraphs to three merely
    // hides rows 4 and 5.
    while (rows_.size() < m.paragraphs.size()) {
      const int row = static_cast<int>(rows_.size()) + 1;
      auto* label = new platform::Label(list_);
      label->onClick = [this, row] { card_.paragraphClick(row); };
      label->onHover = [this, label, row](bool entered) {
        QFont f = label->font();
        f.setBold(entered);
        f.setUnderline(entered);
        label->setFont(f);
        // A label can outlive its paragraph, so the number is checked against the current model
        // before it is used as an index.
        if (!entered || row > static_cast<int>(card_.model().paragraphs.size())) return;
        // The whole paragraph in the preview over the picture.
        const services::TwipsRect& r = card_.model().layout.abzac2;
        platform::MoveControl(*abzac2_, r.left, r.top, std::max(r.width, 600), std::max(r.height, 600));
        // The text starts 100 in and is 250 narrower than the preview, which leaves 150 on the far
        // side: a 5000 wide preview holds text from 100 to 4850.
        platform::MoveControl(*tabzac2_, 100, 100, std::abs(std::max(r.width, 600) - 250),
                              std::abs(std::max(r.height, 600) - 250));
        tabzac2_->setText(card_.model().paragraphs[static_cast<std::size_t>(row - 1)]);
        abzac2_->show();
        abzac2_->raise();
      };
      rows_.push_back(label);
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const bool shown = i < m.paragraphs.size();
      rows_[i]->setVisible(shown);
      if (!shown) continue;
      rows_[i]->setCaption(std::to_string(i + 1) + "  " + m.paragraphs[i]);
      // Starting from the label's present font keeps the bold and underline of a row under the
      // mouse.
      QFont f = rows_[i]->font();
      f.setPointSizeF(l.fontSize);
      rows_[i]->setFont(f);
      // With a row height of 300 the rows start at 300, 600 and 900, each 20 twips shorter than
      // its step so that neighbours do not touch.
      platform::MoveControl(*rows_[i], 100, static_cast<int>(i) * l.rowHeight + 300, l.list.width - 800,
                            l.rowHeight - 20);
    }
    platform::MoveControl(*labels_.at("LabZZ"), l.list.width - 1000, l.list.height - 400, -1, -1);
  }
  platform::MoveControl(*menu_, 0, ScaleHeight() - 450, ScaleWidth(), 450);
  platform::MoveControl(*nizz_, 0, 0, ScaleWidth(), 450);
  nizz_->lower();
  // In a 12000 wide window Exit spans 10600 to 11200 and its frame 10500 to 11300. Very narrow
  // windows stop both at 0.
  platform::setTwipsLeft(*labels_.at("Label5"), std::max(0, Width() - 1400));
  platform::MoveControl(*frames_.at(10), std::max(0, Width() - 1500), -1, 800, -1);
  if (isVisible()) setCaption(m.caption.empty() ? card_.caption() : m.caption);
  // A return added anywhere above would leave the flag set and block later draws.
  rendering_ = false;
}

}  // namespace pictures
