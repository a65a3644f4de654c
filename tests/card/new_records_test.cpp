#include "card/new_records.h"

#include <gtest/gtest.h>

#include "card/page_layout.h"
#include "card/value_editor.h"
#include "card_fixture.h"
#include "model/clock.h"
#include "model/cp1251.h"
#include "model/record_ids.h"
#include "services/card_state.h"
#include "services/record_lists.h"
#include "services/value_format.h"
#include "support/date_locales.h"
#include "support/fake_grid.h"

using namespace card_test;
using card::NewBox::Id;
using card::NewBox::Name;
namespace key = card::key;

namespace {

struct FakePanels : card::NewRecordView {
  card::NewRecordPanel last;
  testing_support::FakeGrid grid{1, 6};
  int coversHidden = 0;
  void render(const card::NewRecordPanel& p) override { last = p; }
  services::Grid& AVTO_FIO() override { return grid; }
  void hideUserCover() override { ++coversHidden; }
};

// A workstation whose card enters new records through the real entry.
struct Entry {
  Workstation& ws;
  FakePanels panels;
  std::unique_ptr<card::NewRecordController> entry;

  explicit Entry(Workstation& w) : ws(w) {
    ws.makeCard();
    card::CardHosts hosts;
    hosts.lists = &ws.lists;
    hosts.editor = &ws.editor;
    entry = std::make_unique<card::NewRecordController>(ws.s(), *ws.card, panels, hosts);
    ws.card->setNewRecordEntry(entry.get());
    ws.card->Form_Load();
    ws.card->Form_Resize();
    ws.card->Form_Activate();
  }
  ~Entry() { ws.card->setNewRecordEntry(nullptr); }
  card::NewRecordController& operator*() { return *entry; }
  card::NewRecordController* operator->() { return entry.get(); }

  // Keys as the box raises them: down, press (the box takes what the filter leaves), the
  // change of its text, up.
  void type(int box, const std::string& utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) {
      const char32_t cp = model::decodeUtf8(utf8, pos);
      const int code = model::cp1251CodeOf(cp);
      int down = code >= 'a' && code <= 'z' ? code - 32 : code;
      entry->NewE_KeyDown(box, down);
      const int typed = entry->NewE_KeyPress(box, code);
      if (typed != 0) {
        const auto& p = entry->panel();
        std::string text = box == Id ? p.idText : p.nameText;
        text += model::ansiChar(typed);
        entry->NewE_Change(box, text, model::charCount(text));
      }
      entry->NewE_KeyUp(box, down);
    }
  }
  void press(int box, int keyCode) {
    int k = keyCode;
    entry->NewE_KeyDown(box, k);
    if (keyCode == key::Enter) entry->NewE_KeyPress(box, key::Enter);
    entry->NewE_KeyUp(box, keyCode);
  }
};

struct NewRecordTest : CardBaseTest {
  std::unique_ptr<Workstation> open(const model::LocalDateTime& now = kNow) {
    auto w = std::make_unique<Workstation>(dir.path().string());
    w->s().setClock([now] { return now; });
    w->open(basePath);
    return w;
  }
  static std::string idOf(Workstation& w, std::int32_t r) { return model::cellText(w.b().ValueTable(P::Id, r)); }
  static std::string nameOf(Workstation& w, std::int32_t r) { return model::cellText(w.b().ValueTable(P::Name, r)); }
};

TEST_F(NewRecordTest, ADateTemplateIdTakesTheRecordsNumberWithinTheDay) {
  const model::LocalDateTime jan5{2025, 1, 5, 9, 30, 0};
  writeBase(
      [](model::Session& s) {
        s.header.AutoIdOn = 1;
        s.header.IdByDate = 1;
        for (int r = 1; r <= 122; ++r)
          s.base.ValueTable(P::Date, r) = num(model::dayNumber(2025, 1, r <= 120 ? 4 : 5) + 0.3);
      },
      122);
  auto ws = open(jan5);
  Entry e(*ws);
  e->ComEndNew_Click();
  EXPECT_TRUE(e->panel().headerShown);
  EXPECT_EQ(ws->s().work.NewRecordEntry, 1);
  EXPECT_EQ(e->panel().idText, "25-0105...");
  EXPECT_EQ(e->panel().focus, Name);
  EXPECT_EQ(ws->s().ids.DayFirstRecord, 120);
  e.type(Name, "Иванов");
  e.press(Name, key::Enter);
  EXPECT_EQ(ws->s().work.NewRecordEntry, 0);
  EXPECT_FALSE(e->panel().headerShown);
  EXPECT_EQ(ws->b().RecordCount, 123);
  EXPECT_EQ(idOf(*ws, 123), "25-0105003");
  EXPECT_EQ(nameOf(*ws, 123), "Иванов");
  EXPECT_NE(journal().find("123,1,\"25-0105003\""), std::string::npos) << journal();
  // The registration date is the moment the panel opened.
  EXPECT_DOUBLE_EQ(ws->b().ValueTable(P::Date, 123).asNumber(), model::dayNumber(2025, 1, 5) + 9.5 / 24);
  // The value editor opens on the page's first field.
  EXPECT_EQ(ws->editor.opened, (std::vector<int>{3, 3}));
  EXPECT_EQ(model::FindRecordsById(ws->s(), "25-0105003"), std::vector<std::int32_t>{123});
}

