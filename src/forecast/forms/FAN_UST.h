#pragma once
// The function editor "Весовые функции": the list of stored forecast functions, the boxes of
// the chosen function's header and its grid of coefficients, which take numbers key by key
// straight into the store; before a function is chosen the grid shows the questionnaire.

#include "forecast/function_editor.h"
#include "platform/controls.h"
#include "platform/flex_grid.h"
#include "platform/form.h"

namespace forecast::forms {

class FAN_UST : public platform::Form {
  Q_OBJECT
 public:
  static constexpr const char* ClassName = "FAN_UST";
  explicit FAN_UST(model::Session& session);

  // Shows function CurrentForecast.
  void POKAZ_UST();
  void Variantic_Click();

  platform::ListBox& Variantic() { return *variantic_; }
  platform::FlexGrid& FG02() { return *grid_; }
  platform::TextBox& Txt1() { return *txt1_; }
  platform::TextBox& Txt11() { return *txt11_; }
  platform::TextBox& ADEKBA() { return *adekba_; }
  platform::TextBox& HiGr() { return *hiGr_; }
  platform::TextBox& HiGr2() { return *hiGr2_; }
  platform::TextBox& LowGr() { return *lowGr_; }
  platform::TextBox& LowGr2() { return *lowGr2_; }
  platform::TextBox& Tconst() { return *tconst_; }

 protected:
  void onResize() override;

 private:
  platform::TextBox* box(QWidget* parent, const char* name, int left, int top, int width);
  void caption(QWidget* parent, const char* name, const std::string& text, int left, int top, int width);
  void showGrid(const EditorGrid& g);
  void FG02_KeyPress(int& key);
  void FG02_KeyDown(int& key);

  platform::Panel* top_ = nullptr;
  platform::ListBox* variantic_ = nullptr;
  platform::TextBox *txt1_ = nullptr, *txt11_ = nullptr, *adekba_ = nullptr, *hiGr_ = nullptr, *hiGr2_ = nullptr,
                    *zone_ = nullptr, *lowGr_ = nullptr, *lowGr2_ = nullptr, *tconst_ = nullptr;
  platform::FlexGrid* grid_ = nullptr;
  FunctionEntry entry_;
  bool resizing_ = false;
};

}  // namespace forecast::forms
