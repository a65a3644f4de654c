/*
 * Builds a form with a copy of the calculator's panel and a column of group rows, each a caption
 * with two number boxes. The constructor makes the panel and the first row, onLoad adds the other
 * rows hidden on top of it, and onResize spreads them downwards, names them and shows them. The
 * rows live in three parallel arrays indexed from 1, so the same index must mean the same group in
 * all of them.
 */
#include "stat_tables/forms/XXi2.h"

#include <string>

#include "platform/placement_ui.h"

namespace stat_tables {
namespace {

// Creates a control, names it and places it in twips. The parent owns the new widget, as usual in
// Qt, so callers may drop the returned pointer.
template <class T>
T* place(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* w = new T(parent);
  w->setObjectName(name);
  platform::MoveControl(*w, left, top, width, height);
  return w;
}

platform::Label* addCaption(QWidget* parent, const QString& name, const std::string& text, int left, int top,
                            int width) {
  auto* l = place<platform::Label>(parent, name, left, top, width, 300);
  l->setCaption(text);
  return l;
}

QPushButton* addButtonTo(QWidget* parent, const QString& name, const char* text, int left, int top, int width) {
  auto* b = place<QPushButton>(parent, name, left, top, width, 400);
  b->setText(QString::fromUtf8(text));
  return b;
}

constexpr int kLab1Left = 100, kN11Left = 1500, kN12Left = 2700, kFirstTop = 900;

}  // namespace

XXi2::XXi2(model::Session& s) : Form(s, ClassName) {
  setCaption("Form1");
  platform::setTwipsGeometry(*this, 1000, 1000, 14000, 9500);
  // The copy of the calculator's panel.
  auto* nnn = place<platform::Panel>(this, "PicNNN", 5300, 100, 8600, 2700);
  nnn->setBorder(true);
  addCaption(nnn, "Label14_1", "Достоверность разности по   < n >", 100, 60, 5000);
  addCaption(nnn, "Label14_2", "Заполните поля  N   n      и нажмите кнопку < p = >", 100, 400, 6000);
  addCaption(nnn, "Label10", "N          n", 300, 760, 2000);
  addCaption(nnn, "Label7", "P                  M", 2600, 760, 2400);
  int top = 1100;
  for (const auto& names : {std::array<const char*, 4>{"Text41", "Text32", "Text33", "Text34"},
                            std::array<const char*, 4>{"Text42", "Text36", "Text37", "Text38"}}) {
    for (int i = 0; i < 4; ++i)
      place<platform::TextBox>(nnn, QString::fromUtf8(names[static_cast<std::size_t>(i)]),
                               100 + i * 1200 + (i >= 2 ? 200 : 0), top, 1100, 330);
    top += 450;
  }
  addButtonTo(nnn, "Command10", "p =", 5300, 1100, 700);
  place<platform::TextBox>(nnn, "Text39", 6100, 1100, 1200, 330);
  addCaption(nnn, "Label22", "t =", 5300, 1600, 700);
  place<platform::TextBox>(nnn, "Text40", 6100, 1550, 1200, 330);
  addButtonTo(nnn, "OtdPan", "отдельная панель", 100, 2100, 2600);
  // The groups.
  addCaption(this, "Label14_2", "Заполните поля  N   n      и нажмите кнопку < p = >", 100, 100, 5100);
  addButtonTo(this, "Command1", "p =", 4300, 450, 700);
  groups_ = place<platform::Panel>(this, "PicGroups", 0, 0, 5200, 9000);
  // This panel covers the area of the caption and of Command1, which are children of the form. It
  // must lie below them, or it would hide them.
  groups_->lower();
  lab1_[1] = addCaption(groups_, "Lab1_1", "1. группа", kLab1Left, kFirstTop, 1300);
  n11_[1] = place<platform::TextBox>(groups_, "n11_1", kN11Left, kFirstTop, 1100, 330);
  n11_[1]->setText("n11");
  n12_[1] = place<platform::TextBox>(groups_, "n12_1", kN12Left, kFirstTop, 1100, 330);
  n12_[1]->setText("n12");
}

// Creates rows 2 to kGroups at the place of the first one. They stay hidden until onResize gives
// each its own height. Running this twice would create a second set and lose the pointers to the
// first.
void XXi2::onLoad() {
  for (int i = 2; i <= kGroups; ++i) {
    const QString n = QString::number(i);
    lab1_[static_cast<std::size_t>(i)] = addCaption(groups_, "Lab1_" + n, "", kLab1Left, kFirstTop, 1300);
    n11_[static_cast<std::size_t>(i)] = place<platform::TextBox>(groups_, "n11_" + n, kN11Left, kFirstTop, 1100, 330);
    n12_[static_cast<std::size_t>(i)] = place<platform::TextBox>(groups_, "n12_" + n, kN12Left, kFirstTop, 1100, 330);
    for (QWidget* w : {static_cast<QWidget*>(lab1_[static_cast<std::size_t>(i)]),
                       static_cast<QWidget*>(n11_[static_cast<std::size_t>(i)]),
                       static_cast<QWidget*>(n12_[static_cast<std::size_t>(i)])})
      w->hide();
  }
}

void XXi2::onResize() {
  // The first row is the anchor and never moves here; the others are measured from it.
  const int first = platform::twipsTop(*n11_[1]);
  for (int i = 2; i <= kGroups; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // A resize can come before onLoad has made the rows, and those still missing are passed over.
    if (!n11_[k]) continue;
    // Row 2 lies one kGroupStep below the first, row 3 two steps below.
    const int top = first + (i - 1) * kGroupStep;
    // Only the top is given; -1 stands for the values that are not being set, so the columns keep
    // their places.
    platform::MoveControl(*n11_[k], -1, top, -1, -1);
    platform::MoveControl(*n12_[k], -1, top, -1, -1);
    platform::MoveControl(*lab1_[k], -1, top, -1, -1);
    // The captions are set here because onLoad leaves them empty. Row 1 has its own from the
    // constructor, with a dot after the number.
    lab1_[k]->setCaption(std::to_string(i) + " группа");
    for (QWidget* w : {static_cast<QWidget*>(n11_[k]), static_cast<QWidget*>(n12_[k]), static_cast<QWidget*>(lab1_[k])})
      w->show();
  }
}

}  // namespace stat_tables
