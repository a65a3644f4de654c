#pragma once
// The card's appearance: its colours by role (CVETA_ALL), its background picture and label
// backgrounds (ZZas), choosing the background picture, and the appearance window's logic
// (the ten colour slots of the five pairs, the check and width boxes, the fonts, the saves).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "design/card_design_host.h"
#include "model/cell.h"

namespace model {
class Session;
}

namespace design {

// A back and a text colour; an empty one leaves the control's colour as it is.
struct Colours {
  std::optional<std::uint32_t> back, fore;
};

// The card and the windows beside it, painted by role.
struct CardSkin {
  Colours window;  // the card window, Picture4, A_PIC, LabDA_TI, PiDA, PicNew, PicNewE, Lbok,
                   // the record lists' windows
  std::optional<std::uint32_t> commandCaptions;  // the icons and captions standing on the card
  Colours nameLabels;                            // Lab1 of the parameters
  Colours valueLabels;                           // Lab2 of the parameters
  Colours endMarkers;                            // Lab22
  Colours pageList;                              // MenuGr
  Colours pageListSelection;
  Colours pageMenuPanel;                        // Pic_menu, PicPo
  Colours quickSearch;                          // TxtPoick
  Colours recordNumber;                         // Numtxt
  Colours dayCounter;                           // Lab2n
  Colours bottomBar;                            // PanNiz
  std::optional<std::uint32_t> pageUnderline;   // Pod2
  std::optional<std::uint32_t> documentsPanel;  // PicNiz and its check boxes
  std::optional<std::uint32_t> editorListBack;  // Picture3 of the value editor, its paragraph list
  std::optional<std::uint32_t> editorDateBack;  // R_DATE
  Colours editorBox;                            // Text2
  Colours editFrames;                           // Shape1(0), Shape1(3)
  Colours hoverFrames;                          // Shape1(1), Pod
  Colours entryBoxes;                           // Fo(0), Fo(1), NewE(0), NewE(1), Fo1E, Fo2E
  std::optional<std::uint32_t> calendarBack;    // MV1
  Colours listGrids;                            // the grids of APOISK, nPOST, APOISK_OTD and AVTO_FIO
  std::optional<std::uint32_t> listGridsEmptyBack;
  Colours listGridsSelection;
  // LabCvet(1..10) of the appearance window (index 0 unused).
  std::array<Colours, 11> colourLabels;
};

CardSkin CVETA_ALL(const model::Session& s);

// The background of the card (ZZas).
struct BackgroundPlan {
  bool miniBackground = true;  // Picture4 shown
  bool hideStartHint = false;  // starrt hidden
  bool namesOpaque = false;    // BackStyle of Lab1
  bool valuesOpaque = false;   // BackStyle of Lab2
  bool showPicture = false;    // Fon shown (it keeps the picture it has)
  std::string pictureToLoad;   // Fon loads this file, shown behind every control
  bool hideBottomBar = false;  // PanNiz hidden
};

// The card's background picture file "vortela.jpg" of this computer.
std::string backgroundPicturePath(const model::Session& s);
BackgroundPlan ZZas(const model::Session& s);

// The background picture chosen in the open dialog: a JPEG file is copied over the card's
// picture file as a whole and the card's background applied again. No name, a missing file
// or the picture file itself does nothing; a file that is no readable JPEG picture, or a
// copy that fails, leaves the picture as it was and says so. True when the picture was copied.
bool chooseBackgroundPicture(model::Session& s, CardDesignHost& card);

// The card's own "убрать фон-картинку": like the appearance window's box, and the card's
// settings for this computer written at once.
void hideCardPicture(model::Session& s, CardDesignHost& card, int value, bool saveAtOnce);

// The colour of a slot 1..10.
model::Cell& colourSlot(model::Session& s, int slot);

enum class AppearanceBox { CFonA, CFonB, Czast, Cpodl, chhh2, chhh2M, VKL_EXL, Cxlsx, PSpecForm };

struct AppearanceModel {
  std::array<int, 9> boxes{};  // by AppearanceBox
  std::string TWram0, TWramM, TfonA, TfonB;
  bool fontListShown = false;  // ComboFont
  int FontListTarget = 0;      // 0 TfonA, 1 TfonB
};

enum class AppearanceAfter { Nothing, Close, CloseWithCard, CloseOfferSave };

class AppearanceEditor {
 public:
  static constexpr const char* kReloadCard = "Reload form - Перезагрузите форму";

  AppearanceEditor(model::Session& s, CardDesignHost& card);

  const AppearanceModel& model() const { return m_; }

  void Form_Load();
  void Form_Activate();
  void Form_Unload();

  // A colour slot 1..10 chosen in the colour dialog; a cancelled dialog changes nothing.
  void LabCvet_Click(int slot);
  void LabCvet0_Click();
  void box(AppearanceBox control, int value);
  void TWram0_KeyUp(const std::string& text);
  void TWramM_KeyUp(const std::string& text);
  void TfonA_Click();
  void TfonB_Click();
  void ComboFont_MouseUp(const std::string& text);
  void TfonA_KeyUp(const std::string& text);
  void TfonB_KeyUp(const std::string& text);
  void CmZast_Click() { chooseBackgroundPicture(s_, card_); }
  void LUdal_Click() { card_.deleteCurrentRecord(); }

  AppearanceAfter inisave_Click();
  AppearanceAfter savee_Click();
  AppearanceAfter ComSBROS_Click();
  AppearanceAfter Image2_Click();
  AppearanceAfter jmgg4_Click() { return AppearanceAfter::Close; }

 private:
  model::Session& s_;
  CardDesignHost& card_;
  AppearanceModel m_;
};

}  // namespace design
