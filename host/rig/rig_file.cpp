/*
 * Builds a Rig from JSON, throwing at the first rule broken. The file and the embedded default
 * both pass through parseRig to readRig, which has readDevice and readChannel check what each
 * device shows by itself. checkPatch comes last because it compares devices with each other, and
 * it relies on the rig's devices standing in the same order as the array's entries.
 */
#include "host/rig/rig_file.h"

#include <QFile>

#include <set>

#include "platform/com/error.h"
#include "platform/com/regular_file.h"

namespace kelvo::host {

namespace {

using Field = JsonField;

RigChannel readChannel(const Field& f) {
  f.onlyMembers({"name", "action", "min", "max", "noFade"});
  RigChannel c;
  c.name = f.member("name").nonEmptyText();
  c.action = f.member("action").text(std::string());
  c.min = f.member("min").number(0, 255, 0);
  c.max = f.member("max").number(0, 255, 255);
  c.noFade = f.member("noFade").flag(false);
  // Each limit has passed its own range check, but the pair can still be reversed: min 200 with
  // max 100 fails here, while equal values pass.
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
    // Set explicitly, since RigDevice starts out with 1.
    d.start = 0;
    return d;
  }
  // Reached when at least one of the two is given, so both are now required: channels alone fail
  // as a missing start, a start alone fails because the absent channels are no array.
  d.start = f.member("start").number(1, 1024);
  const QJsonArray list = channels.array();
  if (list.isEmpty()) channels.fail("a device needs at least one channel");
  for (qsizetype i = 0; i < list.size(); ++i)
    d.channels.push_back(readChannel(channels.element(i)));
  // Five channels from 1020 end at 1020 + 5 - 1 = 1024 and fit; a sixth would not.
  if (d.last() > 1024) {
    channels.fail(std::to_string(d.channelCount()) + " channels from " + std::to_string(d.start) +
                  " run past channel 1024");
  }
  // "Dimmer" is not in this list, so a device may have several dimmer channels.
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
    if (!ids.insert(d.id).second)
      at.member("id").fail(quotedFileText(d.id) + " is used by another device");
    for (std::size_t j = 0; j < i; ++j) {
      const RigDevice& o = rig.devices[j];
      // Two ranges meet when each starts no later than the other ends: 1..10 and 10..12 share
      // channel 10. A device without an address has start 0 and last() -1, so one of the two
      // comparisons fails and it overlaps nothing.
      if (d.start <= o.last() && o.start <= d.last()) {
        at.member("start").fail("channels " + range(d) + " overlap devices[" + std::to_string(j) +
                                "] " + quotedFileText(o.name) + " (" + range(o) + ")");
      }
    }
  }
}

}  // namespace

Rig readRig(const JsonField& rig) {
  rig.onlyMembers({"devices"});
  const Field devices = rig.member("devices");
  Rig out;
  const QJsonArray list = devices.array();
  for (qsizetype i = 0; i < list.size(); ++i) out.devices.push_back(readDevice(devices.element(i)));
  checkPatch(devices, out);
  return out;
}

Rig parseRig(const QByteArray& json, const std::string& source) {
  return readRig(JsonField::top(source, "rig", parseJsonFile(json, source, "rig")));
}

// A read failure keeps its description but is thrown again with the host error code. parseRig
// stays outside the try because its complaints already carry that code.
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
