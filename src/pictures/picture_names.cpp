/*
 * Turns a record, a parameter and a number into the full path of a picture or text card file. The
 * ID is read from the value table, made fit for a file name, joined with a numeric ending and
 * checked against the folder. A failure at any of these steps comes out as nullopt, so callers
 * must test the result before touching a file.
 */
#include "pictures/picture_names.h"

#include "model/cell.h"
#include "model/session.h"
#include "services/value_format.h"

namespace pictures {
namespace {

// A record outside the table gives an empty text, which inFolder then refuses like a missing ID.
std::string cellOf(const model::Session& s, int param, std::int32_t record) {
  const auto& t = s.base.ValueTable;
  return t.inBounds(param, record) ? model::cellText(t(param, record), s.formats.decimalSeparator) : std::string();
}

// Folder and name are joined without a separator, so the folder string must already end with one.
std::optional<std::string> inFolder(const std::string& folder, const std::string& id, const std::string& rest) {
  if (id.empty() || folder.empty()) return std::nullopt;
  const std::string name = services::FileSafeId(id) + rest;
  if (!services::fileInFolder(folder, name)) return std::nullopt;
  return folder + name;
}

}  // namespace

std::string recordId(const model::Session& s, std::int32_t record) { return cellOf(s, 1, record); }
std::string recordName(const model::Session& s, std::int32_t record) { return cellOf(s, 0, record); }

std::optional<std::string> PictureFile(const model::Session& s, std::int32_t record, int param, int number) {
  return inFolder(s.storage.paths.PictureFolder, recordId(s, record),
                  "-" + std::to_string(param) + "-" + std::to_string(number));
}

std::optional<std::string> TablePictureFile(const model::Session& s, std::int32_t record, int param) {
  return inFolder(s.storage.paths.PictureFolder, recordId(s, record), "-" + std::to_string(param));
}

// The ending "pic" keeps a picture apart from the text card of the same item: for parameter 3 and
// item 2 the endings are "-3-2pic" and "-3-2".
std::optional<std::string> GalleryPictureFile(const model::Session& s, std::int32_t record, int param, int item) {
  return inFolder(s.storage.paths.GalleryFolder, recordId(s, record),
                  "-" + std::to_string(param) + "-" + std::to_string(item) + "pic");
}

std::optional<std::string> GalleryTextCard(const model::Session& s, std::int32_t record, int param, int item) {
  return inFolder(s.storage.paths.GalleryFolder, recordId(s, record),
                  "-" + std::to_string(param) + "-" + std::to_string(item));
}

}  // namespace pictures
