#pragma once
// The document window A_PRINT: in menu mode a narrow list of the base's documents beside the
// card, a click on one makes it for the card's record; in settings mode a large window in
// which the chosen document is named, given its kinds, its parameters placed (cells of the
// Excel template, lines of the own-format document) and the export options set, on three
// pages; the template and archive commands of those pages. The window's controls are reached
// by their names through a small view, so every rule here runs without a display.

#include <cstdint>
#include <functional>
#include <string>
#include <optional>
#include <string_view>

#include "services/placement.h"

namespace model {
class PlacedWindow;
class Session;
}  // namespace model
namespace services {
class Grid;
class WriteAttempt;
}

namespace documents {

class DocumentHosts;

// What the controller shows of the window. Control names are the window's own; "A_PRINT" is
// the window itself. Values set from here start no event.
class DocumentWindowView {
 public:
  virtual ~DocumentWindowView() = default;
  virtual services::Grid& Gkompl() = 0;
  virtual services::Grid& GR_VIB_K() = 0;
  // -1 leaves a value as it is.
  virtual void place(std::string_view control, const services::TwipsRect& r) = 0;
  virtual services::TwipsRect rectOf(std::string_view control) const = 0;
  virtual void setVisible(std::string_view control, bool shown) = 0;
  virtual bool visible(std::string_view control) const = 0;
  // The caption of a label or tab, the text of a box.
  virtual void setCaption(std::string_view control, const std::string& text) = 0;
  virtual std::string caption(std::string_view control) const = 0;
  virtual void setBox(std::string_view control, int value) = 0;
  virtual void setBackColour(std::string_view control, std::uint32_t colour) = 0;
  virtual void focus(std::string_view control) = 0;
  // The top of a row of Gkompl inside the grid, in twips, as it is scrolled.
  virtual int menuRowTop(int row) const = 0;
  // The card's place for its settings file; nullptr while the card is not loaded.
  virtual model::PlacedWindow* cardWindow() = 0;
  // The card lays itself out again (its documents panel and icons follow the options).
  virtual void cardLayout() = 0;
  // The settings window opened at a section (through the main window's settings command).
  virtual void openSettingsSection(int section) = 0;
  // Shows the progress bar's width as it is now.
  virtual void showProgress() = 0;
};

inline constexpr const char* kNoKindText = "Задайте какой документ вы хотите ПОКАЗАТЬ-РАСПЕЧАТАТЬ";
inline constexpr const char* kSavedText = "OK - СОХРАНЕНО УСПЕШНО !";
inline constexpr const char* kNoJsonFolderText =
    "НЕ ЗАДАНА сетевая папка экспорта JSON - Ярлык будет виден при заданном пути сброса";
inline constexpr const char* kNoTemplateNameText = "Заполните наименование меню документов";
inline constexpr const char* kArchiveDoneText = "Архив создан успешно";
inline constexpr std::uint32_t kTemplateMissingColour = 0xC0C0FFu;  // red 255, green 192, blue 192
inline constexpr std::uint32_t kRefreshedColour = 0xFFFF00u;        // red 0, green 255, blue 255

// The page tabs' captions.
extern const char* const kPageCaptions[3];

// What the record text export of the archive run did with a record.
enum class ArchiveExport { Written, Skipped, NotWritten };
// The record text export of the archive run: record r into folder, its number stored under the
// run's attempt.
using RecordExporter = std::function<ArchiveExport(model::Session&, services::WriteAttempt&, const std::string& folder,
                                                   std::int32_t record)>;
// The export of the record text files (.txx).
ArchiveExport exportRecordFile(model::Session& s, services::WriteAttempt& attempt, const std::string& folder,
                               std::int32_t record);

// The archive run: records 1..from-1 get -1 in the archive-number column (journalled), the
// others go through exporter; progress(r) after a record now and then. The records not
// written.
int runArchive(model::Session& s, int column, std::int32_t from, const std::string& folder,
               const RecordExporter& exporter, const std::function<void(std::int32_t)>& progress);

class DocumentWindow {
 public:
  DocumentWindow(model::Session& s, DocumentWindowView& view, DocumentHosts& hosts);

  int mode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }
  int page() const { return page_; }

  // ---- the window ----
  // card: the card's place when it is loaded.
  void Form_Load(const services::TwipsRect* card);
  void Form_Activate();
  void Form_Resize();
  // True when the closing must offer the save of the base (the flag is cleared).
  bool Form_Unload();

  // ---- modes, menu, pages ----
  void ImNASTR_Click();
  void Gkompl_Click();
  void Ldoc_Click(int page);
  void GA_text();
  // ImDocPl, ImDocXLS, PrExp55 here and on the card, and the settings window: the settings
  // entered from menu mode whatever mode the window was in, at page 0, 1 or 2; page below 0
  // (the card's settings button) at no page of its own and without the name box.
  void settingsAtPage(int page);
  // The card's document picture: the narrow menu at its first row, the kind boxes clear.
  void menuFromCard();
  void VNIZ_Click();
  // Label4/uuu: the Excel export panel; Label5/Im1: the archive panel.
  void Label4_Click();
  void Label5_Click();
  void menu_Click();
  void SvExit_Click();

  // ---- typing ----
  // Key press in the menu (menu mode edits the name in place); the key may be dropped (0).
  void Gkompl_KeyPress(int& key);
  void Gkompl_KeyUp();
  void Tt3_KeyPress(int& key);
  void Tt3_KeyUp(const std::string& text);
  void GR_VIB_K_KeyPress(int& key);
  void GR_VIB_K_KeyUp();

  // ---- kinds and options ----
  void EEXX_Click(int value);
  void EXCL_Click(int value);
  // An option box changed by the user.
  void box_Click(std::string_view name, int value);
  // An option text box: at each key release, and (TO1file3) at each change.
  void text_KeyUp(std::string_view name, const std::string& text);
  void TO1file3_Change(const std::string& text);
  void TO1file3_DblClick();

  // ---- the template and archive commands ----
  void S_SHABLO();
  void rowcoll();
  void ComCozd_Click();
  void Image2_Click();
  void Command1_Click();
  void Command2_Click();
  void ComPokSh_Click();
  void Cpokaz_Click();
  void Me5_Click();
  // The archive of the records from TT1 on; the number of records that could not be written.
  int SOOZ_Click();
  void PutiGis_Click();
  void setExporter(RecordExporter exporter) { exporter_ = std::move(exporter); }

 private:
  bool enterSettings();
  void leaveSettings();
  void showKindBoxes();
  void fillPlacement();
  void emptyPlacement();
  std::string chosenMenuText() const;
  bool templateExists(const std::string& name) const;
  void showTemplatePanel(bool shown);
  void optionsToControls();
  void showNetworkExport();
  void saveCard(bool withPlace);
  void fullSave(bool tellSuccess);
  void editCell(services::Grid& grid, int& key);

  model::Session& s_;
  DocumentWindowView& view_;
  DocumentHosts& hosts_;
  RecordExporter exporter_ = exportRecordFile;
  int mode_ = 0;
  int page_ = 0;
  int loadTop_ = 0;
  bool activatedOnce_ = false;
};

// The integer a box's text stands for: its numeric prefix brought to the nearest integer (0
// when it has none); nullopt when that does not fit 16 bits.
std::optional<std::int16_t> boxInteger(std::string_view text);

}  // namespace documents
