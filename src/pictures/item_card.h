#pragma once
// The gallery's item card KACH_F2: one item's picture large with its text card, the
// paragraph list of the parameter at the card's position, and the size and picture
// commands. Opened from a thumbnail it edits the item's card; opened from the value editor
// it serves that editor: unless an item of the record and parameter being edited is shown,
// its text is read-only and a paragraph goes to the value editor's text.

#include <string>
#include <vector>

#include "pictures/gallery.h"
#include "services/picture_store.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace pictures {

using services::TwipsRect;

inline constexpr const char* kDefaultsStored = "OK - Выполнено успешно !";

struct ItemCardLayout {
  TwipsRect frame;  // ShPic, the default picture frame
  TwipsRect fok, text2, shTxt, list, abzac2;
  bool listShown = false;
  int rowHeight = 0;
  double fontSize = 0;
};

struct ItemCardModel {
  bool visible = false;
  std::string caption;
  std::string LNOM, LaNist, LaFIO;
  services::Picture picture;
  bool pictureShown = false;
  std::string text;  // Text2
  bool readOnly = false;
  bool savePending = false;             // Lsave, Label1 and Shm(3) shown
  bool itemCommands = true;             // LLod, LaPst, LaDel
  std::vector<std::string> paragraphs;  // rows 1..k of the list
  bool listClosed = false;              // hidden once, for as long as the window stays loaded
  ItemCardLayout layout;
};

class ItemCardHost {
 public:
  virtual ~ItemCardHost() = default;
  virtual std::pair<int, int> windowSize() const = 0;
  // The gallery window, for its item commands on this card's item.
  virtual Gallery* gallery() { return nullptr; }
  // The value editor's text gets a paragraph (and its buffer and edit flags).
  virtual void appendToValueEditor(const std::string& /*text*/) {}
  virtual void saveSettings() {}
  virtual void render() {}
};

class ItemCard {
 public:
  ItemCard(model::Session& s, services::PictureStore& store, ItemCardHost& host);

  const ItemCardModel& model() const { return m_; }
  bool readOnly() const;

  // Opened from a thumbnail: the item GalleryItem of GalleryRecord and GalleryParameter.
  void PICPOK();
  // Opened from the value editor's arrow: its record and parameter keep their last item.
  void openFromValueEditor();
  // The window's resize: paragraph list filled and the layout.
  void Form_Resize();
  void ALBOMM_SIZE();
  std::string caption() const;

  // Text2: its text typed (a quote becomes « or »), and its focus lost (the card written).
  void Text2_Change(const std::string& text);
  int Text2_KeyPress(int key);
  void Text2_LostFocus() { Lsave_Click(); }
  void Lsave_Click();
  void paragraphClick(int row);
  void LabZZ_Click();

  // Size commands: the arrows LUMEN(0) smaller and LUMEN(1) larger, Auto-MIN, defaults.
  void LUMEN_Click(int index);
  void Lab0_Click();
  void Label1_Click();
  void izmAnk_Click();

  // Picture commands: the menu's through the gallery, the size panel's on the files.
  void LaDel_Click();
  void LaPst_Click();
  void LLod_Click();
  void LabDel_Click();
  void LLPaste_Click();
  void LLLoad_Click();
  void Copy55_Click();
  // The gallery pages: the menu's item commands hidden until the next item.
  void hideItemCommands();
  void setPicture(const services::Picture& picture);
  void Form_Unload();

 private:
  void showItemFromFiles();
  void refreshThumbnail();
  void sizeToStoredHeight();
  void pending();
  template <class Command>
  void throughGallery(Command command);

  model::Session& s_;
  services::PictureStore& store_;
  ItemCardHost& host_;
  GalleryFiles files_;
  ItemCardModel m_;
  bool servesValueEditor_ = false;
};

}  // namespace pictures
