/*
 * Checks that the colours stored in the base settings reach the card, the windows docked to it and
 * the value editor. A scheme is written into the settings, applied through the card's design hooks
 * or by a click in the appearance window, and then read back from the live controls. The expected
 * results are kept in one table, built from whichever scheme is in force, so both tests share it.
 * That table looks the windows up without loading them, so the card must be shown and the text
 * editor opened before it is built.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <functional>

#include "card/editor_fixture.h"
#include "card/forms/A_A.h"
#include "card/forms/APOISK.h"
#include "card/forms/APOISK_OTD.h"
#include "card/forms/KACH.h"
#include "card/forms/KACH_Text.h"
#include "card/forms/nPOST.h"
#include "design/forms/CardDesignHooks.h"
#include "design/forms/NASTR07.h"
#include "model/card_colours.h"
#include "platform/colours.h"
#include "platform/input.h"
#include "shell/forms/window_catalogue.h"
#include "support/screenshots.h"

using namespace card_test;

namespace {

// The ten colours of a scheme, by the appearance window's slots.
struct Scheme {
  // The order matters, because the schemes below are filled by position: a back colour and its
  // text colour for the menu, card, input, data and marker in turn.
  const char* name;
  std::uint32_t menuBack, menuFore, cardBack, cardFore, inputBack, inputFore, dataBack, dataFore, markerBack,
      markerFore;
};

// The ten values all differ here, so a control that takes its colour from the wrong slot can't
// pass by chance. The light scheme can't show this, since white fills four of its slots.
constexpr Scheme kDark{"dark",   0x502010, 0xF0F0F0, 0x402810, 0xE0FFFF, 0x203040,
                       0x80FFFF, 0x301020, 0xFFE0C0, 0x00A0FF, 0x000040};
// kDark has to stay last: the end of the first test loads a window after the loop and expects it
// in the dark colours.
constexpr Scheme kSchemes[] = {
    {"light", 0xFFFFFF, 0x000000, 0xE0E0E0, 0x000000, 0xFFFFFF, 0x404000, 0xFFFFFF, 0x000000, 0x40C0, 0xFFFFFF},
    {"meadow", 0xD0FFD0, 0x004000, 0xC0F0FF, 0x005000, 0xF0FFF0, 0x006000, 0xE0FFFF, 0x000080, 0x008000, 0xFFFFFF},
    kDark,
};

// Builds a base with the editor's extra parameters, opens it at a workstation and shows the card.
// The raw card pointer belongs to the window registry and is good only until the windows are
// unloaded.
struct CardColoursTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  card::A_A* card = nullptr;

  void SetUp() override {
    CardBaseTest::SetUp();
    // The parameters are written to the base before the workstation is made, so that the session
    // opened there already has them.
    writeBase([](model::Session& s) { addEditorParams(s); });
    ws = workstation();
    // The window classes have to be registered before the registry is asked to load the card by
    // its class name.
    shell::registerWindows(platform::windowsOf(ws->s()));
    card = static_cast<card::A_A*>(windows().load(card::A_A::ClassName));
    card->Show();
    QApplication::processEvents();
  }
  // Runs before the fixture's members are destroyed, so the windows go while ws and its session
  // still exist.
  void TearDown() override { windows().unloadAll(); }
  platform::WindowRegistry& windows() { return platform::windowsOf(ws->s()); }
  template <class F>
  F& window() {
    // The lookup doesn't load anything: a window that the test hasn't opened yet is reported as a
    // failure and not quietly created.
    auto* f = windows().find(F::ClassName);
    EXPECT_NE(f, nullptr) << F::ClassName;
    return *static_cast<F*>(f);
  }
  QWidget& control(const char* name) {
    QWidget* w = card->findControl(name);
    EXPECT_NE(w, nullptr) << name;
    return *w;
  }
  // Changes the stored settings only. Controls keep their old colours until the hooks run or the
  // appearance window applies a change.
  void setScheme(const Scheme& k) {
    auto& c = ws->s().baseSettings;
    c.MenuBackColour = model::colourCell(k.menuBack);
    c.MenuForeColour = model::colourCell(k.menuFore);
    c.CardBackColour = model::colourCell(k.cardBack);
    c.CardForeColour = model::colourCell(k.cardFore);
    c.InputBackColour = model::colourCell(k.inputBack);
    c.InputForeColour = model::colourCell(k.inputFore);
    c.DataBackColour = model::colourCell(k.dataBack);
    c.DataForeColour = model::colourCell(k.dataFore);
    c.MarkerBackColour = model::colourCell(k.markerBack);
    c.MarkerForeColour = model::colourCell(k.markerFore);
    // The values show their background.
    c.DataBackOn = 1;
  }
  // The value editor over a text with templates: the editor and its paragraph list.
  void openTextEditor() {
    // The cell chosen in the menu comes first and the click on the value at position 4 second.
    // Both tests need this call, because the expected colours include KACH and KACH_Text, which
    // must be loaded by then.
    card->controller().MenuGr_userCell(1, 1);
    testing_support::click(card->Lab2(4), {5, 5});
    QApplication::processEvents();
  }
  // The card, its docked lists and the value editor's windows, each at its place.
  void screenshot(const std::string& name) {
    QApplication::processEvents();
    const auto path = testing_support::screenshotPath("vortela_colours_" + name);
    if (!path) return;
    std::vector<QWidget*> shown{card};
    for (const char* w :
         {card::nPOST::ClassName, card::APOISK::ClassName, card::KACH::ClassName, card::KACH_Text::ClassName})
      if (auto* f = windows().find(w); f && f->isVisible()) shown.push_back(f);
    // The area starts as a null rectangle, and uniting that with the first window gives the
    // window's own geometry. With the card at (100, 50) and a list at (900, 50), the corner is
    // (100, 50), so they are drawn at (0, 0) and (800, 0).
    QRect area;
    for (QWidget* w : shown) area |= w->geometry();
    QPixmap shot(area.size());
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    for (QWidget* w : shown) painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    // The painter has to let go of the pixmap before the picture is saved.
    painter.end();
    ASSERT_TRUE(shot.save(QString::fromStdString(*path)));
  }
};

std::optional<std::uint32_t> colourOf(const QWidget& w, QPalette::ColorRole role) {
  return platform::fromQColor(w.palette().color(role));
}

// A control's colour as it reads back, and the colour its role gives it.
struct Case {
  const char* control;
  // Called when the case is compared, not when the table is built. An empty result equals no
  // colour, so a control without one fails its case.
  std::function<std::optional<std::uint32_t>()> read;
  std::uint32_t expected;
};

void expectColours(const std::vector<Case>& cases, const char* scheme) {
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.control << " in " << scheme;
}

// What each role group of the card's windows reads back under scheme k.
std::vector<Case> roleCases(CardColoursTest& t, const Scheme& k) {
  using R = QPalette::ColorRole;
  // The readers outlive this function. What they capture by reference are references to widgets,
  // which stay valid after the return; a role or a name is copied. A plain local value captured by
  // reference would dangle.
  const auto palette = [](QWidget& w, R role) { return [&w, role] { return colourOf(w, role); }; };
  auto& grA = t.window<card::APOISK>().grA();
  auto& grP = t.window<card::nPOST>().GR_P();
  auto& kach = t.window<card::KACH>();
  auto& paragraphs = t.window<card::KACH_Text>();
  auto& avto = static_cast<platform::FlexGrid&>(t.control("AVTO_FIO"));
  const auto border = [&t](const char* name) {
    return [&t, name]() -> std::optional<std::uint32_t> {
      return static_cast<platform::Shape&>(t.control(name)).borderColor();
    };
  };
  // Picture3 and KACH_Text are expected to be white whatever the scheme is. Frames have no slot of
  // their own: Fo1E, Shape1(0) and Shape1(3) follow the input text, while Shape1(1) and Pod follow
  // the data text.
  return {
      // The card itself.
      {"A_A", palette(*t.card, R::Window), k.cardBack},
      {"Lab1(3) text", palette(t.card->Lab1(3), R::WindowText), k.cardFore},
      {"Lab2(3)", palette(t.card->Lab2(3), R::Window), k.dataBack},
      {"Lab2(3) text", palette(t.card->Lab2(3), R::WindowText), k.dataFore},
      {"MenuGr empty area", [&] { return t.card->MenuGr().backColorBkg(); }, k.menuBack},
      // The record lists' windows and grids.
      {"APOISK", palette(t.window<card::APOISK>(), R::Window), k.cardBack},
      {"grA cells", [&] { return grA.backColor(); }, k.cardBack},
      {"grA text", [&] { return grA.foreColor(); }, k.cardFore},
      {"grA empty area", [&] { return grA.backColorBkg(); }, k.cardBack},
      {"grA fixed lines", [&] { return grA.gridColorFixed(); }, k.cardBack},
      {"grA selection", palette(grA, R::Highlight), k.markerBack},
      {"grA selected text", palette(grA, R::HighlightedText), k.markerFore},
      {"nPOST", palette(t.window<card::nPOST>(), R::Window), k.cardBack},
      {"GR_P cells", [&] { return grP.backColor(); }, k.cardBack},
      {"GR_P empty area", [&] { return grP.backColorBkg(); }, k.cardBack},
      {"GR_P selection", palette(grP, R::Highlight), k.markerBack},
      // The value editor.
      {"Picture3", palette(kach.Picture3(), R::Window), 0xFFFFFF},
      {"R_DATE", palette(kach.R_DATE(), R::Window), k.markerBack},
      {"Text2", palette(kach.Text2(), R::Base), k.inputBack},
      {"Text2 text", palette(kach.Text2(), R::Text), k.inputFore},
      {"KACH_Text", palette(paragraphs.listPanel(), R::Window), 0xFFFFFF},
      // The new-record boxes, their panels and the calendar.
      {"NewE(0)", palette(t.control("NewE(0)"), R::Base), k.inputBack},
      {"NewE(1) text", palette(t.control("NewE(1)"), R::Text), k.inputFore},
      {"Fo1E", border("Fo1E"), k.inputFore},
      {"PicNewE", palette(t.control("PicNewE"), R::Window), k.cardBack},
      {"PicNew", palette(t.control("PicNew"), R::Window), k.cardBack},
      {"AVTO_FIO cells", [&] { return avto.backColor(); }, k.cardBack},
      {"AVTO_FIO empty area", [&] { return avto.backColorBkg(); }, k.cardBack},
      {"MV1", palette(t.control("MV1"), R::Base), k.inputBack},
      // The selection frames.
      {"Shape1(0)", border("Shape1(0)"), k.inputFore},
      {"Shape1(3)", border("Shape1(3)"), k.inputFore},
      {"Shape1(1)", border("Shape1(1)"), k.dataFore},
      {"Pod", palette(t.control("Pod"), R::Window), k.dataFore},
      // The icons and captions on the card.
      {"Image15", palette(t.control("Image15"), R::WindowText), k.cardFore},
      {"RED_A", palette(t.control("RED_A"), R::WindowText), k.cardFore},
      {"Progn", palette(t.control("Progn"), R::WindowText), k.cardFore},
  };
}

// The schemes are applied one over another to the same open windows, so a colour left from the
// previous one is caught: a card still at 0xE0E0E0 from light fails in meadow, which expects
// 0xC0F0FF.
TEST_F(CardColoursTest, EveryRoleGroupTakesItsColoursWhenTheCardAppliesTheSkin) {
  openTextEditor();
  ASSERT_TRUE(window<card::KACH_Text>().isVisible());
  for (const Scheme& k : kSchemes) {
    setScheme(k);
    card->designHooks().CVETA_ALL();
    card->designHooks().ZZas();
    expectColours(roleCases(*this, k), k.name);
    screenshot(k.name);
  }

  // A window that loads after the skin takes it at its load.
  ASSERT_EQ(windows().find(card::APOISK_OTD::ClassName), nullptr);
  // No hook is called after this load, so the colours can only come from the loading itself. The
  // scheme in force is the last one of the loop.
  auto& search = *static_cast<card::APOISK_OTD*>(windows().load(card::APOISK_OTD::ClassName));
  EXPECT_EQ(search.grP().backColor(), kDark.cardBack);
  EXPECT_EQ(colourOf(search.grP(), QPalette::Highlight), kDark.markerBack);
}

// Starts from the dark scheme because it differs from the defaults in all ten slots, so a control
// that the click misses keeps a dark colour and fails. The test calls no hook after the click; the
// appearance window has to repaint the others by itself.
TEST_F(CardColoursTest, ASchemeChangedInTheAppearanceWindowRepaintsEveryWindow) {
  setScheme(kDark);
  card->designHooks().CVETA_ALL();
  openTextEditor();
  auto& appearance = *static_cast<design::NASTR07*>(windows().load(design::NASTR07::ClassName));
  appearance.Show();
  // "настройки по умолчанию": the card stays, every window takes the default pairs.
  testing_support::click(appearance.LabCvet(0), {5, 5});
  // The first nine values are those of the light scheme. The last is a system colour, passed
  // through QColor and back so that the expectation is the colour the platform resolves it to and
  // not the raw number 0x80000005.
  Scheme defaults{"defaults",
                  0xFFFFFF,
                  0x000000,
                  0xE0E0E0,
                  0x000000,
                  0xFFFFFF,
                  0x404000,
                  0xFFFFFF,
                  0x000000,
                  0x40C0,
                  platform::fromQColor(platform::toQColor(0x80000005u))};
  expectColours(roleCases(*this, defaults), "the default scheme");
}

}  // namespace
