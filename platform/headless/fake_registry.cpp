#include "platform/headless/fake_registry.h"

#include "platform/ascii_case.h"

namespace sd::headless {

std::string FakeRegistry::fold(const std::string& s) {
  return AsciiUpperCase(s);
}

std::string FakeRegistry::Dump() const {
  std::string text;
  for (const auto& [key, k] : keys_) {
    text += key + "\n";
    for (const RegistryValue& v : k.values) {
      text += "  " + v.name + " = ";
      // Strings are quoted and numbers are not, so the text "5" and the number 5 dump differently.
      if (const auto* s = std::get_if<std::string>(&v.data))
        text += "\"" + *s + "\"\n";
      else
        text += std::to_string(std::get<std::uint32_t>(v.data)) + "\n";
    }
  }
  return text;
}

bool FakeRegistry::HasKey(const std::string& key) const {
  return keys_.count(fold(key)) > 0;
}

std::optional<RegistryValue> FakeRegistry::Value(const std::string& key,
                                                 const std::string& name) const {
  auto it = keys_.find(fold(key));
  if (it == keys_.end()) return std::nullopt;
  for (const RegistryValue& v : it->second.values)
    if (fold(v.name) == fold(name)) return v;
  return std::nullopt;
}

bool FakeRegistry::Write(const std::string& key, const std::vector<RegistryValue>& values) {
  if (!writable_) return false;
  // Creates the key if needed, even when the list of values is empty.
  Key& k = keys_[fold(key)];
  for (const RegistryValue& value : values) {
    bool replaced = false;
    for (RegistryValue& old : k.values) {
      if (fold(old.name) == fold(value.name)) {
        // Replaces name, type and data but keeps the position, so rewriting a value does not
        // reorder the dump.
        old = value;
        replaced = true;
      }
    }
    if (!replaced) k.values.push_back(value);
  }
  return true;
}

std::optional<std::string> FakeRegistry::ReadString(const std::string& key,
                                                    const std::string& name) const {
  auto v = Value(key, name);
  if (!v) return std::nullopt;
  // A value that holds a number reads as absent here.
  if (const auto* text = std::get_if<std::string>(&v->data)) return *text;
  return std::nullopt;
}

bool FakeRegistry::Delete(const std::string& key) {
  if (!deletable_) return false;
  // Deleting a key that is not there also succeeds.
  keys_.erase(fold(key));
  return true;
}

}  // namespace sd::headless
