#pragma once
// The fonts the windows name, mapped to fonts of this system with the same metrics.

#include <QFont>
#include <QString>

class QWidget;

namespace platform {

// "Arial" -> "Liberation Sans", "Arial Narrow" -> "Liberation Sans Narrow"; other names as
// they stand.
QString fontFamilyFor(const QString& name);
QFont makeFont(const QString& name, double pointSize, bool bold = false, bool italic = false);
// The control's own font, bold or not; nothing when it is so already.
void setBold(QWidget& w, bool bold);

// A text in the arrow font as plain characters: "5" and "6" (the up and down arrows) become
// "▲" and "▼"; other characters as they stand.
QString arrowFontText(const QString& text);

}  // namespace platform
