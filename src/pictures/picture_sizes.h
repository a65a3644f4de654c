#pragma once
// The card picture editor's size and offsets at one card position, kept in the card layout's
// per-position arrays (which the list editors read as their list geometry), and the size
// settings window NstPic that steps them.

#include <cstdint>
#include <functional>
#include <string>

namespace model {
class Session;
}

namespace pictures {

// The cells of (position, page) as the picture editor reads them; nullptr outside the arrays.
std::int16_t* editorWidthSetting(model::Session& s, int position, int page);   // PositionBoxHeight
std::int16_t* editorHeightSetting(model::Session& s, int position, int page);  // PositionListRowHeight
float* editorTopOffset(model::Session& s, int position, int page);             // PositionListFontSize
std::int16_t* editorLeftOffset(model::Session& s, int position, int page);     // PositionBoxShift
// The state list's column width of the same position, which the width pair 0/1 steps.
std::int16_t* stateListWidthSetting(model::Session& s, int position, int page);  // PositionBoxWidth

inline constexpr const char* kDefaultsSet = "Установлены значения по умолчанию";

struct PictureSizeModel {
  std::string TCT88, TxtDEL;
};

enum class SizeStep {
  Width,       // ширкаS: 0, 1 the state list's width; 2, 3 the editor's width
  Height,      // IIntеS: 0 taller, 1 lower
  Vertical,    // RшриS: 0 up, 1 down
  Horizontal,  // kviso: 0 left, 1 right
};

class PictureSizeSettings {
 public:
  // replace: places the picture editor anew; editorHeight: its present height.
  PictureSizeSettings(model::Session& s, std::function<void()> replace, std::function<int()> editorHeight);

  const PictureSizeModel& model() const { return m_; }

  void Form_Load();
  void Form_Unload();
  void step(SizeStep control, int index);
  void Lcls_Click();
  void TCT88_KeyUp(const std::string& text);
  void TxtDEL_KeyUp(const std::string& text);

 private:
  model::Session& s_;
  std::function<void()> replace_;
  std::function<int()> editorHeight_;
  PictureSizeModel m_;
};

}  // namespace pictures
