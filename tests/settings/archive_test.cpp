// The document archive section: its settings are those of the export section, and the
// template step's dialog names the base without changing its path.

#include <gtest/gtest.h>

#include "settings/archive_section.h"
#include "settings/settings_controls.h"
#include "section_fixture.h"

namespace {

TEST(ArchiveSection, ItsSettingsAreSharedWithTheExportSection) {
  section_test::SharedBase shared;
  shared.write(section_test::settingsBase({"Анна"}));
  auto a = shared.open();
  model::Session& s = a->s();
  settings::setText(s, "Txtbl2", "/archive");
  EXPECT_EQ(settings::textValue(s, "TVortela"), "/archive");
  settings::setCheck(s, "ChOTKL_VORTELA", 1);
  EXPECT_EQ(settings::checkValue(s, "ChOTKL_VORTELA2"), 1);
  settings::setCheck(s, "ChVKLjsonP", 1);
  EXPECT_EQ(settings::checkValue(s, "ChAvto"), 1);
  settings::setText(s, "Tnomprot", "4,5");
  EXPECT_EQ(s.baseSettings.ArchiveNumberColumn, 4);

  const std::string path = s.storage.paths.BasePath;
  const model::FileDialogRequest r = settings::templateDialogRequest(s);
  EXPECT_EQ(r.title, "СОХРАНЕНИЕ  - " + path);
  EXPECT_EQ(r.fileName, "Шаблон.sbl");
  EXPECT_EQ(r.filter, "*.sbl (шаблоны)|*.sbl");
  EXPECT_TRUE(r.save);
  EXPECT_EQ(s.storage.paths.BasePath, path);
  EXPECT_EQ(settings::archiveFolderOf("/net/arch/Шаблон.sbl"), "/net/arch");
  EXPECT_EQ(settings::archiveFolderOf(""), "");
}

}  // namespace
