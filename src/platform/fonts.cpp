/*
 * Builds fonts from requested names by way of a family substitution, turns arrow-font digits into
 * arrow characters, and switches a widget's weight.
 */
#include "platform/fonts.h"

#include <QWidget>

namespace platform {

// Whole names are compared, ignoring case and outer spaces, so " arial narrow " misses the first
// test and matches the second.
QString fontFamilyFor(const QString& name) {
  const QString n = name.trimmed();
  if (n.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0 ||
      n.compare(QStringLiteral("Small Fonts"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Sans");
  }
  if (n.compare(QStringLiteral("Arial Narrow"), Qt::CaseInsensitive) == 0) {
    return QStringLiteral("Liberation Sans Narrow");
  }
  return n;
}

QFont makeFont(const QString& name, double pointSize, bool bold, bool italic) {
  QFont f(fontFamilyFor(name));
  // Qt rejects sizes of zero or less, so those keep the default size.
  if (pointSize > 0) f.setPointSizeF(pointSize);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QString arrowFontText(const QString& text) {
  QString out;
  for (QChar c : text) {
    if (c == QLatin1Char('5')) {
      out += QStringLiteral("▲");
    } else if (c == QLatin1Char('6')) {
      out += QStringLiteral("▼");
    } else {
      out += c;
    }
  }
  return out;
}

void setBold(QWidget& w, bool bold) {
  QFont f = w.font();
  // Setting even an equal weight would stop the widget inheriting it from its parent.
  if (f.bold() == bold) return;
  f.setBold(bold);
  w.setFont(f);
}

}  // namespace platform
