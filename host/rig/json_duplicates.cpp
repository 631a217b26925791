#include "host/rig/json_duplicates.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <set>
#include <vector>

namespace kelvo::host {

namespace {

struct Level {
  bool object;
  std::string path;
  std::set<std::string> names;  // an object's members so far
  std::string name;             // an object's member being read
  bool expectName = true;       // an object's next string is a name
  int index = 0;                // an array's element being read
};

// The text of a string token (quotes included) as its value.
std::string decoded(const QByteArray& token) {
  if (!token.contains('\\')) return token.mid(1, token.size() - 2).toStdString();
  const QJsonDocument doc = QJsonDocument::fromJson("[" + token + "]");
  return doc.array().at(0).toString().toStdString();
}

}  // namespace

std::optional<DuplicateMember> findDuplicateMember(const QByteArray& json, const std::string& top) {
  std::vector<Level> stack;
  const auto childPath = [&]() -> std::string {
    if (stack.empty()) return top;
    const Level& parent = stack.back();
    if (!parent.object) return parent.path + "[" + std::to_string(parent.index) + "]";
    // The top object's members go by their names alone.
    return stack.size() == 1 ? parent.name : parent.path + "." + parent.name;
  };
  for (qsizetype i = 0; i < json.size(); ++i) {
    const char c = json[i];
    switch (c) {
      case '{':
      case '[': {
        Level level{c == '{', childPath(), {}, {}, true, 0};
        stack.push_back(std::move(level));
        break;
      }
      case '}':
      case ']':
        if (!stack.empty()) stack.pop_back();
        break;
      case ',':
        if (!stack.empty()) {
          if (stack.back().object) {
            stack.back().expectName = true;
          } else {
            ++stack.back().index;
          }
        }
        break;
      case ':':
        if (!stack.empty()) stack.back().expectName = false;
        break;
      case '"': {
        const qsizetype start = i;
        for (++i; i < json.size() && json[i] != '"'; ++i) {
          if (json[i] == '\\') ++i;
        }
        if (stack.empty() || !stack.back().object || !stack.back().expectName) break;
        Level& object = stack.back();
        object.name = decoded(json.mid(start, i - start + 1));
        if (!object.names.insert(object.name).second) {
          return DuplicateMember{object.path, object.name};
        }
        break;
      }
      default:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace kelvo::host
