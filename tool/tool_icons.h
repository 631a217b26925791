#pragma once

#include <QIcon>
#include <QPixmap>

namespace kelvo {

// The tool window's own icon: a column of launcher buttons.
QIcon toolIcon();

// The same icon drawn at `size` pixels square, as a desktop's menu asks for it.
QPixmap toolIconAt(int size);

// The project window's own icon: a folder with a sheet in it.
QIcon projectIcon();

}  // namespace kelvo
