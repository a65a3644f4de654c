#pragma once
// The gallery of a record and parameter: its files (an item exists when its picture file
// exists; items from 1, gaps allowed), the page layout of its thumbnails, the thumbnail
// sizes and colour schemes of its menu, and the opening and item commands of its window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/picture_store.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace pictures {

// ---- files of the open gallery (GalleryRecord, GalleryParameter) ----

class GalleryFiles {
 public:
  GalleryFiles(model::Session& s, services::PictureStore& store) : s_(s), store_(store) {}

  std::optional<std::string> pictureName(int item) const;
  bool itemExists(int item) const;
  // The item's picture (null when missing or no picture), or decoded to fit a thumbnail.
  services::Picture readPicture(int item) const;
  services::Picture readThumbnail(int item, int maxWidth, int maxHeight) const;
  // Writes a picture as BMP under the item's name; the item card sizes its next picture
  // afresh (GalleryPictureWidth and Height 0).
  bool storePasted(int item, const services::Picture& picture);
  // The picture file dialog, and the chosen file copied byte for byte under the item's name;
  // false when nothing was stored.
  bool storeChosen(int item);
  // The item's picture removed (its text card stays); sizes 0 as for a paste.
  bool deletePicture(int item);

 private:
  model::Session& s_;
  services::PictureStore& store_;
};

// The gallery's settings file "GALLERY" of the open base: its scheme and the thumbnail sizes
// per parameter, read at every opening, so that a gallery follows the base now open.
void readGallerySettings(model::Session& s);

// True, after the message, when the record has no ID and so no gallery.
bool refuseGalleryWithoutId(model::Session& s, std::int32_t record);

// ---- the page layout ----

struct GalleryLayout {
  services::TwipsRect grid;
  int thumbWidth = 0, thumbHeight = 0;
  int columns = 0, rows = 0, pageSize = 0;
  services::TwipsRect scrollBar;
  int largeChange = 0, smallChange = 0;
  // Thumbnails 1..pageSize (element 0 unused).
  std::vector<services::TwipsRect> thumbs;
};
// The layout of a window W x H for a parameter's thumbnail size (below 1: 2000). A page has
// at least one column and one row; for the layout a side below 300 counts as 300.
GalleryLayout galleryLayout(int windowWidth, int windowHeight, float thumbWidth, float thumbHeight);
// Rows to the nearest whole number, a half to the even neighbour.
int roundHalfEven(double v);

// ---- the menu's size commands and colour schemes ----

enum class ThumbSize { Larger, Smaller, HeightStep, WidthStep };
// LUBEL (x 1.1), LUMEN (/ 1.1), Mw12(k) and Чис(k) (|side + 100 - 200 k|) on the parameter's
// thumbnail size.
void stepThumbSize(model::Session& s, int param, ThumbSize command, int index = 0);
// The next scheme: 0, 1, ..., 8, 0.
std::int16_t nextScheme(std::int16_t scheme);
// The gallery's background of a scheme (&HBBGGRR or a system colour code).
std::uint32_t galleryBackColour(int scheme);
// The item card's background of a scheme; nullopt: unchanged. Its text is white for
// schemes 0 to 3, black from 4.
std::optional<std::uint32_t> itemCardBackColour(int scheme);

// ---- the window's logic ----

struct Thumbnail {
  services::Picture picture;
  int number = 0;  // the number label
};

struct GalleryModel {
  bool visible = false;
  bool gridShown = true;
  std::string LaANK, LNOM, LIREG, LaFIO, LaNist;
  int scrollValue = 0;
  GalleryLayout layout;
  std::vector<Thumbnail> thumbs;  // 1..pageSize, element 0 unused
  std::optional<int> hover, selection;
  // The four commands taken off the hover frame by a move over the window's background.
  bool commandsHidden = false;
};

// The hover frame around the thumbnail under the mouse and the commands shown over it.
struct HoverCommands {
  std::optional<services::TwipsRect> frame, load, paste, del, copy;
};
HoverCommands hoverCommands(const model::Session& s, const GalleryModel& m);

class GalleryHost {
 public:
  virtual ~GalleryHost() = default;
  // The window's client size, and whether it is minimised or maximised.
  virtual std::pair<int, int> windowSize() const = 0;
  virtual bool minimised() const { return false; }
  virtual bool maximised() const { return false; }
  // The item card: visible; shown with a thumbnail's picture on item GalleryItem; its
  // picture replaced; its item commands hidden while the gallery pages.
  virtual bool itemCardVisible() const { return false; }
  virtual void showItemCard(const services::Picture& /*picture*/) {}
  virtual void setItemCardPicture(const services::Picture& /*picture*/) {}
  virtual void hideItemCardCommands() {}
  virtual void render() {}
};

class Gallery {
 public:
  Gallery(model::Session& s, services::PictureStore& store, GalleryHost& host);

  const GalleryModel& model() const { return m_; }
  GalleryFiles& files() { return files_; }

  // GALERI3 and ShowRecordGallery: the gallery of GalleryRecord and GalleryParameter from its
  // first page; false (after the message) for a record without an ID.
  bool GALERI3();
  bool ShowRecordGallery() { return GALERI3(); }
  // The layout at every resize and after a size command.
  void layOut();
  void VScrolG_Change(int value);
  void thumbHover(int i);
  // A move over the grid's background: no hover frame, no commands.
  void gridHover();
  // A move over the window's own background: no commands (the frame stays).
  void windowHover();
  void thumbClick(int i);
  void LLoad_Click();
  void LPaste_Click();
  void LabDel_Click();
  void LCopy_Click();
  // An item's thumbnail read again, when the page shows it.
  void refreshItem(int item);
  // The menu's size commands.
  void sizeCommand(ThumbSize command, int index = 0);

 private:
  void loadThumb(int i);
  void arrange();
  void itemFromHover();
  int param() const;

  model::Session& s_;
  services::PictureStore& store_;
  GalleryHost& host_;
  GalleryFiles files_;
  GalleryModel m_;
  bool laidOut_ = false;
};

}  // namespace pictures
