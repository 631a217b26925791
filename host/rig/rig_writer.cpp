/*
 * Builds the JSON for a Rig from the inside out, channel to device to rig, and saves it. What it
 * leaves out must match what readDevice and readChannel fill in: a default changed on one side
 * only would alter rigs on their way through a file.
 */
#include "host/rig/rig_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "host/rig/rig_file.h"
#include "platform/com/error.h"
#include "platform/com/whole_file.h"

namespace kelvo::host {

namespace {

QString jsonText(const std::string& s) {
  return QString::fromStdString(s);
}

void putText(QJsonObject& o, const char* field, const std::string& value) {
  if (!value.empty()) o.insert(QLatin1String(field), jsonText(value));
}

QJsonArray texts(const std::vector<std::string>& values) {
  QJsonArray a;
  for (const std::string& v : values) a.append(jsonText(v));
  return a;
}

QJsonObject channel(const RigChannel& c) {
  QJsonObject o{{"name", jsonText(c.name)}};
  putText(o, "action", c.action);
  if (c.min != 0) o.insert("min", c.min);
  if (c.max != 255) o.insert("max", c.max);
  if (c.noFade) o.insert("noFade", true);
  return o;
}

QJsonObject device(const RigDevice& d) {
  // Written even when empty, so that parseRig refuses such a device in writeRigFile.
  QJsonObject o{{"name", jsonText(d.name)}, {"id", jsonText(d.id)}};
  putText(o, "type", d.type);
  putText(o, "ddf", d.ddf);
  putText(o, "comment", d.comment);
  // Start and channels are left out together, the form readDevice takes for no address; a written
  // 0 would be outside 1..1024.
  if (d.start != 0) {
    o.insert("start", d.start);
    QJsonArray channels;
    for (const RigChannel& c : d.channels) channels.append(channel(c));
    o.insert("channels", channels);
  }
  if (d.invertedPan) o.insert("invertedPan", true);
  if (d.invertedTilt) o.insert("invertedTilt", true);
  if (!d.colors.empty()) o.insert("colors", texts(d.colors));
  if (!d.gobos.empty()) o.insert("gobos", texts(d.gobos));
  return o;
}

}  // namespace

QJsonObject rigObject(const Rig& rig) {
  QJsonArray devices;
  for (const RigDevice& d : rig.devices) devices.append(device(d));
  return QJsonObject{{"devices", devices}};
}

QByteArray rigJson(const Rig& rig) {
  return QJsonDocument(rigObject(rig)).toJson(QJsonDocument::Indented);
}

void writeHostFile(const QByteArray& bytes, const std::string& path, const std::string& what) {
  try {
    com::writeWholeFile(path, std::string_view(bytes.constData(), bytes.size()));
  } catch (const com::WriteFailure& e) {
    throw com::Error(com::codes::hostError, what + " cannot be saved: " + e.what());
  }
}

void writeRigFile(const Rig& rig, const std::string& path) {
  const QByteArray json = rigJson(rig);
  // Called for its exception only, and the Rig it returns is dropped. It must come before the
  // write; `path` merely names the source in a complaint.
  parseRig(json, path);
  writeHostFile(json, path, "the rig");
}

}  // namespace kelvo::host
