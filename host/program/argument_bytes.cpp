/*
 * Keeps each raw argument beside its decoded text and a taken mark, so equal values given twice
 * resolve to successive arguments.
 */
#include "host/program/argument_bytes.h"

namespace kelvo::host {

ArgumentBytes::ArgumentBytes(std::vector<std::string> raw) : raw_(std::move(raw)) {
  for (const std::string& r : raw_) {
    decoded_.push_back(QString::fromLocal8Bit(r.data(), static_cast<qsizetype>(r.size())));
  }
  taken_.assign(raw_.size(), false);
}

std::string ArgumentBytes::of(const QString& option, const QString& value) {
  const QString flag = "--" + option;
  for (std::size_t i = 1; i < raw_.size(); ++i) {
    if (taken_[i]) continue;
    // The loop starts at 1, past the program's name, so decoded_[i - 1] always exists.
    const bool alone = decoded_[i] == value && (option.isEmpty() || decoded_[i - 1] == flag);
    if (alone) {
      taken_[i] = true;
      return raw_[i];
    }
    if (!option.isEmpty() && decoded_[i] == flag + "=" + value) {
      taken_[i] = true;
      return raw_[i].substr(raw_[i].find('=') + 1);
    }
  }
  return value.toStdString();
}

}  // namespace kelvo::host
