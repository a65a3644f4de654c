#pragma once
// The graph window "Гистограммы и графики" of the correlation analysis: the large picture
// the correlation window draws on, with its legend, axis captions, state labels and the
// record browser's cursor, and the strip of commands along its bottom: copy the picture,
// fewer or more characters in the state names, their alignment, and back to the
// correlation window. Closing it closes the correlation window too.

#include <QFrame>
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/draw_box.h"
#include "platform/draw_box_canvas.h"
#include "platform/form.h"

namespace correlation::forms {

// The window's geometry differs from the one last loaded or saved for its own settings file.
bool movedSinceSaved(const model::Session& s, const platform::Form& form, const char* key);

class GST : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "GST";
  explicit GST(model::Session& session);

  platform::DrawBox& Pii() { return *pii_; }
  services::Canvas& canvas() { return *canvas_; }
  platform::Panel& Picpic() { return *picpic_; }
  platform::Label& GrName(int i) { return *grName_.at(static_cast<std::size_t>(i)); }
  platform::Label& L2Name(int i) { return *l2Name_.at(static_cast<std::size_t>(i)); }
  // Elements 1..MenuRowCount (0 is the template).
  std::vector<platform::Label*>& Gi() { return gi_; }
  std::vector<platform::Label*>& PRi() { return pri_; }
  platform::Label& label(const char* name);
  platform::Label& LLenNM() { return *lLenNM_; }
  QPushButton& CCop2() { return *cCop2_; }
  QFrame& cursorLine() { return *cursor_; }
  bool activated() const { return graphActivated_ == 1; }
  // The alignment of the state labels: 0 left, 1 right, 2 centre.
  int giAlignment() const { return giAlignment_; }

  // The record browser's cursor across the plot area (twips on the picture); it stands
  // above the drawing, so the curves under it stay whole.
  void showCursor(double x, double top, double bottom);
  void hideCursor();
  // Lays the window out as a resize does, without redrawing the analysis.
  void layOut();

  void CCop2_Click();
  void LenName_Click(int index);
  void Label5_Click();
  void Label23_Click();

 protected:
  void onLoad() override;
  void onActivate(bool first) override;
  void onResize() override;
  void onUnload() override;

 private:
  platform::Label* addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width,
                            int height);

  platform::DrawBox* pii_ = nullptr;
  std::unique_ptr<platform::DrawBoxCanvas> canvas_;
  platform::Panel* picpic_ = nullptr;
  std::array<platform::Label*, 11> grName_{};
  std::array<platform::Label*, 11> l2Name_{};
  std::vector<platform::Label*> gi_, pri_;
  platform::Panel* pNiz_ = nullptr;
  QPushButton* cCop2_ = nullptr;
  std::array<platform::Label*, 2> lenName_{};
  platform::Label* lLenNM_ = nullptr;
  QFrame* cursor_ = nullptr;
  platform::Clipboard clipboard_;
  int graphActivated_ = 0;
  int graphLoading_ = 0;
  int giAlignment_ = 0;
};

}  // namespace correlation::forms
