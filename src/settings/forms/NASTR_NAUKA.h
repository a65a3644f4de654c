#pragma once
// The settings window "ВСЕ настройки": the strip of section labels and switches, one section
// panel at a time, and the lock that covers it until the settings password is typed. Every
// rule is in settings_frame and settings_controls; the window binds the controls to them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/more_controls.h"
#include "settings/settings_frame.h"

namespace settings {

class PageSetPanel;
class BlankLayoutPanel;

class NASTR_NAUKA : public platform::Form, public SettingsFrameView {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "NASTR_NAUKA";
  explicit NASTR_NAUKA(model::Session& session);
  ~NASTR_NAUKA() override;

  // Opens section jj (also by name, from the main window and the card); returns the
  // section opened.
  Q_INVOKABLE int S_NASTR_NAUKA(int jj);
  // The marker frames callers show to point at a control.
  Q_INVOKABLE void showIdFrame();
  Q_INVOKABLE void showClearFrame();
  Q_INVOKABLE void LLLLN_Click() {}

  SettingsFrame& frame() { return *frame_; }
  platform::Panel& PicN(int index) { return *panels_.at(static_cast<std::size_t>(index)); }
  platform::Panel& Roxr() { return *roxr_; }
  platform::TextBox& Toxr() { return *toxr_; }
  platform::Label& menu(int index) { return *labels_.at(static_cast<std::size_t>(index)); }
  platform::CheckBox& check(const std::string& name) { return *checks_.at(name); }
  platform::TextBox& box(const std::string& name) { return *texts_.at(name); }
  platform::ListBox& list(const std::string& name) { return *lists_.at(name); }
  platform::ComboBox& combo(const std::string& name) { return *combos_.at(name); }
  platform::Label& label(const std::string& name) { return *named_.at(name); }
  PageSetPanel& pageSet() { return *pageSet_; }
  BlankLayoutPanel& blankLayout() { return *blank_; }
  platform::Panel& PicBlank() { return *picBlank_; }
  // The strip's label "бланки": the blank layout panel in place of the section.
  void Nastr_form_Click();

  // The user's events, as the controls raise them.
  void checkMouseUp(const std::string& name);
  void textKeyUp(const std::string& name);
  void listClick(const std::string& name);
  void LRedakt_Click(int index);
  void Lp_Click();
  void VIIII_2_Click();
  void CCom_Click();
  void CDALL_Click();
  void PutiGis_Click();
  void SOOZ_Click() {}

  // SettingsFrameView
  int windowHeight() const override { return Height(); }
  void setWindowWidth(int twips) override { setWidth(twips); }
  void setWindowHeight(int twips) override { setHeight(twips); }
  void setCaption(const std::string& caption) override { Form::setCaption(caption); }
  void frameSectionLabel(int index) override;
  void hidePanels() override;
  void showPanel(int panel, const TwipRect& where) override;
  void showGeneralCounts() override;
  void showLock(bool shown) override;
  void openDocumentWindow(int page, bool settingsMode) override;
  void openQuestionnaireEditor() override;
  void openTableQuestionnaire() override;

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  void buildStrip();
  void buildPanels();
  platform::Label* addLabel(QWidget* parent, const std::string& name, const std::string& caption, int left, int top,
                            int width, int height = 285);
  // A row of a panel: its caption, then the control right of it or under it.
  void addCheck(int panel, const std::string& name, const std::string& caption, int& top);
  void addText(int panel, const std::string& name, const std::string& caption, int& top, bool password = false);
  void addList(int panel, const std::string& name, const std::string& caption, int& top, int height = 1200);
  void addCombo(int panel, const std::string& name, const std::string& caption, int& top);
  void addButton(int panel, const std::string& name, const std::string& caption, int& top,
                 std::function<void()> onClick);
  // The controls show their settings (the lists only with lists set).
  void fill(bool lists);
  void fillUsers();
  void showDayCounter();
  void colourKeyModes();
  void apply(unsigned effects);

  std::unique_ptr<SettingsFrame> frame_;
  std::unique_ptr<PageSetPanel> pageSet_;
  platform::Panel* picBlank_ = nullptr;
  std::unique_ptr<BlankLayoutPanel> blank_;
  std::vector<platform::Label*> labels_;
  std::vector<platform::Panel*> panels_;
  platform::Shape* shMenu_ = nullptr;
  platform::Shape* sh00_ = nullptr;
  platform::Shape* image8_ = nullptr;
  platform::Panel* roxr_ = nullptr;
  platform::TextBox* toxr_ = nullptr;
  std::map<std::string, platform::CheckBox*> checks_;
  std::map<std::string, platform::TextBox*> texts_;
  std::map<std::string, platform::ListBox*> lists_;
  std::map<std::string, platform::ComboBox*> combos_;
  std::map<std::string, platform::Label*> named_;
  bool loadedFlag_ = false;
};

}  // namespace settings
