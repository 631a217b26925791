/*
 * Converts a Show to JSON and back, and moves it to and from disk. Reading goes through parseShow,
 * which walks the document with JsonField, refuses unknown members and out-of-range values, and
 * hands the larger sections to their own readers; showJson builds the document for writing.
 * writeShowFile runs that output through parseShow before saving, so the two directions must
 * change together: a member written but not named in the matching onlyMembers call makes the save
 * fail. The effects, dmx and units sections stay unset when the file lacks them, and are then not
 * written.
 */
#include "host/show/show_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>

#include "host/rig/json_field.h"
#include "host/rig/rig_file.h"
#include "host/rig/rig_writer.h"
#include "platform/com/error.h"
#include "platform/com/regular_file.h"

namespace kelvo::host {

namespace {

constexpr int channels = ChannelOutput::channelCount;

// [{"channel": 1, "level": 255}, ...]
std::vector<std::pair<int, int>> readLevels(const JsonField& f) {
  std::vector<std::pair<int, int>> levels;
  const QJsonArray list = f.array();
  for (qsizetype i = 0; i < list.size(); ++i) {
    const JsonField at = f.element(i);
    at.onlyMembers({"channel", "level"});
    // The range checked here is what lets parseShow use channel - 1 as an array index and narrow
    // the level to a byte without a second check.
    levels.emplace_back(at.member("channel").number(1, channels),
                        at.member("level").number(0, 255));
  }
  return levels;
}

QJsonArray levelsJson(const std::vector<std::pair<int, int>>& levels) {
  QJsonArray list;
  for (const auto& [channel, level] : levels) {
    list.append(QJsonObject{{"channel", channel}, {"level", level}});
  }
  return list;
}

std::vector<Scene> readScenes(const JsonField& f) {
  std::vector<Scene> scenes;
  // A show without this member has an empty list, which leaves 0 as the sole currentScene that
  // parseShow accepts.
  if (!f.present()) return scenes;
  const QJsonArray list = f.array();
  for (qsizetype i = 0; i < list.size(); ++i) {
    const JsonField at = f.element(i);
    at.onlyMembers({"name", "levels"});
    scenes.push_back({at.member("name").nonEmptyText(), readLevels(at.member("levels"))});
  }
  return scenes;
}

ShowEffects readEffects(const JsonField& f) {
  f.onlyMembers({"bpm", "beatSource", "speed", "effect", "soundToLight"});
  // Absent members take the struct's own defaults, so effects holding just a bpm of 90 get speed
  // 128 and the analyser.
  const ShowEffects defaults;
  ShowEffects e;
  e.bpm = f.member("bpm").number(1, 999, defaults.bpm);
  const std::string source = f.member("beatSource").text("analyser");
  if (source != "analyser" && source != "tool") {
    f.member("beatSource").fail(quotedFileText(source) + " is neither \"analyser\" nor \"tool\"");
  }
  e.beatSource = source == "tool" ? 2 : 1;
  e.speed = f.member("speed").number(0, 255, defaults.speed);
  e.effect = f.member("effect").number(0, 99, defaults.effect);
  e.soundToLight = f.member("soundToLight").flag(defaults.soundToLight);
  return e;
}

DmxSettings readDmx(const JsonField& f) {
  f.onlyMembers({"out", "in", "olaPort"});
  DmxSettings dmx;
  const JsonField out = f.member("out");
  if (out.present()) {
    const QJsonArray list = out.array();
    if (list.size() > 2) out.fail("at most two universes, not " + std::to_string(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
      dmx.outUniverses.push_back(out.element(i).unsigned32());
    }
    if (dmx.outUniverses.size() == 2 && dmx.outUniverses[0] == dmx.outUniverses[1]) {
      out.fail("the two universes are the same");
    }
  }
  if (f.member("in").present()) dmx.inUniverse = f.member("in").unsigned32();
  dmx.port = static_cast<std::uint16_t>(f.member("olaPort").number(1, 65535, dmx.port));
  // The settings' own check throws std::invalid_argument; passing its text to fail ties it to the
  // dmx object in the file, like the errors above.
  try {
    checkDmxSettings(dmx);
  } catch (const std::invalid_argument& e) {
    f.fail(e.what());
  }
  return dmx;
}

ShowUnits readUnits(const JsonField& f) {
  f.onlyMembers({"levels", "channels"});
  ShowUnits units;
  units.levels = f.member("levels").text(units.levels);
  if (units.levels != "0-255" && units.levels != "percent" && units.levels != "hex") {
    f.member("levels").fail(quotedFileText(units.levels) +
                            " is none of \"0-255\", \"percent\" and \"hex\"");
  }
  units.channels = f.member("channels").text(units.channels);
  if (units.channels != "universe.slot" && units.channels != "absolute") {
    f.member("channels")
        .fail(quotedFileText(units.channels) + " is neither \"universe.slot\" nor \"absolute\"");
  }
  return units;
}

}  // namespace

Show parseShow(const QByteArray& json, const std::string& source) {
  const JsonField top = JsonField::top(source, "show", parseJsonFile(json, source, "show"));
  const JsonField version = top.member("version");
  // Tested before onlyMembers, which would refuse a rig file for its devices member and hide the
  // more useful hint. A file with both version and devices gets past here and is refused there.
  if (!version.present() && top.member("devices").present()) {
    top.fail("this is a rig file, not a show (Rig > Open rig file... opens it)");
  }
  top.onlyMembers({"version", "name", "file", "rig", "desk", "master", "submasters", "scenes",
                   "currentScene", "effects", "dmx", "units"});
  if (version.number(1, 1000000) > showVersion) {
    version.fail("version " + std::to_string(version.number(1, 1000000)) +
                 " is newer than this kelvo-host reads (" + std::to_string(showVersion) + ")");
  }
  Show show;
  show.project.name = top.member("name").nonEmptyText();
  show.project.baseFilename = top.member("file").text(show.project.name);
  show.rig = readRig(top.member("rig"));
  const JsonField desk = top.member("desk");
  if (desk.present()) {
    // Tracks the channels already given, since show.desk alone cannot tell a given level of 0 from
    // an unset one. Channel 5 listed twice sets seen[4] at the first entry and fails at the
    // second. Channels the file leaves out stay at 0.
    std::array<bool, channels> seen{};
    const auto levels = readLevels(desk);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const auto [channel, level] = levels[i];
      const auto slot = static_cast<std::size_t>(channel - 1);
      if (seen[slot]) {
        desk.element(static_cast<qsizetype>(i))
            .fail("channel " + std::to_string(channel) + " is given twice");
      }
      seen[slot] = true;
      show.desk[slot] = static_cast<std::uint8_t>(level);
    }
  }
  show.master = top.member("master").number(0, 255, 255);
  const JsonField submasters = top.member("submasters");
  if (submasters.present()) {
    const QJsonArray list = submasters.array();
    // The count must match exactly, which keeps the index below inside the array; leaving the
    // member out altogether keeps the submasters at 0.
    if (list.size() != ChannelOutput::submasterCount) {
      submasters.fail("expected " + std::to_string(ChannelOutput::submasterCount) +
                      " levels, not " + std::to_string(list.size()));
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
      show.submasters[static_cast<std::size_t>(i)] = submasters.element(i).number(0, 255);
    }
  }
  show.scenes = readScenes(top.member("scenes"));
  // Needs show.scenes filled first, as its size is the upper limit. Both ends are allowed: with
  // three scenes, 0 to 3 pass and 4 fails.
  show.currentScene = top.member("currentScene").number(0, static_cast<int>(show.scenes.size()), 0);
  if (top.member("effects").present()) show.effects = readEffects(top.member("effects"));
  if (top.member("dmx").present()) show.dmx = readDmx(top.member("dmx"));
  if (top.member("units").present()) show.units = readUnits(top.member("units"));
  return show;
}

Show readShowFile(const std::string& path) {
  std::string json;
  try {
    json = com::readRegularFile(path, maxShowFileBytes, "a show file");
  } catch (const com::Error& e) {
    // Keeps the description but replaces the code, so a com::Error from reading reaches the caller
    // as hostError. Parsing stays outside the try, so its errors pass through unchanged.
    throw com::Error(com::codes::hostError, e.description());
  }
  return parseShow(QByteArray::fromStdString(json), path);
}

QByteArray showJson(const Show& show) {
  QJsonObject top{{"version", showVersion},
                  {"name", QString::fromStdString(show.project.name)},
                  {"file", QString::fromStdString(show.project.baseFilename)},
                  {"rig", rigObject(show.rig)}};
  std::vector<std::pair<int, int>> desk;
  // Zero levels are left out, since parseShow reads an absent channel as 0. The index becomes a
  // channel counted from 1: desk[4] at 200 is written as channel 5, level 200.
  for (std::size_t i = 0; i < show.desk.size(); ++i) {
    if (show.desk[i] != 0) desk.emplace_back(static_cast<int>(i) + 1, show.desk[i]);
  }
  top.insert("desk", levelsJson(desk));
  top.insert("master", show.master);
  QJsonArray submasters;
  for (int level : show.submasters) submasters.append(level);
  top.insert("submasters", submasters);
  QJsonArray scenes;
  for (const Scene& scene : show.scenes) {
    scenes.append(QJsonObject{{"name", QString::fromStdString(scene.name)},
                              {"levels", levelsJson(scene.levels)}});
  }
  top.insert("scenes", scenes);
  top.insert("currentScene", show.currentScene);
  if (const auto& e = show.effects) {
    top.insert("effects", QJsonObject{{"bpm", e->bpm},
                                      {"beatSource", e->beatSource == 2 ? "tool" : "analyser"},
                                      {"speed", e->speed},
                                      {"effect", e->effect},
                                      {"soundToLight", e->soundToLight}});
  }
  if (const auto& d = show.dmx) {
    QJsonObject dmx;
    QJsonArray out;
    // A double holds each unsigned 32-bit number exactly, whereas an int would turn those above
    // 2147483647 negative.
    for (std::uint32_t u : d->outUniverses) out.append(static_cast<double>(u));
    dmx.insert("out", out);
    if (d->inUniverse) dmx.insert("in", static_cast<double>(*d->inUniverse));
    dmx.insert("olaPort", d->port);
    top.insert("dmx", dmx);
  }
  if (const auto& u = show.units) {
    top.insert("units", QJsonObject{{"levels", QString::fromStdString(u->levels)},
                                    {"channels", QString::fromStdString(u->channels)}});
  }
  return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

void writeShowFile(const Show& show, const std::string& path) {
  const QByteArray json = showJson(show);
  // Run for its failures alone; the parsed show is dropped. A show that could not be opened again,
  // such as one with an empty project name or a master of 300, fails here before writeHostFile is
  // reached, so a file already at path stays as it was.
  parseShow(json, path);
  writeHostFile(json, path, "the show");
}

}  // namespace kelvo::host
