#include "platform/classes.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace sd {

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  // The owner is told last, when the derived parts of this object are gone: Notification may
  // compare the pointer but must not use the component through it.
  if (owner_) owner_->remove(this);
}

void TComponent::DestroyComponents() {
  // Last made, first freed, as the components may refer to earlier ones.
  while (!components_.empty()) {
    TComponent* child = components_.back();
    // The child's destructor takes it out of components_ through remove(), which is what ends the
    // loop.
    delete child;
  }
}

void TComponent::remove(TComponent* child) {
  auto it = std::find(components_.begin(), components_.end(), child);
  if (it != components_.end()) components_.erase(it);
  Notification(child, true);
}

void TComponent::Notification(TComponent* component, bool removing) {
  (void)component, (void)removing;
}

void TComponent::SetName(const std::string& value) {
  if (value == name_) return;
  if (owner_ && !value.empty()) {
    TComponent* other = owner_->FindComponent(value);
    // Case is ignored, so renaming "ok" to "OK" finds this component itself, which is allowed.
    if (other && other != this)
      throw EPropertyError("A component named " + value + " already exists");
  }
  name_ = value;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameIgnoringCase(c->name_, name)) return c;
  }
  return nullptr;
}

void TComponent::SetEventName(const std::string& property, const std::string& handler) {
  if (handler.empty())
    eventNames_.erase(property);
  else
    eventNames_[property] = handler;
}

int TStrings::Add(const std::string& s) {
  items_.push_back(s);
  changed();
  return Count() - 1;
}

void TStrings::Delete(int index) {
  items_.erase(items_.begin() + index);
  changed();
}

void TStrings::Clear() {
  if (items_.empty()) return;
  items_.clear();
  changed();
}

void TStrings::Assign(const std::vector<std::string>& items) {
  items_ = items;
  changed();
}

void TStrings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF counts as one end: a, CR LF, CR LF, b gives "a", "" and "b".
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  Assign(lines);
}

std::string TStrings::Text() const {
  std::string out;
  for (const auto& s : items_) out += s + "\r\n";
  return out;
}

void TStrings::changed() {
  if (OnChange) OnChange();
}

}  // namespace sd
