/*
 * Turns JSON bytes into checked values and stops at the first fault with a host error that says
 * where it is. parseJsonFile settles syntax and duplicates; its value goes into JsonField::top,
 * and member and element walk down from there, extending the path as they go. Readers such as text
 * and number check the kind on the spot and end in fail, which throws. Fields hold the source name
 * by reference, so that string must outlive them.
 */
#include "host/rig/json_field.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

#include "host/rig/json_duplicates.h"
#include "host/rig/json_strings.h"
#include "host/text/terminal_text.h"
#include "platform/com/error.h"

namespace kelvo::host {

namespace {

std::string lineAndColumn(const QByteArray& json, qsizetype offset) {
  int line = 1, column = 1;
  for (qsizetype i = 0; i < offset && i < json.size(); ++i) {
    if (json[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::string quotedFileText(const std::string& text) {
  std::string quoted = "\"";
  quoted += shortVisibleText(text);
  quoted += '"';
  return quoted;
}

JsonField JsonField::top(const std::string& source, std::string name, QJsonValue value) {
  return {source, std::move(name), std::move(value), true};
}

void JsonField::fail(const std::string& what) const {
  throw com::Error(com::codes::hostError, source_ + ": " + path_ + ": " + what);
}

// An absent member is no error here: it becomes an undefined value, which present() reports. A
// JSON null counts as present and so fails the kind checks, fallback or not.
JsonField JsonField::member(const char* name) const {
  return {source_, top_ ? std::string(name) : path_ + "." + name,
          object().value(QLatin1String(name)), false};
}

// The index must lie within the array; callers loop below its size.
JsonField JsonField::element(qsizetype i) const {
  return {source_, path_ + "[" + std::to_string(i) + "]", array()[i], false};
}

QJsonObject JsonField::object() const {
  if (!value_.isObject()) fail("expected an object");
  return value_.toObject();
}

QJsonArray JsonField::array() const {
  if (!value_.isArray()) fail("expected an array");
  return value_.toArray();
}

void JsonField::onlyMembers(const QStringList& known) const {
  for (const QString& key : object().keys()) {
    if (!known.contains(key)) fail("unknown field " + quotedFileText(key.toStdString()));
  }
}

std::string JsonField::text(std::optional<std::string> fallback) const {
  if (!present() && fallback) return *fallback;
  if (!present()) fail("missing");
  if (!value_.isString()) fail("expected a text");
  return value_.toString().toStdString();
}

std::string JsonField::nonEmptyText() const {
  std::string t = text();
  if (t.empty()) fail("must not be empty");
  return t;
}

bool JsonField::flag(bool fallback) const {
  if (!present()) return fallback;
  if (!value_.isBool()) fail("expected true or false");
  return value_.toBool();
}

double JsonField::wholeNumber(double low, double high) const {
  if (!present()) fail("missing");
  const double d = value_.toDouble();
  if (!value_.isDouble() || std::floor(d) != d) fail("expected a whole number");
  if (d < low || d > high) {
    fail(QString::number(d, 'g', 12).toStdString() + " is outside " +
         QString::number(low, 'f', 0).toStdString() + ".." +
         QString::number(high, 'f', 0).toStdString());
  }
  return d;
}

// The fallback is returned as given, without the range check.
int JsonField::number(int low, int high, std::optional<int> fallback) const {
  if (!present() && fallback) return *fallback;
  return static_cast<int>(wholeNumber(low, high));
}

std::uint32_t JsonField::unsigned32() const {
  return static_cast<std::uint32_t>(wholeNumber(0, 4294967295.0));
}

std::vector<std::string> JsonField::texts() const {
  std::vector<std::string> out;
  if (!present()) return out;
  const QJsonArray a = array();
  for (qsizetype i = 0; i < a.size(); ++i) out.push_back(element(i).nonEmptyText());
  return out;
}

QJsonValue parseJsonFile(const QByteArray& json, const std::string& source,
                         const std::string& top) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  // A text JSON forbids is reported where it stands, also when Qt's reader
  // stumbled over it later (a raw NUL ends its reading of the text).
  const auto bad = findBadStringCharacter(json);
  if (bad && (error.error == QJsonParseError::NoError || bad->offset < error.offset)) {
    throw com::Error(com::codes::hostError,
                     source + ": " + lineAndColumn(json, bad->offset) + ": " + bad->what);
  }
  if (error.error != QJsonParseError::NoError) {
    throw com::Error(com::codes::hostError, source + ": " + lineAndColumn(json, error.offset) +
                                                ": " + error.errorString().toStdString());
  }
  // The scan works on the bytes because a parsed QJsonObject holds one value per name and can no
  // longer show a repetition.
  if (const auto duplicate = findDuplicateMember(json, top)) {
    throw com::Error(com::codes::hostError, source + ": " + duplicate->path + ": duplicate field " +
                                                quotedFileText(duplicate->name));
  }
  // An array at the top passes; a reader that needs an object refuses it through object().
  return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

}  // namespace kelvo::host
