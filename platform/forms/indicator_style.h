#pragma once

// The classic toolkit's check boxes and option buttons: a 13-pixel box or
// circle and a 3-pixel gap before the caption. Qt's own styles leave more
// room on both, and captions designed for the classic widths ("ignore 0" in
// 852 twips) would lose their last letters.

#include <QStyle>

namespace kelvo::forms {

// The style every check box and option button of a form takes, one per
// application and owned by it; its base is the application's style.
QStyle* indicatorStyle();

}  // namespace kelvo::forms
