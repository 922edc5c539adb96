#include "padlink/sim_config.h"

#include <charconv>
#include <vector>

namespace padlink {
namespace {

// Empty parts are kept: "1,,2" gives three, and empty text gives one empty part, not none.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool parseNumber(std::string_view text, std::uint32_t max, std::uint32_t& out) {
  if (text.empty()) return false;
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text, so "12k" fails, as do signs and spaces. On failure out
  // stays untouched.
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

// Appends rather than adds strings: GCC 12 gives a false -Wrestrict on operator+.
template <typename... Parts>
bool fail(std::string* error, const Parts&... parts) {
  // A null error pointer is allowed. The result is false either way, so that callers can return it
  // directly.
  if (error) {
    error->clear();
    (error->append(std::string_view(parts)), ...);
  }
  return false;
}

bool parseAxes(std::string_view value, StickInputs& inputs, std::string* error) {
  const auto items = split(value, ',');
  if (items.size() > 4) return fail(error, "axes: at most four values");
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A dash leaves the axis as it is, by default unconnected; "5000,-" sets only the first of the
    // four.
    if (items[i] == "-") continue;
    std::uint32_t ohms;
    if (!parseNumber(items[i], kMaxOhms, ohms))
      return fail(error, "axes: '", items[i],
                  "' is not a resistance in ohms (0 to 100000000) or '-'");
    inputs.ohms[i] = ohms;
  }
  return true;
}

bool parsePressed(std::string_view value, StickInputs& inputs, std::string* error) {
  // Without this test the split would yield one empty item, which is not a valid number;
  // "pressed=" therefore closes nothing.
  if (value.empty()) return true;
  for (const auto item : split(value, ',')) {
    std::uint32_t number;
    if (!parseNumber(item, 4, number) || number == 0)
      return fail(error, "pressed: '", item, "' is not a switch number 1 to 4");
    inputs.pressed[number - 1] = true;
  }
  return true;
}

bool parseTime(std::string_view name, std::string_view value, std::uint32_t& out,
               std::string* error) {
  if (!parseNumber(value, kMaxTimeNs, out))
    return fail(error, name, ": '", value, "' is not a time in nanoseconds (0 to 1000000000)");
  return true;
}

}  // namespace

std::optional<SimConfig> ParseSimConfig(std::string_view text, std::string* error) {
  SimConfig config;
  if (text.empty()) return config;
  for (const auto field : split(text, ';')) {
    // Lets a trailing or doubled semicolon pass.
    if (field.empty()) continue;
    const std::size_t eq = field.find('=');
    if (eq == std::string_view::npos) {
      fail(error, "'", field, "' has no '='");
      return std::nullopt;
    }
    const auto name = field.substr(0, eq);
    const auto value = field.substr(eq + 1);
    bool ok;
    if (name == "axes")
      ok = parseAxes(value, config.inputs, error);
    else if (name == "pressed")
      ok = parsePressed(value, config.inputs, error);
    else if (name == "io")
      ok = parseTime(name, value, config.ioNs, error);
    else if (name == "loop")
      ok = parseTime(name, value, config.loopNs, error);
    else
      ok = fail(error, "unknown field '", name, "' (expected axes, pressed, io or loop)");
    if (!ok) return std::nullopt;
  }
  return config;
}

}  // namespace padlink
