#pragma once
// The graph window "Гистограммы и графики" of two number parameters: the picture with the
// red curve of X and the black curve of Y over the records ordered by X, the names and
// scale captions on it, and the strip with the copy and "График" buttons. The statistics
// tables open it from a cell of their correlation matrix.

#include <QPushButton>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "charts/pair_graph.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/form.h"

namespace charts::forms {

class GST_K : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GST_K";
  explicit GST_K(model::Session& session);

  platform::DrawBox& Pii() { return *pii_; }
  platform::Panel& P_niz() { return *pNiz_; }
  QPushButton& CCop2() { return *cCop2_; }
  QPushButton& CGR002() { return *cGR002_; }
  platform::Label& label(const std::string& name) { return *labels_.at(name); }
  // The statistics of the last drawing.
  const PairGraphStatistics& statistics() const { return last_.statistics; }

  // The pair ParamX, ParamY that a click on the correlation matrix has just set: the caption
  // shows the clicked cell's text while the graph shows this pair.
  void takeClickedPair();
  // Analyses and draws the pair ParamX, ParamY holds.
  void CGR002_Click();
  // The frame and the places of the scale labels; a part is drawn when its argument is above 0.
  void RAMKA(double leftAxis, double bottomAxis, double rightAxis, double topLine);
  void CCop2_Click();

 protected:
  void onLoad() override;
  void onResize() override;
  void onUnload() override;

 private:
  // With analyse the pair ParamX, ParamY is analysed anew; without, the last one is redrawn.
  void draw(bool analyse);
  void placeLabels(const PairFramePlaces& places);

  platform::DrawBox* pii_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  platform::Panel* pNiz_ = nullptr;
  QPushButton* cCop2_ = nullptr;
  QPushButton* cGR002_ = nullptr;
  std::map<std::string, platform::Label*> labels_;
  platform::Clipboard clipboard_;
  std::optional<std::pair<int, int>> clickedPair_;
  PairGraph last_;
  std::int16_t Loading = 0;
};

}  // namespace charts::forms
