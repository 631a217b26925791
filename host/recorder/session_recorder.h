#pragma once

// Writes what a person does in the host and the plug-in's windows as a
// scenario that `kelvo-host --script` replays: each act (a click, a pick,
// typing, a window closed, a host action from the menus and panels, a call
// of the host into the plug-in) as its statement, after a `skip calls` that
// passes over what ran between the acts (a timed part's ticks), then an
// `expect calls` with the calls into the host the act made and an
// `expect box` for every box it showed. Calls made while a box was open
// are left out: a replay acknowledges its boxes at once. It only watches:
// the session goes on as without it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/recorder/recording_file.h"
#include "platform/forms/message_box.h"

namespace kelvo::recorder {

class InputWatch;

class SessionRecorder {
 public:
  // Records the session of `host` from now on, after the `prologue` lines
  // (what a recording of the session's start wrote); with `file`, into it
  // as the session goes: each act's statement when it begins, before the
  // plug-in sees it, its expectations as they come.
  SessionRecorder(host::Host& host, std::vector<std::string> prologue = {},
                  std::shared_ptr<RecordingFile> file = {});
  // Stops watching; the file stays as it is.
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // The scenario so far, one statement a line.
  std::vector<std::string> lines() const;

  // An act begins: `statement` as the scenario writes it; an empty one is
  // an act the scenario leaves out (its calls are passed over). Acts inside
  // an act are part of it. `window`: the plug-in's window the input goes
  // to, made the active one before the calls so far are passed over (a
  // replay's activation lets timed parts tick). `merge`: typing goes on in
  // the same text box, so the act continues the last one when that had the
  // same key.
  void beginAct(const std::string& statement, const std::string& window = {},
                const std::string& merge = {});
  // The act's statement once it is known (a pick's entry); an empty one
  // changes nothing (an act never named is left out).
  void nameAct(const std::string& statement);
  void endAct();
  // Whether an act is running or a box is open: input then is no act.
  bool busy() const { return depth_ > 0 || boxesOpen_ > 0; }

 private:
  struct Act {
    std::string statement;
    std::string window;
    std::string merge;
    std::vector<std::string> calls;
    std::vector<forms::Box> boxes;
    bool hostAction = false;
  };

  // The act's lines: its window made active, the calls so far passed over,
  // the statement, its calls and its boxes.
  static void render(std::vector<std::string>& out, const Act& act);
  // The number the next call entered into the host's log will have.
  std::size_t nextCall() const;
  // The calls entered since the mark, added to the open act.
  void takeCalls();
  void boxOpened(const forms::Box& box);
  void boxClosed();
  // The act's lines, once no later input can continue it.
  void flush();
  // The lines so far into the file: those final since the last time, and
  // the last act's as they stand.
  void publish();

  host::Host& host_;
  std::vector<std::string> lines_;
  std::optional<Act> open_;     // the act running now
  std::optional<Act> pending_;  // the last act, until the next begins
  int depth_ = 0;
  int boxesOpen_ = 0;
  std::size_t mark_ = 0;
  std::shared_ptr<RecordingFile> file_;
  std::size_t published_ = 0;  // lines_ in the file
  forms::BoxObserver previousBoxes_;
  host::ActWatcher previousActs_;
  std::unique_ptr<InputWatch> input_;
};

}  // namespace kelvo::recorder
