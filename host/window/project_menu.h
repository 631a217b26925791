#pragma once

// The Project menu: New, Open... (a show file), Open recent, Save, Save
// as..., Name and file..., Quit. A show changed since it was made, opened or
// saved is not thrown away unasked: New, Open and Quit ask whether to save
// it, discard it or cancel. The plug-ins' project hooks run around each
// step as the host's project steps run them (host/show/show_state.h).

#include <functional>

#include <QMenu>
#include <QString>
#include <QStringList>

#include "host/host.h"

namespace kelvo::host::window {

class MainWindow;

class ProjectMenu : public QMenu {
 public:
  enum class Answer { Save, Discard, Cancel };
  // What the user picks; file dialogs and a question box unless replaced.
  struct Choices {
    // A show file to open (`saving` false) or to save as; empty when the
    // user cancelled.
    std::function<QString(bool saving)> file;
    // What to do with the changed show of that name.
    std::function<Answer(const QString& show)> changed;
  };
  static constexpr int recentCount = 8;

  // `remember`: the recent files are kept in the settings.
  ProjectMenu(Host& host, MainWindow& window, bool remember);

  void setChoices(Choices choices) { choices_ = std::move(choices); }
  // The show of the file opened; false when it failed (a box said why).
  bool open(const QString& file);
  // Saved to its file, or as a file picked when it has none; false when it
  // was not saved.
  bool save();
  bool saveAs();
  // Whether the window may go on to drop the show: unchanged, saved or
  // discarded; false when the user cancelled or the save failed.
  bool settle();
  // The show file open now; empty before one was opened or saved.
  const QString& file() const { return file_; }
  QStringList recent() const;

 private:
  void newShow();
  void openPicked();
  void fillRecent(QMenu* menu);
  void remembered(const QString& file);
  bool saveTo(const QString& file);

  Host& host_;
  MainWindow& window_;
  bool remember_;
  Choices choices_;
  QString file_;
};

}  // namespace kelvo::host::window
