#include "host/rig/rig_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

#include <cmath>
#include <set>

#include "host/rig/json_duplicates.h"
#include "host/rig/json_strings.h"
#include "host/text/terminal_text.h"
#include "platform/com/error.h"
#include "platform/com/regular_file.h"

namespace kelvo::host {

namespace {

// A text of the file as a complaint quotes it: escaped and shortened.
// Appended piece by piece: g++ 12 at -O2 takes "\"" + (a temporary string)
// for a copy beyond any object's size (a known false positive of
// -Wstringop-overflow).
std::string quoted(const std::string& text) {
  std::string result = "\"";
  result += shortVisibleText(text);
  result += '"';
  return result;
}

// Reads one JSON value at a field path; every complaint names the path.
class Field {
 public:
  Field(const std::string& source, std::string path, QJsonValue value)
      : source_(source), path_(std::move(path)), value_(std::move(value)) {}

  [[noreturn]] void fail(const std::string& what) const {
    throw com::Error(com::codes::hostError, source_ + ": " + path_ + ": " + what);
  }

  bool present() const { return !value_.isUndefined(); }
  const std::string& path() const { return path_; }

  Field member(const char* name) const {
    return {source_, path_ + "." + name, object().value(QLatin1String(name))};
  }
  Field element(qsizetype i) const {
    return {source_, path_ + "[" + std::to_string(i) + "]", array()[i]};
  }

  QJsonObject object() const {
    if (!value_.isObject()) fail("expected an object");
    return value_.toObject();
  }
  QJsonArray array() const {
    if (!value_.isArray()) fail("expected an array");
    return value_.toArray();
  }
  // Fails for a member not in `known`, so a misspelt field is not ignored.
  void onlyMembers(const QStringList& known) const {
    for (const QString& key : object().keys()) {
      if (!known.contains(key)) fail("unknown field " + quoted(key.toStdString()));
    }
  }

  std::string text(std::optional<std::string> fallback = std::nullopt) const {
    if (!present() && fallback) return *fallback;
    if (!present()) fail("missing");
    if (!value_.isString()) fail("expected a text");
    return value_.toString().toStdString();
  }
  std::string nonEmptyText() const {
    std::string t = text();
    if (t.empty()) fail("must not be empty");
    return t;
  }
  bool flag(bool fallback) const {
    if (!present()) return fallback;
    if (!value_.isBool()) fail("expected true or false");
    return value_.toBool();
  }
  int number(int low, int high, std::optional<int> fallback = std::nullopt) const {
    if (!present() && fallback) return *fallback;
    if (!present()) fail("missing");
    const double d = value_.toDouble();
    if (!value_.isDouble() || std::floor(d) != d) fail("expected a whole number");
    if (d < low || d > high) {
      fail(QString::number(d, 'g', 12).toStdString() + " is outside " + std::to_string(low) + ".." +
           std::to_string(high));
    }
    return static_cast<int>(d);
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    if (!present()) return out;
    const QJsonArray a = array();
    for (qsizetype i = 0; i < a.size(); ++i) out.push_back(element(i).nonEmptyText());
    return out;
  }

 private:
  const std::string& source_;
  std::string path_;
  QJsonValue value_;
};

RigChannel readChannel(const Field& f) {
  f.onlyMembers({"name", "action", "min", "max", "noFade"});
  RigChannel c;
  c.name = f.member("name").nonEmptyText();
  c.action = f.member("action").text(std::string());
  c.min = f.member("min").number(0, 255, 0);
  c.max = f.member("max").number(0, 255, 255);
  c.noFade = f.member("noFade").flag(false);
  if (c.min > c.max) {
    f.fail("min " + std::to_string(c.min) + " is above max " + std::to_string(c.max));
  }
  return c;
}

RigDevice readDevice(const Field& f) {
  f.onlyMembers({"name", "id", "type", "ddf", "comment", "start", "invertedPan", "invertedTilt",
                 "channels", "colors", "gobos"});
  RigDevice d;
  d.name = f.member("name").nonEmptyText();
  d.id = f.member("id").nonEmptyText();
  d.type = f.member("type").text(std::string());
  d.ddf = f.member("ddf").text(std::string());
  d.comment = f.member("comment").text(std::string());
  d.invertedPan = f.member("invertedPan").flag(false);
  d.invertedTilt = f.member("invertedTilt").flag(false);
  d.colors = f.member("colors").texts();
  d.gobos = f.member("gobos").texts();
  const Field channels = f.member("channels");
  // A device without a DMX address has neither a start nor channels.
  if (!f.member("start").present() && !channels.present()) {
    d.start = 0;
    return d;
  }
  d.start = f.member("start").number(1, 1024);
  const QJsonArray list = channels.array();
  if (list.isEmpty()) channels.fail("a device needs at least one channel");
  for (qsizetype i = 0; i < list.size(); ++i)
    d.channels.push_back(readChannel(channels.element(i)));
  if (d.last() > 1024) {
    channels.fail(std::to_string(d.channelCount()) + " channels from " + std::to_string(d.start) +
                  " run past channel 1024");
  }
  for (const char* special : {"Pan", "PanFine", "Tilt", "TiltFine"}) {
    int seen = 0;
    for (const RigChannel& c : d.channels) seen += c.action == special ? 1 : 0;
    if (seen > 1)
      channels.fail("more than one channel with the action \"" + std::string(special) + "\"");
  }
  return d;
}

std::string range(const RigDevice& d) {
  return std::to_string(d.start) + ".." + std::to_string(d.last());
}

// Devices may not share a channel or an id.
void checkPatch(const Field& devices, const Rig& rig) {
  std::set<std::string> ids;
  for (std::size_t i = 0; i < rig.devices.size(); ++i) {
    const RigDevice& d = rig.devices[i];
    const Field at = devices.element(static_cast<qsizetype>(i));
    if (!ids.insert(d.id).second) at.member("id").fail(quoted(d.id) + " is used by another device");
    for (std::size_t j = 0; j < i; ++j) {
      const RigDevice& o = rig.devices[j];
      if (d.start <= o.last() && o.start <= d.last()) {
        at.member("start").fail("channels " + range(d) + " overlap devices[" + std::to_string(j) +
                                "] " + quoted(o.name) + " (" + range(o) + ")");
      }
    }
  }
}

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

Rig parseRig(const QByteArray& json, const std::string& source) {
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
  if (const auto duplicate = findDuplicateMember(json, "rig")) {
    throw com::Error(com::codes::hostError, source + ": " + duplicate->path + ": duplicate field " +
                                                quoted(duplicate->name));
  }
  const Field top(source, "rig",
                  doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
  top.onlyMembers({"devices"});
  const Field devices(source, "devices", top.object().value(QLatin1String("devices")));
  Rig rig;
  const QJsonArray list = devices.array();
  for (qsizetype i = 0; i < list.size(); ++i) rig.devices.push_back(readDevice(devices.element(i)));
  checkPatch(devices, rig);
  return rig;
}

Rig readRigFile(const std::string& path) {
  std::string json;
  try {
    json = com::readRegularFile(path, maxRigFileBytes, "a rig file");
  } catch (const com::Error& e) {
    throw com::Error(com::codes::hostError, e.description());
  }
  return parseRig(QByteArray::fromStdString(json), path);
}

Rig defaultRig() {
  QFile file(QStringLiteral(":/kelvo-host/rig/default_rig.json"));
  if (!file.open(QIODevice::ReadOnly)) {
    throw com::Error(com::codes::hostError, "the embedded default rig is missing");
  }
  return parseRig(file.readAll(), "default rig");
}

}  // namespace kelvo::host
