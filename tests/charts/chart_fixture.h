#pragma once
// A session for the bar charts: a temporary program root, the statistical tables, a decimal
// comma, a small base (a quality parameter "Группа" with its states and a number parameter
// "Вес"), the chart input table and grid filled from rows of texts as the statistics
// tables hand them over, a recording canvas of a picture's size and the windows of a
// hand-over as a recording fake.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "charts/chart_input.h"
#include "model/base.h"
#include "model/number_text.h"
#include "model/session.h"
#include "rfa_views/label_slots.h"
#include "services/card_pages.h"
#include "services/recording_canvas.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace charts_test {

using Row = std::vector<std::string>;
// Palette numbers of the charts' colours.
constexpr int kBlack = 0, kRed = 4, kGrey = 7, kGreen = 10, kCyan = 11, kWhite = 15;
using Op = services::RecordingCanvas::Op;
using Kind = services::RecordingCanvas::Kind;

struct ChartSession {
  testing_support::TempDir root;
  testing_support::RecordingDialogs dialogs;
  std::unique_ptr<model::Session> s = std::make_unique<model::Session>(model::Paths(root.path().string()), &dialogs);
  stats::ChartState& c = s->charts;

  ChartSession() {
    s->formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(s->statTables);
    testing_support::BaseBuilder()
        .counts(4, 2, 3, 1)
        .reserves(5, 2, 1)
        .param(1, "Группа", model::ParamType::Quality)
        .states(1, {"A", "B", "C"})
        .param(2, "Вес", model::ParamType::Number)
        .build(*s);
    s->stats.ChartParam = 1;
  }

  // Layout A as the group table hands it over: the header row of the number parameter 2
  // and one row per group (name, n, M, sd, m, t, m·t), into the table (columns 2..7 of the
  // group rows as numbers) and the chart's grid.
  void layoutA(const std::vector<Row>& groups) {
    const int S = static_cast<int>(groups.size());
    model::Mat<model::Cell>& t = c.ChartInputTable;
    t.redim(S, S + 7);
    const Row header{"2", "Вес", "n", "M", "ско", "m", "t(0,05)", "m * t(0,05)"};
    for (int j = 0; j < 8; ++j) t(0, j) = model::Cell::text(header[static_cast<std::size_t>(j)]);
    for (int i = 1; i <= S; ++i) {
      const Row& g = groups[static_cast<std::size_t>(i - 1)];
      t(0, 7 + i) = model::Cell::text(g.at(0));
      t(i, 0) = model::Cell::text("");
      for (int j = 1; j < 8 && j <= static_cast<int>(g.size()); ++j) {
        const std::string& text = g[static_cast<std::size_t>(j - 1)];
        if (j == 1) {
          t(i, j) = model::Cell::text(text);
        } else if (const auto v = model::parseNumberPointOrComma(text)) {
          t(i, j) = model::Cell::number(*v);
        }
      }
    }
    c.ChartValueParam = 2;
    c.ChartGroupCount = S;
    charts::TableToGrid(t, c.DiffChartGrid, s->formats.decimalSeparator);
  }

  // Layout B: the parameter and two selections (n, M, m, p text, multiplier, m·t).
  void layoutB(const Row& one, const Row& two, const std::string& pText = "< 0.05") {
    model::Mat<model::Cell>& t = c.ChartInputTable;
    t.redim(2, 7);
    t(0, 0) = model::Cell::number(2);
    t(0, 1) = model::Cell::text("Вес");
    int g = 1;
    for (const Row* r : {&one, &two}) {
      t(g, 1) = model::Cell::text("выборка " + std::to_string(g));
      for (int j = 0; j < 4 && j < static_cast<int>(r->size()); ++j)
        if (const auto v = model::parseNumberPointOrComma((*r)[static_cast<std::size_t>(j)]))
          t(g, j < 3 ? 2 + j : 7) = model::Cell::number(*v);
      t(g, 5) = model::Cell::text(pText);
      ++g;
    }
    c.ChartGroupCount = 2;
  }
};

// The ops of one kind in one palette colour.
inline std::vector<Op> opsOf(const services::RecordingCanvas& canvas, Kind kind, int paletteColour) {
  std::vector<Op> out;
  for (const Op& op : canvas.ofKind(kind))
    if (op.colour == services::paletteColour(paletteColour)) out.push_back(op);
  return out;
}

// A box's height in logical units of a scale of sy twips to a unit.
inline double unitsHigh(const Op& op, double sy) { return std::abs(op.y2 - op.y1) / sy; }

// The windows of a hand-over: what was shown and drawn, in order; a drawing runs `onDraw`.
struct RecordingWindows : charts::ChartWindows {
  std::vector<std::pair<char, int>> calls;
  std::function<void(int)> onDraw;
  void show(int code) override { calls.emplace_back('s', code); }
  void draw(int code) override {
    calls.emplace_back('d', code);
    if (onDraw) onDraw(code);
  }
};

}  // namespace charts_test