TEST_F(NewRecordTest, TwoWorkstationsRegisteringAtOnceGetDistinctNumbersAndIds) {
  writeBase([](model::Session& s) { s.header.AutoIdOn = 1; }, 57);
  auto a = open();
  auto b = open();
  Entry ea(*a), eb(*b);
  ea->ComEndNew_Click();
  eb->ComEndNew_Click();
  EXPECT_EQ(ea->panel().idText, "58");
  EXPECT_EQ(eb->panel().idText, "58");
  ea.type(Name, "Петров");
  eb.type(Name, "Сидоров");
  ea.press(Name, key::Enter);
  eb.press(Name, key::Enter);
  // The proposal left as it was takes the number handed out.
  EXPECT_EQ(a->b().RecordCount, 58);
  EXPECT_EQ(idOf(*a, 58), "58");
  EXPECT_EQ(b->s().work.CurrentRecord, 59);
  EXPECT_EQ(idOf(*b, 59), "59");
  const std::string lines = journal();
  EXPECT_NE(lines.find("58,0,\"Петров\""), std::string::npos) << lines;
  EXPECT_NE(lines.find("59,0,\"Сидоров\""), std::string::npos) << lines;
  a->card->IZM_Schit();
  b->card->IZM_Schit();
  for (Workstation* w : {a.get(), b.get()}) {
    EXPECT_EQ(w->b().RecordCount, 59);
    EXPECT_EQ(nameOf(*w, 58), "Петров");
    EXPECT_EQ(nameOf(*w, 59), "Сидоров");
  }
  // A typed ID is kept as typed.
  ea->ComEndNew_Click();
  ea.entry->NewE_Change(Id, "", 0);
  ea.type(Id, "A-77");
  ea.press(Id, key::Enter);
  ea.type(Name, "Орлов");
  ea.press(Name, key::Enter);
  EXPECT_EQ(idOf(*a, 60), "A-77");
}

TEST_F(NewRecordTest, EscapeAndLeftLeaveTheEntryWithoutWritingAnything) {
  writeBase();
  auto ws = open();
  Entry e(*ws);
  for (const int leave : {key::Escape, key::Left}) {
    e->ComEndNew_Click();
    EXPECT_EQ(ws->s().work.CurrentRecord, 13);
    if (leave == key::Escape) e.type(Name, "Кто-то");
    e.press(Name, leave);
    EXPECT_EQ(ws->s().work.CurrentRecord, 12);
    EXPECT_EQ(ws->s().work.NewRecordEntry, 0);
    EXPECT_FALSE(e->panel().headerShown);
    EXPECT_EQ(ws->b().RecordCount, 12);
  }
  EXPECT_EQ(journal(), "");
  // With text and the caret mode on, Left moves the caret instead.
  e->ComEndNew_Click();
  e.type(Name, "Кто");
  ws->s().cardState.CaretEditMode = 1;
  e.press(Name, key::Left);
  EXPECT_TRUE(e->panel().headerShown);
}

