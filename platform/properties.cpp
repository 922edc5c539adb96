#include "platform/properties.h"

#include <algorithm>
#include <map>

#include "platform/ascii_case.h"

namespace sd {

Value Value::Int(std::int64_t v) {
  return {Kind::Int, v, {}, {}};
}

Value Value::Float(std::string spelling) {
  return {Kind::Float, 0, std::move(spelling), {}};
}

Value Value::String(std::string v) {
  return {Kind::String, 0, std::move(v), {}};
}

Value Value::Ident(std::string v) {
  return {Kind::Ident, 0, std::move(v), {}};
}

Value Value::Set(std::vector<std::string> members) {
  return {Kind::Set, 0, {}, std::move(members)};
}

Value Value::List(std::vector<std::string> items) {
  return {Kind::List, 0, {}, std::move(items)};
}

bool Value::operator==(const Value& o) const {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Int:
      return i == o.i;
    case Kind::Float:
    case Kind::String:
      return s == o.s;
    case Kind::Ident:
      return SameIgnoringCase(s, o.s);
    case Kind::Set:
    case Kind::List:
      return list == o.list;
  }
  return false;
}

// Printable ASCII goes in quotes; everything else as #nnn, as the format has it.
static std::string quoteString(const std::string& s) {
  // Without this an empty string would come out as no text at all.
  if (s.empty()) return "''";
  std::string out;
  bool inQuotes = false;
  // Quotes open and close as the text moves between printable and other bytes, and a quote inside
  // is doubled: It's followed by a line feed becomes 'It''s'#10. The unsigned type makes bytes
  // from 0x80 up print as 128 to 255, not as negative numbers.
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F) {
      if (!inQuotes) out += '\'';
      inQuotes = true;
      if (c == '\'') out += '\'';
      out += static_cast<char>(c);
    } else {
      if (inQuotes) out += '\'';
      inQuotes = false;
      out += '#' + std::to_string(c);
    }
  }
  if (inQuotes) out += '\'';
  return out;
}

std::string Value::ToText() const {
  switch (kind) {
    case Kind::Int:
      return std::to_string(i);
    case Kind::Float:
      return s;
    case Kind::String:
      return quoteString(s);
    case Kind::Ident:
      return s;
    case Kind::Set: {
      std::string out = "[";
      for (std::size_t k = 0; k < list.size(); ++k) {
        if (k) out += ", ";
        out += list[k];
      }
      return out + "]";
    }
    case Kind::List: {
      std::string out = "(";
      // The line break comes before an item, so the closing parenthesis follows the last one
      // directly and an empty list is ().
      for (const auto& item : list) {
        out += '\n';
        out += quoteString(item);
      }
      return out + ")";
    }
  }
  return "";
}

int EnumInfo::Ordinal(std::string_view name) const {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (SameIgnoringCase(names[k], name)) return static_cast<int>(k);
  return -1;
}

// The result is a reference, so the answer for an ordinal out of range has to be a static string.
const std::string& EnumInfo::Name(int ordinal) const {
  static const std::string unknown = "?";
  if (ordinal < 0 || ordinal >= static_cast<int>(names.size())) return unknown;
  return names[ordinal];
}

const PropInfo* ClassInfo::FindProperty(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const auto& p : c->props)
      if (SameIgnoringCase(p.name, n)) return &p;
  return nullptr;
}

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const auto& f : c->fields)
      if (SameIgnoringCase(f.name, n)) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const auto& m : c->methods)
      if (SameIgnoringCase(m.name, n)) return &m;
  return nullptr;
}

// Lists the root's properties first and leaves out hidden ones, by keeping an entry only if
// FindProperty leads back to it. With A and B in the parent, and A again and C in the child, the
// result is B, the child's A, C.
std::vector<const PropInfo*> ClassInfo::Properties() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->parent) chain.push_back(c);
  std::vector<const PropInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& p : (*it)->props)
      if (FindProperty(p.name) == &p) out.push_back(&p);
  return out;
}

// Unlike Properties, this starts with the class's own fields, then its parents', and keeps those
// hidden by a field of the same name.
std::vector<const FieldInfo*> ClassInfo::Fields() const {
  std::vector<const FieldInfo*> out;
  for (const ClassInfo* c = this; c; c = c->parent)
    for (const auto& f : c->fields) out.push_back(&f);
  return out;
}

// A class counts as inheriting from itself. Classes are told apart by address, so a copy of a
// ClassInfo would not match.
bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    if (c == &other) return true;
  return false;
}

namespace {
struct Registry {
  // Held by pointer so that a ClassInfo keeps its address when the vector grows; parent links and
  // the references handed out depend on that.
  std::vector<std::unique_ptr<ClassInfo>> classes;
};
Registry& registry() {
  // Created at the first call, so classes can register while other static objects are still being
  // initialised.
  static Registry r;
  return r;
}
}  // namespace

void RegisterStandardClasses();

const ClassInfo& RegisterClass(ClassInfo info) {
  auto& r = registry();
  // Names are not checked for duplicates; FindClass returns the one registered first.
  r.classes.push_back(std::make_unique<ClassInfo>(std::move(info)));
  return *r.classes.back();
}

const ClassInfo* FindClass(std::string_view name) {
  RegisterStandardClasses();
  for (const auto& c : registry().classes)
    if (SameIgnoringCase(c->name, name)) return c.get();
  return nullptr;
}

std::vector<const ClassInfo*> RegisteredClasses() {
  RegisterStandardClasses();
  std::vector<const ClassInfo*> out;
  for (const auto& c : registry().classes) out.push_back(c.get());
  return out;
}

