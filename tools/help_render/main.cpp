// Renders the help pages: each page's text (Markdown, UTF-8) becomes the picture the page
// viewer shows, at the viewer's width and in the program's font.
// Usage: vortela_help_render <width in pixels> <output folder> <page.md>...
// Each <code>.md becomes <output folder>/<code>.png; "@VORTELA_VERSION@" in a text becomes
// the value of the environment variable VORTELA_VERSION.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kMargin = 24;
constexpr int kDotsPerMetre = 3780;  // 96 dots per inch, as the viewer's screen
void layOut(QTextDocument& doc, const QString& text, int width, int pixelSize) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::SansSerif);
  doc.setDefaultFont(font);
  doc.setDocumentMargin(kMargin);
  doc.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
  // Air between paragraphs and above headings, which the Markdown reader leaves tight.
  QTextCursor cursor(&doc);
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    cursor.setPosition(block.position());
    if (cursor.currentTable()) continue;
    QTextBlockFormat format = block.blockFormat();
    if (format.headingLevel() > 0) {
      format.setTopMargin(format.headingLevel() <= 2 ? 6 : 14);
      format.setBottomMargin(6);
    } else if (!block.textList()) {
      format.setTopMargin(4);
      format.setBottomMargin(6);
    }
    cursor.setBlockFormat(format);
  }
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
      QTextTableFormat format = table->format();
      format.setCellPadding(4);
      format.setCellSpacing(0);
      format.setBorderCollapse(true);
      format.setBorderBrush(QColor(160, 160, 160));
      table->setFormat(format);
    }
  }
  doc.setTextWidth(width);
}

bool renderPage(const QString& source, const QString& target, int width) {
  QFile file(source);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "help_render: cannot read %s\n", qPrintable(source));
    return false;
  }
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("@VORTELA_VERSION@"), qEnvironmentVariable("VORTELA_VERSION"));

  QTextDocument doc;
  layOut(doc, text, width, 15);
  const int height = static_cast<int>(std::ceil(doc.size().height()));

  QImage image(width, std::max(height, 1), QImage::Format_RGB32);
  image.setDotsPerMeterX(kDotsPerMetre);
  image.setDotsPerMeterY(kDotsPerMetre);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  doc.drawContents(&painter);
  painter.end();
  if (!image.save(target, "PNG")) {
    std::fprintf(stderr, "help_render: cannot write %s\n", qPrintable(target));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Rendered at build time, where there may be no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: vortela_help_render <width> <output folder> <page.md>...\n");
    return 2;
  }
  bool ok = false;
  const int width = args[1].toInt(&ok);
  if (!ok || width < 200) {
    std::fprintf(stderr, "help_render: bad width %s\n", qPrintable(args[1]));
    return 2;
  }
  const QString folder = args[2];
  int failures = 0;
  for (int i = 3; i < args.size(); ++i) {
    const QString target = folder + QLatin1Char('/') + QFileInfo(args[i]).completeBaseName() + QStringLiteral(".png");
    if (!renderPage(args[i], target, width)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