TEST_F(NewRecordTest, OnlyThisEntrysIdLookupCarriesFieldsOver) {
  writeBase([](model::Session& s) {
    s.base.CarryOverFlags(P::Diagnosis) = 1;
    s.header.AutoIdOn = 1;
  });
  auto ws = open();
  Entry e(*ws);
  auto& b = ws->b();
  // The card showed record 12, whose same-ID list named it as the source.
  ws->s().work.CarryOverSource = 12;
  e->ComEndNew_Click();
  EXPECT_EQ(ws->s().work.CarryOverSource, 0);
  e.type(Name, "Новиков");
  e.press(Name, key::Enter);
  EXPECT_TRUE(b.ValueTable(P::Diagnosis, 13).isEmpty());

  // An ID of an earlier record: its name and marked fields are taken over.
  e->ComEndNew_Click();
  e.entry->NewE_Change(Id, "", 0);
  e.type(Id, "24-105");
  e.press(Id, key::Enter);
  EXPECT_EQ(e->panel().nameText, "Пациент 5");
  EXPECT_EQ(e->panel().focus, Name);
  EXPECT_EQ(ws->s().work.CarryOverSource, 5);
  // The same-ID list is filled for it (and lists it in the panel's search list too).
  EXPECT_EQ(ws->lists.ids.back(), "24-105");
  e.press(Name, key::Enter);
  EXPECT_EQ(idOf(*ws, 14), "24-105");
  EXPECT_EQ(nameOf(*ws, 14), "Пациент 5");
  EXPECT_EQ(model::cellText(b.ValueTable(P::Diagnosis, 14)), "диагноз 5");
  EXPECT_EQ(model::FindRecordsById(ws->s(), "24-105"), (std::vector<std::int32_t>{5, 14}));

  // The take-over icon on a row of the search list: that person again.
  e->ComEndNew_Click();
  e.entry->NewE_Change(Id, "", 0);
  e.type(Id, "24-107");
  e.press(Id, key::Enter);
  e.entry->NewE_Change(Name, "", 0);
  // The search list shows record 7 (the same-ID list puts it there).
  int row = 1;
  services::ListRecordsInGrid(ws->s(), 7, 7, row, services::ListTableKind::CardNameSearch, e.panels.grid);
  e->AVTO_FIO_MouseMove(1, 250);
  e->ImNew_Click();
  EXPECT_EQ(b.RecordCount, 15);
  EXPECT_EQ(nameOf(*ws, 15), "Пациент 7");
  EXPECT_EQ(model::cellText(b.ValueTable(P::Diagnosis, 15)), "диагноз 7");
}

