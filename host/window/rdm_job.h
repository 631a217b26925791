#pragma once

// One RDM request at a time on a thread of its own, so the window goes on
// while olad answers: the work runs there, and what it answers (or the
// failure it ends with) comes back on the owner's thread, through its event
// loop. A job asked for while one runs is refused.

#include <QObject>
#include <QString>
#include <functional>
#include <stdexcept>
#include <thread>

namespace kelvo::host::window {

class RdmJob {
 public:
  // `owner` is the object whose thread takes the answers; it outlives the job.
  explicit RdmJob(QObject& owner) : owner_(owner) {}
  // Waits for the work in progress.
  ~RdmJob() = default;
  RdmJob(const RdmJob&) = delete;
  RdmJob& operator=(const RdmJob&) = delete;

  bool busy() const { return job_.joinable() && !finished_; }

  // Runs `work`; then `done` with its result, or `failed` with what the
  // failure says. False when a job was running already.
  template <typename Result>
  bool run(std::function<Result()> work, std::function<void(Result)> done,
           std::function<void(const QString&)> failed) {
    if (busy()) return false;
    if (job_.joinable()) job_.join();
    finished_ = false;
    job_ = std::jthread(
        [this, work = std::move(work), done = std::move(done), failed = std::move(failed)] {
          try {
            post([this, done, result = work()]() mutable {
              finished_ = true;
              done(std::move(result));
            });
          } catch (const std::exception& e) {
            post([this, failed, why = QString::fromStdString(e.what())] {
              finished_ = true;
              failed(why);
            });
          }
        });
    return true;
  }

 private:
  void post(std::function<void()> call) {
    QMetaObject::invokeMethod(&owner_, std::move(call), Qt::QueuedConnection);
  }

  QObject& owner_;
  bool finished_ = true;
  std::jthread job_;
};

}  // namespace kelvo::host::window
