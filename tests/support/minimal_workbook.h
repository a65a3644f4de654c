#pragma once
// The smallest workbook parts the readers take: a workbook of one sheet, sheet1, and its
// relationships.

namespace testing_support {

inline constexpr const char* kMinimalWorkbookXml =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)";
inline constexpr const char* kMinimalWorkbookRelsXml =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)";

}  // namespace testing_support
