#include "platform/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <filesystem>
#include <functional>

#include "platform/control_events.h"
#include "platform/controls.h"
#include "platform/placement_ui.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace {

using platform::Form;

// A window that logs its events.
class LoggingForm : public Form {
 public:
  LoggingForm(model::Session& s, std::string name, std::vector<std::string>& log)
      : Form(s, std::move(name)), log_(log) {}
  bool refuseUnload = false;
  std::vector<services::BeforeShow> prepared;

  void prepareForCode(services::BeforeShow b) override { prepared.push_back(b); }

 protected:
  void onLoad() override { log_.push_back(className() + ".Load"); }
  void onActivate(bool first) override { log_.push_back(className() + (first ? ".FirstActivate" : ".Activate")); }
  void onDeactivate() override { log_.push_back(className() + ".Deactivate"); }
  void onResize() override {
    if (session().windowOptions.ResizeSuspended == 0) log_.push_back(className() + ".Resize");
  }
  bool onQueryUnload(bool) override { return !refuseUnload; }
  void onUnload() override { log_.push_back(className() + ".Unload"); }

 private:
  std::vector<std::string>& log_;
};

struct FormFixture : ::testing::Test {
  FormFixture() : session(model::Paths(dir.path().string()), &dialogs) {
    auto& reg = platform::windowsOf(session);
    for (const char* name : {"GST_minus1", "TEXBASE", "VIB2_COM", "FAN_PROGNOZ"}) {
      reg.registerForm(name, [this, name](model::Session& s) { return std::make_unique<LoggingForm>(s, name, log); });
    }
  }
  ~FormFixture() override { platform::windowsOf(session).unloadAll(); }
  LoggingForm* find(const char* name) { return static_cast<LoggingForm*>(platform::windowsOf(session).find(name)); }

  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session session;
  std::vector<std::string> log;
};

TEST_F(FormFixture, CodesOpenOneInstancePerWindow) {
  platform::ShowFormByCode(session, 12);
  Form* first = find("GST_minus1");
  ASSERT_NE(first, nullptr);
  platform::ShowFormByCode(session, 30);
  EXPECT_EQ(find("GST_minus1"), first);
  EXPECT_EQ(platform::windowsOf(session).loadedForms().size(), 1u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "GST_minus1.Load"), 1);
  EXPECT_TRUE(first->isVisible());
}

TEST_F(FormFixture, TheProgramsEndUnloadsAllButTheFirstWindowNewestFirst) {
  auto& reg = platform::windowsOf(session);
  reg.load("TEXBASE");
  reg.load("VIB2_COM");
  reg.load("GST_minus1");
  log.clear();
  session.unloadForms();
  EXPECT_EQ(log, (std::vector<std::string>{"GST_minus1.Unload", "VIB2_COM.Unload"}));
  ASSERT_EQ(reg.loadedForms().size(), 1u);
  EXPECT_EQ(reg.loadedForms().front()->className(), "TEXBASE");
}

TEST_F(FormFixture, CodesThatNameNothingDoNothing) {
  for (int code : {2, 52, 0, -2, 25, 31})
    EXPECT_FALSE(platform::ShowFormByCode(session, code)) << code;  // 31: not built
  EXPECT_TRUE(platform::windowsOf(session).loadedForms().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(FormFixture, SelectionWindowIsShownThenPreparedThenShownAgain) {
  EXPECT_TRUE(platform::ShowFormByCode(session, 46));
  auto* f = find("VIB2_COM");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->prepared, std::vector<services::BeforeShow>{services::BeforeShow::ShowThenExportMenu});
  EXPECT_EQ(log, (std::vector<std::string>{"VIB2_COM.Load", "VIB2_COM.Resize", "VIB2_COM.FirstActivate"}));
}

TEST_F(FormFixture, EventsComeInTheSystemsOrder) {
  auto& reg = platform::windowsOf(session);
  Form* a = reg.load("TEXBASE");
  a->Show();
  Form* b = reg.load("GST_minus1");
  b->Show();
  a->Show();
  EXPECT_EQ(log, (std::vector<std::string>{"TEXBASE.Load", "TEXBASE.Resize", "TEXBASE.FirstActivate", "GST_minus1.Load",
                                           "GST_minus1.Resize", "TEXBASE.Deactivate", "GST_minus1.FirstActivate",
                                           "GST_minus1.Deactivate", "TEXBASE.Activate"}));
  EXPECT_EQ(reg.loadedForms(), (std::vector<Form*>{a, b}));
}

TEST_F(FormFixture, QueryUnloadMayKeepTheWindow) {
  auto& reg = platform::windowsOf(session);
  auto* f = static_cast<LoggingForm*>(reg.load("TEXBASE"));
  f->refuseUnload = true;
  EXPECT_FALSE(f->Unload());
  EXPECT_EQ(reg.find("TEXBASE"), f);
  f->refuseUnload = false;
  EXPECT_TRUE(f->Unload());
  EXPECT_EQ(reg.find("TEXBASE"), nullptr);
  EXPECT_EQ(log.back(), "TEXBASE.Unload");
}

TEST_F(FormFixture, OnlyAnotherOfTheProgramsWindowsDeactivatesAWindow) {
  Form* a = platform::windowsOf(session).load("TEXBASE");
  a->Show();
  QApplication::processEvents();
  log.clear();
  // A message box or another application's window taking the focus leaves it active.
  QWidget box;
  box.show();
  box.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &box);
  EXPECT_TRUE(a->active());
  EXPECT_TRUE(log.empty());
  a->activateWindow();
  QApplication::processEvents();
  EXPECT_TRUE(log.empty());
  Form* b = platform::windowsOf(session).load("GST_minus1");
  b->Show();
  QApplication::processEvents();
  EXPECT_FALSE(a->active());
  EXPECT_EQ(log, (std::vector<std::string>{"GST_minus1.Load", "GST_minus1.Resize", "TEXBASE.Deactivate",
                                           "GST_minus1.FirstActivate"}));
}

