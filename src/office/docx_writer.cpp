/*
 * Builds a minimal .docx from nothing: the document XML is assembled as one string, with a
 * paragraph of a single run for each given text, and stored beside the two parts a reader needs to
 * find it. The content types name the kind of the main part, and the package relationship points
 * to it, so its path has to agree in all three places.
 */
#include "office/docx_writer.h"

#include "office/zip_package.h"

namespace office {

namespace {

// Expects to be called inside an open w:t. A tab closes that element, adds w:tab and opens a new
// one, so "a\tb" becomes two texts with a tab between them, and the caller's closing tag still
// fits.
void appendEscaped(std::string& out, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '\t': out += "</w:t><w:tab/><w:t xml:space=\"preserve\">"; break;
      // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
      // be dropped. CR and LF fall below 0x20, so a text never splits into lines here.
      default:
        // Control characters have no place in the document's XML.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
}

}  // namespace

bool writeNewDocument(const std::string& path, const std::vector<std::string>& paragraphs) {
  std::string body =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
  for (const std::string& p : paragraphs) {
    body += "<w:p><w:r><w:t xml:space=\"preserve\">";
    appendEscaped(body, p);
    body += "</w:t></w:r></w:p>";
  }
  body += "<w:sectPr/></w:body></w:document>";
  ZipPackage package;
  package.setPart(
      "[Content_Types].xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/word/document.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
      "</Types>");
  package.setPart("_rels/.rels",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" "
                  "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                  "Target=\"word/document.xml\"/></Relationships>");
  package.setPart("word/document.xml", std::move(body));
  return package.write(path);
}

}  // namespace office
