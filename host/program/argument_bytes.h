#pragma once

// The command line's values as the bytes the system gave: a file name that
// is not UTF-8 decodes to a text that names another file, so the paths the
// parser read are taken back from the raw arguments they came from.

#include <QString>
#include <string>
#include <vector>

namespace kelvo::host {

class ArgumentBytes {
 public:
  // The arguments as the system gave them, the program's name first; none
  // when only their decoded texts are known.
  explicit ArgumentBytes(std::vector<std::string> raw);

  // The bytes of the value the parser read for --`option` (an empty option:
  // a plain argument): the first argument not taken yet that holds it, after
  // "--option" or as "--option=VALUE"; the value's UTF-8 when none does.
  std::string of(const QString& option, const QString& value);

 private:
  std::vector<std::string> raw_;
  std::vector<QString> decoded_;
  std::vector<bool> taken_;
};

}  // namespace kelvo::host
