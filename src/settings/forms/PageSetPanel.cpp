/*
 * Lays out the editor of the card's page menu and binds its controls to editor_, which owns the
 * rules and the model. Control events go to the editor through act(), and render() then copies the
 * model back into the controls; the box key press and the hint's OK are the exceptions. The panel
 * also hands itself to the editor and reaches the card and main windows by looking them up in the
 * session. load() must come before settingsClosed(), which compares the page lists with the copies
 * load() took.
 */
#include "settings/forms/PageSetPanel.h"

#include "card/forms/A_A.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/placement_ui.h"

namespace settings {

namespace {

// Twips. Box i starts at kBoxTop + kBoxStep * i, so box 2 is at 1600 + 540 = 2140; the step equals
// the box height, which leaves no gaps between boxes.
constexpr int kBoxLeft = 200, kBoxTop = 1600, kBoxStep = 270, kBoxWidth = 3000;
constexpr int kGrid4Left = 3700, kGrid3Left = 8700, kGridTop = 1000;

const char* const kHintText =
    "Пункт меню анкеты - страница записи.\n\n"
    "АНКЕТА (статический пункт): по одному значению каждого параметра - имя и значение.\n\n"
    "ТАБЛИЦА - ГРАФИКИ (динамический пункт): первым ставится СВОЯ динамическая дата, за ней "
    "динамические параметры; значения по датам показываются таблицей и графиками.";

}  // namespace

// The editor receives this panel before any control exists, so its constructor must not call back
// into methods that use them, such as focusBox().
PageSetPanel::PageSetPanel(QWidget& panel, model::Session& session)
    : s_(session), panel_(panel), editor_(session, *this) {
  makeLabel(" 1. Создайте статический или динамический пункт меню анкеты (>1 значен)", 200, 50, 3400, 600);
  makeLabel(" 2. Задайте нужные параметры в пункт МЕНЮ в удобном порядке", kGrid4Left, 100, 4800, 450);
  makeLabel("НАБОР параметров в пункт меню", kGrid4Left, 620, 4800, 285);
  platform::Label* forms = makeLabel("Меню АВТО-ФОРМ", kBoxLeft, kBoxTop - 225, kBoxWidth, 225);
  forms->setWordWrap(false);
  forms->setFont(platform::makeFont("Arial", 7));
  const char* kinds[2] = {"АНКЕТА стат. пункт 1 знач", "ТАБЛИЦА ( графики ) динам. пункт  >1 значения"};
  for (int i = 0; i < 2; ++i) {
    platform::Label* l = makeLabel(kinds[i], kBoxLeft, 660 + 290 * i, 3400, i == 0 ? 285 : 420);
    l->setTransparent(false);
    l->mouse.onMouseUp = [this, i](int, int, double, double) { act([this, i] { editor_.LabAnkDin_MouseUp(i); })(); };
    // Stays hidden until render() finds kindLabelsShown set in the model.
    l->hide();
    labAnkDin_[static_cast<std::size_t>(i)] = l;
  }
  for (int i = 0; i < kPageBoxes; ++i) {
    auto* t = new platform::TextBox(&panel_);
    t->setFont(platform::makeFont("Arial", 8));
    platform::setTwipsGeometry(*t, kBoxLeft, kBoxTop + kBoxStep * i, kBoxWidth, kBoxStep);
    t->onClick = [this, i] { act([this, i] { editor_.T3_Click(i); })(); };
    // The editor's answer replaces the key through the reference, so it can change what the box
    // receives. There is no render() here, because the character has not reached the box yet.
    t->keys.onKeyPress = [this, i](int& key) { key = editor_.T3_KeyPress(i, key); };
    t->keys.onKeyDown = [this, i](int& key, int) {
      const int k = key;
      act([this, i, k] { editor_.T3_KeyDown(i, k); })();
    };
    // On key up the box already holds the typed character, so its full text is passed along with
    // the key.
    t->keys.onKeyUp = [this, i, t](int& key, int) {
      const int k = key;
      act([this, i, k, t] { editor_.T3_KeyUp(i, k, t->text()); })();
    };
    t3_[static_cast<std::size_t>(i)] = t;
  }
  sc3_ = new platform::ScrollBar(Qt::Vertical, &panel_);
  platform::setTwipsGeometry(*sc3_, kBoxLeft + kBoxWidth, kBoxTop, 255, kBoxStep * kPageBoxes);
  // render() writes the scroll value back under Silently, so this handler does not set itself off
  // again.
  sc3_->onChange = [this] { act([this] { editor_.SC3_Change(sc3_->value()); })(); };
  const int foot = kBoxTop + kBoxStep * kPageBoxes + 100;
  makeButton("Комманда20", "INS", kBoxLeft, foot, 700, [this] { editor_.Komanda20_Click(); });
  makeButton("Комманда19", "DEL", kBoxLeft + 750, foot, 700, [this] { editor_.Komanda19_Click(); });
  makeButton("Комманда21", "▼", kBoxLeft + 1500, foot, 500, [this] { editor_.Komanda21_Click(); });
  makeButton("Комманда22", "▲", kBoxLeft + 2050, foot, 500, [this] { editor_.Komanda22_Click(); });
  check1_ = new platform::CheckBox(&panel_);
  check1_->setCaption("Динамика   ГРАФИКИ + ТАБЛИЦА");
  check1_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*check1_, kBoxLeft, foot + 450, 3400, 300);
  check1_->mouse.onMouseUp = [this](int, int, double, double) {
    act([this] { editor_.Check1_MouseUp(check1_->value()); })();
  };
  cVisMenu_ = new platform::CheckBox(&panel_);
  cVisMenu_->setCaption("скрыть меню (для одного пункта)");
  cVisMenu_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*cVisMenu_, kBoxLeft, foot + 800, 3400, 300);
  cVisMenu_->mouse.onMouseUp = [this](int, int, double, double) {
    act([this] { editor_.CVisMenu_MouseUp(cVisMenu_->value()); })();
  };

  grid4_ = new platform::FlexGrid(&panel_);
  grid4_->setCols(3);
  grid4_->setFixedCols(0);
  platform::setTwipsGeometry(*grid4_, kGrid4Left, kGridTop, 4700, 8300);
  // A click outside the cells can give a negative row or column; it is dropped before it could
  // index the model.
  grid4_->onClick = [this] {
    const int row = grid4_->mouseRow(), col = grid4_->mouseCol();
    if (row >= 0 && col >= 0) act([this, row, col] { editor_.Grid4_Click(row, col); })();
  };
  grid3_ = new platform::FlexGrid(&panel_);
  grid3_->setCols(3);
  grid3_->setFixedCols(0);
  platform::setTwipsGeometry(*grid3_, kGrid3Left, kGridTop, 4450, 9000);
  grid3_->onClick = [this] {
    const int row = grid3_->mouseRow();
    if (row >= 0) act([this, row] { editor_.Grid3_Click(row); })();
  };
  // The grid above ends at 1000 + 8300 = 9300, so the buttons start at 9400, 100 twips below it.
  // resized() later moves both.
  const int posFoot = kGridTop + 8400;
  makeButton("Комманда15", "INS", kGrid4Left, posFoot, 700, [this] { editor_.Komanda15_Click(); });
  makeButton("Комманда17", "DEL", kGrid4Left + 750, posFoot, 700, [this] { editor_.Komanda17_Click(); });
  makeButton("Комманда14", "▼", kGrid4Left + 1500, posFoot, 500, [this] { editor_.Komanda14_Click(); });
  makeButton("Комманда3", "▲", kGrid4Left + 2050, posFoot, 500, [this] { editor_.Komanda3_Click(); });
  makeButton("Комманда18", "очистить все", kGrid4Left + 2600, posFoot, 1500, [this] { editor_.Komanda18_Click(); });
  // pict_ is created only further down; the handler reads the member at click time, so the order
  // does no harm.
  makeButton("LSave", "?", kGrid4Left + 4200, posFoot, 400, [this] { pict_->show(); });

  // Created after the grids and boxes because Qt stacks later children on top: the hint spans 690
  // to 7190 across and must cover the boxes and part of grid4_.
  pict_ = new platform::Panel(&panel_);
  pict_->setAutoFillBackground(true);
  pict_->setBorder(true);
  platform::setBackColour(*pict_, 0xE0FFFFu);
  platform::setTwipsGeometry(*pict_, 690, 200, 6500, 3600);
  auto* hint = new platform::Label(pict_);
  hint->setWordWrap(true);
  hint->setFont(platform::makeFont("Arial", 9));
  hint->setCaption(kHintText);
  platform::setTwipsGeometry(*hint, 150, 100, 6200, 2700);
  p2ookaz_ = new platform::CheckBox(pict_);
  p2ookaz_->setCaption("больше не показывать");
  p2ookaz_->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*p2ookaz_, 150, 3000, 3000, 300);
  p2ookaz_->mouse.onMouseUp = [this](int, int, double, double) {
    act([this] { editor_.p2ookaz_MouseUp(p2ookaz_->value()); })();
  };
  auto* ok = new platform::Label(pict_);
  ok->setCaption("OK");
  ok->setBorder(true);
  // Qualified to reach Qt's own alignment flags, since platform::Label has a setAlignment that
  // takes a plain number.
  ok->QLabel::setAlignment(Qt::AlignCenter);
  platform::setTwipsGeometry(*ok, 5300, 3000, 900, 330);
  // Only hides the hint. render() does not touch its visibility, so it stays closed until "?" or
  // the next load().
  ok->onClick = [this] { pict_->hide(); };
  buttons_["Command3"] = ok;
  pict_->hide();
}

