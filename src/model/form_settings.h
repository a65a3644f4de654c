#pragma once
// The settings file of one window for one base: "<program folder>/<base name><key>.ini".
// Line 1 holds the window's left, top, height and width in twips; the following lines the
// options that the key's layout binds to WindowOptions (or to arrays of the base).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/arrays.h"
#include "model/base.h"
#include "model/window_options.h"

namespace model {

class Session;

// What the settings files need of a window: its geometry in twips and, for the main
// window, its caption.
class PlacedWindow {
 public:
  virtual ~PlacedWindow() = default;
  virtual double Left() const = 0;
  virtual double Top() const = 0;
  virtual double Height() const = 0;
  virtual double Width() const = 0;
  // Moves and sizes the window; without a left edge the window keeps its own.
  virtual void place(std::optional<double> left, double top, double height, double width) = 0;
  virtual void setCaption(const std::string& /*caption*/) {}
};

// Writes the key's file. With takeGeometry 1 line 1 comes from the window, otherwise from
// the geometry last loaded or saved for this key (or the file's own line 1). Writes
// nothing while FormSettingsFrozen is 1; a failure keeps the old file. The result says
// which of the three happened, for the callers that report it.
enum class SettingsWrite : std::uint8_t { Written, Frozen, Failed };
SettingsWrite SaveFormSettings(Session& s, std::string_view key, const PlacedWindow* window, int takeGeometry);

// Reads the key's file into the options and, with applyGeometry 1 or more, places the
// window. A missing file or one that stops early sets NoFormSettings to 1.
void LoadFormSettings(Session& s, std::string_view key, PlacedWindow* window, int applyGeometry);

// The file of a key for the open base.
std::string formSettingsPath(const Session& s, std::string_view key);

// ---- the layouts of the keys ----

enum class ItemKind : std::uint8_t { Spare, SpareZero, Integer, Long, Single, Text, Variant };

// One element of an array of the base, such as StatisticsSwitches(3).
struct BaseCellElement {
  Vec<Cell> Base::*array;
  int index;
};

using OptionField =
    std::variant<std::monostate, std::int16_t WindowOptions::*, std::int32_t WindowOptions::*, float WindowOptions::*,
                 std::string WindowOptions::*, Cell WindowOptions::*, BaseCellElement>;

struct LayoutItem {
  int line;  // 2 = the first option line
  int item;  // 1-based
  ItemKind kind;
  OptionField field;
};

// An item of the per-parameter rows that follow a count line.
struct ListRowItem {
  ItemKind kind;
  Vec<float> Base::*singles = nullptr;                    // element j
  RaggedMat<Cell, Owner::Second> Base::*cells = nullptr;  // element (0, j)
};

struct FormSettingsLayout {
  std::vector<int> lineWidths;  // items of lines 2, 3, ...
  std::vector<LayoutItem> items;
  // After the option lines: a line with ParamCount, then one row per parameter 0..count.
  int listRowWidth = 0;
  std::vector<ListRowItem> listRow;
  // The card window: the card page lines follow line 1.
  bool cardPages = false;
};

// The layout of a key (exact match), or the default layout of every other key.
const FormSettingsLayout& formSettingsLayout(std::string_view key);
// The keys that have layouts of their own.
const std::vector<std::string>& formSettingsKeys();

}  // namespace model
