#pragma once
// The card base of the card tests with users and locks: the users are the states of "Пол"
// (user 1 "муж", user 2 "жен"), the records are closed through "Курение", and each
// workstation's card has the users' logic and the settings menu over recording views.

#include <array>
#include <memory>

#include "../card/card_fixture.h"
#include "design/card_settings_menu.h"
#include "design/users_and_locks.h"
#include "model/password_hash.h"

namespace users_test {

using namespace card_test;

constexpr int kUsers = P::Sex;
constexpr int kLock = P::Smoker;

// A quick stored form for fixtures (the lowest accepted count).
inline std::string quickHash(const std::string& password) {
  static constexpr std::array<std::uint8_t, 16> salt{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  return model::passwordHashWith(password, salt, static_cast<std::uint32_t>(model::kMinPasswordIterations));
}

struct RecordingUsersView : design::UsersView {
  design::UsersPanel last;
  int renders = 0;
  void render(const design::UsersPanel& p) override {
    last = p;
    ++renders;
  }
};

struct RecordingMenuView : design::SettingsMenuView {
  design::SettingsMenuPanel last;
  int hints = 0;
  void render(const design::SettingsMenuPanel& p) override { last = p; }
  void hideNewRecordHeaderAndHint() override { ++hints; }
};

struct RecordingMenuWindows : design::SettingsMenuWindows {
  std::vector<std::string> log;
  std::map<std::string, services::TwipsRect, std::less<>> rects;
  std::vector<design::SettingsWindowRequest> settings;
  void load(std::string_view w) override {
    log.push_back("load " + std::string(w));
    rects.try_emplace(std::string(w), services::TwipsRect{0, 0, 6000, 5000});
  }
  void show(std::string_view w) override { log.push_back("show " + std::string(w)); }
  std::optional<services::TwipsRect> rect(std::string_view w) const override {
    const auto it = rects.find(w);
    if (it == rects.end()) return std::nullopt;
    return it->second;
  }
  void place(std::string_view w, const services::TwipsRect& r) override { rects[std::string(w)] = r; }
  void settingsWindow(const design::SettingsWindowRequest& r) override {
    settings.push_back(r);
    log.push_back("settings " + std::to_string(r.section));
  }
  void documentWindow() override { log.push_back("documents"); }
  void documentWindowPage(int page) override { log.push_back("documents page " + std::to_string(page)); }
};

// The user label the new-record entry shows.
struct RecordingUserLabel : card::NewRecordEntry {
  bool shown = false;
  void showUser() override { shown = true; }
  void hideUser() override { shown = false; }
};

// A workstation whose card has its users and its settings menu.
struct UsersStation {
  std::unique_ptr<Workstation> w;
  RecordingUsersView usersView;
  RecordingMenuView menuView;
  RecordingMenuWindows menuWindows;
  RecordingUserLabel userLabel;
  std::unique_ptr<design::UsersAndLocks> users;
  std::unique_ptr<design::CardSettingsMenu> menu;

  explicit UsersStation(std::unique_ptr<Workstation> station) : w(std::move(station)) {}
  ~UsersStation() {
    if (w->card) w->card->setUsers(nullptr);
  }
  // The card loaded and shown with its users.
  void showCard() {
    w->makeCard();
    users = std::make_unique<design::UsersAndLocks>(w->s(), *w->card, userLabel, usersView);
    menu = std::make_unique<design::CardSettingsMenu>(w->s(), *w->card, menuWindows, menuView, users.get());
    w->card->setUsers(users.get());
    w->card->Form_Load();
    w->card->Form_Resize();
    w->card->Form_Activate();
  }
  void closeCard() {
    w->card->Form_Unload();
    w->card->setUsers(nullptr);
    menu.reset();
    users.reset();
    w->card.reset();
  }
  model::Session& s() { return w->s(); }
  const design::UsersPanel& panel() const { return usersView.last; }
  void moveTo(std::int32_t record) { w->card->Numtxt_KeyUp(13, std::to_string(record)); }
};

struct UsersBaseTest : CardBaseTest {
  // Users 1 and 2 with their passwords (empty = none), the lock parameter, the mode and the
  // settings passwords.
  void writeUsersBase(const std::string& first, const std::string& second, const std::string& mode = {},
                      const std::string& settings = {}, int hideLockedData = 0) {
    writeBase([=](model::Session& s) {
      s.baseSettings.ResponsibleColumn = kUsers;
      s.baseSettings.ViewLockColumn = kLock;
      s.base.UserPasswords(1) = first.empty() ? Cell() : Cell::text(quickHash(first));
      s.base.UserPasswords(2) = second.empty() ? Cell() : Cell::text(quickHash(second));
      s.header.ModePassword = mode.empty() ? std::string() : quickHash(mode);
      s.header.SettingsPassword = settings.empty() ? std::string() : quickHash(settings);
      s.header.HideLockedData = static_cast<std::int16_t>(hideLockedData);
    });
  }
  std::unique_ptr<UsersStation> station() {
    auto st = std::make_unique<UsersStation>(workstation());
    st->showCard();
    return st;
  }
};

}  // namespace users_test
