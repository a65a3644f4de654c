#pragma once
// What the card asks of the windows and subsystems around it. Each interface does nothing
// by default, so the card works fully on its card pages before the others exist; a
// subsystem plugs in by implementing its interface.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dynamics/charts_page.h"
#include "model/cell.h"
#include "services/placement.h"

namespace card {

// The windows beside the card, by class name: the record lists, the value editor and its
// lists, the picture windows, the gallery, the settings and design windows.
class CompanionWindows {
 public:
  virtual ~CompanionWindows() = default;
  virtual bool isVisible(std::string_view /*window*/) const { return false; }
  virtual void load(std::string_view /*window*/) {}
  virtual void show(std::string_view /*window*/) {}
  virtual void hide(std::string_view /*window*/) {}
  virtual void bringToFront(std::string_view /*window*/) {}
  virtual void unload(std::string_view /*window*/) {}
  // The window's place and size, when it is loaded.
  virtual std::optional<services::TwipsRect> rect(std::string_view /*window*/) const { return std::nullopt; }
  // Places the window; a window already at that place is left alone.
  virtual void place(std::string_view /*window*/, const services::TwipsRect& /*r*/) {}
  virtual void setMinimised(std::string_view /*window*/, bool /*minimised*/) {}
};

// The registration-order list and the list of records with the same ID.
class RecordLists {
 public:
  virtual ~RecordLists() = default;
  // The registration-order list: its current row put on the record and scrolled into view;
  // refilled; scrolled to its first row.
  virtual void followRecord(std::int32_t /*record*/) {}
  virtual void refill() {}
  virtual void scrollToTop() {}
  // The same-ID list filled for an ID.
  virtual void fillForId(const model::Cell& /*id*/) {}
  // The registration-order list's row of the record being entered shows its typed ID and
  // name; clearEntry gives that row back what it showed before.
  virtual void showEntry(const std::string& /*id*/, const std::string& /*name*/) {}
  virtual void clearEntry() {}
  // The same-ID list cut back to its header row.
  virtual void clearSameIdList() {}
};

// The entry of a new record.
class NewRecordEntry {
 public:
  virtual ~NewRecordEntry() = default;
  virtual void ComEndNew_Click() {}
  virtual void NEWnew() {}
  virtual bool panelVisible() const { return false; }
  virtual void hidePanel() {}
  // The logged-in user logs out.
  virtual void logOut() {}
  // The logged-in user's label is shown and the users icon hidden; the label is hidden.
  virtual void showUser() {}
  virtual void hideUser() {}
};

// The value editor over the card.
class ValueEditor {
 public:
  virtual ~ValueEditor() = default;
  // Opens the editor on the value at a position of the card page.
  virtual void Lab2_Click(int /*position*/) {}
  // Hides the editor's selection frame.
  virtual void UKAZ0() {}
  // The picture a settings list opened from the editor keeps up.
  virtual void DDDEAKT() {}
  // The card stored a value of a parameter for a record; before is what the record held.
  virtual void valueStored(int /*param*/, const model::Cell& /*before*/, std::int32_t /*record*/) {}
};

// The documents panel and the document commands.
class Documents {
 public:
  virtual ~Documents() = default;
  virtual void cardLoaded() {}
  // Marks the pages that have a blank of their own.
  virtual void INP_Blank000() {}
  // The documents panel at its rest (0) or full (1) place.
  virtual void PrLeft(int /*kind*/) {}
  virtual int panelLeft() const { return -3630; }
  virtual void pageSelected(int /*page*/) {}
  virtual void cardClosing() {}
};

// The forecast window beside the card.
class Forecast {
 public:
  virtual ~Forecast() = default;
  virtual bool visible() const { return false; }
  virtual void FillForecastModelList() {}
};

// The card's appearance and its design windows.
class Appearance {
 public:
  virtual ~Appearance() = default;
  virtual void CVETA_ALL() {}
  virtual void ZZas() {}
  // The card's background picture shown or hidden.
  virtual void showPicture(bool /*shown*/) {}
  // The field-settings window shows the page selected while single fields are adjusted.
  virtual void showAdjustedPage(const std::string& /*pageText*/, double /*fontSize*/, int /*pageKind*/) {}
};

// The users of the base, their login, the rights mode and the record locks. Without it the
// user functions are off.
class Users {
 public:
  virtual ~Users() = default;
  // The users list: item 0 for no user, item k for user k.
  virtual void fillUsers(const std::vector<std::string>& /*items*/) {}
  // The card loaded: the rights-mode switch shows the mode in force.
  virtual void cardLoaded() {}
  // The record shown: its user and its lock controls.
  virtual void indPRL() {}
  // The lock toggle or the cover for the record shown.
  virtual void VISIII() {}
};

// What the card tells every subsystem that follows it.
class CardEvents {
 public:
  virtual ~CardEvents() = default;
  virtual void cardLoaded() {}
  virtual void cardActivated() {}
  virtual void cardClosing() {}
  virtual void recordShown(std::int32_t /*record*/) {}
  virtual void pageSelected(int /*page*/, int /*kind*/) {}
  virtual void valueCommitted(int /*param*/, int /*slot*/, std::int32_t /*record*/) {}
  virtual void layoutDone() {}
};

struct CardHosts {
  CompanionWindows* windows = nullptr;
  RecordLists* lists = nullptr;
  NewRecordEntry* newRecord = nullptr;
  ValueEditor* editor = nullptr;
  dynamics::ChartsPage* charts = nullptr;
  Documents* documents = nullptr;
  Forecast* forecast = nullptr;
  Appearance* appearance = nullptr;
  Users* users = nullptr;
  CardEvents* events = nullptr;

  // Every host left unset becomes the one that does nothing.
  CardHosts withDefaults() const;
};

}  // namespace card
