#pragma once

#include <QIcon>

namespace kelvo {

// The tool window's own icon: a column of launcher buttons.
QIcon toolIcon();

// The project window's own icon: a folder with a sheet in it.
QIcon projectIcon();

}  // namespace kelvo
