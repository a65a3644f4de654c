#pragma once
// The record summary BLANK: the card's current record by card page sections (a list of the
// pages, two grids of names and values), all sections one after another, a note per record and
// section kept in small files beside the base and prefilled from a section's text template,
// the layout mode, and the window's settings file "blank.ust" of the program folder.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cell.h"
#include "services/placement.h"

namespace model {
class Session;
}
namespace services {
class Grid;
}

namespace documents {

// ---- "blank.ust" ----

struct SummarySettings {
  std::int16_t SummaryLastGrid = 1;
  std::int16_t SummaryLeft = 0;
  std::int16_t SummaryTop = 0;
  std::int16_t SummaryWidth = 0;
  std::int16_t SummaryHeight = 0;
  std::int16_t SummaryGridFontSize = 12;
  std::int16_t SummaryTextFontSize = 14;
  std::array<std::int16_t, 4> SummaryColumnWidths{100, 10, 10, 0};
  std::int16_t SummaryIncludeEmpty = 0;
  bool operator==(const SummarySettings&) const = default;
};

std::string blankSettingsPath(const model::Session& s);
// Reads the file; a missing or unreadable one gives the defaults (the card's place taken for
// the window's; items 11 and 12 keep what was read before the failure) and is written anew.
SummarySettings ust_Blank_inp(model::Session& s, const services::TwipsRect& card);
// Writes the twelve values as one line; a failure is told and false.
bool ust_Blank_zap(model::Session& s, const SummarySettings& v);

// ---- the window ----

inline constexpr std::uint32_t kSectionColour = 0xC0C0u;
inline constexpr std::uint32_t kGreyColour = 0xC0C0C0u;
inline constexpr std::uint32_t kWhiteColour = 0xFFFFFFu;
inline constexpr std::uint32_t kTemplateSavedColour = 0x80FF80u;
inline constexpr const char* kNoteQuestion = " Сохранить изменения текста ?";
inline constexpr const char* kNoteQuestionTitle = " Сохранить изменения";

// What the summary shows. Control names are the window's own ("BLANK" the window itself);
// values set from here start no event.
class SummaryView {
 public:
  virtual ~SummaryView() = default;
  virtual services::Grid& FGrCB(int i) = 0;
  virtual void setSections(const std::vector<std::string>& items) = 0;
  // -1: no item selected.
  virtual int sectionIndex() const = 0;
  virtual void setSectionIndex(int index) = 0;
  virtual std::string noteText() const = 0;
  virtual void setNoteText(const std::string& text) = 0;
  virtual void place(std::string_view control, const services::TwipsRect& r) = 0;
  virtual services::TwipsRect rectOf(std::string_view control) const = 0;
  virtual void setVisible(std::string_view control, bool shown) = 0;
  virtual void setCaption(std::string_view control, const std::string& text) = 0;
  virtual void setBox(std::string_view control, int value) = 0;
  virtual void setBackColour(std::string_view control, std::uint32_t colour) = 0;
  // Font sizes: "FGrCB(0)", "FGrCB(1)", "Comment"; the spinners "UpDown1", "UpDown2".
  virtual void setFontSize(std::string_view control, double points) = 0;
  virtual double fontSize(std::string_view control) const = 0;
  virtual void setSpinner(std::string_view control, int value) = 0;
  virtual void allowColumnResize(int grid, bool on) = 0;
  // The window is minimized or maximized.
  virtual bool minimizedOrMaximized() const = 0;
  // The card's display buffers hold the values of the record given. A view that answers false
  // has the summary read that record's values from the value table instead.
  virtual bool cardBuffersHold(std::int32_t /*record*/) { return true; }
};

class Summary {
 public:
  Summary(model::Session& s, SummaryView& view);

  void Form_Load(const services::TwipsRect& card);
  void Form_Activate();
  void Form_Deactivate() { LOST_F(); }
  void Form_Resize();
  void Form_Unload();

  // A click of ListGix (also the activation and the layout).
  void showSection();
  void ListGixxx();
  // "все данные".
  void BCE_Click();
  // The display value of parameter p of the current record: the card's when its buffers hold
  // that record, else as the card would show it from the value table.
  model::Cell shownValue(int p) const;
  // Settles a changed note; false when it was kept unsaved (Cancel, or a failed write).
  bool LOST_F();
  void ZAGR_SHABL();

  void Comment_GotFocus();
  // A typed double quote becomes « or » in turn.
  void Comment_KeyPress(int& key);
  void Comment_KeyUp() { noteChanged_ = 1; }
  void ZagrCom_Click();
  void ZAPcom_Click();
  void N_D_MouseUp(int value);
  void Pr12_MouseUp(int value);
  void izmAnk_Click();
  void UpDown1_Change(int value);
  void UpDown2_Change(int value);
  void Command1_Click();
  void unld_Click() { LOST_F(); }

  // What the summary's forms take.
  int SummarySection() const { return section_; }
  const std::string& SummarySectionCaption() const { return sectionCaption_; }
  const std::vector<int>& SummaryColumns() const { return columns_; }
  int SummaryColumnCount() const { return columnCount_; }
  const std::string& SummaryNotePath() const { return notePath_; }
  const std::string& SummaryYearFolder() const { return yearFolder_; }
  const std::string& SummaryMonthFolder() const { return monthFolder_; }
  int SummaryNoteChanged() const { return noteChanged_; }
  int SummaryNoteExisted() const { return noteExisted_; }
  const SummarySettings& settings() const { return settings_; }
  std::string noteText() const { return view_.noteText(); }
  services::Grid& grid0() { return view_.FGrCB(0); }

 private:
  // A row of the grids: a section's (its index and title) or a parameter's.
  struct SummaryRow {
    bool section = false;
    int index = 0;
    std::string name;
    std::string value;
    std::string mark;
  };
  void sectionRow(std::vector<SummaryRow>& rows, int index, const std::string& title) const;
  void parameterRow(std::vector<SummaryRow>& rows, int p, bool withValue, bool withMark) const;
  void fillGrids(const std::vector<SummaryRow>& rows);
  void readNote(bool setWhite);
  void layoutGrids();
  void writeSettings();

  model::Session& s_;
  SummaryView& view_;
  SummarySettings settings_;
  int section_ = 0;
  std::vector<int> columns_;
  int columnCount_ = 0;
  std::string sectionCaption_;
  std::string yearFolder_;
  std::string monthFolder_;
  std::string notePath_;
  int noteChanged_ = 0;
  int noteExisted_ = 0;
  bool loading_ = false;
  bool resized_ = false;
  // The text template the load by "шаблон" found for the section shown.
  std::string templateFile_;
};

// ---- note files ----

// A note or text template: its one field, line ends as LF; nullopt when missing or unreadable.
std::optional<std::string> readNoteFile(const std::string& path);
// Writes text as the file's one field: a double quote becomes an apostrophe, line ends CR LF.
bool writeNoteFile(const std::string& path, const std::string& text);

}  // namespace documents
