/*
 * Copies the host's state field by field into a Show, and a Show back into the state. Opening
 * reads the file first and applies the levels inside the step handed to Host::openProject. Saving
 * writes the Show it is given and replaces only its project.
 */
#include "host/show/show_state.h"

#include <QFileInfo>

#include "host/show/show_file.h"

namespace kelvo::host {

Show takeShow(Host& host) {
  const HostState& state = host.state();
  Show show;
  show.project = state.project;
  show.rig = state.rig();
  for (int c = 1; c <= ChannelOutput::channelCount; ++c) {
    show.desk[static_cast<std::size_t>(c - 1)] = static_cast<std::uint8_t>(state.output.desk(c));
  }
  show.master = state.output.master();
  for (int s = 1; s <= ChannelOutput::submasterCount; ++s) {
    show.submasters[static_cast<std::size_t>(s - 1)] = state.output.submaster(s);
  }
  show.scenes = state.scenes;
  show.currentScene = state.currentScene;
  return show;
}

Show openShowFile(Host& host, const std::string& path) {
  Show show = readShowFile(path);
  host.openProject("show open " + actionText(path), [&show](HostState& state) {
    state.project = show.project;
    // The rig goes before the scene list: setRig makes the scenes anew and sets currentScene to 0,
    // which would undo the last two assignments.
    state.setRig(show.rig);
    for (int c = 1; c <= ChannelOutput::channelCount; ++c) {
      state.output.setDesk(c, show.desk[static_cast<std::size_t>(c - 1)]);
    }
    state.output.setMaster(show.master);
    for (int s = 1; s <= ChannelOutput::submasterCount; ++s) {
      state.output.setSubmasterLevel(s, show.submasters[static_cast<std::size_t>(s - 1)]);
    }
    state.scenes = show.scenes;
    state.currentScene = show.currentScene;
  });
  return show;
}

void saveShowFile(Host& host, Show show, const std::string& path) {
  const std::string base = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
  // Only the last suffix is cut, so "tour.v2.json" gives "tour.v2".
  if (host.state().project.baseFilename != base) {
    host.setProject(host.state().project.name, base);
  }
  // The caller's show may hold an older project; the state's is the one written.
  show.project = host.state().project;
  host.saveProject("show save " + actionText(path), [&] { writeShowFile(show, path); });
}

}  // namespace kelvo::host
