#pragma once

#include <functional>
#include <utility>

#include "platform/com/export.h"

namespace kelvo::forms {

// The pick of a list (list box, drop-down list, capture list): positions
// count from 0 and -1 means nothing is picked. The selection handler runs on
// every change of the pick: through the handler guard when the user made
// it, directly (failing to the caller) when code did; never when the same
// entry is picked again, and never for adding or clearing entries.
class KELVO_FORMS_API Pick {
 public:
  int index() const noexcept { return index_; }
  // Code picks `index` among `count` entries: outside -1..count-1 fails with
  // the invalid-property-value error and changes nothing; otherwise `show`
  // puts the pick on screen, then the handler runs when the pick changed.
  void byCode(int index, int count, const std::function<void()>& show);
  // The user picked `index`; the list shows it already.
  void byUser(int index);
  // The entries changed under the pick, which now stands at `index` (-1
  // when cleared); no handler runs.
  void moved(int index) noexcept { index_ = index; }
  void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

 private:
  int index_ = -1;
  std::function<void()> handler_;
};

}  // namespace kelvo::forms
