/*
 * Fills a window registry with a factory for each window class listed here, so that windows can be
 * created by name. registerWindows() first lets the statistics charts install their own entries,
 * then calls add() once per class, and add() pairs the class's ClassName with a function that
 * constructs it. No window is constructed during registration; that happens when a stored factory
 * is called with a Session. A class whose header is included but which has no add() line gets no
 * entry from this list.
 */
#include "shell/forms/window_catalogue.h"

#include "card/forms/A_A.h"
#include "charts/forms/StatChartWindows.h"
#include "card/forms/APOISK.h"
#include "card/forms/APOISK_OTD.h"
#include "card/forms/FrmPoTab.h"
#include "card/forms/KACH.h"
#include "card/forms/KACH_Text.h"
#include "card/forms/KOMPLEKT.h"
#include "dynamics/forms/GRAF_DIN.h"
#include "correlation/forms/GRAFIC3.h"
#include "correlation/forms/GST.h"
#include "design/forms/NASTR07.h"
#include "exchange/forms/DIAP.h"
#include "exchange/forms/FIX_TABL2.h"
#include "exchange/forms/GIS.h"
#include "exchange/forms/KOPII.h"
#include "exchange/forms/Vosst.h"
#include "forecast/forms/FAN_PROGNOZ.h"
#include "forecast/forms/FAN_OPT1.h"
#include "forecast/forms/FAN_UST.h"
#include "forecast/forms/OPT2.h"
#include "forecast/forms/Progn.h"
#include "exchange/forms/NEW_BASE.h"
#include "exchange/forms/frmIMPORT1.h"
#include "documents/forms/ANKE_ZRT2.h"
#include "documents/forms/A_PRINT.h"
#include "documents/forms/BLANK.h"
#include "design/forms/NASTR_PANEL3.h"
#include "design/forms/NstMenu.h"
#include "design/forms/ANKET.h"
#include "design/forms/ANKstart.h"
#include "design/forms/KR_KA.h"
#include "card/forms/nPOST.h"
#include "payments/forms/STA_OPL_ZAGR.h"
#include "payments/forms/STA_STAT.h"
#include "pictures/forms/GALLERY.h"
#include "pictures/forms/KACH_F2.h"
#include "pictures/forms/KACH_Pic.h"
#include "pictures/forms/KACH_PicT.h"
#include "pictures/forms/KACH_Pic_2.h"
#include "pictures/forms/NstPic.h"
#include "platform/form.h"
#include "rfa/forms/FAN.h"
#include "rfa_views/forms/FAN_TABL.h"
#include "rfa_views/forms/GST_GRAF.h"
#include "rfa_views/forms/GST_minus1.h"
#include "selection/forms/ISKL.h"
#include "selection/forms/SelectionComparison.h"
#include "selection/forms/VIB2.h"
#include "selection/forms/VIB2_COM.h"
#include "selection/forms/VIB2_VIBORKA2.h"
#include "settings/forms/NASTR_NAUKA.h"
#include "settings/forms/PATROL.h"
#include "settings/forms/TEXsave.h"
#include "shell/forms/A_KVERON.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/forms/Aopis.h"
#include "shell/forms/BLOK1.h"
#include "shell/forms/DOCKA.h"
#include "shell/forms/HELPP.h"
#include "shell/forms/Info2.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stat_tables/forms/XXi2.h"
#include "table/forms/DobDDD.h"
#include "table/forms/OPERATE.h"
#include "table/forms/TEXBASE.h"
#include "charts/forms/DostDoley.h"
#include "charts/forms/DostN.h"
#include "charts/forms/FishTab.h"
#include "charts/forms/GST_DO.h"
#include "charts/forms/GST_K.h"
#include "charts/forms/GST_VIB.h"
#include "charts/forms/KM.h"
#include "rfa_views/forms/GST_FAN.h"
#include "rfa_views/forms/GST_FAN_S.h"