static std::string describe(const Value& v) {
  return v.ToText();
}

std::int64_t ValueToInt(const Value& v, std::string_view what) {
  if (v.kind == Value::Kind::Int) return v.i;
  throw EPropertyError(std::string(what) + ": integer expected, not " + describe(v));
}

bool ValueToBool(const Value& v, std::string_view what) {
  if (v.kind == Value::Kind::Ident) {
    if (SameIgnoringCase(v.s, "True")) return true;
    if (SameIgnoringCase(v.s, "False")) return false;
  }
  throw EPropertyError(std::string(what) + ": True or False expected, not " + describe(v));
}

std::string ValueToString(const Value& v, std::string_view what) {
  // A bare identifier is accepted as text as well as a quoted string.
  if (v.kind == Value::Kind::String || v.kind == Value::Kind::Ident) return v.s;
  throw EPropertyError(std::string(what) + ": text expected, not " + describe(v));
}

int ValueToEnum(const Value& v, const EnumInfo& info, std::string_view what) {
  if (v.kind == Value::Kind::Ident) {
    int ord = info.Ordinal(v.s);
    if (ord >= 0) return ord;
  }
  throw EPropertyError(std::string(what) + ": " + describe(v) + " is not a value of " +
                       info.typeName);
}

std::uint32_t ValueToSetBits(const Value& v, const EnumInfo& info, std::string_view what) {
  if (v.kind != Value::Kind::Set)
    throw EPropertyError(std::string(what) + ": set expected, not " + describe(v));
  std::uint32_t bits = 0;
  for (const auto& m : v.list) {
    int ord = info.Ordinal(m);
    if (ord < 0)
      throw EPropertyError(std::string(what) + ": " + m + " is not a value of " + info.typeName);
    // A member's ordinal is its bit number: the first and third names give 1 + 4 = 5. A repeated
    // member changes nothing. Ordinals must stay below 32, the width of the mask.
    bits |= 1u << ord;
  }
  return bits;
}

#if SD_FORM_WRITING
Value SetBitsToValue(std::uint32_t bits, const EnumInfo& info) {
  std::vector<std::string> members;
  // The reverse of ValueToSetBits: 5 gives the first and third names, in the enumeration's order.
  // Bits beyond the last name are dropped.
  for (std::size_t k = 0; k < info.names.size(); ++k)
    if (bits & (1u << k)) members.push_back(info.names[k]);
  return Value::Set(std::move(members));
}
#endif

void AssignStringsValue(TStrings& strings, const Value& v, std::string_view what) {
  // Checked before Assign, so a value of the wrong kind leaves the strings untouched.
  if (v.kind != Value::Kind::List)
    throw EPropertyError(std::string(what) + ": list of strings expected, not " + v.ToText());
  strings.Assign(v.list);
}

#if SD_FORM_WRITING
std::optional<Value> StringsValue(const TStrings& strings) {
  // An empty list yields no value, as distinct from a Value holding an empty list.
  if (strings.Count() == 0) return std::nullopt;
  return Value::List(strings.Items());
}
#endif

ClassBuilderBase::ClassBuilderBase(const char* name, const ClassInfo* parent) {
  info_.name = name;
  info_.parent = parent;
}

PropInfo& ClassBuilderBase::add(const char* name, PropKind kind,
                                void (*set)(const PropInfo&, TPersistent&, const Value&,
                                            PropertyContext&),
                                const Accessor& accessor, const EnumInfo* info) {
  // The entry is filled in place and returned by reference, so the caller can go on setting it.
  PropInfo& p = info_.props.emplace_back();
  p.name = name;
  p.kind = kind;
  p.enumInfo = info;
  p.set = set;
  p.accessor = accessor;
  return p;
}

void ClassBuilderBase::addField(const char* name, const ClassInfo& cls,
                                void (*bind)(const FieldInfo&, TComponent&, TComponent*),
                                const Accessor& member) {
  FieldInfo& f = info_.fields.emplace_back();
  f.name = name;
  // The address is kept, so cls must outlive this entry; registered classes do.
  f.cls = &cls;
  f.bind = bind;
  f.member = member;
}

void ClassBuilderBase::addMethod(const char* name, std::any (*bind)(const MethodInfo&, TComponent&),
                                 const std::type_info& type, const Accessor& method) {
  MethodInfo& m = info_.methods.emplace_back();
  m.name = name;
  m.bind = bind;
  m.type = &type;
  m.method = method;
}

// The roots of the class tree and what a persistent object knows of its class: here, because
// the class layer sits below the property tables.
const std::string& TPersistent::ClassName() const {
  return ClassType().name;
}

bool TPersistent::InheritsFrom(const ClassInfo& cls) const {
  return ClassType().InheritsFrom(cls);
}

const ClassInfo& TPersistent::StaticClass() {
  // The static makes registration happen once, at the first call. The null parent ends the climbs
  // through the class tree.
  static const ClassInfo& info = ClassBuilder<TPersistent>("TPersistent", nullptr).Register();
  return info;
}

// Building the entry calls TPersistent::StaticClass, so the parent is registered before its
// address is stored here.
const ClassInfo& TComponent::StaticClass() {
  // The name comes from the object line of a form resource, never from a property line.
  static const ClassInfo& info = ClassBuilder<TComponent>("TComponent", &TPersistent::StaticClass())
                                     .String("Name", &TComponent::Name, &TComponent::SetName)
                                     .Stored([](const TComponent&) { return false; })
                                     .NoDefault()
                                     .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                                     .Register();
  return info;
}

}  // namespace sd