platform::Label* PageSetPanel::makeLabel(const std::string& caption, int left, int top, int width, int height) {
  auto* l = new platform::Label(&panel_);
  l->setCaption(caption);
  l->setWordWrap(true);
  l->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*l, left, top, width, height);
  return l;
}

// The name becomes the key in buttons_, by which resized() finds the button, so it must be unique
// and spelled the same there.
platform::Label* PageSetPanel::makeButton(const std::string& name, const std::string& caption, int left, int top,
                                          int width, std::function<void()> click) {
  platform::Label* b = makeLabel(caption, left, top, width, 330);
  b->setBorder(true);
  b->setFont(platform::makeFont("Arial", 9, true));
  b->QLabel::setAlignment(Qt::AlignCenter);
  b->onClick = act(std::move(click));
  buttons_[name] = b;
  return b;
}

// Wraps a handler so that render() follows it. The result holds this panel's pointer and must not
// outlive it; event lambdas call the result at once, while makeButton() stores it.
std::function<void()> PageSetPanel::act(std::function<void()> f) {
  return [this, f = std::move(f)] {
    f();
    render();
  };
}

// The copies are taken after the editor has loaded, so anything its loading puts into the page
// lists does not count as a change in settingsClosed().
void PageSetPanel::load() {
  editor_.load();
  namesAtLoad_ = s_.base.PageNames.items();
  kindsAtLoad_ = s_.base.PageKinds.items();
  columnsAtLoad_ = s_.base.PageColumns.items();
  pict_->setVisible(editor_.model().hintShown);
  render();
}

