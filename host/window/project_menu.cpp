/*
 * Carries out the Project menu: new, open, save and the list of recent shows. Whatever would
 * replace the current show first passes settle(), which compares the edit counters and may ask the
 * user, and goes on only when that answers true. file_ holds the file a plain Save writes to and
 * changes only after an open, a save or a new project has succeeded. Opening and saving join the
 * host's part of a show with the window's, and the window's title is refreshed afterwards whether
 * or not they worked.
 */
#include "host/window/project_menu.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>

#include "host/show/show_state.h"
#include "host/text/box_title.h"
#include "host/window/guarded.h"
#include "host/window/main_window.h"
#include "host/window/status_note.h"

namespace kelvo::host::window {

namespace {

const QString filter = "Show files (*.show);;All files (*)";

// A fresh object for each use; a value set on it is handed to permanent storage at the latest when
// it is destroyed.
QSettings settings() {
  return QSettings("kelvo-host", "kelvo-host");
}

QString pickFile(QWidget* parent, bool saving) {
  if (saving) {
    QString file = QFileDialog::getSaveFileName(parent, "Save the show as", {}, filter);
    // A name typed without an ending gets one: "tour" becomes "tour.show", while "tour.v2" already
    // has a suffix and stays. An empty name means the dialog was cancelled and is passed on as it
    // is.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += ".show";
    return file;
  }
  return QFileDialog::getOpenFileName(parent, "Open a show", {}, filter);
}

ProjectMenu::Answer ask(QWidget* parent, const QString& show) {
  QMessageBox box(QMessageBox::Warning, boxTitle,
                  QString("The show \"%1\" has changes that are not saved.").arg(show),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setInformativeText("Save them first?");
  box.setDefaultButton(QMessageBox::Save);
  switch (box.exec()) {
    case QMessageBox::Save:
      return ProjectMenu::Answer::Save;
    case QMessageBox::Discard:
      return ProjectMenu::Answer::Discard;
    // Escape or closing the box counts as Cancel too, so the show is kept.
    default:
      return ProjectMenu::Answer::Cancel;
  }
}

}  // namespace

ProjectMenu::ProjectMenu(Host& host, MainWindow& window, bool remember)
    : QMenu("&Project", &window), host_(host), window_(window), remember_(remember) {
  setObjectName("projectMenu");
  // The two questions to the user are held as callables, and the methods below ask through these
  // instead of opening dialogs themselves.
  choices_.file = [this](bool saving) { return pickFile(&window_, saving); };
  choices_.changed = [this](const QString& show) { return ask(&window_, show); };
  addAction("&New", QKeySequence::New, this, [this] { newShow(); });
  addAction("&Open...", QKeySequence::Open, this, [this] { openPicked(); });
  QMenu* recentMenu = addMenu("Open &recent");
  recentMenu->setObjectName("recentShows");
  // Filled each time it opens, so it shows the files opened or saved since the last time.
  connect(recentMenu, &QMenu::aboutToShow, this, [this, recentMenu] { fillRecent(recentMenu); });
  addAction("&Save", QKeySequence::Save, this, [this] { save(); });
  addAction("Save &as...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
            [this] { saveAs(); });
  addAction("&Name and file...", this, [this] { window_.nameProject(); });
  addSeparator();
  // Through the window's close, so that it asks about a changed show and
  // keeps its layout as closing it does.
  addAction("&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), &window_, [this] { window_.close(); });
}

// True means the current show may be replaced. An answer of Save counts only if the save succeeds:
// a cancelled file dialog or a failed write gives false, and the caller leaves the show alone.
bool ProjectMenu::settle() {
  if (host_.state().edits == host_.state().savedEdits) return true;
  switch (choices_.changed(QString::fromStdString(host_.state().project.name))) {
    case Answer::Save:
      return save();
    case Answer::Discard:
      return true;
    case Answer::Cancel:
      break;
  }
  return false;
}

void ProjectMenu::newShow() {
  if (!settle()) return;
  if (guarded([this] { host_.newProject(); })) {
    // The new project has no file yet, so the next Save asks for one instead of writing over the
    // previous show.
    file_.clear();
    showStatus(&window_, "New project: " + QString::fromStdString(host_.state().project.name));
  }
  window_.showProject();
}

void ProjectMenu::openPicked() {
  if (!settle()) return;
  const QString file = choices_.file(false);
  if (!file.isEmpty()) open(file);
}

// Does not ask about unsaved changes; callers go through settle() first, as openPicked() and the
// recent list do. On failure file_ and the recent list stay as they were.
bool ProjectMenu::open(const QString& file) {
  Show show;
  const bool opened = guarded([&] { show = openShowFile(host_, file.toStdString()); });
  if (opened) {
    window_.applyShow(show);
    file_ = file;
    remembered(file);
    showStatus(&window_, QString("Show opened: %1 (%2)")
                             .arg(QString::fromStdString(host_.state().project.name), file));
  }
  // Done after a failure as well, because openShowFile() was given the host to work on and the
  // window should show what the host now holds.
  window_.showRig();
  window_.showProject();
  return opened;
}

bool ProjectMenu::save() {
  return file_.isEmpty() ? saveAs() : saveTo(file_);
}

bool ProjectMenu::saveAs() {
  const QString file = choices_.file(true);
  // An empty name is a cancelled dialog and answers false, which also stops a settle() that was
  // waiting for the save.
  return !file.isEmpty() && saveTo(file);
}

bool ProjectMenu::saveTo(const QString& file) {
  // The host's part is taken first, then the window adds its own, and the whole is written last.
  // All of it runs inside guarded(), so that one result covers the three steps.
  const bool saved = guarded([&] {
    Show show = takeShow(host_);
    window_.fillShow(show);
    saveShowFile(host_, std::move(show), file.toStdString());
  });
  if (saved) {
    file_ = file;
    remembered(file);
    showStatus(&window_, "Show saved: " + file);
  }
  window_.showProject();
  return saved;
}

QStringList ProjectMenu::recent() const {
  if (!remember_) return {};
  return settings().value("show/recent").toStringList();
}

void ProjectMenu::remembered(const QString& file) {
  if (!remember_) return;
  QStringList list = recent();
  // The absolute path gives a file one entry, whatever directory a relative name was given from.
  const QString path = QFileInfo(file).absoluteFilePath();
  // Removed before it is put in front, so a file used again moves up instead of appearing twice:
  // A, B, C becomes B, A, C after B is used.
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > recentCount) list.removeLast();
  settings().setValue("show/recent", list);
}

void ProjectMenu::fillRecent(QMenu* menu) {
  // Also deletes the actions of the previous filling, which the menu owns.
  menu->clear();
  const QStringList list = recent();
  if (list.isEmpty()) menu->addAction("(none)")->setEnabled(false);
  for (const QString& file : list) {
    // The name is captured by value, since the list is gone by the time an entry is chosen.
    menu->addAction(file, this, [this, file] {
      if (settle()) open(file);
    });
  }
}

}  // namespace kelvo::host::window
