#pragma once
// What the card's design windows (the page layout window, the list geometry window and the
// appearance window) ask of the open record card. Every request does nothing and every
// query gives a neutral answer by default, so the windows' logic runs without a card; the
// card's window implements it over its controls.

#include <optional>
#include <string>

namespace design {

struct CardSkin;
struct BackgroundPlan;

class CardDesignHost {
 public:
  virtual ~CardDesignHost() = default;

  // ---- the card's layout ----
  virtual bool cardLoaded() const { return false; }
  // Lays the shown page out again (MenuGr_Sel).
  virtual void relayout() {}
  // Places every panel of the card again (Form_Resize).
  virtual void resize() {}
  // Puts the page list on a page's row and selects it (MenuGr_SelChange).
  virtual void selectPage(int /*page*/) {}
  virtual int cardWidth() const { return 15000; }

  // ---- its labels ----
  // Font sizes of the name and value labels at a position (the fonts in force).
  virtual double nameFontSize(int /*position*/) const { return 12; }
  // The font name of the name labels (Lab1(0), the font in force).
  virtual std::string nameFontName() const { return {}; }
  virtual double valueFontSize(int /*position*/) const { return 12; }
  virtual std::string nameText(int /*position*/) const { return {}; }
  virtual int labelHeight(int /*position*/) const { return 0; }
  virtual void setValueHeight(int /*position*/, int /*height*/) {}
  // The header's ID and date values: their font, place and height.
  virtual double headerFontSize() const { return 12; }
  virtual int headerTop() const { return 200; }
  virtual int headerHeight() const { return 260; }
  virtual void setHeaderFont(double /*size*/, int /*height*/) {}
  virtual void setHeaderTops(int /*idTop*/, int /*dateTop*/) {}
  // The charts page: its table's and its chart's font sizes.
  virtual double datedTableFontSize() const { return 8; }
  virtual double chartFontSize() const { return 8; }

  // ---- its settings file and its life ----
  // SaveFormSettings "A_A": with the card's current place and size, or with the place and
  // size last recorded for it.
  virtual void saveCardSettings(bool /*currentGeometry*/) {}
  virtual void unloadCard() {}
  // Deletes the record the card shows, through the card's own deletion (it asks first).
  virtual void deleteCurrentRecord() {}
  // Loads and shows the card anew (from its settings).
  virtual void reloadCard() {}

  // ---- the value editor's lists ----
  virtual void relayOutStateList() {}
  virtual void relayOutParagraphList() {}
  virtual void hideValueEditor() {}

  // ---- appearance ----
  virtual void applySkin(const CardSkin& /*skin*/) {}
  virtual void applyBackground(const BackgroundPlan& /*plan*/) {}
  // The background picture Fon and the inner background Picture4.
  virtual void showPicture(bool /*shown*/) {}
  virtual void showMiniBackground(bool /*shown*/) {}
  // The card's forecast check box Progn.
  virtual void showForecastBox(bool /*shown*/) {}
};

}  // namespace design
