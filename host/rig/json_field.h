#pragma once

// The host's JSON files (rig files, show files) read field by field: the
// text checked as JSON first (where Qt's reader is laxer than JSON: raw
// control characters, lone surrogates, members given twice), then every
// value read at its place, each complaint naming the file and the place:
// "rig.json: line 3, column 15: ..." for bad JSON,
// "rig.json: devices[2].start: 0 is outside 1..1024" for a bad field.

#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

namespace kelvo::host {

// A text of a file as a complaint quotes it: escaped and shortened.
std::string quotedFileText(const std::string& text);

class JsonField {
 public:
  // The file's top value; `top` names it in complaints about itself
  // ("rig: unknown field ..."), its members are named by their own names.
  static JsonField top(const std::string& source, std::string name, QJsonValue value);

  [[noreturn]] void fail(const std::string& what) const;

  bool present() const { return !value_.isUndefined(); }
  const std::string& path() const { return path_; }

  JsonField member(const char* name) const;
  JsonField element(qsizetype i) const;

  QJsonObject object() const;
  QJsonArray array() const;
  // Fails for a member not in `known`, so a misspelt field is not ignored.
  void onlyMembers(const QStringList& known) const;

  std::string text(std::optional<std::string> fallback = std::nullopt) const;
  std::string nonEmptyText() const;
  bool flag(bool fallback) const;
  int number(int low, int high, std::optional<int> fallback = std::nullopt) const;
  // A whole number of 0..4294967295.
  std::uint32_t unsigned32() const;
  std::vector<std::string> texts() const;

 private:
  JsonField(const std::string& source, std::string path, QJsonValue value, bool top)
      : source_(source), path_(std::move(path)), value_(std::move(value)), top_(top) {}
  double wholeNumber(double low, double high) const;

  const std::string& source_;
  std::string path_;
  QJsonValue value_;
  bool top_;
};

// The text as JSON, refused with its place where JSON would refuse it or
// where an object gives a member twice; `top` names the top value.
QJsonValue parseJsonFile(const QByteArray& json, const std::string& source, const std::string& top);

}  // namespace kelvo::host
