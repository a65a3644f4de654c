#pragma once
// The card's documents wing: the documents panel PicNiz at the card's lower left (the list of
// the base's documents, the option boxes, the buttons into the document window, the arrows
// and the slide handle) and the card's document pictures (BLnk1, Mneot, GIS_SHABL,
// GIS_SHABL_P, XL_SHABL(0/1), and the page-form toolbar БЛАНК, Dopiska, F_ECT(1), kompl1).
// The card places the panel and the pictures at the slots of its layout.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "card/card_hosts.h"
#include "documents/card_documents.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/more_controls.h"

namespace model {
class PlacedWindow;
class Session;
}  // namespace model
namespace platform {
class Form;
}

namespace documents {

class CardDocuments : public card::Documents, private DocumentsPanelView {
 public:
  // card: the card window the panel and the pictures are built on; cardWindow its place;
  // documentWindowPage opens the document window's settings at a page (-1: none).
  CardDocuments(model::Session& s, platform::Form& card, model::PlacedWindow& cardWindow,
                std::function<void(int)> documentWindowPage);
  ~CardDocuments() override;

  // card::Documents
  void cardLoaded() override;
  void INP_Blank000() override { panel_.INP_Blank000(); }
  void PrLeft(int kind) override;
  int panelLeft() const override { return panel_.panelLeft(); }
  void pageSelected(int page) override { panel_.pageSelected(page); }
  void cardClosing() override;

  // The controls the card's layout places, by their names.
  const std::map<std::string, QWidget*, std::less<>>& named() const { return named_; }
  // The hover looks taken off by the move over the card's background.
  void iconsToRest();
  // The name of document DocumentIndex shown again in its row after a rename.
  void showDocumentName();

  CardDocumentsPanel& panel() { return panel_; }
  platform::Panel& PicNiz() { return *PicNiz_; }
  platform::FlexGrid& Gkompl() { return *Gkompl_; }
  platform::CheckBox& box(DocumentBox b) { return *boxes_.at(static_cast<std::size_t>(b)); }
  platform::Label& icon(std::string_view name) const;
  // A click of Gkompl at its current row.
  void Gkompl_Click();

 private:
  // DocumentsPanelView
  int cardHeight() const override;
  model::PlacedWindow& cardWindow() override { return cardWindow_; }
  void placePanel(const services::TwipsRect& r) override;
  void setPanelVisible(bool shown) override;
  void setRefreshVisible(bool shown) override;
  void setBox(DocumentBox b, int value) override;
  void setListRow(int row, const std::string& number, const std::string& name) override;
  void setPageFormVisible(bool shown) override;

  void buildPanel();
  void buildIcons();
  platform::Label* makeIcon(QWidget* parent, const std::string& name, const std::string& glyph, const char* hint,
                            bool clearsRest);
  platform::Label* makeLink(const std::string& name, const std::string& caption, int left, int top, int width);
  void documentWindowPage(int page);
  void placeToolbar();

  model::Session& s_;
  platform::Form& card_;
  model::PlacedWindow& cardWindow_;
  std::function<void(int)> documentWindowPage_;
  CardDocumentsPanel panel_;
  platform::Panel* PicNiz_ = nullptr;
  platform::FlexGrid* Gkompl_ = nullptr;
  platform::Label* Me5_ = nullptr;
  std::array<platform::CheckBox*, kDocumentBoxCount> boxes_{};
  std::map<std::string, QWidget*, std::less<>> named_;
  std::map<std::string, platform::Label*, std::less<>> icons_;
};

// After a rename through a record text view's header: the loaded card's list shows the
// current document's new name.
void showRenamedDocument(model::Session& s);

}  // namespace documents
