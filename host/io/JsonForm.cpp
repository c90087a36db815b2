#include "host/io/JsonForm.h"

#include <cmath>
#include <cstdio>

#include "host/io/Files.h"

namespace host::jsonform_detail {
namespace {

// Deeper documents are refused before they reach any recursive code.
constexpr int kMaxDepth = 64;

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendFloat(std::string& out, double value, bool single) {
  // JSON has no NaN or infinity; a number that cannot be written reads back as 0.
  if (!std::isfinite(value)) {
    out += "0.0";
    return;
  }
  char buf[40];
  const auto result = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value))
                             : std::to_chars(buf, buf + sizeof buf, value);
  const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  out += text;
  // Keep whole numbers recognisable as floats.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void AppendBreak(std::string& out, int depth) {
  out += '\n';
  out.append(static_cast<std::size_t>(depth), '\t');
}

namespace {

// Whether arrays and objects nest deeper than `limit` in the text (brackets in strings do not
// count). One pass before parsing: a per-value callback in the library's parser makes it rescan a
// list at the end of every element, which is quadratic in the list's length.
bool NestedDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

bool ParseDocument(std::string_view text, nlohmann::json& doc, std::string& error) {
  text = files::StripBom(text);
  if (NestedDeeperThan(text, kMaxDepth)) {
    error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return false;
  }
  try {
    doc = nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    std::string what = e.what();
    // Drop the library's "[json.exception.parse_error.101] " tag.
    if (const auto close = what.find("] "); !what.empty() && what[0] == '[' && close != std::string::npos) {
      what.erase(0, close + 2);
    }
    error = "not valid JSON: " + what;
    return false;
  }
  return true;
}

std::string_view KindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "an unknown value";
  }
}

bool Fail(std::string& error, const std::string& path, std::string_view reason) {
  error = path.empty() ? std::string(reason) : path + ": " + std::string(reason);
  return false;
}

}  // namespace host::jsonform_detail
