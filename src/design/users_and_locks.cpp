/*
 * Handles the card's login, password change, record lock and rights mode. Session values are
 * gathered into LockInputs, lockDecision turns them into optional changes, and applyDecision
 * writes those into p_, the one panel state that render() hands to the view. RecordUser in
 * cardState has two uses: indPRL sets it to the record's user, VIIII_Click to the user picked for
 * a password change. A password change runs through VIIII_Click, PPAR_KeyUp and SiprlNEW_Click in
 * that order, sharing RecordUser, PendingPassword and saveShown.
 */
#include "design/users_and_locks.h"

#include <cmath>

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/password_hash.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/settings_gate.h"

namespace design {

namespace {

constexpr const char* kWrongOldPassword = "неверный старый пароль";
constexpr const char* kPasswordTaken = "Такой пароль уже есть у другого пользователя - задайте другой пароль";
constexpr const char* kPasswordAccepted = " - пароль принят - сохраните пароль";
constexpr const char* kNobody = " не задан";

// Gives 0 for an empty, non-finite or out-of-range value, so callers can treat 0 as none and store
// the result in 16 bits. The range is tested before rounding: 0.6 gives 0, while 1.4 gives 1.
int wholeNumber(const model::Cell& c) {
  if (c.isEmpty()) return 0;
  const double v = model::numericValue(c);
  if (!std::isfinite(v) || v < 1 || v > 32767) return 0;
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// Fields left unset mean no change, so with the locks off and no hiding mode the controls stay as
// they were. Example: a closed record of user 3, who has a password, seen by user 5, gets the
// cover and loses both toggles.
LockDecision lockDecision(const LockInputs& in) {
  LockDecision d;
  if (in.locksOn) {
    // Nobody can log in as a user without a password, so a record of such a user stays changeable
    // for everyone.
    const bool mayChange = in.recordUser == 0 || in.recordUser == in.currentUser || !in.recordUserHasPassword;
    if (mayChange) {
      d.cover = false;
      d.usersPanel = false;
      d.lockClosed = in.closed;
      d.lockOpen = !in.closed;
    } else {
      d.lockOpen = false;
      d.lockClosed = false;
      if (in.closed) {
        // The users panel is left unset here, so a panel already opened for a login stays open
        // over the covered record.
        d.cover = true;
      } else {
        d.cover = false;
        d.usersPanel = false;
      }
    }
  }
  // Comes last so that it overrides the decision above: in this mode even the user's own record is
  // covered.
  if (in.editRightsMode == 2 && in.hideLockedData) d.cover = true;
  return d;
}

int recordUserOf(const model::Session& s, std::int32_t record) {
  const auto& b = s.base;
  const int rc = s.baseSettings.ResponsibleColumn;
  if (rc < 1 || rc > b.ParamCount || record < 1 || record > b.RecordCount || !b.ValueTable.inBounds(rc, record))
    return 0;
  return wholeNumber(b.ValueTable(rc, record));
}

bool userHasPassword(const model::Session& s, int user) {
  const auto& b = s.base;
  return user >= 1 && b.UserPasswords.inBounds(user) && !model::cellText(b.UserPasswords(user)).empty();
}

UsersAndLocks::UsersAndLocks(model::Session& s, card::CardController& card, card::NewRecordEntry& userLabel,
                             UsersView& view)
    : s_(s), card_(card), userLabel_(userLabel), view_(view) {}

// Columns 1 and 2 do not qualify; the handlers below apply the same bound to ResponsibleColumn as
// rc < 3.
bool viewLocksOn(const model::Session& s) {
  const auto& c = s.baseSettings;
  const int n = s.base.ParamCount;
  return c.ResponsibleColumn > 2 && c.ViewLockColumn > 2 && c.ResponsibleColumn <= n && c.ViewLockColumn <= n;
}

namespace {

LockInputs lockInputsFor(const model::Session& s, std::int32_t record) {
  const auto& b = s.base;
  const auto& c = s.baseSettings;
  LockInputs in;
  in.locksOn = viewLocksOn(s);
  // Just the value 1 closes a record; an empty cell, or the 2 that the toggle writes, leaves it
  // open. ViewLockColumn is used as an index after viewLocksOn has confirmed its range.
  if (in.locksOn && record >= 1 && record <= b.RecordCount && b.ValueTable.inBounds(c.ViewLockColumn, record))
    in.closed = wholeNumber(b.ValueTable(c.ViewLockColumn, record)) == 1;
  // The record's own user decides, whatever the users list shows for a password change.
  in.recordUser = recordUserOf(s, record);
  in.currentUser = s.cardState.CurrentUser;
  in.recordUserHasPassword = userHasPassword(s, in.recordUser);
  in.editRightsMode = s.work.EditRightsMode;
  in.hideLockedData = s.header.HideLockedData == 1;
  return in;
}

}  // namespace

bool recordCovered(const model::Session& s, std::int32_t record) {
  // An unset cover means "keep what is shown" for the card, but this question has no earlier
  // state, so it counts as not covered.
  return lockDecision(lockInputsFor(s, record)).cover.value_or(false);
}

bool UsersAndLocks::locksOn() const { return viewLocksOn(s_); }

// The date number counts days; times 86400 it gives seconds, so kLoginWaitSeconds can be added
// directly.
double UsersAndLocks::nowSeconds() const { return model::dateTimeNumber(s_.now()) * 86400.0; }

std::string UsersAndLocks::userName(int user) const {
  const auto& b = s_.base;
  const int rc = s_.baseSettings.ResponsibleColumn;
  if (!b.StateNames.inBounds(rc, user)) return {};
  return model::cellText(b.StateNames(rc, user));
}

// ---- the card's calls ----

void UsersAndLocks::fillUsers(const std::vector<std::string>& items) {
  p_.users = items;
  p_.selectedUser = -1;
  render();
}

void UsersAndLocks::cardLoaded() {
  const bool held = s_.cardState.RefusingModeHeld == 1;
  // Without a mode password the TELEF control stays hidden after loading; while the mode is held,
  // AGENT is shown instead.
  p_.telefShown = !held && !s_.header.ModePassword.empty();
  p_.agentShown = held;
  p_.modePasswordShown = false;
  p_.modePasswordText.clear();
  // The cover is only raised here. Lowering it is left to VISIII and the other handlers.
  if (held && s_.header.HideLockedData == 1) p_.cover = true;
  render();
}

void UsersAndLocks::indPRL() {
  auto& card = s_.cardState;
  const auto& w = s_.work;
  // The new record has no row to read a user or lock from, so this branch returns without VISIII
  // and leaves the cover and toggles as they are.
  if (w.CurrentRecord > s_.base.RecordCount) {
    // A new record being entered: it has no user yet.
    userLabel_.hideUser();
    card.RecordUser = 0;
    p_.selectedUser = -1;
    render();
    return;
  }
  if (s_.baseSettings.ResponsibleColumn < 3) return;
  card.RecordUser = static_cast<std::int16_t>(recordUserOf(s_, w.CurrentRecord));
  // User numbers serve as list positions, with item 0 for no user. A number past the end of the
  // list selects nothing.
  p_.selectedUser = card.RecordUser < static_cast<int>(p_.users.size()) ? card.RecordUser : -1;
  VISIII();
}

void UsersAndLocks::applyDecision(const LockDecision& d) {
  if (d.lockOpen) p_.lockOpen = *d.lockOpen;
  if (d.lockClosed) p_.lockClosed = *d.lockClosed;
  if (d.cover) p_.cover = *d.cover;
  if (d.usersPanel) p_.usersPanelShown = *d.usersPanel;
}

void UsersAndLocks::VISIII() {
  applyDecision(lockDecision(lockInputsFor(s_, s_.work.CurrentRecord)));
  render();
}

void UsersAndLocks::hideCover() {
  p_.cover = false;
  p_.usersPanelShown = false;
  render();
}

// ---- the users panel ----

void UsersAndLocks::PicIIII_Click() {
  if (p_.usersPanelShown) {
    p_.usersPanelShown = false;
  } else {
    p_.usersPanelShown = true;
    focus(UsersFocus::TIIII);
  }
  // Opening and closing both reset the height, so the panel starts collapsed the next time it is
  // shown.
  p_.usersPanelHeight = kCollapsedHeight;
  p_.expandGlyph = "6";
  render();
}

void UsersAndLocks::FIIII_Click() {
  if (p_.usersPanelHeight > 7000) {
    p_.usersPanelHeight = kCollapsedHeight;
    p_.expandGlyph = "6";
  } else {
    p_.usersPanelHeight = kExpandedHeight;
    p_.expandGlyph = "5";
  }
  render();
}

// ---- login ----

void UsersAndLocks::countFailedLogin() {
  // Marks the present text as counted, so repeated Enter or further erasing does not add failures
  // for the same attempt.
  attemptCounted_ = true;
  if (++failedLogins_ < kFailedLoginsBeforeWait) return;
  // The count starts again with the wait: after the fifth failure it takes five more to cause
  // another one.
  failedLogins_ = 0;
  loginWaitUntil_ = nowSeconds() + kLoginWaitSeconds;
}

void UsersAndLocks::TIIII_KeyUp(int keyCode, const std::string& text) {
  auto& card = s_.cardState;
  const auto& b = s_.base;
  const int rc = s_.baseSettings.ResponsibleColumn;
  p_.loginText = text;
  if (rc < 3 || rc > b.ParamCount) return;
  // After too many failed logins the box waits before it tries again.
  if (nowSeconds() < loginWaitUntil_) return;

  // A tested key release first logs the present user out; CurrentUser is set again only when the
  // text matches a password. During the wait the handler has already returned, so the login stays
  // unchanged.
  card.CurrentUser = 0;
  p_.userName = (b.ParamNames.inBounds(rc) ? model::cellText(b.ParamNames(rc)) : std::string()) + kNobody;
  int matched = 0;
  if (!text.empty()) {
    // The first match wins, which is why SiprlNEW_Click refuses a password that another user has.
    for (int k = 1; k <= b.StateCounts(rc); ++k) {
      if (!userHasPassword(s_, k)) continue;
      if (model::passwordMatches(model::cellText(b.UserPasswords(k)), text)) {
        matched = k;
        break;
      }
    }
  }
  if (matched > 0) {
    card.RecordUser = static_cast<std::int16_t>(matched);
    card.CurrentUser = static_cast<std::int16_t>(matched);
    p_.userName = userName(matched);
    p_.loginText.clear();
    failedLogins_ = 0;
    attemptCounted_ = false;
    lastLoginText_.clear();
    // CurrentUser must be set before this call: indPRL reads the record's user again and, for an
    // existing record, has VISIII decide the lock and cover for whoever is now logged in.
    indPRL();
    p_.usersPanelShown = false;
  } else {
    // A text given up on (Enter, or erased) is one failed login; typing on is not.
    const bool erased = text.size() < lastLoginText_.size();
    // Longer text starts a new attempt. Typing a wrong "abcd" counts nothing; erasing to "abc"
    // counts one failure, erasing on to "ab" none, until the text grows again.
    if (text.size() > lastLoginText_.size()) attemptCounted_ = false;
    if (!attemptCounted_ && ((keyCode == 13 && !text.empty()) || (erased && !lastLoginText_.empty())))
      countFailedLogin();
    lastLoginText_ = text;
  }
  card.UserLoggedIn = matched > 0 ? 1 : 0;
  render();
  if (matched > 0) userLabel_.showUser();
  else userLabel_.hideUser();
}

// ---- the password change ----

void UsersAndLocks::VIIII_Click(int item) {
  const int rc = s_.baseSettings.ResponsibleColumn;
  p_.oldPasswordText.clear();
  p_.newPasswordText.clear();
  p_.saveShown = false;
  // A password typed for the user picked before must not be saved for the new one, so the pending
  // text and the save button are dropped first.
  s_.cardState.PendingPassword.clear();
  p_.selectedUser = item;
  // Item 0 stands for no user: a password there could never be used to log in.
  if (rc < 3 || rc > s_.base.ParamCount || item < 1 || item > s_.base.StateCounts(rc)) {
    p_.oldPasswordShown = false;
    p_.newPasswordShown = false;
    render();
    return;
  }
  // PPAR_KeyUp and SiprlNEW_Click take the user to change from here, not from the list.
  s_.cardState.RecordUser = static_cast<std::int16_t>(item);
  p_.oldPasswordShown = userHasPassword(s_, item);
  p_.newPasswordShown = true;
  focus(UsersFocus::PPAR);
  render();
}

void UsersAndLocks::PPAR_KeyUp(const std::string& text) {
  const int user = s_.cardState.RecordUser;
  p_.newPasswordText = text;
  if (!p_.newPasswordShown || user < 1) return;
  // Checked at each key release in the new-password box. A user without a password passes at once,
  // as there is no old one to give.
  const bool oldMatches = !userHasPassword(s_, user) ||
                          model::passwordMatches(model::cellText(s_.base.UserPasswords(user)), p_.oldPasswordText);
  if (oldMatches) {
    p_.saveShown = true;
    s_.cardState.PendingPassword = text;
  } else {
    s_.dialogs().message(kWrongOldPassword);
    p_.saveShown = false;
  }
  render();
}

void UsersAndLocks::SiprlNEW_Click() {
  auto& b = s_.base;
  auto& card = s_.cardState;
  const int rc = s_.baseSettings.ResponsibleColumn;
  const int user = card.RecordUser;
  if (!p_.saveShown || rc < 3 || rc > b.ParamCount || user < 1 || user > b.StateCounts(rc) ||
      !b.UserPasswords.inBounds(user))
    return;
  const bool hadPassword = userHasPassword(s_, user);
  // The old password may have been changed after the new one was accepted.
  if (hadPassword && !model::passwordMatches(model::cellText(b.UserPasswords(user)), p_.oldPasswordText)) {
    s_.dialogs().message(kWrongOldPassword);
    p_.saveShown = false;
    render();
    return;
  }
  // A first password takes over a user: it needs the settings password when there is one.
  if (!hadPassword && !services::RequireSettingsRights(s_)) return;
  const std::string pending = card.PendingPassword;
  // Logins go by the password alone, so two users may not share one.
  if (!pending.empty()) {
    for (int k = 1; k <= b.StateCounts(rc); ++k) {
      // The user's own entry is skipped, so setting the same password again is accepted.
      if (k == user || !userHasPassword(s_, k)) continue;
      if (model::passwordMatches(model::cellText(b.UserPasswords(k)), pending)) {
        s_.dialogs().message(kPasswordTaken);
        return;
      }
    }
  }
  // An empty new password stores an empty cell, which removes the password: userHasPassword is
  // then false, and the user can no longer log in or keep others from the record's lock.
  b.UserPasswords(user) = pending.empty() ? model::Cell() : model::Cell::text(model::PasswordHashText(pending));
  card.PendingPassword.clear();
  p_.oldPasswordText.clear();
  p_.newPasswordText.clear();
  p_.saveShown = false;
  p_.usersPanelHeight = kCollapsedHeight;
  p_.expandGlyph = "6";
  render();
  s_.storage.LastRecordToSave = s_.storage.SavedRecordCount;
  if (model::saveSettingsChange(s_)) s_.dialogs().message(userName(user) + kPasswordAccepted);
  else s_.dialogs().message(model::kBaseWriteErrorText);
}

// ---- the lock toggle ----

void UsersAndLocks::Fio_ZAKR_Click() {
  const auto& b = s_.base;
  const int lock = s_.baseSettings.ViewLockColumn;
  const std::int32_t record = s_.work.CurrentRecord;
  if (!locksOn() || record < 1 || record > b.RecordCount || !b.StoreBuffer.inBounds(lock)) return;
  // Only a user who may change the lock has the toggle.
  const int owner = recordUserOf(s_, record);
  // The same rule as mayChange in lockDecision, tested again here because the handler can be
  // called whatever the panel shows.
  if (owner != 0 && owner != s_.cardState.CurrentUser && userHasPassword(s_, owner)) return;
  // The toggle alternates between 1, closed, and 2, open; an empty or other value becomes 1.
  const int next = wholeNumber(b.StoreBuffer(lock)) == 1 ? 2 : 1;
  card_.commitValue(lock, model::Cell::number(next), false);
  // Follows the commit because the decision is made from the record's value in ValueTable.
  VISIII();
}

// ---- the rights mode ----

void UsersAndLocks::TELEF_Click() {
  s_.work.EditRightsMode = 2;
  // This flag lets cardLoaded show AGENT, and the cover where data is hidden, when the card is
  // loaded again.
  s_.cardState.RefusingModeHeld = 1;
  p_.agentShown = true;
  p_.telefShown = false;
  if (!s_.header.ModePassword.empty()) {
    p_.modePasswordText.clear();
    p_.modePasswordShown = true;
    focus(UsersFocus::PARO);
  }
  if (s_.header.HideLockedData == 1) p_.cover = true;
  render();
}

void UsersAndLocks::AGENT_Click() {
  // Without a mode password one click ends the mode; otherwise the click just shows the box, and
  // PARO_KeyPress ends the mode.
  if (s_.header.ModePassword.empty()) {
    s_.work.EditRightsMode = s_.baseSettings.EditRightsDefault;
    s_.cardState.RefusingModeHeld = 0;
    p_.telefShown = true;
    p_.agentShown = false;
  } else {
    p_.modePasswordShown = true;
    focus(UsersFocus::PARO);
  }
  render();
}

void UsersAndLocks::PARO_KeyPress(const std::string& boxText, const std::string& typed) {
  if (typed.empty()) return;
  // The key that completes the password counts before it reaches the box.
  const std::string candidate = boxText + typed;
  p_.modePasswordText = candidate;
  const std::string& stored = s_.header.ModePassword;
  if (!stored.empty() && model::passwordMatches(stored, candidate)) {
    // The mode must be restored before VISIII, since lockDecision would raise the cover again
    // while mode 2 and HideLockedData hold.
    s_.work.EditRightsMode = s_.baseSettings.EditRightsDefault;
    s_.cardState.RefusingModeHeld = 0;
    focus(UsersFocus::HScroll1);
    p_.modePasswordText.clear();
    p_.modePasswordShown = false;
    p_.agentShown = false;
    p_.telefShown = true;
    VISIII();
    // With the locks off, lockDecision leaves the cover unset, so the cover raised by the mode has
    // to be lowered by hand. The last VISIII raises it again when the record itself is closed to
    // this user.
    if (p_.cover) {
      p_.cover = false;
      p_.usersPanelShown = false;
    }
  }
  VISIII();
}

}  // namespace design
