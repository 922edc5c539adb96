// The form-resource writer, for tests: it writes a component back as text, which the reader
// then reads again. Shipped programs only read forms, so it is built with the tests alone.
#include "platform/stream_writer.h"

#include <optional>
#include <sstream>

#include "platform/controls.h"
#include "platform/properties.h"

static_assert(sd::kFormWriting, "the form writer needs the getters of a test build");

namespace sd {

namespace {

void writeProperties(std::ostringstream& out, const TPersistent& object, const std::string& prefix,
                     const std::string& indent) {
  for (const PropInfo* p : object.ClassType().Properties()) {
    if (p->stored && !p->stored(object)) continue;
    if (p->kind == PropKind::Object) {
      TPersistent* sub = p->Object(const_cast<TPersistent&>(object));
      if (sub) writeProperties(out, *sub, prefix + p->name + ".", indent);
      continue;
    }
    if (!p->get) continue;
    std::optional<Value> v = p->get(object);
    if (!v) continue;
    if (p->defaultValue && *v == *p->defaultValue) continue;
    std::string text = v->ToText();
    if (v->kind == Value::Kind::List) {
      // One string per line, indented under the property.
      std::string items;
      for (char c : text) items += c == '\n' ? "\n" + indent + "  " : std::string(1, c);
      text = items;
    }
    out << indent << prefix << p->name << " = " << text << "\n";
  }
}

void writeComponent(std::ostringstream& out, const TComponent& root, const TComponent& component,
                    const std::string& indent) {
  out << indent << "object " << component.Name() << ": " << component.ClassName() << "\n";
  writeProperties(out, component, "", indent + "  ");
  for (int i = 0; i < root.ComponentCount(); ++i) {
    const TComponent* c = root.Components(i);
    const auto* control = dynamic_cast<const TControl*>(c);
    bool isChild = control ? static_cast<const TComponent*>(control->Parent()) == &component
                           : &component == &root;
    if (isChild) writeComponent(out, root, *c, indent + "  ");
  }
  out << indent << "end\n";
}

}  // namespace

std::string WriteComponentResource(const TComponent& root) {
  std::ostringstream out;
  writeComponent(out, root, root, "");
  return out.str();
}

}  // namespace sd
