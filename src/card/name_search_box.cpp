#include "card/name_search_box.h"

#include "card/new_records.h"
#include "model/cp1251.h"
#include "model/session.h"
#include "services/key_filters.h"
#include "services/record_lists.h"

namespace card {

NameSearchBox::NameSearchBox(model::Session& s, NewRecordController& entry, NameSearchBoxView& view)
    : s_(s), entry_(entry), view_(view) {}

bool NameSearchBox::searching() const { return s_.loadFlags.AutoSearchByName == 1; }

void NameSearchBox::GotFocus() {
  view_.setNameBoxColourPair(kFocusPair);
  entry_.showSearchPanel();
}

void NameSearchBox::LostFocus() { view_.setNameBoxColourPair(kRestPair); }

int NameSearchBox::KeyPress(int keyAscii, const std::string& textBefore) {
  int key = services::FilterCodeKey(keyAscii, 1, s_.header.NameUpperCase, textBefore);
  if (searching()) {
    int searchKey = key;
    std::string text = textBefore;
    services::FindRecordsByNamePrefix(s_, searchKey, text, entry_.searchList());
  }
  return key;
}

void NameSearchBox::KeyUp(const std::string& text) {
  if (!searching()) return;
  // The search with code 0 leaves the text's last character out and starts again at the
  // text's first letter; with one blank more it searches the whole text, so the list always
  // matches what the box shows (also after a Delete or a paste, which type no character).
  int key = 0;
  std::string whole = std::string(model::trimLeft(text)) + " ";
  services::FindRecordsByNamePrefix(s_, key, whole, entry_.searchList());
}

}  // namespace card
