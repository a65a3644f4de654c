#include "correlation/window.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "correlation_fixture.h"
#include "services/stat_state.h"

namespace correlation_window_test {

using correlation::CorrelationWindow;
using correlation::Notice;
using correlation::Option;
using correlation::XKind;
using correlation_test::CorrSession;
namespace PT = model::ParamType;

struct RecordingView : correlation::WindowView {
  int nFilled = 0, nXTaken = 0, nShowX = 0, nShowY = 0, nSaves = 0, nResets = 0;
  std::vector<Notice> notices;
  std::vector<XKind> panels;
  correlation::XOutcome lastX;
  void fillParamControls(const correlation::ParamControls&) override { ++nFilled; }
  void showOptionPanels(XKind k) override { panels.push_back(k); }
  void xTaken() override { ++nXTaken; }
  void showNotice(Notice n) override { notices.push_back(n); }
  void showX(XKind, const correlation::XOutcome& o, const correlation::XDrawing&) override {
    ++nShowX;
    lastX = o;
  }
  void showY(const correlation::YOutcome&, const correlation::YDrawing&) override {
    ++nShowY;
    if (failDrawing) throw std::runtime_error("drawing");
  }
  bool failDrawing = false;
  void resetCurves(bool) override { ++nResets; }
  void saveSettings() override { ++nSaves; }
};

struct WindowSession : CorrSession {
  RecordingView view;
  CorrelationWindow w{*s, view};
  WindowSession() {
    base(6, {PT::Number, PT::Number, PT::Text, PT::Quality, PT::Picture});
    values(1, {1, 2, 3, 4, 5, 6});
    values(2, {2, 1, 4, 3, 6, 5});
    values(4, {1, 2, 1, 2, 1, 2});
  }
};

TEST(CorrelationWindow, NoBaseRefusesTheWindow) {
  CorrSession f;
  RecordingView view;
  CorrelationWindow w(*f.s, view);
  EXPECT_FALSE(w.load());
  EXPECT_EQ(f.dialogs.texts(), (std::vector<std::string>{"отсутствует база данных"}));
  EXPECT_EQ(view.nFilled, 0);
}

TEST(CorrelationWindow, LoadPreparesWithoutComputing) {
  WindowSession f;
  f.s->windowOptions.NoFormSettings = 1;
  f.s->stats.StudentColumn = 3;
  ASSERT_TRUE(f.w.load());
  EXPECT_TRUE(f.w.windowReady());
  EXPECT_EQ(f.view.nFilled, 1);
  EXPECT_EQ(f.view.nShowX, 0);
  EXPECT_EQ(f.view.nShowY, 0);
  EXPECT_EQ(f.s->stats.StudentColumn, 10);
  EXPECT_FLOAT_EQ(f.s->stats.StudentLevel, 0.05f);
  EXPECT_EQ(f.s->shellState.SeriesColours, correlation::legendColours());
  EXPECT_EQ(f.s->windowOptions.ResultDecimals, 3);
  EXPECT_EQ(f.s->windowOptions.GraphNameLength, 7);
  EXPECT_EQ(f.s->windowOptions.NoFormSettings, 0);
  // The redraw of the graph window does nothing before an X is accepted.
  f.w.GGSSTT();
  EXPECT_EQ(f.view.nShowX, 0);
}

TEST(CorrelationWindow, XChoicesRefusalsAndNotices) {
  WindowSession f;
  ASSERT_TRUE(f.w.load());
  // A picture X is refused and changes nothing.
  f.w.List2_Click(4);
  EXPECT_EQ(f.dialogs.texts().back(),
            "Для построения ГРАФИКОВ и ГИСТОГРАММ задаются только  числовые, качественные пункты  и даты");
  EXPECT_EQ(f.view.nXTaken, 0);
  EXPECT_EQ(f.s->stats.ParamX, 0);
  // A text X is refused too; the same X twice computes once per click.
  f.w.List2_Click(2);
  EXPECT_EQ(f.view.nXTaken, 0);
  f.w.List2_Click(0);
  f.w.List2_Click(0);
  EXPECT_EQ(f.view.nShowX, 2);
  EXPECT_EQ(f.view.lastX.captions.n, "n = 6");
  EXPECT_EQ(f.s->stats.ParamX, 1);
  // Y notices: a text and a quality Y change nothing else.
  f.w.List3_Click(2);
  f.w.List3_Click(3);
  EXPECT_EQ(f.view.notices, (std::vector<Notice>{Notice::Text, Notice::Quality}));
  EXPECT_EQ(f.view.nShowY, 0);
  EXPECT_EQ(f.s->correlation.CurveCount, 0);
  f.w.List3_Click(1);
  EXPECT_EQ(f.view.nShowY, 1);
  EXPECT_EQ(f.s->correlation.CurveCount, 1);
  // A quality X shows its panels; a later refused X keeps it.
  f.w.List2_Click(3);
  EXPECT_EQ(f.view.panels.back(), XKind::Quality);
  f.w.List2_Click(4);
  EXPECT_EQ(f.s->stats.ParamX, 4);
  EXPECT_EQ(f.w.list2Selected(), 3);
}

TEST(CorrelationWindow, EleventhCurveIsRefusedAndResizeKeepsOnlyTheLast) {
  WindowSession f;
  ASSERT_TRUE(f.w.load());
  f.w.List2_Click(0);
  for (int i = 0; i < 10; ++i) f.w.List3_Click(1);
  EXPECT_EQ(f.s->correlation.CurveCount, 10);
  f.w.List3_Click(1);
  EXPECT_EQ(f.dialogs.texts().back(), "Больше 10 параметров не допускается");
  EXPECT_EQ(f.view.nShowY, 10);
  f.w.GGSSTT();
  EXPECT_EQ(f.s->correlation.CurveCount, 1);
  // A failing drawing reports the failure and takes its curve back.
  f.view.failDrawing = true;
  f.w.List3_Click(1);
  EXPECT_EQ(f.dialogs.texts().back(), "Сбой в этом расчете");
  EXPECT_EQ(f.s->correlation.CurveCount, 1);
}

TEST(CorrelationWindow, OptionsSaveRetakeAndTheUnload) {
  WindowSession f;
  ASSERT_TRUE(f.w.load());
  EXPECT_FALSE(f.w.unload(false));
  ASSERT_TRUE(f.w.load());
  // "<<" at one decimal stays at one and saves.
  f.s->windowOptions.ResultDecimals = 1;
  f.w.stepDecimals(-1);
  EXPECT_EQ(f.s->windowOptions.ResultDecimals, 1);
  EXPECT_EQ(f.view.nSaves, 1);
  // A correlation-text switch saves; a label switch only changes its variable.
  f.w.optionReleased(Option::ShowCorrelationN, 1);
  EXPECT_EQ(f.s->windowOptions.ShowCorrelationN, 1);
  EXPECT_EQ(f.view.nSaves, 2);
  EXPECT_FALSE(f.w.unload(false));
  ASSERT_TRUE(f.w.load());
  f.w.optionReleased(Option::LabelXValues, f.s->windowOptions.LabelXValues == 1 ? 0 : 1);
  EXPECT_EQ(f.view.nSaves, 2);
  // Closing after such a change saves (as after a move).
  EXPECT_TRUE(f.w.unload(false));
  EXPECT_EQ(f.s->stats.GraphPaintState, 0);
  ASSERT_TRUE(f.w.load());
  EXPECT_TRUE(f.w.unload(true));

  // The state-name arrows re-take X and Y and keep at least 1.
  ASSERT_TRUE(f.w.load());
  f.w.List2_Click(0);
  f.w.List3_Click(1);
  const int shown = f.view.nShowX;
  f.s->windowOptions.StateNameLength = 1;
  f.w.stepStateNameLength(-1);
  EXPECT_EQ(f.s->windowOptions.StateNameLength, 1);
  EXPECT_EQ(f.view.nShowX, shown + 1);
  EXPECT_EQ(f.s->correlation.CurveCount, 1);
  // The graph window's arrows keep at least 1 and still redraw.
  f.s->windowOptions.GraphNameLength = 1;
  f.w.stepGraphNameLength(-1);
  EXPECT_EQ(f.s->windowOptions.GraphNameLength, 1);
  EXPECT_EQ(f.view.nShowX, shown + 2);
  f.w.stepGraphNameLength(1);
  EXPECT_EQ(f.s->windowOptions.GraphNameLength, 2);
}

TEST(CorrelationWindow, FirstPaintStartsANewSet) {
  WindowSession f;
  ASSERT_TRUE(f.w.load());
  f.w.List2_Click(0);
  f.w.List3_Click(1);
  f.s->stats.GraphPaintState = 0;
  f.w.paint();
  EXPECT_EQ(f.s->correlation.CurveCount, 0);
  EXPECT_EQ(f.s->stats.GraphPaintState, 1);
  f.w.List3_Click(1);
  f.w.paint();
  EXPECT_EQ(f.s->correlation.CurveCount, 1);
}

}  // namespace correlation_window_test
