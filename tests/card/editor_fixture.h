#pragma once
// The card with its value editor over recording views, on a base with a page of every kind
// of value: a state list, a number, a text with templates, a date and priced states.

#include <cctype>

#include "card/value_editor.h"
#include "card_fixture.h"
#include "model/cp1251.h"

namespace card_test {

using services::TwipsRect;

// The parameters the editor's tests add to the fixture base.
namespace Q {
constexpr int PayType = 8, Choice = 9, Consult = 10, Analysis = 11;
}

// Page 1 holds: 3 smoker (two states), 4 diagnosis (text with templates), 5 registration
// date, 6 a priced choice, 7 and 8 the priced items, 9 the payment type.
inline void addEditorParams(model::Session& s) {
  auto& b = s.base;
  b.ParamCount = 11;
  const auto param = [&](int p, const char* name, std::int16_t type) {
    b.ParamNames(p) = txt(name);
    b.ParamTypes(p) = type;
  };
  const auto states = [&](int p, std::vector<std::string> names) {
    for (std::size_t k = 0; k < names.size(); ++k) b.StateNames(p, static_cast<long>(k + 1)) = txt(names[k]);
    b.StateCounts(p) = static_cast<std::int16_t>(names.size());
  };
  param(Q::PayType, "ВИД ОПЛАТЫ", model::ParamType::Quality);
  states(Q::PayType, {"наличные", "карта", "страховка"});
  param(Q::Choice, "Выбор -1", model::ParamType::Quality);
  states(Q::Choice, {"Консультация [10]", "Анализ крови [11]", "Без оплаты", "Код [1]"});
  param(Q::Consult, "Консультация", model::ParamType::Text);
  states(Q::Consult, {"1000", "800", "600"});
  param(Q::Analysis, "Анализ крови", model::ParamType::Text);
  states(Q::Analysis, {"500", "400"});
  states(P::Diagnosis, {"Жалобы#на боль в груди", "Без заголовка", "ОРВИ#лёгкое течение"});
  const int page1[] = {P::Smoker, P::Diagnosis, P::Date, Q::Choice, Q::Consult, Q::Analysis, Q::PayType};
  for (int j = 0; j < 7; ++j) b.PageColumns(3 + j, 1) = static_cast<std::int16_t>(page1[j]);
  s.baseSettings.PopupColumnWidth = 5700;
  s.baseSettings.PopupFontSize = 10;
  s.baseSettings.PopupRowHeight = 240;
}

// The charts page (page 2) lists the visit date, a dated weight and the sex; the last two
// records have dated visits.
inline void addChartsParams(model::Session& s) {
  auto& b = s.base;
  b.ParamTypes(P::Weight) = model::ParamType::DynamicNumber;
  for (int r = 1; r <= b.RecordCount; ++r) b.ValueTable(P::Weight, r) = Cell();
  b.ValueTable(P::Visit, 11) = txt("1\t45000.5\t");
  b.ValueTable(P::Weight, 11) = txt("65\t65\t");
  b.ValueTable(P::Visit, 12) = txt("2\t45000.5\t45010.75\t");
  b.ValueTable(P::Weight, 12) = txt("71\t70\t71\t");
  b.PageColumns(5, 2) = P::Sex;
}

// The card window as the editor reads it, and what the editor drew last.
struct FakeEditorViews : card::EditorViews {
  FakeView& card;
  int frame = 400;
  std::map<int, TwipsRect> labels;
  std::map<int, int> pairs;
  int focusCalls = 0;
  std::optional<TwipsRect> sameIdList;

  explicit FakeEditorViews(FakeView& v) : card(v) {}
  TwipsRect cardRect() const override {
    const auto& g = card.geometry;
    return {g.left, g.top, g.width, g.height};
  }
  int cardFrameHeight() const override { return frame; }
  TwipsRect valueLabelRect(int k) const override {
    const auto it = labels.find(k);
    return it != labels.end() ? it->second : TwipsRect{4000, 600 + k * 400, 3000, 300};
  }
  TwipsRect nameLabelRect(int k) const override { return {800, 600 + k * 400, 2000, 300}; }
  double valueLabelFontSize(int) const override { return 12; }
  std::optional<TwipsRect> sameIdListRect() const override { return sameIdList; }
  void render(const card::EditorModel&) override {}
  void setValueColourPair(int k, int pair) override { pairs[k] = pair; }
  void focusBox() override { ++focusCalls; }
};

// The key code a character's key has.
inline int keyCodeOf(char ch) {
  if (std::isdigit(static_cast<unsigned char>(ch)) || ch == ' ') return ch;
  if (std::isalpha(static_cast<unsigned char>(ch))) return std::toupper(static_cast<unsigned char>(ch));
  if (ch == '.') return 190;
  if (ch == ',') return 188;
  if (ch == '"') return 222;
  return 0;
}

// What the box does with a character the editor let through.
inline void boxTypes(card::ValueEditorController& ed, int c) {
  const card::TextBoxState& t = ed.model().text;
  const std::string before(model::leftChars(t.text, t.caret));
  const std::string after(model::midChars(t.text, t.caret + 1));
  if (c == card::key::Backspace) {
    const int n = model::charCount(before);
    if (n > 0) ed.boxEdited(std::string(model::leftChars(before, n - 1)) + after, n - 1);
    return;
  }
  ed.boxEdited(before + model::ansiChar(c) + after, t.caret + 1);
}

// One key down, its character (when it types one) and its release.
inline void press(card::ValueEditorController& ed, int keyCode, int ascii = 0) {
  ed.Text2_KeyDown(keyCode);
  if (ascii != 0) {
    const int c = ed.Text2_KeyPress(ascii);
    if (c != 0 && c != card::key::Enter && c != card::key::Escape) boxTypes(ed, c);
  }
  ed.Text2_KeyUp(keyCode);
}

// Characters typed one after another (UTF-8 text of the code page's characters).
inline void typeText(card::ValueEditorController& ed, const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    model::decodeUtf8(text, pos);
    const std::string ch = text.substr(start, pos - start);
    press(ed, ch.size() == 1 ? keyCodeOf(ch[0]) : 0, model::ansiCode(ch));
  }
}

// A workstation whose card has its value editor.
struct EditorStation {
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<FakeEditorViews> views;
  std::unique_ptr<card::ValueEditorController> ed;

  explicit EditorStation(std::unique_ptr<Workstation> w) : ws(std::move(w)) {
    ws->showCard();
    ws->view.geometry.left = 100;
    ws->view.geometry.top = 100;
    views = std::make_unique<FakeEditorViews>(ws->view);
    ed = std::make_unique<card::ValueEditorController>(ws->s(), *ws->card, *views);
    ws->card->setEditor(ed.get());
    ws->dialogs.shown.clear();
  }
  ~EditorStation() {
    if (ws && ws->card) ws->card->setEditor(nullptr);
  }
  model::Session& s() { return ws->s(); }
  model::Base& b() { return ws->b(); }
  card::ValueEditorController& e() { return *ed; }
  const card::EditorModel& m() { return ed->model(); }
  void page(int row) { ws->card->MenuGr_userCell(row, 1); }
};

struct EditorTest : CardBaseTest {
  std::unique_ptr<EditorStation> st;
  template <class Adjust>
  void open(Adjust adjust) {
    writeBase([&](model::Session& s) {
      addEditorParams(s);
      adjust(s);
    });
    st = std::make_unique<EditorStation>(workstation());
  }
  void open() {
    open([](model::Session&) {});
  }
  void TearDown() override { st.reset(); }
};

}  // namespace card_test