void PageSetPanel::resized(int grid3Height, int grid4Height, int footTop, int pictTop) {
  platform::setTwipsHeight(*grid3_, grid3Height);
  platform::setTwipsHeight(*grid4_, grid4Height);
  // at() throws for an unknown name, so each of these must have been made by makeButton() in the
  // constructor.
  for (const char* name : {"Комманда15", "Комманда17", "Комманда14", "Комманда3", "Комманда18", "LSave"})
    platform::setTwipsTop(*buttons_.at(name), footTop);
  platform::setTwipsTop(*pict_, pictTop);
}

// Safe to repeat after any event: Silently keeps the writes from raising change handlers, and most
// values are written only when they differ.
void PageSetPanel::render() {
  const PageSetModel& m = editor_.model();
  for (int i = 0; i < kPageBoxes; ++i) {
    platform::TextBox& t = *t3_[static_cast<std::size_t>(i)];
    platform::Silently quiet(t);
    // Setting the text moves the caret to the end, and render() runs after each key, so an
    // unchanged box is left alone to keep the user's place.
    if (t.text() != m.boxText[static_cast<std::size_t>(i)]) t.setText(m.boxText[static_cast<std::size_t>(i)]);
    platform::setBackColour(t, m.boxBack[static_cast<std::size_t>(i)]);
  }
  {
    platform::Silently quiet(*sc3_);
    // The maximum goes first; otherwise a new value above the old maximum would be cut down to it.
    sc3_->setMax(m.scrollMax);
    if (sc3_->value() != m.scrollValue) sc3_->setValue(m.scrollValue);
  }
  for (int i = 0; i < 2; ++i) {
    platform::Label& l = *labAnkDin_[static_cast<std::size_t>(i)];
    l.setVisible(m.kindLabelsShown);
    platform::setBackColour(l, m.kindBack[static_cast<std::size_t>(i)]);
    platform::setForeColour(l, m.kindFore[static_cast<std::size_t>(i)]);
  }
  {
    platform::Silently quiet(*cVisMenu_);
    cVisMenu_->setValue(m.hideMenu);
  }
  {
    platform::Silently quiet(*p2ookaz_);
    p2ookaz_->setValue(m.hintOff);
  }
  const auto fill = [](platform::FlexGrid& g, const std::vector<std::array<std::string, 3>>& rows) {
    platform::Silently quiet(g);
    // One row is fixed as the heading and the grid needs at least one ordinary row besides, so 0
    // or 1 model rows still give 2, while 5 give 5.
    const int n = std::max(static_cast<int>(rows.size()), 2);
    if (g.rows() != n) g.setRows(n);
    if (g.fixedRows() != 1) g.setFixedRows(1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 3; ++c)
        if (g.textMatrix(r, c) != rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
          g.setTextMatrix(r, c, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  };
  fill(*grid3_, m.grid3);
  grid3_->setColWidth(0, 400);
  grid3_->setColWidth(1, 3250);
  grid3_->setColWidth(2, 500);
  fill(*grid4_, m.grid4);
  grid4_->setColWidth(0, 300);
  grid4_->setColWidth(1, 3400);
  grid4_->setColWidth(2, 500);
  {
    platform::Silently quiet(*grid4_);
    // Cell colours are set through the current cell, so the user's position is remembered here and
    // put back after the painting.
    const int row = grid4_->row(), col = grid4_->col();
    // Shading covers column 1 from row 3 down and stops at the shorter of the shade list and the
    // grid.
    for (int r = 3; r < static_cast<int>(m.grid4Shade.size()) && r < grid4_->rows(); ++r) {
      const std::uint32_t shade = m.grid4Shade[static_cast<std::size_t>(r)];
      if (grid4_->cellBackColorAt(r, 1) == shade) continue;
      grid4_->setRow(r);
      grid4_->setCol(1);
      grid4_->setCellBackColor(shade);
    }
    // Painted after the shading so that the mark wins over the shade of its row.
    if (m.grid4Marked && m.grid4Marked->first < grid4_->rows() && m.grid4Marked->second < 3) {
      grid4_->setRow(m.grid4Marked->first);
      grid4_->setCol(m.grid4Marked->second);
      grid4_->setCellBackColor(kBoxBack);
    }
    // Clamped to the grid: with 5 rows, a remembered row of -1 becomes 0 and 7 becomes 4.
    grid4_->setRow(std::clamp(row, 0, grid4_->rows() - 1));
    grid4_->setCol(std::clamp(col, 0, 2));
    if (m.grid4TopRow < grid4_->rows() && grid4_->topRow() != m.grid4TopRow) grid4_->setTopRow(m.grid4TopRow);
  }
}

// ---- the card ----

namespace {
// Null when no card is open. The card is looked up on each call and not stored, since it can close
// while this panel lives. The cast relies on ClassName belonging to card::A_A alone.
card::A_A* cardOf(model::Session& s) {
  return static_cast<card::A_A*>(platform::windowsOf(s).find(card::A_A::ClassName));
}
}  // namespace

bool PageSetPanel::cardOpen() const { return cardOf(s_) != nullptr; }

bool PageSetPanel::cardVisible() const {
  card::A_A* a = cardOf(s_);
  return a != nullptr && a->isVisible();
}

int PageSetPanel::cardPage() const { return s_.work.CurrentCardPage; }

// Sets the page cell to the row it is already on, which makes the card lay that page out again.
void PageSetPanel::relayoutCardPage() {
  if (card::A_A* a = cardOf(s_)) a->controller().setPageCell(a->controller().pageRow(), 1);
}

void PageSetPanel::settingsClosed() {
  const model::Base& b = s_.base;
  // All three lists must match the copies from load(); an edit that was undone by hand therefore
  // leaves the card untouched.
  if (b.PageNames.items() == namesAtLoad_ && b.PageKinds.items() == kindsAtLoad_ &&
      b.PageColumns.items() == columnsAtLoad_)
    return;
  if (card::A_A* a = cardOf(s_)) {
    a->controller().menu_lev();
    // Pages may have been deleted: with page 6 current and 4 left, min(6, max(4, 0)) gives 4. The
    // inner max keeps a negative count from producing a negative row.
    a->controller().setPageCell(std::min<int>(s_.work.CurrentCardPage, std::max<int>(b.PageCount, 0)), 1);
  }
}

void PageSetPanel::showCardPageList(bool shown) {
  if (card::A_A* a = cardOf(s_)) a->controller().setPageListShown(shown);
}

void PageSetPanel::saveMainSettings() {
  platform::Form* main = platform::windowsOf(s_).find("A_KVERON");
  // Without a main window there is no placement to read, so the settings are saved with a null
  // form and 0 as the last argument.
  if (main == nullptr) {
    model::SaveFormSettings(s_, "A_KVERON", nullptr, 0);
    return;
  }
  platform::PlacedForm placed(*main);
  model::SaveFormSettings(s_, "A_KVERON", &placed, 1);
}

// An index outside the boxes is ignored, so the caller need not check that its row is on screen.
void PageSetPanel::focusBox(int box) {
  if (box >= 0 && box < kPageBoxes) t3_[static_cast<std::size_t>(box)]->setFocus();
}

}  // namespace settings
