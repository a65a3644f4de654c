/*
 * Tests how window settings are kept in one text file for each window key: a first line with the
 * window's place, then option lines laid out by a table, and for some keys a list.
 * SaveFormSettings writes from the session's variables and LoadFormSettings reads back into them,
 * moving the window through the PlacedWindow interface. The helpers fill and read any field that a
 * layout names, so one test can cover the whole table. Others fix what happens to items the window
 * does not own, to damaged or missing files, to odd window positions and to the card window, whose
 * lines have their own format.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/allocation.h"
#include "model/cp1251.h"
#include "model/file_ops.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

using namespace model;
using testing_support::readBytes;
using testing_support::RecordingDialogs;
using testing_support::TempDir;
using testing_support::writeBytes;

namespace {

// Stands in for a real window. It counts the calls of place, so a test can tell a window left
// alone from one moved to the same position.
struct FakeWindow : PlacedWindow {
  double left = 0, top = 0, height = 0, width = 0;
  int placed = 0;
  std::string caption;
  FakeWindow(double l, double t, double h, double w) : left(l), top(t), height(h), width(w) {}
  double Left() const override { return left; }
  double Top() const override { return top; }
  double Height() const override { return height; }
  double Width() const override { return width; }
  void place(std::optional<double> l, double t, double h, double w) override {
    ++placed;
    // No value for the left edge means that the window keeps its own.
    if (l) left = *l;
    top = t;
    height = h;
    width = w;
  }
  void setCaption(const std::string& c) override { caption = c; }
};

// Cuts at CR LF. Bytes after the last line end are dropped, so an empty or missing file gives no
// lines.
std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    out.push_back(bytes.substr(start, end - start));
  return out;
}

// Commas are counted without regard to quotes, so this holds as long as no stored text contains
// one.
int itemCount(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1; }

// A value of its own for every place of every layout.
int valueFor(int line, int item) { return line * 40 + item; }

void setField(Session& s, const LayoutItem& it) {
  const int v = valueFor(it.line, it.item);
  // A layout item names its field by a member pointer of varying type; each branch writes a value
  // that suits that type.
  std::visit(
      [&](auto f) {
        using F = decltype(f);
        if constexpr (std::is_same_v<F, std::monostate>) {
        } else if constexpr (std::is_same_v<F, BaseCellElement>) {
          (s.base.*f.array)(f.index) = Cell::integer(v);
        } else if constexpr (std::is_same_v<F, float WindowOptions::*>) {
          // The half shows up a value cut to an integer on its way through the file; it is exact
          // in a float.
          s.windowOptions.*f = static_cast<float>(v) + 0.5f;
        } else if constexpr (std::is_same_v<F, std::string WindowOptions::*>) {
          s.windowOptions.*f = "Текст " + std::to_string(v);
        } else if constexpr (std::is_same_v<F, Cell WindowOptions::*>) {
          // Times 1000 the value goes beyond 16 bits (95 becomes 95000), so a cell squeezed into a
          // short integer would be noticed.
          s.windowOptions.*f = Cell::integer(v * 1000);
        } else {
          // The type of the expression is a reference, which is stripped to get the type to cast
          // to.
          s.windowOptions.*f = static_cast<std::remove_reference_t<decltype(s.windowOptions.*f)>>(v);
        }
      },
      it.field);
}

// The value of a field as text, to compare a save with its load.
std::string fieldText(Session& s, const LayoutItem& it) {
  return std::visit(
      [&](auto f) -> std::string {
        using F = decltype(f);
        // A spare item has no variable; the empty text makes it compare equal before and after.
        if constexpr (std::is_same_v<F, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<F, BaseCellElement>) {
          return std::to_string((s.base.*f.array)(f.index).asNumber());
        } else if constexpr (std::is_same_v<F, std::string WindowOptions::*>) {
          return s.windowOptions.*f;
        } else if constexpr (std::is_same_v<F, Cell WindowOptions::*>) {
          return std::to_string((s.windowOptions.*f).asNumber());
        } else {
          return std::to_string(s.windowOptions.*f);
        }
      },
      it.field);
}

struct FormSettingsTest : ::testing::Test {
  // Declared before the session, which is built from this folder and from the address of the
  // dialogs.
  TempDir dir;
  RecordingDialogs dialogs;
  Session s{Paths(dir.path().string()), &dialogs};

  FormSettingsTest() {
    // Saving does not get a folder from anywhere else here, so it must exist beforehand.
    std::filesystem::create_directories(s.paths().programFolder());
    s.storage.paths.BaseName = "kliniki2";
    sizeArrays(3, 5);
  }
  // Gives the arrays behind list rows and array fields their size. The bound is included: with 5,
  // positions 0 to 5 can be used. ParamCount sets how many positions a save writes, and may be
  // smaller than the bound.
  void sizeArrays(int paramCount, int upper) {
    s.base.ParamCount = static_cast<std::int16_t>(paramCount);
    s.base.GalleryThumbWidth.redim(upper);
    s.base.GalleryThumbHeight.redim(upper);
    s.base.ConditionMatrix.redim(10, upper);
    s.base.StatisticsSwitches.redim(10);
  }
  std::string file(const std::string& key) const { return formSettingsPath(s, key); }
};

}  // namespace

TEST_F(FormSettingsTest, FileNames) {
  EXPECT_EQ(file("A_A"), s.paths().programFolder() + "/kliniki2A_A.ini");
  // Without a base name the file is named by the key alone.
  s.storage.paths.BaseName.clear();
  EXPECT_EQ(file("TTBBLL"), s.paths().programFolder() + "/TTBBLL.ini");
}

// For each key the test fills every field of the layout, saves, wipes the variables, loads and
// compares. The wipe is what gives the comparison its meaning, as unread items would otherwise
// still hold their old values.
TEST_F(FormSettingsTest, EveryKeyRoundTripsItsLines) {
  std::vector<std::string> keys = formSettingsKeys();
  ASSERT_EQ(keys.size(), 25u);
  keys.push_back("ISKL");  // a key without a layout of its own
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const FormSettingsLayout& l = formSettingsLayout(key);
    if (l.cardPages) continue;  // the card page lines belong to the base's section codec
    s.windowOptions = WindowOptions{};
    for (const LayoutItem& it : l.items) setField(s, it);
    for (int j = 0; j <= 3; ++j) {
      s.base.GalleryThumbWidth(j) = 100.5f + static_cast<float>(j);
      s.base.GalleryThumbHeight(j) = 200.25f + static_cast<float>(j);
      // One filled cell among empty ones, so that an empty cell must come back empty and not as 0.
      s.base.ConditionMatrix(0, j) = j == 2 ? Cell::integer(5) : Cell();
    }
    FakeWindow w(100, 200, 3000, 4000);
    SaveFormSettings(s, key, &w, 1);

    // The file: line 1, the option lines at their widths, then the list.
    const auto lines = splitLines(readBytes(file(key)));
    // A list has one line ahead of its rows and then a row for each position from 0 to ParamCount:
    // 1 + 4 lines when ParamCount is 3.
    const std::size_t listLines = l.listRowWidth ? 1 + 4 : 0;
    ASSERT_EQ(lines.size(), 1 + l.lineWidths.size() + listLines);
    EXPECT_EQ(lines[0], "100,200,3000,4000");
    for (std::size_t i = 0; i < l.lineWidths.size(); ++i) EXPECT_EQ(itemCount(lines[i + 1]), l.lineWidths[i]);

    std::vector<std::string> saved;
    // Expected values are taken from the variables, not computed again by valueFor, because two
    // items may share one variable and the later one has then overwritten the first.
    for (const LayoutItem& it : l.items) saved.push_back(fieldText(s, it));
    s.windowOptions = WindowOptions{};
    s.base.StatisticsSwitches.redim(10);
    // Runs to 5 although 3 is the last position saved, so that positions 4 and 5 carry marks which
    // the load must not touch.
    for (int j = 0; j <= 5; ++j) {
      s.base.GalleryThumbWidth(j) = 0;
      s.base.ConditionMatrix(0, j) = Cell::integer(9);
    }
    FakeWindow target(0, 0, 0, 0);
    LoadFormSettings(s, key, &target, 1);
    EXPECT_EQ(s.windowOptions.NoFormSettings, 0);
    for (std::size_t i = 0; i < l.items.size(); ++i)
      EXPECT_EQ(fieldText(s, l.items[i]), saved[i]) << "line " << l.items[i].line << " item " << l.items[i].item;
    // The main window's key is the exception: its file is read but the window is not moved.
    EXPECT_EQ(target.placed, key == "A_KVERON" ? 0 : 1);
    // The list row says whether it belongs to the thumbnail sizes or to the condition cells, and
    // the checks follow it.
    if (l.listRowWidth && l.listRow[0].singles) {
      EXPECT_FLOAT_EQ(s.base.GalleryThumbWidth(3), 103.5f);
      EXPECT_FLOAT_EQ(s.base.GalleryThumbHeight(0), 200.25f);
      EXPECT_FLOAT_EQ(s.base.GalleryThumbWidth(4), 0);
    }
    if (l.listRowWidth && l.listRow[0].cells) {
      EXPECT_EQ(s.base.ConditionMatrix(0, 2).asNumber(), 5);
      EXPECT_TRUE(s.base.ConditionMatrix(0, 1).isEmpty());
      EXPECT_EQ(s.base.ConditionMatrix(0, 4).asNumber(), 9);  // beyond the stored count
    }
  }
}

TEST_F(FormSettingsTest, KeysOutsideTheTableGetTheDefaultLines) {
  // "a_a" is not taken for "A_A", the card window's key: letter case counts when a layout is
  // looked up.
  for (const char* key : {"ISKL", "a_a", "VIB2"}) {
    SCOPED_TRACE(key);
    s.windowOptions.StartPanelOff = 1;
    SaveFormSettings(s, key, nullptr, 0);
    const auto lines = splitLines(readBytes(file(key)));
    // The place line and two option lines of 30 items. StartPanelOff is item 2 of the first option
    // line, hence ",1" followed by 28 commas.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1],
              ","
              "1" +
                  std::string(28, ','));
    EXPECT_EQ(lines[2], std::string(29, ','));
    s.windowOptions.StartPanelOff = 0;
    LoadFormSettings(s, key, nullptr, 1);
    EXPECT_EQ(s.windowOptions.StartPanelOff, 1);
  }
  EXPECT_EQ(splitLines(readBytes(file("GST_DO"))).size(), 0u);
  SaveFormSettings(s, "GST_DO", nullptr, 0);
  const auto lines = splitLines(readBytes(file("GST_DO")));
  // This key has a layout of its own: the same two lines of 30 items and a further one of 18.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(itemCount(lines[3]), 18);
}

// Every window's file keeps, when the window rewrites it, each item the window does not write
// (put there by another layout of the key or a later version): on its lines, beyond their
// widths, and on lines after them.
TEST_F(FormSettingsTest, EveryWindowsFileKeepsTheItemsTheWindowDoesNotWrite) {
  std::vector<std::string> keys = formSettingsKeys();
  keys.push_back("VIB2");  // keys without a layout of their own
  keys.push_back("ISKL");
  // The text names its own place, so an item moved to another position is caught. It has no comma,
  // which lets the test split lines at commas further down.
  const auto kept = [](std::size_t line, std::size_t item) {
    return "\"" + std::to_string(line) + "." + std::to_string(item) + " чужое\"";
  };
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const FormSettingsLayout& l = formSettingsLayout(key);
    if (l.cardPages) continue;  // the card's file is the card page lines, written whole
    std::string old = "1,2,3,4\r\n";
    for (std::size_t li = 0; li < l.lineWidths.size(); ++li) {
      // One item more than the layout's width, to stand for an item added beyond it.
      for (int item = 1; item <= l.lineWidths[li] + 1; ++item) old += (item > 1 ? "," : "") + kept(li + 2, item);
      old += "\r\n";
    }
    // With a list, the lines after the options are the list's own, so a foreign line is added just
    // for keys without one.
    if (!l.listRowWidth) old += kept(99, 1) + ",7\r\n";
    // The settings files are in cp1251, while the literals here are UTF-8; the bytes are converted
    // back before comparing.
    writeBytes(file(key), model::utf8ToCp1251(old));
    s.windowOptions = WindowOptions{};
    ASSERT_EQ(SaveFormSettings(s, key, nullptr, 0), SettingsWrite::Written);
    const auto lines = splitLines(model::cp1251ToUtf8(readBytes(file(key))));
    ASSERT_GE(lines.size(), 1 + l.lineWidths.size());
    for (std::size_t li = 0; li < l.lineWidths.size(); ++li) {
      const std::string& line = lines[li + 1];
      std::vector<std::string> items;
      for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        items.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      // The extra item survives, so the line is one longer than its width.
      ASSERT_EQ(items.size(), static_cast<std::size_t>(l.lineWidths[li]) + 1) << line;
      for (int item = 1; item <= l.lineWidths[li] + 1; ++item) {
        // Looks for a layout item that writes this place. A spare one does not count as writing:
        // its place must keep what was there.
        const auto* bound = [&]() -> const LayoutItem* {
          for (const LayoutItem& it : l.items)
            if (it.line == static_cast<int>(li) + 2 && it.item == item && it.kind != ItemKind::Spare) return &it;
          return nullptr;
        }();
        if (bound) EXPECT_NE(items[static_cast<std::size_t>(item - 1)], kept(li + 2, item));
        else EXPECT_EQ(items[static_cast<std::size_t>(item - 1)], kept(li + 2, item)) << "line " << li + 2;
      }
    }
    if (!l.listRowWidth) {
      // The place line, the option lines and the foreign line at the end.
      ASSERT_EQ(lines.size(), 2 + l.lineWidths.size());
      EXPECT_EQ(lines.back(), kept(99, 1) + ",7");
    }
  }
  // The selection window's key: the item of another layout stays, the window's own changes.
  writeBytes(file("VIB2"), "1,2,3,4\r\n7,0" + std::string(28, ',') + "\r\n" + std::string(29, ',') + "\r\n");
  s.windowOptions.StartPanelOff = 1;
  SaveFormSettings(s, "VIB2", nullptr, 0);
  // Item 1 belongs to another layout and keeps its 7; item 2 is StartPanelOff and goes from 0 to
  // 1.
  EXPECT_EQ(splitLines(readBytes(file("VIB2")))[1], "7,1" + std::string(28, ','));
}

TEST_F(FormSettingsTest, FrozenSavesNothing) {
  s.windowOptions.FormSettingsFrozen = 1;
  FakeWindow w(10, 10, 10, 10);
  // Frozen is a result of its own, so a caller can tell a save that was not wanted from one that
  // failed.
  EXPECT_EQ(SaveFormSettings(s, "TTBBLL", &w, 1), SettingsWrite::Frozen);
  EXPECT_FALSE(fileExists(file("TTBBLL")));
  writeBytes(file("KM"), "old");
  SaveFormSettings(s, "KM", &w, 1);
  // A file that already exists is left alone as well, not just not created.
  EXPECT_EQ(readBytes(file("KM")), "old");
}

TEST_F(FormSettingsTest, SaveReportsWhetherItWrote) {
  FakeWindow w(10, 10, 10, 10);
  EXPECT_EQ(SaveFormSettings(s, "FAN", &w, 1), SettingsWrite::Written);
  // A folder where the file should be cannot be written over.
  std::filesystem::remove(file("FAN"));
  std::filesystem::create_directory(file("FAN"));
  EXPECT_EQ(SaveFormSettings(s, "FAN", &w, 1), SettingsWrite::Failed);
}

TEST_F(FormSettingsTest, TheLaterOfTwoItemsWins) {
  s.windowOptions.SheetTitle = "Первый";
  SaveFormSettings(s, "FAN", nullptr, 0);
  auto lines = splitLines(readBytes(file("FAN")));
  // Line 4 item 5 holds the same variable as line 2 item 15.
  const std::string quoted = "\"" + std::string("\xCF\xE5\xF0\xE2\xFB\xE9") + "\"";
  // The text must be found first: replace would throw if given the position "not found".
  ASSERT_NE(lines[3].find(quoted), std::string::npos);
  lines[3].replace(lines[3].find(quoted), quoted.size(), "\"B\"");
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  writeBytes(file("FAN"), bytes);
  s.windowOptions.SheetTitle.clear();
  LoadFormSettings(s, "FAN", nullptr, 0);
  EXPECT_EQ(s.windowOptions.SheetTitle, "B");
}

// The file is saved with positions 0 to 40 and loaded into arrays that end at 10. Reading must
// stop at the bound instead of writing past it.
TEST_F(FormSettingsTest, ListLargerThanTheArraysStopsKeepingWhatWasRead) {
  sizeArrays(40, 40);
  for (int j = 0; j <= 40; ++j) s.base.GalleryThumbWidth(j) = static_cast<float>(j + 1);
  s.windowOptions.GalleryColourScheme = 4;
  SaveFormSettings(s, "GALLERY", nullptr, 0);

  sizeArrays(10, 10);
  s.windowOptions.GalleryColourScheme = 0;
  FakeWindow w(1, 1, 1, 1);
  LoadFormSettings(s, "GALLERY", &w, 1);
  EXPECT_EQ(s.windowOptions.NoFormSettings, 1);
  // The option lines come before the list, so their values are already in place when the list
  // stops the load.
  EXPECT_EQ(s.windowOptions.GalleryColourScheme, 4);
  // Position 10, the last that fits, holds 10 + 1 = 11.
  EXPECT_FLOAT_EQ(s.base.GalleryThumbWidth(10), 11);
  // The window is placed after the whole file has been read, so a load that stops early does not
  // move it.
  EXPECT_EQ(w.placed, 0);
}

TEST_F(FormSettingsTest, BadFilesAndMissingFiles) {
  // Missing: NoFormSettings, the correlation symbol's default, nothing placed.
  FakeWindow w(5, 5, 5, 5);
  LoadFormSettings(s, "KM", &w, 1);
  EXPECT_EQ(s.windowOptions.NoFormSettings, 1);
  EXPECT_EQ(s.windowOptions.CorrelationSymbol, "Rxy");
  EXPECT_EQ(w.placed, 0);

  // Cut short: the items before the fault keep their new values, no default applies.
  s.windowOptions.CorrelationSymbol.clear();
  writeBytes(file("KM"), "100,200,300,400\r\n1,");
  LoadFormSettings(s, "KM", &w, 1);
  EXPECT_EQ(s.windowOptions.NoFormSettings, 1);
  // The 1 before the cut is item 1 of the first option line and has already gone into its
  // variable.
  EXPECT_EQ(s.windowOptions.SurvivalGridOn, 1);
  // Cleared above, it stays empty: a file that breaks off does not bring in the default that a
  // missing file does.
  EXPECT_TRUE(s.windowOptions.CorrelationSymbol.empty());
  EXPECT_EQ(w.placed, 0);

  // Text where a number stands.
  writeBytes(file("KM"), "100,200,300,400\r\nx\r\n");
  LoadFormSettings(s, "KM", &w, 1);
  // An item of the wrong type ends the load in the same way as a file that is too short.
  EXPECT_EQ(s.windowOptions.NoFormSettings, 1);
}

TEST_F(FormSettingsTest, Geometry) {
  // A negative left is saved as 1; values beyond 16 bits are clamped.
  FakeWindow w(-120, -30, 40000, 2500.5);
  SaveFormSettings(s, "TTBBLL", &w, 1);
  // The order is left, top, height, width. The left -120 becomes 1 while the top keeps its -30,
  // 40000 is cut to 32767 and 2500.5 is stored as 2500.
  EXPECT_EQ(splitLines(readBytes(file("TTBBLL")))[0], "1,-30,32767,2500");

  // A loaded negative left leaves the window's own left and reads as 10.
  writeBytes(file("KM"), "-5,300,2000,3000\r\n" + std::string(29, ',') + "\r\n" + std::string(29, ',') + "\r\n");
  FakeWindow km(777, 0, 0, 0);
  LoadFormSettings(s, "KM", &km, 1);
  EXPECT_EQ(km.placed, 1);
  // The other three values were applied; the left was withheld from place, so 777 remains.
  EXPECT_EQ(km.left, 777);
  EXPECT_EQ(km.top, 300);
  EXPECT_EQ(km.width, 3000);
  // The stored geometry gets the substitute 10, although the window itself was not moved to it.
  EXPECT_EQ(s.windowOptions.geometry["KM"].FormLeft, 10);
  EXPECT_EQ(s.windowOptions.CorrelationSymbol, "Rxy");

  // A width of 0 or applyGeometry 0: options read, nothing placed, no default symbol.
  s.windowOptions.CorrelationSymbol.clear();
  writeBytes(file("KM"), "5,300,2000,0\r\n1" + std::string(29, ',') + "\r\n" + std::string(29, ',') + "\r\n");
  LoadFormSettings(s, "KM", &km, 1);
  // Still 1 from the load before, so this load did not place the window.
  EXPECT_EQ(km.placed, 1);
  EXPECT_EQ(s.windowOptions.SurvivalGridOn, 1);
  EXPECT_TRUE(s.windowOptions.CorrelationSymbol.empty());
  SaveFormSettings(s, "TTBBLL", nullptr, 0);
  LoadFormSettings(s, "TTBBLL", &km, 0);
  // The file has a usable place this time; the argument 0 alone keeps the window where it is.
  EXPECT_EQ(km.placed, 1);
}

TEST_F(FormSettingsTest, WindowSavedWithoutGeometryKeepsItsOwn) {
  FakeWindow selection(100, 100, 5000, 6000);
  SaveFormSettings(s, "VIB2_COM", &selection, 1);
  FakeWindow corr(900, 900, 900, 900);
  SaveFormSettings(s, "GRAFIC3", &corr, 1);
  LoadFormSettings(s, "GRAFIC3", &corr, 1);
  SaveFormSettings(s, "VIB2_COM", nullptr, 0);
  // Saving without a window writes the place last known for this very key. The other window was
  // saved and loaded in between, and its 900s must not get in.
  EXPECT_EQ(splitLines(readBytes(file("VIB2_COM")))[0], "100,100,5000,6000");

  // Never loaded or saved in this run: the file's own line 1 stays.
  Session fresh{Paths(dir.path().string()), &dialogs};
  fresh.storage.paths.BaseName = "kliniki2";
  // The fixture sizes the arrays of its own session only, so this one needs its own before a
  // layout can reach into them.
  fresh.base.StatisticsSwitches.redim(10);
  fresh.base.ConditionMatrix.redim(10, 3);
  SaveFormSettings(fresh, "VIB2_COM", nullptr, 0);
  // This session knows no place for the key, so the line is taken over from the file instead of
  // being replaced by zeros.
  EXPECT_EQ(splitLines(readBytes(file("VIB2_COM")))[0], "100,100,5000,6000");
}

TEST_F(FormSettingsTest, MainWindowIsNeverPlacedButGetsItsCaption) {
  s.windowOptions.MainCaptionCopy = "ГЛАВНОЕ";
  s.storage.paths.BasePath = "/b/x.kvr";
  FakeWindow main(1, 2, 3, 4);
  SaveFormSettings(s, "A_KVERON", &main, 1);
  FakeWindow other(50, 50, 50, 50);
  LoadFormSettings(s, "A_KVERON", &other, 1);
  EXPECT_EQ(other.placed, 0);
  // The caption is the title, four spaces and the path of the base.
  EXPECT_EQ(other.caption, "ГЛАВНОЕ    /b/x.kvr");
  s.windowOptions.HideBasePathOnMain = 1;
  SaveFormSettings(s, "A_KVERON", nullptr, 0);
  // The option was saved as 1 just before, so the load brings back the same value and the path is
  // left out.
  LoadFormSettings(s, "A_KVERON", &other, 1);
  EXPECT_EQ(other.caption, "ГЛАВНОЕ");

  // A base whose main-window file does not exist yet is named as well.
  s.windowOptions.HideBasePathOnMain = 0;
  s.storage.paths.BaseName = "new_base";
  s.storage.paths.BasePath = "/b/new_base.kvr";
  ASSERT_FALSE(std::filesystem::exists(file("A_KVERON")));
  LoadFormSettings(s, "A_KVERON", &other, 1);
  EXPECT_EQ(s.windowOptions.NoFormSettings, 1);
  // The caption is set even though the load found no file; otherwise the window would go on naming
  // the previous base.
  EXPECT_EQ(other.caption, "ГЛАВНОЕ    /b/new_base.kvr");
  EXPECT_EQ(s.windowOptions.MainCaption, "ГЛАВНОЕ    /b/new_base.kvr");

  // The record text windows get the default editor when none is stored.
  SaveFormSettings(s, "FA", nullptr, 0);
  LoadFormSettings(s, "FA", nullptr, 0);
  EXPECT_EQ(s.windowOptions.TextEditorPath, "C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe");
}

TEST_F(FormSettingsTest, CardWindowFileHoldsGeometryThenCardPages) {
  FakeWindow card(10, 20, 30, 40);
  s.base.ParamCapacity = 5;
  // The arrays are sized from ParamCapacity, so that must be set first.
  AllocMenuPointArrays(s.base);
  SaveFormSettings(s, "A_A", &card, 1);
  EXPECT_EQ(splitLines(readBytes(file("A_A")))[0], "10,20,30,40");
}

TEST_F(FormSettingsTest, CardWindowFileReadsWithItsOwnCounts) {
  s.base.PageCount = 1;
  s.base.ParamCapacity = 5;
  // With PageCount 1 and ParamCapacity 5 the arrays take pages 0 to 1 and positions 0 to 5, the
  // limits the cases below touch and pass.
  AllocMenuPointArrays(s.base);
  s.base.ParamCount = 3;
  s.storage.FileVersion = 140;
  // The card settings lines (9, 24 and 40 items), three lines of 30, the counts line, and
  // the page and position lines, all items empty.
  auto cardFile = [&](int params, int pages) {
    std::string bytes = "10,20,30,40\r\n";
    // A line of n empty items is n - 1 commas, so 9 items are written as 8.
    for (const int items : {9, 24, 40, 30, 30, 30}) bytes.append(items - 1, ',').append("\r\n");
    // 28 commas put the number of positions at item 29 and the number of pages at item 30, the end
    // of the line.
    bytes.append(28, ',').append(std::to_string(params)).append(",").append(std::to_string(pages)).append("\r\n");
    // Both counts are upper bounds that are included. Each page has two lines, of 13 and 30 items,
    // followed by two lines, of 11 and 9 items, for each position; 5 positions and 1 page thus
    // make 2 * (2 + 6 * 2) = 28 lines.
    for (int i = 0; i <= pages; ++i) {
      bytes.append(12, ',').append("\r\n").append(29, ',').append("\r\n");
      for (int j = 0; j <= params; ++j) bytes.append(10, ',').append("\r\n").append(8, ',').append("\r\n");
    }
    writeBytes(file("A_A"), bytes);
  };
  struct Case {
    int params, pages, noSettings;
  };
  // Counts within the arrays read through; more pages or positions than they hold stop.
  for (const Case c : {Case{5, 1, 0}, Case{2, 0, 0}, Case{5, 2, 1}, Case{6, 1, 1}}) {
    SCOPED_TRACE(std::to_string(c.params) + "/" + std::to_string(c.pages));
    cardFile(c.params, c.pages);
    LoadFormSettings(s, "A_A", nullptr, 0);
    // 5/1 fills the arrays exactly and 2/0 stays below them, so both read through. 5/2 has a page
    // too many and 6/1 a position too many.
    EXPECT_EQ(s.windowOptions.NoFormSettings, c.noSettings);
    // The stored counts go into no variable, and the base's version is untouched.
    EXPECT_EQ(s.base.PageCount, 1);
    EXPECT_EQ(s.base.ParamCount, 3);
    EXPECT_EQ(s.storage.FileVersion, 140);
  }
  // A card file cut before its counts line.
  writeBytes(file("A_A"), "10,20,30,40\r\n,,\r\n");
  LoadFormSettings(s, "A_A", nullptr, 0);
  EXPECT_EQ(s.windowOptions.NoFormSettings, 1);
}

// The values of the third option line are their own item numbers, apart from the 0 at item 13, so
// each field checked below tells which item it was read from.
TEST_F(FormSettingsTest, HandWrittenChartFileReadsAtItsPositions) {
  std::string bytes = "0,0,0,0\r\n";
  bytes.append(29, ',').append("\r\n").append(29, ',').append("\r\n");
  bytes += "1,2,3,4,5,6,7,8,9,10,11,12,0,14,15,16,17,18\r\n";
  writeBytes(file("GST_DO"), bytes);
  LoadFormSettings(s, "GST_DO", nullptr, 0);
  const WindowOptions& o = s.windowOptions;
  EXPECT_EQ(o.NoFormSettings, 0);
  EXPECT_EQ(o.ChartSizeAdjust, 1);
  EXPECT_EQ(o.DiffChartNBars, 6);
  EXPECT_EQ(o.ChartDecimals, 7);
  EXPECT_EQ(o.DiffChartHideTable, 11);
  EXPECT_EQ(o.DiffChartGroupFont, 12);
  EXPECT_EQ(o.DiffChartTitleFont, 14);
  EXPECT_EQ(o.DiffChartTitleAlign, 18);
  // Written back, the spare Integer keeps what was read and the line its 18 items.
  SaveFormSettings(s, "GST_DO", nullptr, 0);
  EXPECT_EQ(splitLines(readBytes(file("GST_DO")))[3], "1,2,3,4,5,6,7,8,9,10,11,12,0,14,15,16,17,18");
}
