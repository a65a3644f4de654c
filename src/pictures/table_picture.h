#pragma once
// The table editor's picture window KACH_PicT: the one picture of a record and picture
// parameter (its TablePictureFile), shown, loaded, pasted, saved and copied. A reduced card
// picture editor: no strip, no delete, its place and size its own.

#include <cstdint>
#include <string>

#include "services/picture_store.h"
#include "services/placement.h"

namespace model {
class Session;
class PlacedWindow;
}  // namespace model

namespace pictures {

struct TablePictureModel {
  bool visible = false;
  services::Picture picture;  // null: the prompt "Load picture"
  bool stretch = true;
  std::string id, name;
};

// The controls of the window at a size W x H.
struct TablePictureLayout {
  services::TwipsRect fo, fok, fokNastr;
  int zagolFokWidth = 0;
};
TablePictureLayout tablePictureLayout(int width, int height);

class TablePictureHost {
 public:
  virtual ~TablePictureHost() = default;
  // The enlarged view's picture shown or hidden, and the view filled from this window.
  virtual void showViewPicture(bool /*shown*/) {}
  virtual void fillView() {}
  virtual void render() {}
};

class TablePicture {
 public:
  TablePicture(model::Session& s, services::PictureStore& store, TablePictureHost& host);

  const TablePictureModel& model() const { return m_; }

  // The table opens the window on a cell: the picture shown before is gone, the cell's
  // picture shown when it has one.
  void openForCell(std::int32_t record, int param);
  // A picture is saved only after one was really loaded or pasted.
  void Load();
  void Paste();
  // Writes the picture shown as the table picture of the current record and parameter.
  bool SAVEkart();
  void Copy();
  void View();
  void CKodik_MouseUp(bool ticked);

 private:
  bool refuseWithoutId();
  void render() { host_.render(); }

  model::Session& s_;
  services::PictureStore& store_;
  TablePictureHost& host_;
  TablePictureModel m_;
};

// Whether a window's geometry differs from the one the settings files last read or wrote;
// a window closed without moving keeps its settings file.
bool geometryChanged(const model::Session& s, const model::PlacedWindow& window);

}  // namespace pictures
