#include "sim_config.h"

#include <charconv>
#include <vector>

namespace padlink {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool parse_number(std::string_view text, uint32_t max, uint32_t& out) {
  if (text.empty()) return false;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > max) return false;
  out = static_cast<uint32_t>(value);
  return true;
}

// Appends rather than adds strings: GCC 12 gives a false -Wrestrict on operator+.
template <typename... Parts>
bool fail(std::string* error, const Parts&... parts) {
  if (error) {
    error->clear();
    (error->append(std::string_view(parts)), ...);
  }
  return false;
}

bool parse_axes(std::string_view value, StickInputs& inputs, std::string* error) {
  const auto items = split(value, ',');
  if (items.size() > 4) return fail(error, "axes: at most four values");
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == "-") continue;
    uint32_t ohms;
    if (!parse_number(items[i], kMaxOhms, ohms))
      return fail(error, "axes: '", items[i],
                  "' is not a resistance in ohms (0 to 100000000) or '-'");
    inputs.ohms[i] = ohms;
  }
  return true;
}

bool parse_pressed(std::string_view value, StickInputs& inputs, std::string* error) {
  if (value.empty()) return true;
  for (const auto item : split(value, ',')) {
    uint32_t number;
    if (!parse_number(item, 4, number) || number == 0)
      return fail(error, "pressed: '", item, "' is not a switch number 1 to 4");
    inputs.pressed[number - 1] = true;
  }
  return true;
}

bool parse_time(std::string_view name, std::string_view value, uint32_t& out, std::string* error) {
  if (!parse_number(value, kMaxTimeNs, out))
    return fail(error, name, ": '", value, "' is not a time in nanoseconds (0 to 1000000000)");
  return true;
}

}  // namespace

std::optional<SimConfig> parse_sim_config(std::string_view text, std::string* error) {
  SimConfig config;
  if (text.empty()) return config;
  for (const auto field : split(text, ';')) {
    if (field.empty()) continue;
    const size_t eq = field.find('=');
    if (eq == std::string_view::npos) {
      fail(error, "'", field, "' has no '='");
      return std::nullopt;
    }
    const auto name = field.substr(0, eq);
    const auto value = field.substr(eq + 1);
    bool ok;
    if (name == "axes")
      ok = parse_axes(value, config.inputs, error);
    else if (name == "pressed")
      ok = parse_pressed(value, config.inputs, error);
    else if (name == "io")
      ok = parse_time(name, value, config.io_ns, error);
    else if (name == "loop")
      ok = parse_time(name, value, config.loop_ns, error);
    else
      ok = fail(error, "unknown field '", name, "' (expected axes, pressed, io or loop)");
    if (!ok) return std::nullopt;
  }
  return config;
}

}  // namespace padlink