TEST_F(FormFixture, TwipsGeometryAndHidingAndRestoring) {
  auto& reg = platform::windowsOf(session);
  Form* a = reg.load("TEXBASE");
  Form* b = reg.load("GST_minus1");
  a->setLeft(1500);
  b->setLeft(3000);
  a->setWidth(6000);
  EXPECT_EQ(a->Left(), 1500);
  EXPECT_EQ(a->Width(), 6000);

  platform::HideForm(session, *a);
  platform::HideForm(session, *b);
  EXPECT_EQ(a->Left(), -30000);
  EXPECT_FALSE(b->isVisible());
  platform::RestoreForm(session, *a);
  EXPECT_EQ(a->Left(), 3000);
  EXPECT_EQ(session.windowOptions.ResizeSuspended, 0);
}

// A window that holds its caption is never narrower than its title bar needs, whatever width
// it is given, and follows a longer caption.
TEST_F(FormFixture, AWindowThatHoldsItsCaptionStaysAsWideAsItsTitle) {
  Form* a = platform::windowsOf(session).load("TEXBASE");
  a->setCaption("Список");
  a->setWidthHoldsCaption(true);
  a->setWidth(1500);
  EXPECT_GE(a->width(), Form::titleBarWidth("Список"));
  const std::string longer = "  С П И С О К в порядке регистрации";
  a->setCaption(longer);
  a->setWidth(1500);
  EXPECT_GE(a->width(), Form::titleBarWidth(longer));
  EXPECT_GT(Form::titleBarWidth(longer), Form::titleBarWidth("Список"));
  a->setWidthHoldsCaption(false);
  a->setWidth(1500);
  EXPECT_EQ(a->Width(), 1500);
}

TEST_F(FormFixture, PlacingFromTheSettingsFileRaisesNoResize) {
  std::filesystem::create_directories(session.paths().programFolder());
  Form* a = platform::windowsOf(session).load("TEXBASE");
  a->Show();
  platform::PlacedForm placed(*a);
  placed.place(1500, 1200, 3000, 4500);
  model::SaveFormSettings(session, "TEXBASE", &placed, 1);
  a->setWidth(6000);
  log.clear();

  model::LoadFormSettings(session, "TEXBASE", &placed, 1);
  EXPECT_EQ(a->Left(), 1500);
  EXPECT_EQ(a->Width(), 4500);
  EXPECT_EQ(a->Height(), 3000);
  EXPECT_TRUE(log.empty());  // the handler saw ResizeSuspended = 1
  EXPECT_EQ(session.windowOptions.ResizeSuspended, 0);
  a->setWidth(5000);
  EXPECT_EQ(log, std::vector<std::string>{"TEXBASE.Resize"});
}

// A window with what may outlive a handler: queued work, a running timer and an event filter
// on a control. Its destructor says whether its Session was still whole.
class BusyForm : public Form {
 public:
  BusyForm(model::Session& s, std::string name, std::vector<std::string>& log, const bool& sessionWhole)
      : Form(s, std::move(name)),
        log_(log),
        sessionWhole_(sessionWhole),
        timer_(new platform::Timer(this)),
        box_(new QWidget(this)) {
    timer_->onTimer = [this] { log_.push_back(className() + ".Timer"); };
    box_->installEventFilter(this);
  }
  ~BusyForm() override { log_.push_back("~" + className() + (sessionWhole_ ? "" : " after its Session")); }
  void startTimer() { timer_->setInterval(1); }
  void queue() {
    later([this] { log_.push_back(className() + ".Queued"); });
  }
  // What a control of the window is sent, as focus changes are while it is deleted.
  void poke() {
    QEvent user(QEvent::User);
    QApplication::sendEvent(box_, &user);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::User) log_.push_back(className() + ".Filtered");
    return Form::eventFilter(watched, event);
  }

 private:
  std::vector<std::string>& log_;
  const bool& sessionWhole_;
  platform::Timer* timer_;
  QWidget* box_;
};

