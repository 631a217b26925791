#include "platform/forms/font.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace kelvo::forms {

namespace {

// Families close in width to the classic ones, so that captions fit the
// controls they were designed for.
QStringList standInsFor(const QString& family) {
  if (family.compare("MS Sans Serif", Qt::CaseInsensitive) == 0) {
    return {"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"};
  }
  if (family.compare("Verdana", Qt::CaseInsensitive) == 0) {
    return {"DejaVu Sans", "Bitstream Vera Sans"};
  }
  return {};
}

}  // namespace

QFont font(const std::string& family, double points, bool bold) {
  const QString name = QString::fromStdString(family);
  QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  if (QFontDatabase::hasFamily(name)) {
    f = QFont(name);
  } else {
    for (const QString& standIn : standInsFor(name)) {
      if (QFontDatabase::hasFamily(standIn)) {
        f = QFont(standIn);
        break;
      }
    }
  }
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

QFont formFont() {
  return font("MS Sans Serif", 8);
}

}  // namespace kelvo::forms
