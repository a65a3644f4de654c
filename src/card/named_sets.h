#pragma once
// Named sets: a record and a card page remembered under a name in the base's ".opl" file.
// Applying a set fills the card with that record's values of every parameter the card
// protects from direct editing, and turns the card to the set's page. The list is the
// working copy of the window KOMPLEKT and reaches the file only when it is saved.

#include <cstdint>
#include <string>
#include <vector>

#include "model/named_sets_file.h"

namespace model {
class Session;
}

namespace card {

class CardController;

inline constexpr const char* kDefaultSetName = "текущий набор";
inline constexpr const char* kUnreadSetLines = "Строки файла наборов, которые не удалось прочитать, пропущены: ";

// One row of the list FGrCB, as its cells hold it, and the file's format.
using model::NamedSet;
using model::namedSetsBytes;
using model::namedSetsPath;
using model::parseNamedSets;

// The window's list and its two views.
class NamedSetList {
 public:
  // Window geometry of the two views (twips).
  struct Geometry {
    int windowLeft = 70, windowWidth = 3300, windowHeight = 3500;
    int panelHeight = 1155;
    bool nameBoxShown = true;
    int gridWidth = 0, gridHeight = 0;
    int columnWidths[4] = {400, 0, 0, 0};
  };

  explicit NamedSetList(model::Session& s) : s_(s) {}

  const std::vector<NamedSet>& sets() const { return sets_; }
  // The selected set, 1-based like the grid's rows (0 none).
  int selected() const { return selected_; }
  void select(int row);
  bool editView() const { return editView_; }
  const Geometry& geometry() const { return g_; }

  // Load: the file read (a missing file gives an empty list; unreadable lines are told once),
  // then the view switched, which starts the compact view.
  void Form_Load();
  void Dopp_Click();
  // A click on a row: its name into the name box in the edit view (returned), the set
  // applied in the compact view.
  std::string FGrCB_Click(int row, CardController* card);
  void Text1_KeyUp(const std::string& text);
  void Image5_Click(int index);  // 0 down, 1 up
  void Image2_Click();
  // Writes the file through a whole-file replacement; false (told) when it could not be.
  bool KomplSave_Click();
  void IZM_Click();
  void Form_Resize(int windowWidth, int windowHeight);

 private:
  void layOutGrid();

  model::Session& s_;
  std::vector<NamedSet> sets_;
  int selected_ = 0;
  bool editView_ = false;
  Geometry g_;
};

// Applies a set: for every marked parameter whose value in the set's record is not empty,
// the card takes that value. On a stored record each changed value is journalled and
// stored (one attempt under the edit rights); on the slot of a record being entered only
// the record's buffers take it, for its commit. Then the card turns to the set's page.
// Returns the number of values stored or taken.
int applyNamedSet(model::Session& s, CardController& card, std::int32_t record, int page);

}  // namespace card
