/*
 * Maps the named controls of the settings window to fields of the Session through one table, built
 * on first use and constant afterwards. A lookup by name finds the control's functions: the read
 * ones give the value to show, while setCheck, setText and setList run the store one, which
 * changes the field, has it kept where that setting lasts and returns bit flags for what the
 * window must refresh. Through keep, a base setting just raises SettingsChanged and waits for a
 * save, while program settings are written at once. Beside the table stand the users' password
 * list and the clearing of the base's records, which copies the files first and puts the records
 * back if its save fails.
 */
#include "settings/settings_controls.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "services/reserves.h"
#include "model/base_companions.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/file_ops.h"
#include "model/form_settings.h"
#include "model/password_hash.h"
#include "model/program_settings.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "services/commits.h"
#include "settings/card_form_settings.h"
#include "settings/archive_section.h"

namespace settings {

namespace {

using model::Session;
// The range of the 16-bit settings: numberBox refuses numbers outside it, so its narrowing cast
// cannot change a value.
constexpr std::int32_t kInt16Low = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kInt16High = std::numeric_limits<std::int16_t>::max();

constexpr const char* kSavedOk = "OK - СОХРАНЕНО УСПЕШНО !";
constexpr const char* kNoPaymentType = "Не указан пункт ВИД ОПЛАТЫ";
constexpr const char* kNoJsonFolder =
    "НЕ ЗАДАНА сетевая папка экспорта JSON - Ярлык будет виден при заданном пути экспорта";
constexpr const char* kUsersQualityOnly = "Задавать только качественный параметр СПИСКА";
constexpr const char* kActiveCaption = "(ACTIVE)    ";

// One control: how it shows its setting and how a change is stored.
struct Control {
  // The row is the fixed public part handed out by settingsControlRow. The functions below may be
  // empty: a text box has no value or setValue, a check box or list has no text or setText, and
  // the callers test for that before the call.
  ControlRow row;
  std::function<int(const Session&)> value;
  std::function<std::string(const Session&)> text;
  // The setters return flags that are joined with |, so a wrapper can add its own effect to that
  // of the setter it wraps.
  std::function<unsigned(Session&, int)> setValue;
  std::function<unsigned(Session&, std::string_view)> setText;
};

// Any nonzero input is stored as 1, so a check value of 2 or -1 does not reach a flag field.
std::int16_t asFlag(int v) { return static_cast<std::int16_t>(v != 0 ? 1 : 0); }

// A failed write is told to the user and goes no further: the changed setting stays in the
// Session, and the caller carries on as after a good write.
void saveIni(Session& s) {
  try {
    model::SaveProgramIni(s);
  } catch (const std::exception&) { s.dialogs().message(fileWriteFailure(model::programIniPath(s))); }
}

// Where a setting lasts, once it changed.
unsigned keep(Session& s, Kept kept) {
  // Call this after the field has been changed, since the writers take the Session as it is now.
  // The result is NoEffect in each case, so that callers can join it with effects of their own.
  switch (kept) {
    case Kept::ProgramSettings: model::SaveProgramSettings(s); break;
    case Kept::ProgramIni: saveIni(s); break;
    case Kept::MainWindowFile: model::SaveFormSettings(s, "A_KVERON", nullptr, 0); break;
    // Nothing is written here: the flag marks the base as changed until a save of its settings.
    case Kept::Base: s.storage.SettingsChanged = 1; break;
    case Kept::ThisWindowFile:
      // The window writes it again with its geometry once it is laid out anew.
      model::SaveFormSettings(s, "NASTR_NAUKA", nullptr, 0);
      break;
    // No write is made for this kind. The one control that has it, ChAV_FIO, replaces its setter
    // with a call of switchNameSearch.
    case Kept::IndexFile: break;
  }
  return NoEffect;
}

// A check box whose setting is an integer flag somewhere in the Session.
template <class Field>
Control check(const char* name, int section, Kept kept, Field field, unsigned effects = NoEffect) {
  Control c{{name, section, ControlKind::Check, kept}, {}, {}, {}, {}};
  // The accessors made by FIELD take a non-const Session, hence the const_cast; the field is just
  // read through the pointer.
  c.value = [field](const Session& s) { return static_cast<int>(*field(const_cast<Session&>(s))); };
  // The flag is cast to the field's own type, so one template serves fields of different integer
  // widths.
  c.setValue = [field, kept, effects](Session& s, int v) {
    using T = std::remove_reference_t<decltype(*field(s))>;
    *field(s) = static_cast<T>(asFlag(v));
    return keep(s, kept) | effects;
  };
  return c;
}

// A text box whose setting is a text.
template <class Field>
Control textBox(const char* name, int section, Kept kept, Field field) {
  Control c{{name, section, ControlKind::Text, kept}, {}, {}, {}, {}};
  c.text = [field](const Session& s) { return *field(const_cast<Session&>(s)); };
  // The text is stored as typed, with no trimming or check; a box that needs either replaces this
  // setter, as TPre_File and Tex7 do.
  c.setText = [field, kept](Session& s, std::string_view t) {
    *field(s) = std::string(t);
    return keep(s, kept);
  };
  return c;
}

// A number box whose setting is a 16-bit integer.
template <class Field>
Control numberBox(const char* name, int section, Kept kept, Field field) {
  Control c{{name, section, ControlKind::Text, kept}, {}, {}, {}, {}};
  c.text = [field](const Session& s) { return std::to_string(*field(const_cast<Session&>(s))); };
  c.setText = [field, kept](Session& s, std::string_view t) {
    const auto n = boxNumber(t, kInt16Low, kInt16High);
    // A number that is refused leaves the field alone and marks nothing as changed: 40000 is above
    // 32767, so the old value stays.
    if (!n) return NoEffect;
    *field(s) = static_cast<std::int16_t>(*n);
    return keep(s, kept);
  };
  return c;
}

// A list whose chosen index is the setting.
template <class Field>
Control listBox(const char* name, int section, Kept kept, Field field) {
  Control c{{name, section, ControlKind::List, kept}, {}, {}, {}, {}};
  c.value = [field](const Session& s) { return static_cast<int>(*field(const_cast<Session&>(s))); };
  // The index is stored without a range check. Rows built on this either wrap the setter, as
  // parameterListBox does, or replace it with one that deals with the index itself.
  c.setValue = [field, kept](Session& s, int v) {
    *field(s) = static_cast<std::int16_t>(v);
    return keep(s, kept);
  };
  return c;
}

// A list of the base's parameters (0 for none): an index past them changes nothing.
template <class Field>
Control parameterListBox(const char* name, int section, Field field) {
  Control c = listBox(name, section, Kept::Base, field);
  auto stored = c.setValue;
  // With ParamCount 12 the indexes 0 to 12 are stored, 0 meaning none; -1 and 13 return before the
  // stored setter runs, so SettingsChanged is not raised.
  c.setValue = [stored](Session& s, int v) { return v < 0 || v > s.base.ParamCount ? NoEffect : stored(s, v); };
  return c;
}

// A password box: shows nothing, sets the stored form of what was typed.
template <class Field>
Control passwordBox(const char* name, int section, Field field) {
  Control c{{name, section, ControlKind::Text, Kept::Base}, {}, {}, {}, {}};
  c.text = [](const Session&) { return std::string(); };
  c.setText = [field](Session& s, std::string_view t) {
    *field(s) = model::PasswordHashText(t);
    return keep(s, Kept::Base);
  };
  return c;
}

// Gives a function that finds the field in the Session passed to it, not a pointer fixed at build
// time: the table is static and must work for whichever Session a call brings.
#define FIELD(expr) [](Session& s) { return &(expr); }

// The main window's caption as the switch of the base path leaves it.
void showMainCaption(Session& s) {
  // Reads HideBasePathOnMain, so the switch must be stored before this runs. The caption is kept
  // in MainCaption as well as sent to the shell.
  model::WindowOptions& o = s.windowOptions;
  std::string caption = kActiveCaption;
  if (o.HideBasePathOnMain != 1) caption.append("    ").append(s.storage.paths.BasePath);
  o.MainCaption = std::move(caption);
  s.shell().setMainCaption(o.MainCaption);
}

// Types below 1 count as quality parameters. Index 0 (none) and numbers outside ParamTypes give
// false, and the bounds are tested before the type is read.
bool parameterIsQuality(const Session& s, int p) {
  const model::Base& b = s.base;
  return p >= 1 && b.ParamTypes.inBounds(p) && b.ParamTypes(p) < 1;
}

// Saves the base at once after the load target was chosen: in full when the table structure was
// edited, otherwise as a settings change alone. It ends in Refill whatever the outcome, so the
// window shows what the Session then holds.
unsigned saveLoadTarget(Session& s) {
  bool saved = false;
  if (s.storage.TableStructureEdited > 0) {
    // Lines journaled under the old numbers must not be replayed over a changed structure.
    s.storage.LastRecordToSave = s.base.RecordCount;
    saved = model::SaveDatabase(s, s.storage.paths.BasePath, 1);
    // Cleared after a successful save only; after a failure the next attempt takes the full save
    // again.
    if (saved) s.storage.TableStructureEdited = 0;
    // When readAgainIfStale returns true, neither the success nor the error text below is shown;
    // the load target is just shown anew.
    if (!saved && model::readAgainIfStale(s)) {
      model::ShowLoadTarget(s);
      return Refill;
    }
  } else {
    saved = model::saveSettingsChange(s);
  }
  s.dialogs().message(saved ? kSavedOk : model::kBaseWriteErrorText);
  model::ShowLoadTarget(s);
  return Refill;
}

// Section 2, the card form.
void addCardFormRows(std::vector<Control>& t) {
  // Appends to the table that buildControls has begun. Where a setter is replaced or wrapped
  // below, the control has a side effect that the plain helpers do not cover.
  t.push_back(check("ABTO_IST9", 2, Kept::Base, FIELD(s.header.AutoIdOn)));
  t.push_back(check("NUM_IST_DEN", 2, Kept::Base, FIELD(s.header.IdByDate)));
  t.push_back(check("AVTO_DATA9", 2, Kept::Base, FIELD(s.header.AutoDateOn)));
  {
    Control c = check("AVPodst", 2, Kept::Base, FIELD(s.baseSettings.AutoFillOff));
    auto stored = c.setValue;
    c.setValue = [stored](Session& s, int v) {
      const unsigned e = stored(s, v);
      // Beside marking the base as changed, this switch writes the settings of the form A_A at
      // once.
      model::SaveFormSettings(s, "A_A", nullptr, 0);
      return e;
    };
    t.push_back(c);
  }
  {
    Control c = check("CZagl", 2, Kept::Base, FIELD(s.header.NameUpperCase));
    // NameUpperCase can hold 2 or more, which a check box cannot show: 2 reads as 0. Setting the
    // box stores 0 or 1 in its place.
    c.value = [](const Session& s) {
      return s.header.NameUpperCase < 2 ? static_cast<int>(s.header.NameUpperCase) : 0;
    };
    t.push_back(c);
  }
  t.push_back(check("Nisto", 2, Kept::Base, FIELD(s.header.CardFormEnabled)));
  t.push_back(check("Spi_dni", 2, Kept::Base, FIELD(s.header.ListDayMode), DayCounter));
  {
    Control c = listBox("Compunkt", 2, Kept::Base, FIELD(s.baseSettings.DayCounterColumn));
    // Hands the index to chooseDayCounter instead of storing it through listBox's setter, and asks
    // for the day counter to be refreshed as Spi_dni does.
    c.setValue = [](Session& s, int v) {
      chooseDayCounter(s, v);
      return DayCounter;
    };
    t.push_back(c);
  }
  t.push_back(check("ChAvtoRazd", 2, Kept::Base, FIELD(s.baseSettings.AutoSeparatorOn)));
  t.push_back(textBox("TTavtoRazd", 2, Kept::Base, FIELD(s.baseSettings.AutoSeparatorText)));
  t.push_back(numberBox("NN_AvtoRazd", 2, Kept::Base, FIELD(s.baseSettings.AutoSeparatorPos)));
  t.push_back(numberBox("TxtDEL", 2, Kept::Base, FIELD(s.baseSettings.TextClearLimit)));
  {
    Control c = listBox("LRedakt", 2, Kept::Base, FIELD(s.baseSettings.EditorKeyMode));
    c.setValue = [](Session& s, int v) {
      chooseEditorKeyMode(s, v);
      return Refill;
    };
    t.push_back(c);
  }
  {
    Control c = check("ChAV_FIO", 2, Kept::IndexFile, FIELD(s.loadFlags.AutoSearchByName));
    c.setValue = [](Session& s, int v) {
      switchNameSearch(s, v);
      return Refill;
    };
    t.push_back(c);
  }
  t.push_back(check("Ch_A2", 2, Kept::ProgramSettings, FIELD(s.programSettings.NoNewRecords)));
  t.push_back(check("ChVis_O1", 2, Kept::ProgramIni, FIELD(s.programSettings.HideBasePathOnCard)));
}

// Names must be unique in the table, since find keeps the first row of a name. Two names may share
// one field, though: TVortela and Txtbl2 both edit NetworkExportFolder, so a change made in one
// section is what the other reads next.
std::vector<Control> buildControls() {
  std::vector<Control> t;
  // ---- section 0 ----
  {
    Control c = check("AVTOzag", 0, Kept::ProgramSettings, FIELD(s.programSettings.AutoLoadBase));
    c.setValue = [](Session& s, int v) {
      // Saved first with 0, so that the open base becomes the base loaded at start.
      s.programSettings.AutoLoadBase = 0;
      model::SaveProgramSettings(s);
      s.programSettings.AutoLoadBase = asFlag(v);
      // The second write puts the chosen flag over the 0 written before; for a cleared box both
      // writes carry 0.
      model::SaveProgramSettings(s);
      return Refill;
    };
    t.push_back(c);
  }
  t.push_back(check("ChNoMenu", 0, Kept::ProgramIni, FIELD(s.programSettings.HideMainMenu)));
  {
    Control c = check("ChPuti", 0, Kept::MainWindowFile, FIELD(s.windowOptions.HideBasePathOnMain));
    auto stored = c.setValue;
    c.setValue = [stored](Session& s, int v) {
      // The setter goes first because showMainCaption builds the caption from the flag it stores.
      const unsigned e = stored(s, v);
      showMainCaption(s);
      return e | MainCaption;
    };
    t.push_back(c);
  }
  {
    Control c = textBox("Tex7", 0, Kept::ProgramSettings, FIELD(s.programSettings.BaseExtension));
    c.setText = [](Session& s, std::string_view text) {
      // No base may take the extension of a companion file.
      std::string lower(text);
      // The cast to unsigned char is required: tolower is undefined for negative values, which
      // Cyrillic letters have where char is signed. The lower-case copy serves the comparison
      // alone, so "TXT" is refused as "txt" while an accepted extension keeps its typed case.
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      for (std::string_view ext : model::kCompanionExtensions)
        if (lower == ext || lower == "txt") return NoEffect;
      s.programSettings.BaseExtension = std::string(text);
      model::SaveProgramSettings(s);
      return NoEffect;
    };
    t.push_back(c);
  }
  t.push_back(numberBox("TNom_k", 0, Kept::ProgramSettings, FIELD(s.programSettings.ComputerNumber)));
  t.push_back(textBox("TO1file2", 0, Kept::ProgramSettings, FIELD(s.programSettings.MainBasePath)));
  {
    Control c = listBox("Combo1", 0, Kept::Base, FIELD(s.baseSettings.LoadTarget));
    c.setValue = [](Session& s, int v) {
      // The bounds match the three items that listItems gives for Combo1; an index outside them
      // neither changes nor saves anything.
      if (v < 0 || v > 2) return NoEffect;
      s.baseSettings.LoadTarget = static_cast<std::int16_t>(v);
      s.storage.SettingsChanged = 1;
      return saveLoadTarget(s);
    };
    t.push_back(c);
  }
  t.push_back(check("ChCopFix", 0, Kept::Base, FIELD(s.header.JournalCopyOn)));
  t.push_back(check("ChVklOpl", 0, Kept::ProgramIni, FIELD(s.programSettings.PaymentFormOn)));
  for (const auto& [name, kind] :
       {std::pair{"Text2", services::Reserve::Params}, std::pair{"Text3", services::Reserve::Records}}) {
    Control c{{name, 0, ControlKind::Text, Kept::Base}, {}, {}, {}, {}};
    // Captured by value, because the lambdas live on in the static table after the loop's pairs
    // are gone.
    const services::Reserve k = kind;
    c.text = [k](const Session& s) { return services::reserveText(s.base, k); };
    c.setText = [k](Session& s, std::string_view text) {
      // SettingsChanged is raised only when setReserveFromText returns true.
      if (services::setReserveFromText(s.base, k, text)) s.storage.SettingsChanged = 1;
      return NoEffect;
    };
    t.push_back(c);
  }

  // ---- sections 1 and 4 ----
  {
    Control c = check("OtklAll", 4, Kept::ProgramSettings, FIELD(s.programSettings.DataWindowOnly));
    // Ticking the box sets a group of settings: the settings icons are hidden, the base is loaded
    // at start and LoadTarget becomes 1, the card form in Combo1. Clearing it resets
    // DataWindowOnly alone; the others keep their values.
    c.setValue = [](Session& s, int v) {
      s.programSettings.DataWindowOnly = asFlag(v);
      unsigned effects = Refill;
      if (v != 0) {
        s.baseSettings.HideSettingsIcons = 1;
        effects |= CardIcons;
      }
      if (s.programSettings.DataWindowOnly > 0) {
        s.programSettings.AutoLoadBase = 1;
        s.baseSettings.LoadTarget = 1;
        model::ShowLoadTarget(s);
      }
      // The group spans two stores, so both are served: the base is marked as changed and the
      // program settings are written.
      s.storage.SettingsChanged = 1;
      model::SaveProgramSettings(s);
      return effects;
    };
    t.push_back(c);
  }
  t.push_back(check("CKodik", 4, Kept::Base, FIELD(s.header.BaseScrambleOn)));
  t.push_back(passwordBox("BOXP0", 4, FIELD(s.header.SettingsPassword)));
  {
    Control c{{"PAROL_BASE", 4, ControlKind::Text, Kept::Base}, {}, {}, {}, {}};
    c.text = [](const Session&) { return std::string(); };
    // passwordBox is not used here because this password can be refused; a nonempty answer is the
    // reason and is shown to the user.
    c.setText = [](Session& s, std::string_view text) {
      const std::string refusal = setBasePasswordFromBox(s, text);
      if (!refusal.empty()) s.dialogs().message(refusal);
      return NoEffect;
    };
    t.push_back(c);
  }
  t.push_back(passwordBox("BOXP", 4, FIELD(s.header.ModePassword)));
  {
    Control c = listBox("ListLok", 4, Kept::Base, FIELD(s.baseSettings.EditRightsDefault));
    c.setValue = [](Session& s, int v) {
      if (v < 0 || v > 2) return NoEffect;
      s.baseSettings.EditRightsDefault = static_cast<std::int16_t>(v);
      // Copied into the working mode too, so the choice holds for the current session and not just
      // as the base's default. ClearAllData reads this copy.
      s.work.EditRightsMode = static_cast<std::int16_t>(v);
      return keep(s, Kept::Base);
    };
    t.push_back(c);
  }
  t.push_back(check("SkrDT", 4, Kept::Base, FIELD(s.header.HideLockedData)));
  {
    Control c = listBox("VIIII", 4, Kept::Base, FIELD(s.baseSettings.ResponsibleColumn));
    c.setValue = [](Session& s, int v) {
      chooseUsersParameter(s, v);
      // Refill is returned even when the choice was refused, which puts the list back to the
      // stored parameter.
      return Refill;
    };
    t.push_back(c);
  }
  t.push_back(parameterListBox("Cvideo", 4, FIELD(s.baseSettings.ViewLockColumn)));

  // ---- section 5 ----
  t.push_back(check("Vkl_Opl_k", 5, Kept::Base, FIELD(s.baseSettings.PriceMode)));
  {
    Control c = check("AVTO_opla", 5, Kept::Base, FIELD(s.baseSettings.AutoPaymentEntry));
    auto stored = c.setValue;
    c.setValue = [stored](Session& s, int v) {
      // Without a payment type column the flag is neither set nor cleared; the user is told, and
      // Refill returns the box to its stored state.
      if (s.baseSettings.PaymentTypeColumn > 0) return stored(s, v);
      s.dialogs().message(kNoPaymentType);
      return Refill;
    };
    t.push_back(c);
  }
  t.push_back(parameterListBox("List_Vid", 5, FIELD(s.baseSettings.PaymentTypeColumn)));
  t.push_back(numberBox("TJ1opl", 5, Kept::Base, FIELD(s.baseSettings.PaymentParam)));

  // ---- section 6 ----
  t.push_back(check("ChVKL_XLS", 6, Kept::Base, FIELD(s.baseSettings.ExcelAutoExportOff)));
  t.push_back(check("ChOTKL_VORTELA2", 6, Kept::Base, FIELD(s.baseSettings.OwnDocAutoExportOff)));
  t.push_back(check("ChVKLjsonE", 6, Kept::Base, FIELD(s.baseSettings.JsonAutoExcel)));
  t.push_back(check("ChVKLjsonP", 6, Kept::Base, FIELD(s.baseSettings.JsonAutoOwnFormat)));
  {
    Control c = check("ChExK", 6, Kept::Base, FIELD(s.baseSettings.ShowJsonIcon));
    auto stored = c.setValue;
    c.setValue = [stored](Session& s, int v) {
      const unsigned e = stored(s, v);
      // The flag is stored before this test, so with no JSON folder the choice is kept and only
      // the refresh of the icon is left out.
      if (s.header.JsonFolder.empty() && v != 0) {
        s.dialogs().message(kNoJsonFolder);
        return e;
      }
      return e | JsonIcon;
    };
    t.push_back(c);
  }
  {
    Control c = check("CVKL_Gis", 6, Kept::Base, FIELD(s.baseSettings.GisExport));
    auto stored = c.setValue;
    c.setValue = [stored](Session& s, int v) {
      const unsigned e = stored(s, v);
      // NetworkExportShown follows GisExport. It is copied after the stored setter has run, and so
      // takes the new value, already reduced to 0 or 1.
      s.baseSettings.NetworkExportShown = s.baseSettings.GisExport;
      return e;
    };
    t.push_back(c);
  }
  {
    Control c = textBox("TPre_File", 6, Kept::Base, FIELD(s.baseSettings.DepartmentPrefix));
    c.setText = [](Session& s, std::string_view text) {
      // Spaces around the prefix are removed before it is stored.
      s.baseSettings.DepartmentPrefix = std::string(model::trimSpaces(text));
      return keep(s, Kept::Base);
    };
    t.push_back(c);
  }
  t.push_back(textBox("TO1file3", 6, Kept::Base, FIELD(s.header.JsonFolder)));
  t.push_back(textBox("TO1file4", 6, Kept::Base, FIELD(s.header.ExcelArchiveFolder)));
  t.push_back(textBox("TVortela", 6, Kept::Base, FIELD(s.baseSettings.NetworkExportFolder)));
  t.push_back(numberBox("Text1", 6, Kept::Base, FIELD(s.baseSettings.ExportLastParam)));

  // ---- section 7 ----
  t.push_back(numberBox("Tnomprot", 7, Kept::Base, FIELD(s.baseSettings.ArchiveNumberColumn)));
  t.push_back(textBox("Txtbl2", 7, Kept::Base, FIELD(s.baseSettings.NetworkExportFolder)));
  t.push_back(check("ChOTKL_VORTELA", 7, Kept::Base, FIELD(s.baseSettings.OwnDocAutoExportOff)));
  t.push_back(check("ChAvto", 7, Kept::Base, FIELD(s.baseSettings.JsonAutoOwnFormat)));

  // ---- the strip ----
  t.push_back(check("ChOtklRed", -1, Kept::Base, FIELD(s.baseSettings.HideSettingsIcons), CardIcons));
  t.push_back(check("ChImpExp", -1, Kept::Base, FIELD(s.baseSettings.HideExportMenu)));
  t.push_back(check("ChOtklTabl", -1, Kept::Base, FIELD(s.baseSettings.HideTableIcons), TableIcons));
  t.push_back(check("Fheit", -1, Kept::ThisWindowFile, FIELD(s.windowOptions.FullHdLayout), Relayout));

  // The section 2 rows come last, so the table is not in section order: find a section's controls
  // by the row's section, not by position.
  addCardFormRows(t);
  return t;
}

#undef FIELD

// Built once, on the first call, and not changed later. The pointers that find and
// settingsControlRow give out rely on that: adding to the vector afterwards could leave them
// dangling.
const std::vector<Control>& controls() {
  static const std::vector<Control> t = buildControls();
  return t;
}

const Control* find(std::string_view name) {
  // The transparent std::less<> lets a string_view be looked up without making a std::string of
  // it.
  static const std::map<std::string, const Control*, std::less<>> byName = [] {
    std::map<std::string, const Control*, std::less<>> m;
    for (const Control& c : controls()) m.emplace(c.row.name, &c);
    return m;
  }();
  const auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

std::vector<ControlRow> buildRows() {
  std::vector<ControlRow> rows;
  for (const Control& c : controls()) rows.push_back(c.row);
  return rows;
}

// The entry for none takes index 0, so a list index equals the parameter number: with 3 parameters
// there are 4 items, and index 3 is parameter 3.
std::vector<std::string> parameterItems(const Session& s, const std::string& none) {
  const model::Base& b = s.base;
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(b.ParamCount) + 1);
  items.push_back(none);
  for (int i = 1; i <= b.ParamCount; ++i) {
    std::string item = std::to_string(i);
    item += ". ";
    // A parameter with no name in the array still gets its numbered item; leaving it out would
    // shift the numbers of those after it.
    if (b.ParamNames.inBounds(i)) item += model::cellText(b.ParamNames(i));
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

// The span points into a static vector, so callers may keep it while the program runs.
std::span<const ControlRow> settingsControlRows() {
  static const std::vector<ControlRow> rows = buildRows();
  return rows;
}

const ControlRow* settingsControlRow(std::string_view name) {
  const Control* c = find(name);
  return c ? &c->row : nullptr;
}

// Gives 0 for an unknown name or a text box. For a list it returns the stored number unchecked;
// listIndex is the one that tests it against the items.
int checkValue(const Session& s, std::string_view name) {
  const Control* c = find(name);
  return c && c->value ? c->value(s) : 0;
}

std::string textValue(const Session& s, std::string_view name) {
  const Control* c = find(name);
  return c && c->text ? c->text(s) : std::string();
}

int listIndex(const Session& s, std::string_view name) {
  const Control* c = find(name);
  if (!c || !c->value) return -1;
  const int v = c->value(s);
  const auto items = static_cast<int>(listItems(s, name).size());
  // A stored value with no item gives -1, meaning nothing is selected: a LoadTarget of 3 with
  // three items gives -1, while 2 is returned as it is.
  return v >= 0 && v < items ? v : -1;
}

// The position of an item is the number stored as the setting, so reordering or inserting items
// would change the meaning of bases already saved. Names without a list give an empty one.
std::vector<std::string> listItems(const Session& s, std::string_view name) {
  if (name == "VIIII" || name == "List_Vid") return parameterItems(s, "не задано");
  if (name == "Cvideo" || name == "Compunkt") return parameterItems(s, "0не задано");
  if (name == "LRedakt") return {" редактор 1  |<- ->|", " редактор 2  <- ->"};
  if (name == "Combo1") return {"в главное меню", "в анкетную форму", "в табличную форму"};
  if (name == "ListLok") return {"без ограничений", "подтверждение", "запрет изменений!"};
  return {};
}

unsigned setCheck(Session& s, std::string_view name, int value) {
  const Control* c = find(name);
  // The kind is tested because lists have a setValue too; without the test a list's setting could
  // be changed through the check box path.
  return c && c->row.kind == ControlKind::Check && c->setValue ? c->setValue(s, value) : NoEffect;
}

unsigned setText(Session& s, std::string_view name, std::string_view text) {
  const Control* c = find(name);
  // No test of the kind is needed: only text boxes are given a setText.
  return c && c->setText ? c->setText(s, text) : NoEffect;
}

unsigned setList(Session& s, std::string_view name, int index) {
  const Control* c = find(name);
  return c && c->row.kind == ControlKind::List && c->setValue ? c->setValue(s, index) : NoEffect;
}

// Fills a path box from the open base: its full path for the main base, its folder for the JSON
// and Excel archive boxes. Going through setText keeps the value as if it had been typed, and
// Refill makes the box show it.
unsigned pathBoxDoubleClick(Session& s, std::string_view name) {
  if (name == "TO1file2") return setText(s, name, s.storage.paths.BasePath) | Refill;
  if (name == "TO1file3" || name == "TO1file4") return setText(s, name, s.storage.paths.BaseFolder) | Refill;
  return NoEffect;
}

std::optional<std::int32_t> boxNumber(std::string_view text, std::int32_t low, std::int32_t high) {
  // Rounding comes before the range test, with ties going to the even number in the default mode:
  // for a 16-bit box 32767.4 becomes 32767 and passes, while 32767.5 becomes 32768 and is refused.
  const double n = std::nearbyint(model::leadingNumber(text));
  // Must stay ahead of the cast, since converting NaN, infinity or an out-of-range double to an
  // integer is undefined.
  if (!std::isfinite(n) || n < low || n > high) return std::nullopt;
  return static_cast<std::int32_t>(n);
}

std::string setBasePasswordFromBox(Session& s, std::string_view text) {
  const BasePasswordChange change = storeBasePassword(s, text);
  // Other outcomes leave the base unmarked, so a refused password gives no reason to save.
  if (change == BasePasswordChange::Removed || change == BasePasswordChange::Set) s.storage.SettingsChanged = 1;
  return basePasswordRefusal(change);
}

// Lists the states of the responsible parameter as users. Items and selected grow together, and
// state k stands at index k - 1; selected tells that a password is held for it. Without a quality
// parameter the list is empty and shown keeps its initial value.
UserList userList(const Session& s) {
  UserList l;
  const model::Base& b = s.base;
  const int p = s.baseSettings.ResponsibleColumn;
  if (!parameterIsQuality(s, p)) return l;
  l.shown = true;
  const int n = b.StateCounts.inBounds(p) ? b.StateCounts(p) : 0;
  for (int k = 1; k <= n; ++k) {
    std::string item = std::to_string(k) + ". ";
    if (b.StateNames.inBounds(p, k)) item += model::cellText(b.StateNames(p, k));
    l.items.push_back(std::move(item));
    // Passwords are found by the state number alone, not by the parameter it belongs to.
    l.selected.push_back(b.UserPasswords.inBounds(k) && b.UserPasswords(k).length() > 0);
  }
  return l;
}

// Returns true when the choice was stored. An index past the parameters is refused silently, a
// parameter of another type with a message; 0 is accepted and means no parameter.
bool chooseUsersParameter(Session& s, int index) {
  if (index < 0 || index > s.base.ParamCount) return false;
  if (index > 0 && !parameterIsQuality(s, index)) {
    // The list of users needs the states of a quality parameter: the choice goes back.
    s.dialogs().message(kUsersQualityOnly);
    return false;
  }
  s.baseSettings.ResponsibleColumn = static_cast<std::int16_t>(index);
  s.storage.SettingsChanged = 1;
  // Choosing a parameter also resets its default state to 0; index 0 has no such entry to reset.
  if (index > 0 && s.base.DefaultStates.inBounds(index)) s.base.DefaultStates(index) = 0;
  return true;
}

void removeUserPassword(Session& s, int index) {
  const UserList l = userList(s);
  // The index is a position in the list, from 0, while passwords count from 1: index 2 clears
  // UserPasswords(3). With an empty list this test stops each index.
  if (index < 0 || index >= static_cast<int>(l.items.size())) return;
  s.dialogs().message("У Д А Л Ё Н  П А Р О Л Ь   для  <   " + l.items[static_cast<std::size_t>(index)] + "    >");
  if (s.base.UserPasswords.inBounds(index + 1)) s.base.UserPasswords(index + 1).clear();
  s.storage.SettingsChanged = 1;
}

void removeAllUserPasswords(Session& s) {
  model::Base& b = s.base;
  // Runs over the menu rows rather than the items of userList, so it works even when no
  // responsible parameter is chosen.
  for (int k = 1; k <= b.MenuRowCount && b.UserPasswords.inBounds(k); ++k) b.UserPasswords(k).clear();
  s.storage.SettingsChanged = 1;
}

// Empties the base's records and keeps its parameters and settings. The order matters: consent and
// rights, then the copy on disk, then the emptying in memory, then the save, with memory restored
// if that fails. True is returned only after the emptied base was saved and the program's end
// requested.
bool ClearAllData(Session& s) {
  const model::BasePaths& p = s.storage.paths;
  if (model::numericValue(s.storage.BaseOpenForSave) < 1) return false;
  if (s.dialogs().message("Очистить ВСЕ записи базы " + p.BasePath + "? Параметры и настройки останутся",
                          model::Buttons::OkCancel) != model::Answer::Ok)
    return false;
  // Mode 2 is the item of ListLok that forbids changes. The attempt is made with a WriteAttempt,
  // but whatever allowed returns, the clearing ends here.
  if (s.work.EditRightsMode == 2) {
    services::WriteAttempt refused(s);
    refused.allowed(model::Cell::text("-"));
    return false;
  }
  // The copy comes first: without it nothing is cleared.
  s.storage.TimeStamp = model::TimeStampString(s.now());
  const model::BaseFileSet copy = model::saveBackupCopy(s, s.storage.TimeStamp);
  try {
    // Both checks throw into the same handler as a failed copy, so each failure ends in one
    // message while the records in memory are still untouched.
    if (!model::folderExists(p.BackupFolder)) throw std::runtime_error("no copies folder");
    model::copyBaseFiles(model::openBaseFiles(s), copy, p.BackupFolder);
    if (!model::fileExists(copy.base)) throw std::runtime_error("no copy");
  } catch (const std::exception&) {
    s.dialogs().message("Не удалось записать резервную копию базы: " + copy.base + "\nДанные не очищены");
    return false;
  }
  model::Base& b = s.base;
  // The new table has the same bounds as the old one. After the swap the base holds the empty
  // table and kept holds the records, so undoing takes a second swap and no copying.
  model::ValueTableStore kept;
  kept.redim(b.ValueTable.paramUpper(), b.ValueTable.recordUpper());
  b.ValueTable.swap(kept);
  // Remembered for the undo below: the counts must go back together with the table.
  const std::int32_t records = b.RecordCount, lastToSave = s.storage.LastRecordToSave;
  b.RecordCount = 0;
  s.storage.LastRecordToSave = 0;
  // The mode-1 save empties the journal and the allocator under their lock.
  const std::int16_t noBackup = s.baseSettings.NoSaveBackup;
  // The copy has just been made above, so this save is told not to make another.
  s.baseSettings.NoSaveBackup = 1;
  const bool saved = model::SaveDatabase(s, p.BasePath, 1);
  s.baseSettings.NoSaveBackup = noBackup;
  if (!saved) {
    // The records stay, in the file and in memory.
    b.ValueTable.swap(kept);
    b.RecordCount = records;
    s.storage.LastRecordToSave = lastToSave;
    // Called after memory is restored; the write error is shown only when the base was not read
    // again as stale.
    if (!model::readAgainIfStale(s)) s.dialogs().message(model::kBaseWriteErrorText);
    return false;
  }
  s.dialogs().message(kDataClearedText);
  s.requestQuit();
  return true;
}

void prepareFill(Session& s) {
  // A column number past the last parameter becomes -1, which listIndex reports as no selection:
  // with 10 parameters, 12 becomes -1 and 10 stays. SettingsChanged is not raised, so filling the
  // window does not count as an edit.
  if (s.baseSettings.ViewLockColumn > s.base.ParamCount) s.baseSettings.ViewLockColumn = -1;
}

std::string fileWriteFailure(const std::string& path) { return "Не удалось записать файл: " + path; }

}  // namespace settings
