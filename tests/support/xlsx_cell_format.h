#pragma once
// The number format code of one cell of a written workbook's first sheet ("B3"), read from its
// style: empty when the cell has no style or its style the general format. The test programs
// that include it link libzip and pugixml.

#include <pugixml.hpp>

#include <string>

#include "support/zip_member.h"

namespace testing_support {

inline std::string xlsxCellNumberFormat(const std::string& path, const std::string& ref) {
  pugi::xml_document sheet, styles;
  if (!sheet.load_string(zipMember(path, "xl/worksheets/sheet1.xml").c_str()) ||
      !styles.load_string(zipMember(path, "xl/styles.xml").c_str()))
    return {};
  const pugi::xml_node cell = sheet.select_node(("//c[@r='" + ref + "']").c_str()).node();
  if (!cell || !cell.attribute("s")) return {};
  const int style = cell.attribute("s").as_int();
  int index = 0;
  int formatId = -1;
  for (pugi::xml_node xf : styles.child("styleSheet").child("cellXfs").children("xf"))
    if (index++ == style) formatId = xf.attribute("numFmtId").as_int();
  if (formatId <= 0) return {};
  for (pugi::xml_node f : styles.child("styleSheet").child("numFmts").children("numFmt"))
    if (f.attribute("numFmtId").as_int() == formatId) return f.attribute("formatCode").value();
  return "builtin:" + std::to_string(formatId);
}

}  // namespace testing_support
