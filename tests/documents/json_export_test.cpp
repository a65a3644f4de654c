// The record's JSON line and its file in the network folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "documents/json_export.h"
#include "documents_fixture.h"
#include "model/cp1251.h"

namespace documents_tests {

namespace {

// Checks the JSON line built for a record and the text file that carries it into the network
// folder. The fixture builds a base with text, date, quality and number parameters, points the
// JSON folder into the test's own directory and makes record 12 current. Tests put cells into that
// record, then either take the line straight from RecordJson or run ExportRecordJson and read the
// file's bytes and the messages shown. The parameter " ID " and the state " муж " carry outer
// spaces on purpose.
class JsonExportTest : public DocumentsTest {
 protected:
  JsonExportTest() {
    testing_support::BaseBuilder()
        .counts(12, 6, 3)
        .param(1, " ID ", model::ParamType::Text)
        .param(2, "Дата", model::ParamType::Date)
        .param(3, "Пол", model::ParamType::Quality)
        .states(3, {" муж ", "жен [50]"})
        .param(4, "Вес", model::ParamType::Number)
        .param(5, "Жалобы", model::ParamType::Text)
        .param(6, "Сумма", model::ParamType::Number)
        .build(session);
    session.header.JsonFolder = dir.file("JSON");
    // The export needs an existing folder; the last failure test shows that a missing one ends in
    // a message.
    fs::create_directories(session.header.JsonFolder);
    session.baseSettings.DepartmentPrefix = "ОТД1-";
    session.work.CurrentRecord = 12;
  }
  void set(int p, model::Cell v) { session.base.ValueTable(p, 12) = std::move(v); }
  std::string line() { return documents::RecordJson(session, 12).json; }
  std::string file() { return session.header.JsonFolder + "/ОТД1-12.txt"; }
};

TEST_F(JsonExportTest, ARecordWithoutValuesIsItsNumberAlone) {
  ASSERT_TRUE(documents::ExportRecordJson(session));
  // The CR LF belongs to the file alone: RecordJson gives the line without it.
  EXPECT_EQ(testing_support::readBytes(file()), "{\"ID\":12}\r\n");
  session.baseSettings.DepartmentPrefix.clear();
  ASSERT_TRUE(documents::ExportRecordJson(session));
  EXPECT_TRUE(fs::exists(session.header.JsonFolder + "/12.txt"));
}

TEST_F(JsonExportTest, ValuesAreWrittenByTheirTypes) {
  set(1, txt("  A-7 "));
  set(2, num(45356));  // 5 March 2024
  set(3, num(2));
  set(4, txt("12,5"));
  set(5, txt("a\r\nb"));
  set(6, num(7));
  // The first "ID" is the record number, the second is parameter 1 with its name and value
  // trimmed. The quality value 2 picks the second state, and the text "12,5" of a number parameter
  // becomes the number 12.5.
  EXPECT_EQ(line(),
            R"({"ID":12,"ID":"A-7","Дата":"05.03.24","Пол":"жен [50]","Вес":12.5,"Жалобы":"a\\r\\nb","Сумма":7})");
  ASSERT_TRUE(documents::ExportRecordJson(session));
  // Windows-1251 in the file; a JSON reader sees backslash + r, backslash + n in the text.
  const auto parsed = nlohmann::json::parse(model::cp1251ToUtf8(testing_support::readBytes(file())));
  EXPECT_EQ(parsed["Жалобы"], "a\\r\\nb");
  EXPECT_EQ(parsed["Вес"], 12.5);
}

TEST_F(JsonExportTest, OutsideValuesCannotBreakTheLine) {
  set(5, txt("x\",\"ID\":999 \\ \t"));
  set(4, txt("двенадцать"));
  set(6, txt("012"));
  const auto parsed = nlohmann::json::parse(line());
  // Parameter 1 is empty here, so there is one "ID" key, and the 999 stays inside the complaint's
  // string.
  EXPECT_EQ(parsed["ID"], 12);
  EXPECT_EQ(parsed["Жалобы"], "x\",\"ID\":999 \\ \t");
  EXPECT_EQ(parsed["Вес"], "двенадцать");
  // A number parameter holding text that is no JSON number is written as a string. "012" is such a
  // text because of its leading zero.
  EXPECT_EQ(parsed["Сумма"], "012");
  EXPECT_EQ(line().find("\\u04"), std::string::npos);  // Cyrillic is not escaped
}

TEST_F(JsonExportTest, TheRangeLimitsTheParameters) {
  set(4, num(1));
  set(5, txt("t"));
  session.baseSettings.ExportFirstParam = 5;
  session.baseSettings.ExportLastParam = 4;
  // First 5 and last 4 make an empty range, so both stored values are left out. With 4 and 4 the
  // range holds exactly parameter 4: both ends count.
  EXPECT_EQ(line(), "{\"ID\":12}");
  session.baseSettings.ExportFirstParam = 4;
  session.baseSettings.ExportLastParam = 4;
  EXPECT_EQ(line(), "{\"ID\":12,\"Вес\":1}");
}

TEST_F(JsonExportTest, FailuresAreToldAndWriteNothing) {
  // A quality value that is no state of its parameter: the line so far and the failure.
  set(3, num(9));
  EXPECT_FALSE(documents::ExportRecordJson(session));
  // The message starts with the part of the line already built, here the record number, as
  // parameters 1 and 2 are empty.
  EXPECT_EQ(texts(), std::vector<std::string>{"{\"ID\":12 - 1 - сбой созд"});
  EXPECT_FALSE(fs::exists(file()));
  set(3, model::Cell());
  // A range beyond the parameters the base can hold.
  session.baseSettings.ExportLastParam = static_cast<std::int16_t>(session.base.ParamCapacity + 1);
  EXPECT_FALSE(documents::ExportRecordJson(session));
  EXPECT_EQ(texts().back(), "{\"ID\":12 - 1 - сбой созд");
  // Back to 0, so that the next failure comes from the folder and not from the range.
  session.baseSettings.ExportLastParam = 0;
  // A folder that cannot be written.
  session.header.JsonFolder = dir.file("нет/такой");
  EXPECT_FALSE(documents::ExportRecordJson(session));
  EXPECT_EQ(texts().back(),
            " ВКЛЮЧЕНА ОПЦИЯ СБРОСА ДАННЫХ В СЕТЬ\r\r С Б О Й  эаписи ДАННЫХ в папку сети (возможно Вы не "
            "авторизовались в сети по своему паролю)");
  // No folder set: nothing written anywhere.
  session.header.JsonFolder.clear();
  EXPECT_FALSE(documents::ExportRecordJson(session));
  EXPECT_EQ(texts().back(), "НЕ ЗАДАНА сетевая папка экспорта JSON");
}

TEST_F(JsonExportTest, ThePrefixCannotLeaveTheFolder) {
  session.baseSettings.DepartmentPrefix = "../../";
  ASSERT_TRUE(documents::ExportRecordJson(session));
  // The first dot and both slashes of "../../" become hyphens, which gives "-.-..-" before the
  // record number.
  EXPECT_TRUE(fs::exists(session.header.JsonFolder + "/-.-..-12.txt"));
  EXPECT_FALSE(fs::exists(dir.file("12.txt")));
}

}  // namespace

}  // namespace documents_tests
