/*
 * Edits the main part of a .docx package as an XML tree held in memory: open parses it, the
 * editing methods change its pugixml nodes, and save puts the serialized tree back into the
 * package before writing. New elements take their prefix from a node already in the document, so
 * they land in the namespace it uses. Bookmark and cell writes both end in makeRun, which lays
 * down the text. Table, row and column numbers go through tableRow and tableCell, where a number
 * out of range gives a null node and the caller stops before changing anything.
 */
#include "office/docx_document.h"

#include <vector>

#include "office/xml_part.h"

namespace office {

namespace {

constexpr const char* kDocumentPart = "word/document.xml";

pugi::xml_node body(const pugi::xml_document& doc) { return firstChildNamed(doc.document_element(), "body"); }

// Looks at direct children only, in document order, so a table nested inside a cell is not counted
// among the body's tables. The result is a separate list of node handles, which lets a caller
// remove nodes while going through it.
std::vector<pugi::xml_node> childrenNamed(pugi::xml_node node, std::string_view local) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (isNamed(c, local)) out.push_back(c);
  return out;
}

// The text of a run: each line feed (a CR LF or CR alone too) becomes a line break.
void appendRunText(pugi::xml_node run, const std::string& prefix, const std::string& text) {
  std::string piece;
  // Writes the collected piece even when it is empty, so an empty text still gives the run one t.
  // Without xml:space="preserve" blanks at either end of the piece could be dropped by the reading
  // program.
  auto flush = [&] {
    pugi::xml_node t = run.append_child((prefix + "t").c_str());
    t.append_attribute("xml:space").set_value("preserve");
    t.text().set(piece.c_str());
    piece.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // A CR LF pair counts once: for "a\r\nb" the index steps over the LF, giving t "a", br, t
      // "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      flush();
      run.append_child((prefix + "br").c_str());
    } else {
      piece += c;
    }
  }
  flush();
}

// A run holding text, with a copy of format (a w:rPr, or none).
pugi::xml_node makeRun(pugi::xml_node parent, pugi::xml_node before, pugi::xml_node format, const std::string& prefix,
                       const std::string& text, bool bold) {
  // A null before means that the run goes last in parent.
  pugi::xml_node run =
      before ? parent.insert_child_before((prefix + "r").c_str(), before) : parent.append_child((prefix + "r").c_str());
  pugi::xml_node rPr;
  // The rPr goes in ahead of the text because the format wants it as the first child of a run.
  if (format) rPr = run.append_copy(format);
  if (bold) {
    if (!rPr) rPr = run.append_child((prefix + "rPr").c_str());
    if (!firstChildNamed(rPr, "b")) rPr.prepend_child((prefix + "b").c_str());
  }
  appendRunText(run, prefix, text);
  return run;
}

// Walks the tree depth first, so text inside links, tables and other wrappers is found too. A
// paragraph adds an LF only when there is text already and it does not end in one: paragraphs "a"
// and "b" give "a\nb", with no LF at either end.
void collectText(pugi::xml_node node, std::string& out) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (isNamed(c, "t")) out += c.text().get();
    else if (isNamed(c, "br")) out += '\n';
    else if (isNamed(c, "p")) {
      if (!out.empty() && out.back() != '\n') out += '\n';
      collectText(c, out);
    } else if (c.type() == pugi::node_element) collectText(c, out);
  }
}

}  // namespace

// The package keeps the bytes of the main part as they were read, while edits go to doc alone; the
// two meet again only in save.
struct DocxDocument::Parts {
  ZipPackage package;
  pugi::xml_document doc;
};

DocxDocument::DocxDocument(std::unique_ptr<Parts> parts) : p_(std::move(parts)) {}
// The destructor and the moves are defaulted here, not in the header, because unique_ptr needs the
// complete Parts to delete it.
DocxDocument::~DocxDocument() = default;
DocxDocument::DocxDocument(DocxDocument&&) noexcept = default;
DocxDocument& DocxDocument::operator=(DocxDocument&&) noexcept = default;

std::optional<DocxDocument> DocxDocument::open(const std::string& path) {
  auto package = ZipPackage::read(path);
  if (!package) return std::nullopt;
  auto parts = std::make_unique<Parts>();
  parts->package = std::move(*package);
  const std::string* bytes = parts->package.part(kDocumentPart);
  // A document without a body is refused here, so the other methods can take body() as present.
  if (bytes == nullptr || !loadXml(parts->doc, *bytes) || !body(parts->doc)) return std::nullopt;
  return DocxDocument(std::move(parts));
}

