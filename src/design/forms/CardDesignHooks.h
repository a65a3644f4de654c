/*
 * Declares two implementations of the same CardDesignHost interface. CardDesignHooks is tied to
 * one card and changes its controls directly, and it also answers the card's own calls for colours
 * and neighbouring windows. CurrentCard is tied to a session instead: it looks for the loaded card
 * at each call and forwards to that card's hooks, or to a default host when there is none. A
 * design window can therefore hold a CurrentCard while cards come and go, but should not hold on
 * to a CardDesignHooks.
 */
#pragma once
// The card's side of its design windows: what the page layout, list geometry and
// appearance windows ask of the open card (CardDesignHost over the card's controls), the
// card's appearance procedures (CVETA_ALL, ZZas) and its field-adjust routing to the page
// layout window. The card owns one; the design windows reach the card loaded at the moment
// through CurrentCard.

#include <memory>

#include "card/card_hosts.h"
#include "card/value_editor.h"
#include "design/card_design_host.h"

namespace model {
class Session;
}

namespace platform {
class ImageBox;
}

namespace card {
// A forward declaration is enough, since the header uses the card only by reference.
class A_A;
}

namespace design {

// One object serves both directions: design windows see it as a CardDesignHost, the card as its
// Appearance and EditorNeighbours. It must not outlive the card it refers to.
class CardDesignHooks : public CardDesignHost, public card::Appearance, public card::EditorNeighbours {
 public:
  explicit CardDesignHooks(card::A_A& card);
  ~CardDesignHooks() override;

  // ---- card::Appearance ----
  void CVETA_ALL() override;
  void ZZas() override;
  void showAdjustedPage(const std::string& pageText, double fontSize, int pageKind) override;

  // ---- card::EditorNeighbours ----
  void VIS_CTR(int position) override;
  void showListSettings(int right, int top, bool fromTextList) override;
  void showParameterEditor() override;
  // Returns false when the editor window could not be loaded. The position is accepted for the
  // interface but not used.
  bool openPictureEditor(int position) override;
  void hidePictureEditor() override;
  void ShowRecordGallery(std::int32_t record, int param) override;
  void showPictureTextCard() override;

  // ---- CardDesignHost ----
  bool cardLoaded() const override { return true; }
  void relayout() override;
  void resize() override;
  void selectPage(int page) override;
  int cardWidth() const override;
  // For a position the card does not have, the font sizes come back as 12, the text as empty and
  // the label height as 0.
  double nameFontSize(int position) const override;
  std::string nameFontName() const override;
  double valueFontSize(int position) const override;
  std::string nameText(int position) const override;
  int labelHeight(int position) const override;
  void setValueHeight(int position, int height) override;
  double headerFontSize() const override;
  int headerTop() const override;
  int headerHeight() const override;
  // Changes positions 1 and 2 together, raising a size below 1 to 1 and a negative height to 0.
  void setHeaderFont(double size, int height) override;
  void setHeaderTops(int idTop, int dateTop) override;
  double datedTableFontSize() const override;
  double chartFontSize() const override;
  void saveCardSettings(bool currentGeometry) override;
  // The card owns this object, so a caller should not use the hooks again once control has
  // returned to the event loop.
  void unloadCard() override;
  void deleteCurrentRecord() override;
  // Does nothing here; the working version is in CurrentCard.
  void reloadCard() override;
  void relayOutStateList() override;
  void relayOutParagraphList() override;
  void hideValueEditor() override;
  void applySkin(const CardSkin& skin) override;
  // Also sets label transparency, as applySkin does, so the order of the two calls matters.
  void applyBackground(const BackgroundPlan& plan) override;
  void showPicture(bool shown) override;
  void showMiniBackground(bool shown) override;
  void showForecastBox(bool shown) override;

  // The card's background picture.
  platform::ImageBox& fon();

 private:
  // Reached through the card, so there is no second session reference to keep in step.
  model::Session& session() const;

  card::A_A& card_;
  // Null until fon() is first called, so code should go through fon() and not read this directly.
  // The card deletes the box as its Qt parent.
  platform::ImageBox* fon_ = nullptr;
};

// The card loaded at the moment, or a card that does nothing while none is.
class CurrentCard : public CardDesignHost {
 public:
  // Keeps a reference, so the session must outlive this object.
  explicit CurrentCard(model::Session& s) : s_(s) {}
  // True only for the moment of the call: unloading the card changes the answer.
  bool cardLoaded() const override { return hooks() != nullptr; }
  void relayout() override { on().relayout(); }
  void resize() override { on().resize(); }
  void selectPage(int page) override { on().selectPage(page); }
  int cardWidth() const override { return on().cardWidth(); }
  double nameFontSize(int k) const override { return on().nameFontSize(k); }
  std::string nameFontName() const override { return on().nameFontName(); }
  double valueFontSize(int k) const override { return on().valueFontSize(k); }
  std::string nameText(int k) const override { return on().nameText(k); }
  int labelHeight(int k) const override { return on().labelHeight(k); }
  void setValueHeight(int k, int h) override { on().setValueHeight(k, h); }
  double headerFontSize() const override { return on().headerFontSize(); }
  int headerTop() const override { return on().headerTop(); }
  int headerHeight() const override { return on().headerHeight(); }
  void setHeaderFont(double size, int height) override { on().setHeaderFont(size, height); }
  void setHeaderTops(int id, int date) override { on().setHeaderTops(id, date); }
  double datedTableFontSize() const override { return on().datedTableFontSize(); }
  double chartFontSize() const override { return on().chartFontSize(); }
  void saveCardSettings(bool current) override { on().saveCardSettings(current); }
  // After the card has gone, further calls through this object fall to the default host and no
  // longer reach the old hooks.
  void unloadCard() override { on().unloadCard(); }
  void deleteCurrentRecord() override { on().deleteCurrentRecord(); }
  // Not forwarded like its neighbours, because it has to work when no card is loaded too: it loads
  // the card window and shows it.
  void reloadCard() override;
  void relayOutStateList() override { on().relayOutStateList(); }
  void relayOutParagraphList() override { on().relayOutParagraphList(); }
  void hideValueEditor() override { on().hideValueEditor(); }
  void applySkin(const CardSkin& skin) override { on().applySkin(skin); }
  void applyBackground(const BackgroundPlan& plan) override { on().applyBackground(plan); }
  void showPicture(bool shown) override { on().showPicture(shown); }
  void showMiniBackground(bool shown) override { on().showMiniBackground(shown); }
  void showForecastBox(bool shown) override { on().showForecastBox(shown); }

 private:
  // Null while no card is loaded.
  CardDesignHooks* hooks() const;
  // Gives the hooks of the loaded card or the shared default host. Use the reference for a single
  // call and do not store it, since the card behind it may be unloaded.
  CardDesignHost& on() const;
  model::Session& s_;
};

}  // namespace design
