// Writes the tool window's icon as PNG files in the layout of an icon theme,
// for the desktop entry of an installed host:
//   kelvo-render-icons FOLDER SIZE...
// makes FOLDER/SIZExSIZE/apps/kelvo-host.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <iostream>

#include "tool/tool_icons.h"

int main(int argc, char** argv) {
  // Pixmaps need the application object; run it on the offscreen platform.
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::cerr << "usage: kelvo-render-icons FOLDER SIZE...\n";
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  for (int i = 2; i < argc; ++i) {
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
    if (!ok || size < 1) {
      std::cerr << "kelvo-render-icons: \"" << argv[i] << "\" is not a size in pixels\n";
      return 2;
    }
    const QString apps = QString("%1x%1/apps").arg(size);
    const QString file = folder.filePath(apps + "/kelvo-host.png");
    if (!folder.mkpath(apps) || !kelvo::toolIconAt(size).save(file, "PNG")) {
      std::cerr << "kelvo-render-icons: " << file.toStdString() << " cannot be written\n";
      return 1;
    }
  }
  return 0;
}