namespace {

// The XPath compares local names, whatever prefix the document uses. A start without a name
// attribute reads as "", which is why both callers turn away an empty name first.
pugi::xml_node findBookmarkStart(const pugi::xml_document& doc, const std::string& name) {
  for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='bookmarkStart']"))
    if (name == attributeNamed(n.node(), "name").value()) return n.node();
  return {};
}

// An end element carries no bookmark name, so it is paired with its start through their common id.
pugi::xml_node findBookmarkEnd(const pugi::xml_document& doc, const std::string& id) {
  for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='bookmarkEnd']"))
    if (id == attributeNamed(n.node(), "id").value()) return n.node();
  return {};
}

// The node does not count as its own ancestor; callers that accept the node itself compare it
// separately.
bool isAncestor(pugi::xml_node a, pugi::xml_node node) {
  for (pugi::xml_node n = node.parent(); n; n = n.parent())
    if (n == a) return true;
  return false;
}

}  // namespace

bool DocxDocument::hasBookmark(const std::string& name) const {
  return !name.empty() && findBookmarkStart(p_->doc, name);
}

bool DocxDocument::replaceBookmark(const std::string& name, const std::string& text) {
  const pugi::xml_node start = name.empty() ? pugi::xml_node() : findBookmarkStart(p_->doc, name);
  if (!start) return false;
  // Without a matching end this is a null node, and the walk below then runs to the end of the
  // paragraph.
  const pugi::xml_node end = findBookmarkEnd(p_->doc, attributeNamed(start, "id").value());
  const std::string prefix = prefixOf(start);
  pugi::xml_node parent = start.parent();
  pugi::xml_node format;
  std::vector<pugi::xml_node> removed;
  // Within the start's paragraph: the runs after the start up to the end (or the paragraph's end).
  pugi::xml_node n = start.next_sibling();
  for (; n && n != end; n = n.next_sibling()) {
    // The end lies deeper inside this sibling, so the walk stops before taking away the element
    // that holds it.
    if (end && isAncestor(n, end)) break;
    if (isNamed(n, "r")) {
      // The format comes from the first run that has an rPr, which need not be the first run of
      // the range.
      if (!format) format = firstChildNamed(n, "rPr");
      removed.push_back(n);
    }
  }
  // When the walk stopped exactly at the end, the range lies within one parent and nothing more
  // has to be collected.
  if (end && n != end) {
    // The bookmark goes on into later paragraphs of the same level: what lies between is taken
    // away, and the runs of the end's paragraph before the end. A bookmark that ends elsewhere
    // loses only the runs of its first paragraph.
    pugi::xml_node last;
    for (pugi::xml_node b = parent.next_sibling(); b && !last; b = b.next_sibling())
      if (b == end.parent() || isAncestor(b, end)) last = b;
    if (last && last == end.parent()) {
      // With the start in paragraph 2 and the end in paragraph 4, paragraph 3 goes whole, while
      // paragraph 4 stays and loses only its runs before the end. Both bookmark elements remain,
      // so the same bookmark can be filled again.
      for (pugi::xml_node b = parent.next_sibling(); b != last; b = b.next_sibling()) removed.push_back(b);
      for (pugi::xml_node r = last.first_child(); r && r != end; r = r.next_sibling())
        if (isNamed(r, "r")) removed.push_back(r);
    }
  }
  pugi::xml_node keptFormat;
  pugi::xml_document holder;
  if (format) keptFormat = holder.append_copy(format);
  const pugi::xml_node before = start.next_sibling();
  // The new run goes in directly after the start, and before the removal, because the node it is
  // placed in front of may itself be on the removed list.
  makeRun(parent, before, keptFormat, prefix, text, false);
  for (pugi::xml_node r : removed) r.parent().remove_child(r);
  return true;
}

int DocxDocument::tableCount() const { return static_cast<int>(childrenNamed(body(p_->doc), "tbl").size()); }

namespace {

// Numbers from 1 are checked against the counts before 1 is taken off for the index, so 0, a
// negative number or one past the end gives a null node.
pugi::xml_node tableRow(const pugi::xml_document& doc, int table, int row) {
  const auto tables = childrenNamed(body(doc), "tbl");
  if (table < 1 || table > static_cast<int>(tables.size())) return {};
  const auto rows = childrenNamed(tables[static_cast<std::size_t>(table - 1)], "tr");
  if (row < 1 || row > static_cast<int>(rows.size())) return {};
  return rows[static_cast<std::size_t>(row - 1)];
}

pugi::xml_node tableCell(const pugi::xml_document& doc, int table, int row, int column) {
  const pugi::xml_node tr = tableRow(doc, table, row);
  if (!tr) return {};
  const auto cells = childrenNamed(tr, "tc");
  if (column < 1 || column > static_cast<int>(cells.size())) return {};
  return cells[static_cast<std::size_t>(column - 1)];
}

}  // namespace