namespace shell {

namespace {

// F needs a static ClassName, a constructor taking a model::Session&, and a complete definition at
// this point, which is why the full headers are included above instead of forward declarations. A
// class lacking one of these fails to compile at its add() line.
template <class F>
void add(platform::WindowRegistry& windows) {
  // The lambda captures nothing and receives the Session when it is called, so one registry entry
  // can build a fresh window on each call. The caller receives ownership through the unique_ptr.
  windows.registerForm(F::ClassName, [](model::Session& s) { return std::make_unique<F>(s); });
}

}  // namespace

// The registry is only borrowed for the length of the call. To make a new window known, include
// its header and add one line with its namespace; the name it is created by comes from its
// ClassName, not from the spelling used here.
void registerWindows(platform::WindowRegistry& windows) {
  // These windows go in through their own install() and not through add(), so a change to that
  // group belongs there.
  charts::StatChartWindows::install(windows);
  // One line per window class, added as each window is built.
  add<BLOK1>(windows);
  add<A_KVERON>(windows);
  add<card::A_A>(windows);
  add<card::KACH>(windows);
  add<card::KACH_Text>(windows);
  // There is no include named after ABZAC above: its declaration arrives through another of the
  // headers, so removing an include that looks unrelated can break this line. The same holds for
  // KACH_Pic_2GAL, ANKE_ZRT, FAN_VIBORKA and STA_OTCHET.
  add<card::ABZAC>(windows);
  add<card::KOMPLEKT>(windows);
  add<design::NASTR_PANEL3>(windows);
  add<design::NstMenu>(windows);
  add<design::NASTR07>(windows);
  add<card::APOISK>(windows);
  add<card::nPOST>(windows);
  add<dynamics::GRAF_DIN>(windows);
  add<card::APOISK_OTD>(windows);
  add<card::FrmPoTab>(windows);
  add<table::TEXBASE>(windows);
  add<table::OPERATE>(windows);
  add<table::DobDDD>(windows);
  add<Aopis>(windows);
  // As an example, this stores the name "Info2", taken from Info2::ClassName, with a factory that
  // runs Info2(session). Renaming the class alone would leave the registered name as it was.
  add<Info2>(windows);
  add<A_VIDEO>(windows);
  add<DOCKA>(windows);
  add<HELPP>(windows);
  add<design::ANKET>(windows);
  add<design::ANKstart>(windows);
  add<design::KR_KA>(windows);
  add<settings::NASTR_NAUKA>(windows);
  add<settings::PATROL>(windows);
  add<settings::TEXsave>(windows);
  add<selection::forms::VIB2_COM>(windows);
  add<selection::forms::VIB2>(windows);
  add<selection::forms::ISKL>(windows);
  add<selection::forms::VIB2_VIBORKA2>(windows);
  add<selection::forms::SelectionComparison>(windows);
  add<stat_tables::TTBBLL>(windows);
  add<stat_tables::XXi2>(windows);
  add<rfa::forms::FAN>(windows);
  add<pictures::KACH_Pic>(windows);
  add<pictures::NstPic>(windows);
  add<pictures::KACH_PicT>(windows);
  add<pictures::KACH_Pic_2>(windows);
  add<pictures::KACH_Pic_2GAL>(windows);
  add<pictures::GALLERY>(windows);
  add<pictures::KACH_F2>(windows);
  add<exchange::NEW_BASE>(windows);
  add<exchange::frmIMPORT1>(windows);
  add<exchange::KOPII>(windows);
  add<exchange::GIS>(windows);
  add<exchange::DIAP>(windows);
  add<exchange::FIX_TABL2>(windows);
  add<exchange::Vosst>(windows);
  add<documents::ANKE_ZRT2>(windows);
  // ANKE_ZRT and ANKE_ZRT2 are separate classes with an entry each, so both need their own line
  // and their own ClassName.
  add<documents::ANKE_ZRT>(windows);
  add<documents::A_PRINT>(windows);
  add<documents::BLANK>(windows);
  add<correlation::forms::GRAFIC3>(windows);
  add<correlation::forms::GST>(windows);
  add<rfa_views::forms::GST_GRAF>(windows);
  add<rfa_views::forms::FAN_TABL>(windows);
  add<rfa_views::forms::FAN_VIBORKA>(windows);
  add<rfa_views::forms::GST_minus1>(windows);
  add<forecast::forms::FAN_PROGNOZ>(windows);
  add<forecast::forms::FAN_UST>(windows);
  add<forecast::forms::Progn>(windows);
  add<forecast::forms::FAN_OPT1>(windows);
  add<forecast::forms::OPT2>(windows);
  add<payments::forms::STA_OPL_ZAGR>(windows);
  add<payments::forms::STA_STAT>(windows);
  add<payments::forms::STA_OTCHET>(windows);
  add<charts::forms::GST_K>(windows);
  add<charts::forms::KM>(windows);
  add<charts::forms::DostDoley>(windows);
  add<charts::forms::DostN>(windows);
  add<charts::forms::FishTab>(windows);
  add<charts::forms::GST_DO>(windows);
  add<charts::forms::GST_VIB>(windows);
  add<rfa_views::forms::GST_FAN>(windows);
  add<rfa_views::forms::GST_FAN_S>(windows);
}

}  // namespace shell
