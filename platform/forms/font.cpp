#include "platform/forms/font.h"

#include <QFontDatabase>
#include <QString>

namespace forms {

QFont font(const std::string& family, double points, bool bold) {
  const QString name = QString::fromStdString(family);
  QFont f = QFontDatabase::hasFamily(name) ? QFont(name)
                                           : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

}  // namespace forms
