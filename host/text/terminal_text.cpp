/*
 * Makes text printable by walking it one UTF-8 sequence at a time. sequenceAt decides what counts
 * as a character both for the escaping in appendVisible and for the counting in shortened, so the
 * two agree on stray bytes and a cut never splits a valid sequence.
 */
#include "host/text/terminal_text.h"

#include <algorithm>

namespace kelvo::host {

namespace {

constexpr char digits[] = "0123456789abcdef";

void appendByte(std::string& out, unsigned char byte) {
  out += "\\x";
  out += digits[byte >> 4];
  out += digits[byte & 0xf];
}

// The length of the valid UTF-8 sequence at `i`, or 0 for a byte that
// starts none (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t sequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte's range shuts out what the lead alone cannot: E0 80 would be overlong, ED A0
    // the surrogate U+D800, F0 80 overlong, and F4 90 would start U+110000.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below: a sequence cut off by the end of the text would otherwise be
  // read past it.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

void appendVisible(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = sequenceAt(text, i);
    if (length == 0) {
      appendByte(out, c);
      // Only the one byte is skipped, so the next is judged afresh: E2 followed by 41 gives \xe2
      // and then A.
      ++i;
    } else if (length == 1 && (c < 0x20 || c == 0x7f)) {
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        appendByte(out, c);
      }
      ++i;
    } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      // U+0080..U+009F: a terminal takes some as escapes (U+009B starts one).
      const auto second = static_cast<unsigned char>(text[i + 1]);
      out += "\\u00";
      out += digits[second >> 4];
      out += digits[second & 0xf];
      i += 2;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendVisible(out, text);
  return out;
}

std::optional<Shortened> shortened(std::string_view text) {
  std::size_t characters = 0;
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size();) {
    // With a limit of 200 the cut falls where the 51st character starts. The walk goes on to the
    // end for the full count: 200 characters give nullopt, 201 give a head of 50. The head points
    // into the caller's text and must not outlive it.
    if (characters == longestShownText / 4) cut = std::min(cut, i);
    const std::size_t length = sequenceAt(text, i);
    i += length == 0 ? 1 : length;
    ++characters;
  }
  if (characters <= longestShownText) return std::nullopt;
  return Shortened{text.substr(0, cut), characters};
}

std::string shortVisibleText(std::string_view text) {
  const std::optional<Shortened> s = shortened(text);
  if (!s) return visibleText(text);
  // Shortened first and escaped after, so no escape is cut in half and the count is that of the
  // original text.
  return visibleText(s->head) + "... (" + std::to_string(s->characters) + " characters)";
}

}  // namespace kelvo::host
