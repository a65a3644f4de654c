#pragma once
// The card's picture editor KACH_Pic beside a picture parameter's value: a strip of eleven
// picture numbers with a marker under each number that has a file, the picture of the number
// shown (or the prompts to load or paste one), and the commands on it. It never touches the
// value table; the value editor's box keeps the parameter's text.

#include <array>
#include <optional>
#include <string>

#include "services/picture_store.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace pictures {

using services::TwipsRect;

inline constexpr int kStripLabels = 11;

struct PictureEditorModel {
  bool visible = false;
  TwipsRect window{0, 0, 5000, 5000};
  std::array<int, kStripLabels> strip{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  std::array<bool, kStripLabels> markers{};
  // The picture shown (null: the prompts "Load picture" and "Paste" instead).
  services::Picture picture;
  bool stretch = true;  // CKodik "Auto"
  TwipsRect fok{10, 400, 4980, 4200};
  std::string id, name;  // ZagolFok, ZagolNaim
};

// The controls of the editor at a window size W x H.
struct PictureEditorLayout {
  TwipsRect fo, fok, fokNastr;
  int zagolFokWidth = 0;
  int stripWidth = 0;
};
PictureEditorLayout pictureEditorLayout(int width, int height);

// The card and the windows around the editor.
class PictureEditorHost {
 public:
  virtual ~PictureEditorHost() = default;
  virtual TwipsRect cardRect() const = 0;
  // The value label of a card position, inside the card.
  virtual TwipsRect valueLabelRect(int position) const = 0;
  // The list of records with the same ID beside the card, while it is visible.
  virtual std::optional<TwipsRect> sameIdListRect() const { return std::nullopt; }
  // The registration-order list beside the card: where the editor first stands.
  virtual std::optional<TwipsRect> registrationListRect() const { return std::nullopt; }
  // The value editor shown again with the keyboard in its box.
  virtual void returnFocusToEditor() {}
  // The enlarged view: visible; made visible; filled with the picture shown; kept inside
  // the card.
  virtual bool viewVisible() const { return false; }
  virtual void showView() {}
  virtual void fillView() {}
  virtual void keepViewInsideCard() {}
  // The size settings window with its right edge at right and its top at top.
  virtual void showSizeSettings(int /*right*/, int /*top*/) {}
  // The model changed.
  virtual void render() {}
};

class PictureEditor {
 public:
  PictureEditor(model::Session& s, services::PictureStore& store, PictureEditorHost& host);

  const PictureEditorModel& model() const { return m_; }
  bool resizeLocked() const { return resizeLock_; }

  void Form_Load();
  // Placed and sized for CardPosition on CurrentCardPage, hidden.
  void NEW_ZNACH();
  // The value editor opens the editor at a position: placed, number of label 0 shown, the
  // markers refreshed for the record and parameter, the record's ID and name in the captions.
  void open();
  void hide();

  void Npic_Click(int index);
  void M_Scroll(int delta);
  void Levo_Click();
  void Pravo_Click();

  void Load();
  void Paste();
  void Del();
  void Copy();
  void View();
  void CKodik_MouseUp(bool ticked);
  void NNNa_Click();
  // The window's resize: nothing while locked, minimised or maximised, or when the window
  // only took the size the editor gave it.
  void Form_Resize(int width, int height, bool minimisedOrMaximised);

 private:
  std::optional<std::string> fileOf(int number) const;
  bool refuseWithoutId();
  void showMarker(int slot, bool shown);
  void render() { host_.render(); }

  model::Session& s_;
  services::PictureStore& store_;
  PictureEditorHost& host_;
  PictureEditorModel m_;
  bool resizeLock_ = false;
  bool firstLayoutPending_ = true;
  bool opening_ = false;
  std::optional<std::pair<int, int>> sizeGiven_;
};

// The picture files of one command, as the picture windows share them: a chosen file
// copied, a picture written as BMP; false after the failure was told.
bool copyChosenFile(model::Session& s, services::PictureStore& store, const std::string& from, const std::string& to);
bool writePicture(model::Session& s, services::PictureStore& store, const std::string& to,
                  const services::Picture& picture);
// The picture file dialog; the path chosen (kept in ChosenPictureFile), empty when cancelled.
std::string choosePictureFile(model::Session& s);
// The dialog and the chosen file's picture: nothing for a cancel or a name that is gone, and
// nothing, after a message, for a file that holds no picture.
struct ChosenPicture {
  std::string path;
  services::Picture picture;
};
std::optional<ChosenPicture> chooseAndReadPicture(model::Session& s, services::PictureStore& store);

}  // namespace pictures
