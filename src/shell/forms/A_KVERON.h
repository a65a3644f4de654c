#pragma once
// The main window: the menu bar, the menu strip with the start panel, the recent bases and
// the toolbar strip, and the big menu panel. Its life, its timer and its base commands are the
// controller's (shell/main_window.h); the window binds its controls to it, lays its panels
// out, and tells the base's loading and saving what they change in it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/load_hooks.h"
#include "model/shell_hooks.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/form.h"
#include "platform/lock_wait_notice.h"
#include "platform/more_controls.h"
#include "shell/main_window.h"

class QMenuBar;

namespace shell {

class A_KVERON : public platform::Form, public MainView, public model::ShellHooks, public model::LoadHooks {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "A_KVERON";

  explicit A_KVERON(model::Session& session);
  ~A_KVERON() override;

  MainWindow& controller() { return *main_; }

  // The controls, for the tests and the windows that reach them.
  QWidget* control(std::string_view name) const;
  platform::MenuItem* menuItem(std::string_view name) const;
  platform::Label& LSelimp0(int k) { return *recent_.at(static_cast<std::size_t>(k)); }
  platform::Timer& Timer() { return *timer_; }
  QMenuBar& menuBar() { return *menuBar_; }

  // The commands other windows run: the settings window beside the strip, the main
  // commands by index (the new-base window opens the card or the table with them), and the
  // layout for an open base.
  Q_INVOKABLE void LLLLN_Click() { main_->LLLLN_Click(); }
  void MAIN_MENU(int index) { main_->MAIN_MENU(index); }
  void VID332() { main_->layOutForOpenBase(); }

  // ---- MainView ----
  void setControlVisible(std::string_view control, bool visible) override;
  void setControlEnabled(std::string_view control, bool enabled) override;
  services::TwipsRect controlRect(std::string_view control) const override;
  void placeControl(std::string_view control, int left, int top, int width, int height) override;
  void setBold(std::string_view control, bool bold) override;
  void setForeColour(std::string_view control, std::uint32_t colour) override;
  void setFrame(std::string_view shape, int widthPixels, std::uint32_t colour) override;
  void setBorder(std::string_view control, bool on) override;
  void setPressed(std::string_view control, bool pressed) override;
  void layoutDone(bool openBase) override;
  void setWindowVisible(bool visible) override;
  void placeWindow(int left, int top, int width, int height) override;
  int windowWidth() const override { return Width(); }
  int windowHeight() const override { return Height(); }
  int innerHeight() const override;
  bool windowStateFixed() const override;
  void setBusyPointer(bool busy) override;
  void baseLockWait(const std::string& what, int secondsWaited) override { lockWait_.show(what, secondsWaited); }
  void baseLockWaitEnded() override { lockWait_.hide(); }
  const platform::LockWaitNotice& lockWaitNotice() const { return lockWait_; }
  NumberLocale numberLocale() const override;
  std::string recentLabelText(int k) const override;
  void setRecentLabelText(int k, const std::string& text) override;
  void placeRecentLabel(int k, const services::TwipsRect& place) override;
  bool deleteHintShown() const override;
  void setDeleteHintShown(bool shown) override;
  bool autoLoadChecked() const override;
  void setAutoLoadChecked(bool checked) override;
  void setJournalTimer(bool enabled, int intervalMs) override;
  void fitMenuBackgrounds() override;
  bool showWindow(std::string_view className) override;
  void unloadWindow(std::string_view className) override;
  CardJournalPoll* loadedCard() override;
  bool showFormByCode(int code) override;
  void fillHelpSections() override;
  void tableQuestionnaireMode(bool columnPanel) override;
  void showSettingsStrip(int width) override;
  void settingsSection(int section) override;
  bool showSaveChanges(bool modal) override;

  // ---- what the base's storage and the card tell the main window ----
  void setMainCaption(const std::string& caption) override { setCaption(caption); }
  void showAnalysisMenuPicture() override;
  void setJournalTimerEnabled(bool on) override { main_->setJournalTimerEnabled(on); }
  void hideMainWindow() override { setWindowVisible(false); }
  bool mainWindowHidden() const override { return !isVisible(); }
  void saveAsChosen() override { setControlVisible(std::string_view("PicO"), false); }
  void newBaseOpened() override { main_->newBaseOpened(); }
  void questionnaireInstalled() override { main_->questionnaireInstalled(); }

  // ---- what opening a base tells it ----
  void loadStarted() override;
  void baseRead(bool tableEntriesShown) override;
  void loadTargetChanged(const std::string& caption) override;
  void baseOpened(bool simpleMainMenu) override;
  void openCommandStarted() override { unloadWindow("A_A"); }
  // The password prompt: shown, told the seconds left, closed. The load target opens after
  // the opening, from the command that opened the base.
  void passwordRequested() override;
  void recoveryNeeded() override;
  void passwordSecondsLeft(double seconds) override;
  void passwordAccepted() override { unloadWindow("PATROL"); }
  void passwordTimedOut() override { unloadWindow("PATROL"); }
  // An older base's documents table, from its ".fdc" file; a damaged file is a failed read
  // of the base.
  void LoadDocumentTable(model::Session& s) override;

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  void buildMenus();
  void buildStrip();
  void buildStartPanel(QWidget* strip);
  void buildToolbar(QWidget* strip);
  void buildMenuPanel();
  platform::Label* makeLabel(QWidget* parent, const std::string& name, const std::string& caption, double size = 10,
                             bool bold = false);
  platform::ImageBox* makePicture(QWidget* parent, const std::string& name, int icon);
  platform::MenuItem& item(platform::MenuItem& parent, const std::string& name, const std::string& caption);
  platform::MenuItem& topItem(const std::string& name, const std::string& caption);
  void name(const std::string& name, QWidget* w);
  // The mouse moving over a control runs this.
  void onMove(const std::string& control, std::function<void()> run);
  void detachHooks();

  // The card as the journal timer polls it.
  class LoadedCard final : public CardJournalPoll {
   public:
    explicit LoadedCard(A_KVERON& window) : window_(window) {}
    bool cardOpen() const override;
    void IZM_Schit() override;

   private:
    A_KVERON& window_;
  };

  std::unique_ptr<MainWindow> main_;
  LoadedCard loadedCard_{*this};
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  platform::Panel* picMini_ = nullptr;
  platform::Panel* picO_ = nullptr;
  platform::Panel* picTB_ = nullptr;
  platform::Panel* picMenu_ = nullptr;
  platform::Timer* timer_ = nullptr;
  std::vector<platform::Label*> recent_;
  std::map<std::string, QWidget*, std::less<>> controls_;
  std::map<std::string, platform::MenuItem*, std::less<>> menus_;
  std::vector<std::unique_ptr<platform::BusyCursor>> busy_;
  platform::LockWaitNotice lockWait_;
};

}  // namespace shell