// Lets the event loop run for a while, as the tests between a window's handlers do: posted
// calls and timers, but no deferred deletion.
void runEvents(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}
// Lets the event loop run so until done() holds, for a minute at most, which only a hang takes.
bool runEventsUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// Clears its flag as it goes: declared before a Session, once the Session has ended.
struct ClearedAfter {
  bool& flag;
  ~ClearedAfter() { flag = false; }
};

// An unloaded window is inert until the event loop deletes it: its timers stop and its event
// filters are off. The unloaded windows still waiting for that, and the loaded ones, are
// destroyed with their Session, the most recently loaded first, while the Session is whole.
TEST(FormLifetime, AnUnloadedWindowIsInertAndEveryWindowGoesBeforeItsSession) {
  testing_support::TempDir dir;
  std::vector<std::string> log;
  QPointer<BusyForm> unloaded, first, second;
  bool whole = true;
  {
    const ClearedAfter sessionEnded{whole};
    model::Session session{model::Paths(dir.path().string())};
    auto& reg = platform::windowsOf(session);
    for (const char* name : {"TEXBASE", "VIB2_COM", "GST_minus1"}) {
      reg.registerForm(
          name, [&log, &whole, name](model::Session& s) { return std::make_unique<BusyForm>(s, name, log, whole); });
    }
    first = static_cast<BusyForm*>(reg.load("TEXBASE"));
    second = static_cast<BusyForm*>(reg.load("VIB2_COM"));
    unloaded = static_cast<BusyForm*>(reg.load("GST_minus1"));
    second->startTimer();
    unloaded->startTimer();
    EXPECT_TRUE(runEventsUntil([&] { return std::find(log.begin(), log.end(), "VIB2_COM.Timer") != log.end(); }));
    second->poke();
    EXPECT_EQ(log.back(), "VIB2_COM.Filtered");
    log.clear();

    ASSERT_TRUE(unloaded->Unload());
    ASSERT_TRUE(second->Unload());
    EXPECT_FALSE(second->loaded());
    second->poke();
    runEvents(30);
    EXPECT_EQ(log, std::vector<std::string>{});
    // Outside an event loop of its own the deletion waits.
    ASSERT_FALSE(second.isNull());
    log.clear();
  }
  EXPECT_TRUE(unloaded.isNull());
  EXPECT_TRUE(second.isNull());
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(log, (std::vector<std::string>{"~GST_minus1", "~VIB2_COM", "~TEXBASE"}));
  // Whatever the Session's end left behind.
  delete unloaded.data();
  delete second.data();
  delete first.data();
}

// What a window queues runs while it is loaded, never after its unload.
TEST(FormLifetime, AWindowsQueuedWorkEndsWithItsLoad) {
  testing_support::TempDir dir;
  std::vector<std::string> log;
  const bool whole = true;
  model::Session session{model::Paths(dir.path().string())};
  auto& reg = platform::windowsOf(session);
  reg.registerForm("VIB2_COM",
                   [&](model::Session& s) { return std::make_unique<BusyForm>(s, "VIB2_COM", log, whole); });
  auto* form = static_cast<BusyForm*>(reg.load("VIB2_COM"));
  form->queue();
  EXPECT_TRUE(runEventsUntil([&] { return !log.empty(); }));
  EXPECT_EQ(log, std::vector<std::string>{"VIB2_COM.Queued"});
  form->queue();
  ASSERT_TRUE(form->Unload());
  form->queue();
  runEvents(10);
  EXPECT_EQ(log, std::vector<std::string>{"VIB2_COM.Queued"});
}

TEST(Placement, CenterOverFormAndMoveControl) {
  QWidget owner;
  owner.resize(400, 334);  // 6000 x 5010 twips
  QWidget panel(&owner);
  panel.resize(134, 267);  // 2010 x 4005 twips
  platform::CenterOverForm(owner, panel);
  EXPECT_EQ(platform::twipsLeft(panel), 1995);
  EXPECT_EQ(platform::twipsTop(panel), 795);  // 800, in whole pixels
  platform::MoveControl(panel, -1, -1, 3000, -1);
  EXPECT_EQ(platform::twipsWidth(panel), 3000);
  EXPECT_EQ(platform::twipsHeight(panel), 4005);
}

TEST(Placement, ColourPairsApplyAndReapply) {
  QWidget w;
  platform::AppliedColours applied;
  platform::ColourPairs pairs;
  pairs.back[1] = 0xE0E0E0;
  pairs.fore[1] = 0x0000FF;
  pairs.fore[2] = 0x404000;
  const QColor before = w.palette().color(QPalette::Window);
  platform::ApplyColourPair(applied, pairs, 7, w);  // nothing applied yet
  EXPECT_EQ(w.palette().color(QPalette::Window), before);
  platform::ApplyColourPair(applied, pairs, 2, w);
  EXPECT_EQ(w.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(w.palette().color(QPalette::WindowText), QColor(255, 0, 0));
  QWidget v;
  platform::ApplyColourPair(applied, pairs, 3, v);  // back empty: text colour only
  EXPECT_EQ(v.palette().color(QPalette::Window), before);
  EXPECT_EQ(v.palette().color(QPalette::WindowText), QColor(0, 0x40, 0x40));
}

}  // namespace
