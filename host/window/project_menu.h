#pragma once

// The Project menu: New, Open... (a show file), Open recent, Save, Save
// as..., Name and file..., Quit. A show changed since it was made, opened or
// saved is not thrown away unasked: New, Open and Quit ask whether to save
// it, discard it or cancel, in a box of the forms' box service (so that a
// headless run prints it and a scenario answers it as any box). The plug-ins' project hooks run
// around each step as the host's project steps run them (host/show/show_state.h).

#include <functional>

#include <QMenu>
#include <QString>
#include <QStringList>

#include "host/host.h"

namespace kelvo::host::window {

class MainWindow;

class ProjectMenu : public QMenu {
 public:
  // The question's buttons, its default first.
  static constexpr char saveAnswer[] = "Save";
  static constexpr char discardAnswer[] = "Discard";
  static constexpr char cancelAnswer[] = "Cancel";
  // What the user picks; file dialogs unless replaced.
  struct Choices {
    // A show file to open (`saving` false) or to save as; empty when the
    // user cancelled.
    std::function<QString(bool saving)> file;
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
  // New and Open... as the menu runs them: the changed show settled first.
  void newShow();
  void openPicked();
  // The show file open now; empty before one was opened or saved.
  const QString& file() const { return file_; }
  QStringList recent() const;

 private:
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
