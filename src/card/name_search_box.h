#pragma once
// The card's name box TxtPoick on its bottom bar: the name typed into it lists the records
// whose names begin with it in the new-record panel's search list AVTO_FIO, and a click on
// a row of that list moves the card there (through the card's navigation, which stores a
// pending edit first).

#include <string>

namespace model {
class Session;
}

namespace card {

class NewRecordController;

// What the name box's logic asks of the box itself.
class NameSearchBoxView {
 public:
  virtual ~NameSearchBoxView() = default;
  // The box takes colour pair 1 ("меню") or 2 ("анкета").
  virtual void setNameBoxColourPair(int pair) = 0;
};

class NameSearchBox {
 public:
  static constexpr int kFocusPair = 2;
  static constexpr int kRestPair = 1;

  NameSearchBox(model::Session& s, NewRecordController& entry, NameSearchBoxView& view);

  // Getting the focus: the box's focus colours, and the search panel with its list shown.
  void GotFocus();
  // Losing it: the box's rest colours; the list stays as it is.
  void LostFocus();
  // A typed character with the box's text before it; returns the character the box takes,
  // 0 to drop it. With the automatic search on, the list shows the records whose names
  // begin with the text the key makes (nothing for a key other than a Cyrillic letter,
  // Backspace or a dropped key).
  int KeyPress(int keyAscii, const std::string& textBefore);
  // A key released with the box's text as it now stands: the list shows the records whose
  // names begin with that text.
  void KeyUp(const std::string& text);

 private:
  bool searching() const;

  model::Session& s_;
  NewRecordController& entry_;
  NameSearchBoxView& view_;
};

}  // namespace card
