#pragma once
// A .docx document opened as a form: text typed at bookmarks (the bookmark's range replaced by
// one run that keeps the format of its first run) and into cells of its top-level tables
// (table, row and cell counted from 1 as they stand in the document; a merged cell is one
// cell), bold, a single border around the typed paragraph, and a row inserted before row k with
// that row's formatting. Saved as a whole under another name.

#include <memory>
#include <optional>
#include <string>

#include "office/zip_package.h"

namespace office {

class DocxDocument {
 public:
  ~DocxDocument();
  DocxDocument(DocxDocument&&) noexcept;
  DocxDocument& operator=(DocxDocument&&) noexcept;

  static std::optional<DocxDocument> open(const std::string& path);

  bool hasBookmark(const std::string& name) const;
  // False when there is no bookmark of that name.
  bool replaceBookmark(const std::string& name, const std::string& text);

  int tableCount() const;
  // False when the table, row or cell does not exist; nothing is written then.
  bool writeCell(int table, int row, int column, const std::string& text, bool bold = false, bool outline = false);
  bool insertRowBefore(int table, int row);
  // The text of a cell or of the whole body, paragraphs separated by LF.
  std::string cellText(int table, int row, int column) const;
  std::string bodyText() const;

  bool save(const std::string& path);

 private:
  struct Parts;
  explicit DocxDocument(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> p_;
};

}  // namespace office
