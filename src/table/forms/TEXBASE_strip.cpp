// TEXBASE's bottom strip: the icons, the row and column steps, the counts and the scroll bars.
#include "table/forms/TEXBASE.h"

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "table/table_geometry.h"

namespace table {

// Creates the labels, buttons and scroll bars of the window's bottom strip and ties each one that
// reacts to a click or a scroll to a TableEditor handler, run inside quietly. Controls made
// through add, icon or button are registered in controls_, where Surface later finds them by their
// Control value to move, show or caption them. The quick column counts are kept in quickCounts_
// instead. Nearly all positions here are in twips with a top of 0, and Surface can change them
// afterwards.
void TEXBASE::buildBottomStrip() {
  // Takes either kind of clickable widget the strip uses; for a widget that is neither a button
  // nor a label nothing is connected. The handler pointer is captured by value because the click
  // comes long after this method has returned.
  const auto clicked = [this](QWidget* w, void (TableEditor::*handler)()) {
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      connect(b, &QPushButton::clicked, this, [this, handler] { quietly([&] { (editor_.*handler)(); }); });
    } else if (auto* l = qobject_cast<platform::Label*>(w)) {
      l->onClick = [this, handler] { quietly([&] { (editor_.*handler)(); }); };
    }
  };
  // Registered although hidden, since Surface looks controls up with at, which throws for a
  // missing one.
  add(Control::Label3, new platform::Label(client_))->hide();
  icon(Control::Image24, "анкета", 100, 600)->setToolTip("редактор анкеты в таблице");
  icon(Control::Image15, "столбцы", 750, 650)->setToolTip("команды столбцов");
  icon(Control::Image10, "сохр.", 1450, 450)->setToolTip("сохранить как");
  clicked(controls_[Control::Image24], &TableEditor::Image24_Click);
  clicked(controls_[Control::Image15], &TableEditor::Image15_Click);
  clicked(controls_[Control::Image10], &TableEditor::Image10_Click);
  icon(Control::NNastr, "резерв", 1950, 550)->setToolTip("резервы пустых строк и столбцов");
  clicked(controls_[Control::NNastr], &TableEditor::NNastr_Click);
  icon(Control::Image16, "10/20", 2550, 450)->setToolTip("10 или 20 строк");
  clicked(icon(Control::Image1600, "строк", 3050, 500), &TableEditor::Image1600_Click);
  clicked(controls_[Control::Image16], &TableEditor::ToggleTableRows);
  controls_[Control::Image1600]->setToolTip("10, 20, 30 ... строк");
  auto* fewer = button(Control::CoHH0, "−", 3600, 0, 280, 240);
  auto* more = button(Control::CoHH1, "+", 3900, 0, 280, 240);
  // Both step buttons share one handler, and its argument tells them apart: 0 for fewer rows, 1
  // for more.
  connect(fewer, &QPushButton::clicked, this, [this] { quietly([&] { editor_.CoHH_Click(0); }); });
  connect(more, &QPushButton::clicked, this, [this] { quietly([&] { editor_.CoHH_Click(1); }); });
  fewer->setToolTip("меньше строк");
  more->setToolTip("больше строк");
  clicked(button(Control::ComCol, "N", 4230, 0, 320, 330), &TableEditor::ComCol_Click);
  controls_[Control::ComCol]->setToolTip("показать или скрыть количество столбцов");

  for (std::size_t i = 0; i < kQuickColumnCounts.size(); ++i) {
    auto* l = new platform::Label(client_);
    l->setCaption(std::to_string(kQuickColumnCounts[i]));
    l->setAlignment(2);
    l->setBorderOnHover(true);
    // A pitch of 270 with a width of 260 leaves 10 twips between labels: the third, i = 2, starts
    // at 5140. The row begins at 4600, the same left as HScroll2.
    platform::setTwipsGeometry(*l, 4600 + static_cast<int>(i) * 270, 0, 260, 240);
    // The handler gets the label's position counted from 1, not the number shown on it.
    const int index = static_cast<int>(i) + 1;
    l->onClick = [this, index] { quietly([&] { editor_.Label5_Click(index); }); };
    quickCounts_.push_back(l);
  }
  hscroll2_ = add(Control::HScroll2, new platform::ScrollBar(Qt::Horizontal, client_));
  platform::setTwipsGeometry(*hscroll2_, 4600, 0, 2690, 255);
  // Set before onChange is assigned, so a value pushed up to 1 by the new minimum does not reach
  // the editor.
  hscroll2_->setMinimum(1);
  hscroll2_->onChange = [this] { quietly([&] { editor_.HScroll2_Change(hscroll2_->value()); }); };
  auto* count = add(Control::Label7, new platform::Label(client_));
  count->setAlignment(2);
  platform::setTwipsGeometry(*count, 7320, 0, 280, 240);
  clicked(button(Control::Command5, "все", 7620, 0, 450, 300), &TableEditor::Command5_Click);
  controls_[Control::Command5]->setToolTip("показать все столбцы");

  clicked(button(Control::ComN, "◄", 8100, 0, 380, 255), &TableEditor::ComN_Click);
  controls_[Control::ComN]->setToolTip("первые столбцы");
  hscroll1_ = add(Control::HScroll1, new platform::ScrollBar(Qt::Horizontal, client_));
  platform::setTwipsGeometry(*hscroll1_, 8500, 0, 3700, 255);
  hscroll1_->onChange = [this] { quietly([&] { editor_.HScroll1_Change(hscroll1_->value()); }); };
  clicked(button(Control::ComKon, "►", 13000, 0, 350, 255), &TableEditor::ComKon_Click);
  controls_[Control::ComKon]->setToolTip("последние столбцы");
  // Both labels get the same place here, so they overlap until Surface::place gives them different
  // tops.
  for (Control c : {Control::LabKA7, Control::LabKR}) {
    auto* l = add(c, new platform::Label(client_));
    l->setAlignment(1);
    platform::setTwipsGeometry(*l, 14400, 0, 800, 240);
  }
  controls_[Control::LabKA7]->setToolTip("параметров");
  controls_[Control::LabKR]->setToolTip("записей");
  clicked(icon(Control::Image7, "X", 15300, 400), &TableEditor::Image7_Click);
  controls_[Control::Image7]->setToolTip("закрыть");
  auto* gallery = add(Control::F2_12, new platform::Label(client_));
  gallery->setCaption("Gallery  F5-F10");
  platform::setTwipsGeometry(*gallery, 100, 0, 2200, 240);
  gallery->onHover = [gallery](bool entered) {
    if (entered) {
      QFont f = gallery->font();
      f.setBold(true);
      gallery->setFont(f);
    }
  };
}

}  // namespace table
