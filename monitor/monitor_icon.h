#pragma once

#include <QIcon>

namespace kelvo {

// The monitor window's own icon: a list of captured lines with a green
// running lamp, drawn at the sizes a title bar and a task bar ask for.
QIcon monitorIcon();

}  // namespace kelvo
