/*
 * Takes the program from launch to its main window. Loading runs the start-up sequence and, if
 * that succeeds, puts up a background picture and maximises the window; if it fails, the session
 * is asked to quit. The first activation loads A_KVERON, and the loss of focus that follows
 * unloads this window. On the way out it hands the main window's caption to the session's window
 * options.
 */
#include "shell/forms/BLOK1.h"

#include <QDate>
#include <QLocale>
#include <filesystem>
#include <system_error>

#include "platform/application.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "shell/startup.h"

namespace shell {

namespace {

constexpr std::uint32_t kSplashBack = 0x5A3A1Eu;   // deep blue
constexpr std::uint32_t kCaptionText = 0xFFFFFFu;  // white
constexpr std::uint32_t kSubText = 0x80FFFFu;      // light yellow

// The error_code overload reports a failure instead of throwing, so an unreadable current folder
// becomes "." and the start-up goes on.
std::string currentFolder() {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string(".") : here.string();
}

platform::Label* makeCaption(QWidget* parent, const char* name, const std::string& text, double size,
                             std::uint32_t colour) {
  auto* label = new platform::Label(parent);
  label->setObjectName(name);
  label->setCaption(text);
  label->setAlignment(2);
  label->setTransparent(true);
  label->setFont(platform::makeFont("Arial", size, true));
  platform::setForeColour(*label, colour);
  return label;
}

}  // namespace

BLOK1::BLOK1(model::Session& session) : Form(session, ClassName) {
  setCaption(" D I R U R A");
  platform::setBackColour(*this, kSplashBack);
  setAutoFillBackground(true);

  fon0_ = new platform::ImageBox(this);
  fon0_->setObjectName("FON0");
  fon0_->setStretch(true);
  fon0_->hide();

  picture1_ = new QWidget(this);
  picture1_->setObjectName("Picture1");
  label1_ = makeCaption(picture1_, "Label1", "РЕГРЕССИОННО-ФАКТОРНЫЙ АНАЛИЗ", 26, kCaptionText);
  label2_ = makeCaption(picture1_, "Label2", "ОПТИМИЗАЦИЯ", 20, kSubText);
  label3_ = makeCaption(picture1_, "Label3", "ПРОГНОЗ", 20, kSubText);
  // placeControls dereferences the picture box, the panel and the three captions, so sizing comes
  // after all of them exist.
  setWidth(12000);
  setHeight(8000);
  placeControls();
}

void BLOK1::onLoad() {
  const QLocale locale = QLocale::system();
  const QString today = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
  started_ = PrepareStartup(session(), {today.toStdString(), platform::installedDataFolder(),
                                        locale.dateFormat(QLocale::ShortFormat).toStdString()});
  // Leaving here keeps the window without its picture and at its normal size; started() then tells
  // the caller that the program ends.
  if (!started_) {
    session().requestQuit();
    return;
  }
  // The picture of the folder the program was started from, behind the captions.
  const std::string picture = BackgroundPicture(currentFolder());
  // With no picture, or one that fails to load, the box stays hidden and the plain background
  // colour shows.
  if (!picture.empty() && fon0_->LoadPicture(picture)) {
    fon0_->show();
    fon0_->lower();
  }
  setWindowState(windowState() | Qt::WindowMaximized);
}

void BLOK1::onActivate(bool first) {
  if (!first) return;
  platform::BusyCursor busy;
  registry().load("A_KVERON");
}

void BLOK1::onDeactivate() {
  // The main window has taken the focus.
  Unload();
}

void BLOK1::onResize() { placeControls(); }

void BLOK1::onUnload() {
  // The caption is copied only while A_KVERON is loaded; otherwise MainCaptionCopy keeps its
  // earlier value.
  if (platform::Form* main = registry().find("A_KVERON")) session().windowOptions.MainCaptionCopy = main->caption();
}

void BLOK1::placeControls() {
  const int w = ScaleWidth();
  const int h = ScaleHeight();
  platform::MoveControl(*fon0_, 0, 0, w, h);
  const int panelHeight = 3600;
  // Centres the caption panel by height: a window 8000 high puts it at (8000 - 3600) / 2 = 2200.
  // In one lower than 3600 the top stays at 0, so the first caption is not pushed off the window.
  platform::MoveControl(*picture1_, 0, std::max(0, (h - panelHeight) / 2), w, panelHeight);
  platform::MoveControl(*label1_, 0, 0, w, 1400);
  platform::MoveControl(*label2_, 0, 1500, w, 900);
  platform::MoveControl(*label3_, 0, 2500, w, 900);
}

}  // namespace shell
