// The documents the card offers: at its load the pages with a Word form of their own are marked.
#include <gtest/gtest.h>

#include <QApplication>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "shell/forms/window_catalogue.h"

namespace card_documents_test {

using namespace card_test;

struct CardDocumentsWindowTest : CardBaseTest {};

TEST_F(CardDocumentsWindowTest, ThePagesWithAFormAreMarkedWhenTheCardLoads) {
  writeBase();
  auto ws = workstation();
  model::Session& s = ws->s();
  shell::registerWindows(platform::windowsOf(s));
  testing_support::writeBytes(s.paths().programFolder() + "/анамнез.DOCX", "form");
  auto* card = platform::windowsOf(s).load(card::A_A::ClassName);
  ASSERT_NE(card, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(s.base.PageHasBlank(0), 0);
  EXPECT_EQ(s.base.PageHasBlank(1), 1);
  EXPECT_EQ(s.base.PageHasBlank(2), 0);
  platform::windowsOf(s).unloadAll();
}

}  // namespace card_documents_test
