#pragma once
// The users of a base on the record card: the login by password, the password change, the
// lock that closes a record for viewing with its toggle and its cover, and the rights-mode
// switch that only the mode password ends. The users are the states of the quality
// parameter ResponsibleColumn; a record is closed while its value of ViewLockColumn is 1.
// Passwords are kept hashed and compared in constant time; none is ever shown.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "card/card_controller.h"
#include "card/card_hosts.h"

namespace model {
class Session;
}

namespace design {

// What the lock controls of the record shown become; nullopt leaves a control as it is.
struct LockDecision {
  std::optional<bool> lockOpen;    // Fio_ZAKR: the toggle of an open record
  std::optional<bool> lockClosed;  // FioM_ZAKR: the toggle of a closed record
  std::optional<bool> cover;       // PRL_IND over the record's fields
  std::optional<bool> usersPanel;  // IIII
};

struct LockInputs {
  bool locksOn = false;  // both the users parameter and the lock parameter are set
  bool closed = false;   // the record's lock value is 1
  int recordUser = 0;    // 0 = the record has no user
  int currentUser = 0;   // 0 = nobody logged in
  bool recordUserHasPassword = false;
  int editRightsMode = 0;
  bool hideLockedData = false;
};

// The cover and the toggle for one record.
LockDecision lockDecision(const LockInputs& in);

// The record's user: its value of ResponsibleColumn as a whole number; 0 when empty, below
// 1 or outside the base.
int recordUserOf(const model::Session& s, std::int32_t record);
// True when user k has a password.
bool userHasPassword(const model::Session& s, int user);
// Both the users parameter and the lock parameter are set.
bool viewLocksOn(const model::Session& s);
// The card would cover the record's fields for the user logged in (a closed record of another
// user with a password, or every record in the no-changes mode that hides locked data).
bool recordCovered(const model::Session& s, std::int32_t record);

enum class UsersFocus { None, TIIII, PPAR, PARO, HScroll1 };

// Everything the users' controls show.
struct UsersPanel {
  bool usersPanelShown = false;  // IIII
  int usersPanelHeight = 850;
  std::string expandGlyph = "6";   // FIIII: "6" collapsed, "5" expanded
  std::string loginText;           // TIIII
  std::vector<std::string> users;  // VIIII
  int selectedUser = -1;
  bool oldPasswordShown = false;  // Stari with its caption
  std::string oldPasswordText;
  bool newPasswordShown = false;  // PPAR with its caption
  std::string newPasswordText;
  bool saveShown = false;          // SiprlNEW
  bool cover = false;              // PRL_IND
  bool lockOpen = false;           // Fio_ZAKR
  bool lockClosed = false;         // FioM_ZAKR
  std::string userName;            // FFio
  bool telefShown = true;          // TELEF
  bool agentShown = false;         // AGENT
  bool modePasswordShown = false;  // PARO
  std::string modePasswordText;
  UsersFocus focus = UsersFocus::None;
  int focusVersion = 0;  // raised at every focus request
};

class UsersView {
 public:
  virtual ~UsersView() = default;
  virtual void render(const UsersPanel& p) = 0;
};

class UsersAndLocks : public card::Users {
 public:
  static constexpr int kCollapsedHeight = 850;
  static constexpr int kExpandedHeight = 7200;
  // Failed logins in a row before the box waits, and how long (seconds).
  static constexpr int kFailedLoginsBeforeWait = 5;
  static constexpr double kLoginWaitSeconds = 5;

  UsersAndLocks(model::Session& s, card::CardController& card, card::NewRecordEntry& userLabel, UsersView& view);

  const UsersPanel& panel() const { return p_; }

  // ---- card::Users ----
  void fillUsers(const std::vector<std::string>& items) override;
  void cardLoaded() override;
  void indPRL() override;
  void VISIII() override;

  // The new-record entry hides the cover and the users panel.
  void hideCover();

  // ---- the users panel ----
  void PicIIII_Click();
  void PRL_IND_Click() { PicIIII_Click(); }
  void Zamok_Click() { PicIIII_Click(); }
  void FIIII_Click();
  void ImSEC_Click() { FIIII_Click(); }

  // ---- login: every key release in TIIII, with the box's text ----
  void TIIII_KeyUp(int keyCode, const std::string& text);

  // ---- the password change ----
  void VIIII_Click(int item);
  void Stari_Change(const std::string& text) { p_.oldPasswordText = text; }
  void PPAR_KeyUp(const std::string& text);
  void SiprlNEW_Click();

  // ---- the lock toggle ----
  void Fio_ZAKR_Click();
  void FioM_ZAKR_Click() { Fio_ZAKR_Click(); }

  // ---- the rights mode ----
  void TELEF_Click();
  void AGENT_Click();
  // A character typed into PARO (UTF-8; empty for a key that types none), with the box's
  // text before it.
  void PARO_KeyPress(const std::string& boxText, const std::string& typed);
  // The box's text changed otherwise (an erased character).
  void PARO_Change(const std::string& text) { p_.modePasswordText = text; }

 private:
  bool locksOn() const;
  void render() { view_.render(p_); }
  void focus(UsersFocus f) {
    p_.focus = f;
    ++p_.focusVersion;
  }
  void applyDecision(const LockDecision& d);
  // The logged-in user's name label.
  void showLoginResult(bool matched);
  // A login attempt failed: counted, and after too many the box waits.
  void countFailedLogin();
  double nowSeconds() const;
  std::string userName(int user) const;

  model::Session& s_;
  card::CardController& card_;
  card::NewRecordEntry& userLabel_;
  UsersView& view_;
  UsersPanel p_;
  int failedLogins_ = 0;
  double loginWaitUntil_ = 0;
  std::string lastLoginText_;
  bool attemptCounted_ = false;
};

}  // namespace design
