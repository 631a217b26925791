#pragma once

// Inside the library only: argument checks for the list view's dispatch
// members. com::Args' own checks are not exported from the component-model
// library, so these follow the same rules inline: trailing not-supplied
// arguments count as absent.

#include <cstddef>
#include <string>

#include "platform/com/dispatch.h"

namespace forms::detail {

inline void expectArgs(const com::Args& args, std::size_t min, std::size_t max) {
  std::size_t n = args.size();
  while (n > min && args[n - 1].isMissing()) --n;
  if (n < min || n > max) {
    const std::string wanted =
        min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    throw com::Error::wrongArguments(
        args.member(), "expects " + wanted + " argument(s), got " + std::to_string(args.size()));
  }
}

inline void expectArgs(const com::Args& args, std::size_t n) {
  expectArgs(args, n, n);
}

// Argument i, or `fallback` when it was left out.
inline const com::Variant& optionalArg(const com::Args& args, std::size_t i,
                                       const com::Variant& fallback) {
  if (i >= args.size() || args[i].isMissing()) return fallback;
  return args[i];
}

}  // namespace forms::detail
