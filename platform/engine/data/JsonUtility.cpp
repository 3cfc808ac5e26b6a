/*
 * Holds the parts of the JSON utility that need no templates. The Append functions add one value
 * to the end of the caller's string, and the templates in the header call them field by field;
 * ParseObject and FindMember serve the reading side. Values that JSON cannot carry are replaced
 * while writing, whereas bad input text throws JsonError.
 */
#include "engine/data/JsonUtility.h"

#include <charconv>
#include <cmath>

namespace engine::detail {
namespace {

// Length of the well-formed UTF-8 sequence at the start of text, 0 when it is not well formed.
size_t Utf8SequenceLength(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  // Below 0xC2 are stray continuation bytes and the overlong leads 0xC0 and 0xC1; from 0xF5 on,
  // the code point would exceed U+10FFFF.
  size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || text.size() < length) return 0;
  unsigned char second = byte(1);
  // Some leads narrow the second byte: the raised lows after 0xE0 and 0xF0 shut out overlong
  // forms, the lowered high after 0xF4 anything above U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;  // no surrogates
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (second < low || second > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      size_t length = Utf8SequenceLength(text.substr(i));
      if (length == 0) {
        // Replaces one byte and tries again at the next, so no valid text after it is lost: 0xE2
        // 0x82 "A" gives two U+FFFD and then "A".
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[c >> 4];
          out += hex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

void AppendInteger(std::string& out, long long value) {
  // Enough for the longest 64-bit value, 20 characters with its sign, so the conversion cannot run
  // out of room.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendUnsigned(std::string& out, unsigned long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Separate from AppendDouble because 0.1f widened to double would print as 0.10000000149011612
// instead of 0.1.
void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // "-0" would read back as the integer 0.
  if (value == 0.0f && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  // Shortest text that reads back as the same float: the shop compares prices for equality.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendDouble(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (value == 0.0 && std::signbit(value)) {
    out += "-0.0";
    return;
  }
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

std::optional<nlohmann::ordered_json> ParseObject(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    throw JsonError("malformed JSON at byte " + std::to_string(error.byte));
  } catch (const nlohmann::json::exception& error) {
    // A number too large for a double and the like: as malformed for the caller.
    throw JsonError(std::string("malformed JSON: ") + error.what());
  }
  if (!json.is_object()) throw JsonError("JSON text is not an object");
  return json;
}

// Points into `object`, so the result is valid only while that lives unchanged. Null lets
// JsonReader leave the field alone.
const nlohmann::ordered_json* FindMember(const nlohmann::ordered_json& object, std::string_view name) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() == name) return &it.value();
  }
  return nullptr;
}

}  // namespace engine::detail
