#include "host/recorder/session_recorder.h"

#include "host/recorder/call_statement.h"
#include "host/recorder/input_watch.h"
#include "host/scenario_runner/call_pattern.h"
#include "host/scenario_runner/lexer.h"
#include "host/text/box_title.h"

namespace kelvo::recorder {

namespace {

// A statement takes one line of the scenario, so a text with a CR or LF in it cannot be quoted
// there.
bool oneLine(const std::string& text) {
  return text.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

void SessionRecorder::render(std::vector<std::string>& out, const Act& act) {
  const std::string& window = act.window;
  const std::string& statement = act.statement;
  const std::vector<std::string>& calls = act.calls;
  const std::vector<forms::Box>& boxes = act.boxes;
  const bool hostAction = act.hostAction;
  if (!window.empty()) out.push_back("activate " + window);
  out.push_back("skip calls");
  out.push_back(statement);
  if (!calls.empty()) {
    std::string line = "expect calls ";
    bool writable = true;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (i) line += " ; ";
      line += calls[i];
      writable = writable && oneLine(calls[i]);
    }
    // A call with a text of more than one line has no notation: the
    // calls are passed over by the next act's `skip calls`.
    if (writable) out.push_back(line);
  }
  for (const forms::Box& box : boxes) {
    if (!oneLine(box.title) || !oneLine(box.text)) {
      out.push_back("expect box");
    } else if (hostAction && box.title == host::boxTitle) {
      // The host's own failure box: a replay gets the failure of its host
      // action as the current error instead.
      out.push_back("expect error " + scenario::quotedText(box.text));
    } else {
      out.push_back("expect box " + scenario::quotedText(box.title) + " " +
                    scenario::quotedText(box.text));
    }
  }
}

SessionRecorder::SessionRecorder(host::Host& host, std::vector<std::string> prologue,
                                 std::shared_ptr<RecordingFile> file)
    : host_(host), lines_(std::move(prologue)), file_(std::move(file)) {
  publish();
  previousBoxes_ = forms::setBoxObserver({[this](const forms::Box& box) { boxOpened(box); },
                                          [this](const std::string&) { boxClosed(); }});
  host::ActWatcher acts;
  acts.action = [this](const std::string& action) {
    beginAct("host " + action);
    if (open_) open_->hostAction = true;
  };
  acts.call = [this](int plugin, std::string_view object, std::string_view member,
                     com::CallKind kind, std::span<const com::Variant> args) {
    // Statements address the first plug-in loaded.
    const bool scenarios = !host_.plugins().empty() && host_.plugins().front()->number() == plugin;
    beginAct(scenarios ? callStatement(object, member, kind, args) : std::string());
  };
  acts.ended = [this] { endAct(); };
  previousActs_ = std::exchange(host_.state().actWatcher, std::move(acts));
  input_ = std::make_unique<InputWatch>(*this);
}

SessionRecorder::~SessionRecorder() {
  // Undone in reverse order of the constructor: the input filter goes first, since it calls into
  // this recorder.
  input_.reset();
  host_.state().actWatcher = std::move(previousActs_);
  forms::setBoxObserver(std::move(previousBoxes_));
}

std::size_t SessionRecorder::nextCall() const {
  return host_.calls().forgotten() + host_.calls().calls().size();
}

void SessionRecorder::beginAct(const std::string& statement, const std::string& window,
                               const std::string& merge) {
  if (depth_++ > 0) return;
  if (pending_ && !merge.empty() && pending_->merge == merge) {
    open_ = std::move(pending_);
    pending_.reset();
    if (!statement.empty()) open_->statement = statement;
  } else {
    flush();
    open_ = Act{statement, window, merge, {}, {}, false};
  }
  mark_ = nextCall();
  publish();
}

void SessionRecorder::nameAct(const std::string& statement) {
  if (open_ && !statement.empty()) {
    open_->statement = statement;
    publish();
  }
}

void SessionRecorder::endAct() {
  if (depth_ == 0 || --depth_ > 0) return;
  takeCalls();
  pending_ = std::move(open_);
  open_.reset();
  publish();
}

void SessionRecorder::publish() {
  if (!file_) return;
  std::vector<std::string> last;
  const std::optional<Act>& act = open_ ? open_ : pending_;
  if (act && !act->statement.empty()) render(last, *act);
  file_->update(std::span(lines_).subspan(published_), last);
  published_ = lines_.size();
}

void SessionRecorder::takeCalls() {
  if (!open_) return;
  const com::CallLog& log = host_.calls();
  // mark_ counts forgotten calls too, while the index starts at the oldest call still held: with
  // 100 forgotten, mark 110 gives index 10, and mark 95 gives 0, as calls 95 to 99 are gone.
  const std::size_t from = std::max(mark_, log.forgotten()) - log.forgotten();
  for (std::size_t i = from; i < log.calls().size(); ++i) {
    open_->calls.push_back(scenario::describeCall(log.calls()[i]));
  }
  mark_ = nextCall();
}

void SessionRecorder::boxOpened(const forms::Box& box) {
  if (boxesOpen_++ == 0) takeCalls();
  if (!box.buttons.empty()) {
    // A question (the main window's about a changed show) is answered
    // before the act it lets through, and that act is the host's own step:
    // its replay goes on without asking, so the question is no box of it.
  } else if (open_) {
    open_->boxes.push_back(box);
  } else if (pending_) {
    // What an act set going shows after it (a window's activation), or a
    // timed part's failure: it is checked before the next act.
    pending_->boxes.push_back(box);
  } else {
    lines_.push_back(box.title == host::boxTitle || !oneLine(box.text)
                         ? "expect box"
                         : "expect box " + scenario::quotedText(box.title) + " " +
                               scenario::quotedText(box.text));
  }
  publish();
}

void SessionRecorder::boxClosed() {
  // Calls made while the box was open are not the act's own: a replay
  // closes its boxes at once.
  if (--boxesOpen_ == 0) mark_ = nextCall();
}

void SessionRecorder::flush() {
  if (!pending_) return;
  // An act never named is dropped here together with its calls and boxes.
  if (!pending_->statement.empty()) {
    render(lines_, *pending_);
  }
  pending_.reset();
}

std::vector<std::string> SessionRecorder::lines() const {
  std::vector<std::string> out = lines_;
  if (pending_ && !pending_->statement.empty()) {
    render(out, *pending_);
  }
  return out;
}

}  // namespace kelvo::recorder