bool DocxDocument::writeCell(int table, int row, int column, const std::string& text, bool bold, bool outline) {
  pugi::xml_node tc = tableCell(p_->doc, table, row, column);
  if (!tc) return false;
  const std::string prefix = prefixOf(tc);
  // Holds copies of the paragraph and run properties, since the originals are destroyed when the
  // cell is emptied below.
  pugi::xml_document holder;
  pugi::xml_node pPr, rPr;
  if (const pugi::xml_node p = firstChildNamed(tc, "p")) {
    if (const pugi::xml_node x = firstChildNamed(p, "pPr")) pPr = holder.append_copy(x);
    for (pugi::xml_node r = p.first_child(); r && !rPr; r = r.next_sibling())
      if (isNamed(r, "r"))
        if (const pugi::xml_node x = firstChildNamed(r, "rPr")) rPr = holder.append_copy(x);
  }
  for (pugi::xml_node c = tc.first_child(); c;) {
    // The next sibling is taken first, because a removed node can no longer lead to it.
    pugi::xml_node next = c.next_sibling();
    if (!isNamed(c, "tcPr")) tc.remove_child(c);
    c = next;
  }
  // A cell must hold at least one paragraph, so one is made even for an empty text.
  pugi::xml_node p = tc.append_child((prefix + "p").c_str());
  // From here pPr is the copy inside the document, not the one in holder, so the border added
  // below ends up in the cell.
  if (pPr) pPr = p.append_copy(pPr);
  if (outline) {
    if (!pPr) pPr = p.append_child((prefix + "pPr").c_str());
    pugi::xml_node old = firstChildNamed(pPr, "pBdr");
    if (old) pPr.remove_child(old);
    // The border element goes before the paragraph's spacing and the rest, as the schema orders them.
    pugi::xml_node after;
    for (pugi::xml_node c = pPr.first_child(); c; c = c.next_sibling()) {
      const std::string_view n = localName(c);
      if (n != "pStyle" && n != "keepNext" && n != "keepLines" && n != "pageBreakBefore" && n != "framePr" &&
          n != "widowControl" && n != "numPr" && n != "suppressLineNumbers") {
        after = c;
        break;
      }
    }
    // With pStyle, spacing and jc present, the loop stops at spacing and the border goes between
    // pStyle and spacing. When each child belongs before the border, or there are none, it is
    // appended.
    pugi::xml_node border =
        after ? pPr.insert_child_before((prefix + "pBdr").c_str(), after) : pPr.append_child((prefix + "pBdr").c_str());
    for (const char* side : {"top", "left", "bottom", "right"}) {
      pugi::xml_node e = border.append_child((prefix + side).c_str());
      e.append_attribute((prefix + "val").c_str()).set_value("single");
      e.append_attribute((prefix + "sz").c_str()).set_value("4");
      e.append_attribute((prefix + "space").c_str()).set_value("0");
      e.append_attribute((prefix + "color").c_str()).set_value("auto");
    }
  }
  makeRun(p, {}, rPr, prefix, text, bold);
  return true;
}

bool DocxDocument::insertRowBefore(int table, int row) {
  const pugi::xml_node tr = tableRow(p_->doc, table, row);
  if (!tr) return false;
  // The copy takes the given number and the original moves down by one: inserting before row 3
  // makes the copy row 3 and the old row 3 row 4.
  pugi::xml_node made = tr.parent().insert_copy_before(tr, tr);
  for (pugi::xml_node tc : childrenNamed(made, "tc")) {
    auto paragraphs = childrenNamed(tc, "p");
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
      pugi::xml_node paragraph = paragraphs[i];
      if (i > 0) {
        tc.remove_child(paragraph);
        continue;
      }
      for (pugi::xml_node c = paragraph.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        // The first paragraph keeps only its pPr, so the new row has the paragraph layout without
        // the copied text.
        if (!isNamed(c, "pPr")) paragraph.remove_child(c);
        c = next;
      }
    }
    if (paragraphs.empty()) tc.append_child((prefixOf(tc) + "p").c_str());
  }
  return true;
}

std::string DocxDocument::cellText(int table, int row, int column) const {
  std::string out;
  if (const pugi::xml_node tc = tableCell(p_->doc, table, row, column)) collectText(tc, out);
  return out;
}

std::string DocxDocument::bodyText() const {
  std::string out;
  collectText(body(p_->doc), out);
  return out;
}

bool DocxDocument::save(const std::string& path) {
  // The tree replaces the main part only now, so edits that are never saved leave the package
  // bytes as read.
  p_->package.setPart(kDocumentPart, saveXml(p_->doc));
  return p_->package.write(path);
}

}  // namespace office