TEST_F(NewRecordTest, AFailedAppendKeepsThePanelWithTheTypedValues) {
  writeBase();
  auto ws = open();
  Entry e(*ws);
  e->ComEndNew_Click();
  e.type(Id, "X-1");
  e.type(Name, "Смирнов");
  ws->dialogs.shown.clear();
  ws->s().journal.journalPath = ws->s().journal.baseFolderJournalPath = folder + "/missing/clinic.izm";
  e.press(Name, key::Enter);
  EXPECT_EQ(ws->dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
  EXPECT_TRUE(e->panel().headerShown);
  EXPECT_EQ(e->panel().nameText, "Смирнов");
  EXPECT_EQ(ws->s().work.NewRecordEntry, 1);
  EXPECT_EQ(ws->b().RecordCount, 12);
  EXPECT_EQ(ws->s().work.CurrentRecord, 13);
  EXPECT_EQ(model::cellText(ws->b().StoreBuffer(P::Id)), "X-1");
  EXPECT_TRUE(ws->b().ValueTable(P::Name, 13).isEmpty());
  // Once the journal can be written again the same entry is stored, under a fresh number.
  ws->s().journal.journalPath = ws->s().journal.baseFolderJournalPath = folder + "/clinic.izm";
  e.press(Name, key::Enter);
  EXPECT_FALSE(e->panel().headerShown);
  EXPECT_EQ(ws->b().RecordCount, 14);
  EXPECT_EQ(nameOf(*ws, 14), "Смирнов");
  EXPECT_EQ(idOf(*ws, 14), "X-1");
}

TEST_F(NewRecordTest, ADatePickedDuringEntryWaitsForTheCommit) {
  writeBase([](model::Session& s) { s.header.AutoIdOn = 1; });
  auto ws = open();
  Entry e(*ws);
  e->ComEndNew_Click();
  e->DA_TI_Click();
  EXPECT_TRUE(e->panel().regCalendarShown);
  EXPECT_EQ(e->panel().regCalendarDay, kToday);
  const std::int32_t picked = kToday - 10;
  e->MV2_DateClick(picked);
  EXPECT_FALSE(e->panel().regCalendarShown);
  EXPECT_EQ(e->panel().dateText, "05.03.2024");
  EXPECT_EQ(journal(), "");
  EXPECT_TRUE(ws->b().ValueTable(P::Date, 13).isEmpty());
  e.type(Name, "Белов");
  e.press(Name, key::Enter);
  const std::string lines = journal();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  // The day picked is the record's registration date, carried by its own line.
  EXPECT_EQ(ws->b().ValueTable(P::Date, 13).asNumber(), picked);

  // On a stored record the pick is stored through the card, journal first.
  ws->card->Numtxt_KeyUp(13, "4");
  e->MV2_DateClick(picked);
  EXPECT_EQ(ws->b().ValueTable(P::Date, 4).asNumber(), picked);
  EXPECT_NE(journal().find("4,2," + std::to_string(picked)), std::string::npos) << journal();
}

// The registration-date label shows the stamp as the system's date and time, a picked day in
// the program's own form and a record's date as the header writes it; its click reads each
// back as its day under every locale. Before, under en_US "07/18/2025" read as no date.
TEST(RegistrationDateTexts, ReadBackInEveryLocale) {
  const std::int32_t july18 = model::dayNumber(2025, 7, 18);
  for (const auto& l : testing_support::dateLocales()) {
    SCOPED_TRACE(l.name);
    const std::string stamp = card::generalDateTimeText(july18 + 0.5, l.formats);
    EXPECT_EQ(stamp, std::string(l.july18) + " 12:00:00");
    for (const std::string& shown : {stamp, services::formatShortDate(july18, l.formats),
                                     services::formatOwnDate(july18), card::regDateText(july18 + 0.25, false)})
      EXPECT_EQ(card::dateOfText(shown, l.formats), july18) << shown;
    EXPECT_EQ(card::dateOfText(". . .", l.formats), std::nullopt);
  }
}

TEST_F(NewRecordTest, TheDayCalendarMovesToTheDaysFirstRecordOnly) {
  writeBase();
  auto ws = open();
  Entry e(*ws);
  ws->card->Numtxt_KeyUp(13, "9");
  e->Kal_Click();
  EXPECT_TRUE(e->panel().dayCalendarShown);
  e->MV1_DateClick(kToday - 30);
  EXPECT_EQ(ws->s().work.CurrentRecord, 9);
  EXPECT_EQ(ws->s().cardState.CalendarPickedDate, kToday - 30);
  e->MV1_DateClick(kToday - 1);
  EXPECT_EQ(ws->s().work.CurrentRecord, 4);
  EXPECT_EQ(ws->s().cardState.CalendarDayFirst, 4);
  EXPECT_EQ(ws->s().cardState.CalendarDayLast, 7);
  e->Kal_Click();
  EXPECT_FALSE(e->panel().dayCalendarShown);
}

TEST_F(NewRecordTest, KeysOfTheBoxes) {
  writeBase([](model::Session& s) {
    s.baseSettings.AutoSeparatorOn = 1;
    s.baseSettings.AutoSeparatorPos = 2;
    s.baseSettings.AutoSeparatorText = "-";
  });
  auto ws = open();
  Entry e(*ws);
  ws->b().StoreBuffer(P::Id) = Cell();
  e->ComEndNew_Click();
  // Without a proposed ID the keyboard starts in the ID box and returns there.
  EXPECT_EQ(e->panel().idText, "");
  EXPECT_EQ(e->panel().focus, Id);
  e.type(Name, "иванов");
  EXPECT_EQ(e->panel().nameText, "Иванов");
  e.press(Name, key::Down);
  EXPECT_EQ(e->panel().focus, Id);
  EXPECT_EQ(ws->b().RecordCount, 12);
  // The separator follows the first two characters, once.
  e.type(Id, "24");
  EXPECT_EQ(e->panel().idText, "24-");
  e.entry->NewE_Change(Id, "24", 2);
  e.entry->NewE_KeyUp(Id, key::Backspace);
  EXPECT_EQ(e->panel().idText, "24");
  e.type(Id, "7");
  EXPECT_EQ(e->panel().idText, "247");
  EXPECT_TRUE(e->panel().escapeHint);
  // Right commits with the editor's arrow mode on, and opens the next new record.
  ws->s().baseSettings.EditorKeyMode = 1;
  e.press(Name, key::Right);
  EXPECT_EQ(ws->b().RecordCount, 13);
  EXPECT_EQ(idOf(*ws, 13), "247");
  EXPECT_EQ(ws->s().work.CurrentRecord, 14);
  EXPECT_TRUE(e->panel().headerShown);
  // New records forbidden: only the move to the last record.
  e.press(Name, key::Left);
  ws->s().programSettings.NoNewRecords = 1;
  e->ComEndNew_Click();
  EXPECT_EQ(ws->s().work.CurrentRecord, 13);
  EXPECT_FALSE(e->panel().headerShown);
}

}  // namespace
