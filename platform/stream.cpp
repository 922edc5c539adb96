#include "platform/stream.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/ascii_case.h"
#include "platform/controls.h"
#include "platform/properties.h"

namespace sd {

namespace {

// Reads the tokens of the text format, one line of context at a time for error messages.
class Lexer {
 public:
  explicit Lexer(const std::string& text) : s_(text) {}

  int Line() const { return line_; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw EReadError(what + " (line " + std::to_string(line_) + ")");
  }

  // A // comment is skipped up to its newline but not past it, so the newline branch still counts
  // the line. Quoted text is scanned by readString itself, so a // inside a string stays text.
  void SkipBlanks() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/') {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  bool AtEnd() {
    SkipBlanks();
    return pos_ >= s_.size();
  }

  // Returns '\0' at the end of the text, which matches no token, so Expect then fails and Accept
  // returns false without a separate end check.
  char Peek() {
    SkipBlanks();
    return pos_ < s_.size() ? s_[pos_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("'") + c + "' expected");
    ++pos_;
  }

  bool Accept(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  // A name, possibly dotted (Font.Height, LabelStyle.AStyle3D).
  std::string Ident() {
    SkipBlanks();
    std::size_t start = pos_;
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) ||
                                s_[pos_] == '_' || (s_[pos_] == '.' && pos_ > start)))
      ++pos_;
    if (start == pos_) Fail("Name expected");
    return s_.substr(start, pos_ - start);
  }

  // The first character alone decides the kind of value. A bare word becomes an Ident value, left
  // for the property's setter to interpret.
  Value ReadValue() {
    char c = Peek();
    if (c == '\'' || c == '#') return Value::String(readString());
    if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c)))
      return readNumber();
    if (c == '[') return readSet();
    if (c == '(') return readList();
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Value::Ident(Ident());
    Fail("Value expected");
  }

 private:
  // 'text' pieces and #code characters, joined directly or with "+" across lines.
  std::string readString() {
    std::string out;
    for (;;) {
      char c = Peek();
      if (c == '\'') {
        ++pos_;
        for (;;) {
          if (pos_ >= s_.size() || s_[pos_] == '\n') Fail("Unterminated string");
          if (s_[pos_] == '\'') {
            // A doubled quote stands for one quote: 'It''s' yields It's. A single quote ends the
            // piece.
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
              out += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += s_[pos_++];
        }
      } else if (c == '#') {
        ++pos_;
        std::size_t start = pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        if (start == pos_) Fail("Character code expected after #");
        // strtol saturates on overflow, so an overlong run of digits also fails the range test
        // below. The code is appended as one byte: #65 adds A.
        long code = std::strtol(s_.substr(start, pos_ - start).c_str(), nullptr, 10);
        if (code < 0 || code > 255) Fail("Character code out of range");
        out += static_cast<char>(code);
      } else if (c == '+') {
        // A plus sign belongs to the string only if another piece follows. Otherwise position and
        // line are both put back, because Peek may have crossed newlines, and the caller meets the
        // plus sign itself.
        std::size_t save = pos_;
        int saveLine = line_;
        ++pos_;
        char next = Peek();
        if (next != '\'' && next != '#') {
          pos_ = save;
          line_ = saveLine;
          break;
        }
      } else {
        break;
      }
    }
    return out;
  }

  Value readNumber() {
    SkipBlanks();
    bool negative = false;
    if (s_[pos_] == '-' || s_[pos_] == '+') negative = s_[pos_++] == '-';
    if (pos_ < s_.size() && s_[pos_] == '$') {
      ++pos_;
      std::size_t start = pos_;
      while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      if (start == pos_) Fail("Hexadecimal digits expected");
      auto v = static_cast<std::int64_t>(
          std::strtoull(s_.substr(start, pos_ - start).c_str(), nullptr, 16));
      // $FFFFFFFF and the like are 32-bit values.
      if (pos_ - start == 8 && v > 0x7FFFFFFF) v -= 0x100000000LL;
      return Value::Int(negative ? -v : v);
    }
    std::size_t start = pos_;
    bool isFloat = false;
    while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) ||
                                s_[pos_] == '.' || s_[pos_] == 'e' || s_[pos_] == 'E')) {
      if (!std::isdigit(static_cast<unsigned char>(s_[pos_]))) isFloat = true;
      ++pos_;
    }
    if (start == pos_) Fail("Number expected");
    std::string digits = s_.substr(start, pos_ - start);
    // A float is passed on as text with its minus sign, so no precision is lost here; a leading
    // plus is dropped.
    if (isFloat) return Value::Float((negative ? "-" : "") + digits);
    std::int64_t v = std::strtoll(digits.c_str(), nullptr, 10);
    return Value::Int(negative ? -v : v);
  }

  Value readSet() {
    Expect('[');
    std::vector<std::string> members;
    // An empty [] gives an empty set. After a comma another name is required, so [a,] fails in
    // Ident.
    if (!Accept(']')) {
      do {
        members.push_back(Ident());
      } while (Accept(','));
      Expect(']');
    }
    return Value::Set(std::move(members));
  }

  Value readList() {
    Expect('(');
    std::vector<std::string> items;
    while (!Accept(')')) {
      char c = Peek();
      // This test also keeps the loop finite: on any other character readString would return an
      // empty string without moving forward. At the end of the text Peek gives '\0', which fails
      // here too.
      if (c != '\'' && c != '#') Fail("String expected in list");
      items.push_back(readString());
    }
    return Value::List(std::move(items));
  }

  const std::string& s_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

class Reader : public PropertyContext {
 public:
  Reader(TComponent& root, const std::string& text) : root_(root), lex_(text) {}

  void Read() {
    std::string keyword = lex_.Ident();
    if (!SameIgnoringCase(keyword, "object")) lex_.Fail("'object' expected");
    std::string name = lex_.Ident();
    lex_.Expect(':');
    std::string cls = lex_.Ident();
    if (!SameIgnoringCase(cls, root_.ClassName()))
      lex_.Fail("The form resource is for " + cls + ", not " + root_.ClassName());
    root_.BeginLoading();
    created_.push_back(&root_);
    root_.SetName(name);
    formName_ = name;
    readBody(root_);
    if (!lex_.AtEnd()) lex_.Fail("Text after the final 'end'");
    for (auto& f : fixups_) {
      TComponent* target = nullptr;
      if (!f.name.empty() && !SameIgnoringCase(f.name, "nil")) {
        target = SameIgnoringCase(f.name, formName_) ? &root_ : root_.FindComponent(f.name);
        if (!target) throw EReadError(f.where + ": the form has no component named " + f.name);
      }
      try {
        f.apply(target);
      } catch (const EReadError& e) {
        throw EReadError(f.where + ": " + e.what());
      }
    }
    for (const FieldInfo* field : root_.ClassType().Fields()) {
      if (!root_.FindComponent(field->name))
        throw EReadError(formName_ + "." + field->name +
                         ": the form resource has no component of that name");
    }
    for (TComponent* c : created_) c->Loaded();
  }

  std::any Handler(const std::string& name, const std::type_info& type) override {
    const MethodInfo* m = root_.ClassType().FindMethod(name);
    if (!m) throw EReadError(where_ + ": the form has no method named " + name);
    if (*m->type != type)
      throw EReadError(where_ + ": the method " + name + " does not take this event's parameters");
    return m->Bind(root_);
  }

  // where_ is copied into the entry because the next property overwrites it before the reference
  // is resolved.
  void Fixup(const std::string& componentName, std::function<void(TComponent*)> apply) override {
    fixups_.push_back({componentName, std::move(apply), where_});
  }

  TComponent& Component() override { return *current_; }

 private:
  struct PendingFixup {
    std::string name;
    std::function<void(TComponent*)> apply;
    std::string where;
  };

  void readBody(TComponent& component) {
    for (;;) {
      if (lex_.AtEnd()) lex_.Fail("'end' expected for " + component.Name());
      std::string word = lex_.Ident();
      if (SameIgnoringCase(word, "end")) return;
      if (SameIgnoringCase(word, "object")) {
        readChild(component);
        continue;
      }
      lex_.Expect('=');
      Value value = lex_.ReadValue();
      readProperty(component, word, value);
    }
  }

  std::string pathOf(const TComponent& c, const std::string& property) const {
    std::string path = formName_;
    if (&c != &root_) path += "." + c.Name();
    return path + "." + property;
  }

  void readProperty(TComponent& component, const std::string& path, const Value& value) {
    where_ = pathOf(component, path);
    std::string at = " (line " + std::to_string(lex_.Line()) + ")";
    TPersistent* target = &component;
    std::string rest = path;
    for (;;) {
      auto dot = rest.find('.');
      std::string head = rest.substr(0, dot);
      const PropInfo* p = target->ClassType().FindProperty(head);
      if (!p) throw EReadError(where_ + ": unknown property" + at);
      if (dot == std::string::npos) {
        if (p->kind == PropKind::Object) throw EReadError(where_ + ": is an object" + at);
        apply(*p, *target, value, at);
        return;
      }
      std::string tail = rest.substr(dot + 1);
      // The string-list spelling Items.Strings = (...).
      if (p->kind == PropKind::Strings && SameIgnoringCase(tail, "Strings")) {
        apply(*p, *target, value, at);
        return;
      }
      if (p->kind != PropKind::Object) throw EReadError(where_ + ": unknown property" + at);
      target = p->Object(*target);
      rest = tail;
    }
  }

  void apply(const PropInfo& p, TPersistent& target, const Value& value, const std::string& at) {
    // Component() reports the component whose block is being read, even when the target is an
    // object inside it, such as its Font.
    current_ = currentComponent_;
    try {
      p.Set(target, value, *this);
    } catch (const EReadError&) {
      throw;
    } catch (const std::exception& e) {
      throw EReadError(where_ + ": " + e.what() + at);
    }
  }

  void readChild(TComponent& parent) {
    std::string name = lex_.Ident();
    lex_.Expect(':');
    std::string clsName = lex_.Ident();
    std::string where = formName_ + "." + name;
    const ClassInfo* cls = FindClass(clsName);
    if (!cls || !cls->create) lex_.Fail(where + ": unknown class " + clsName);
    // Names must be unique across the whole form, not just within one parent, because the root
    // owns every component created here. Nesting decides only a control's parent.
    if (root_.FindComponent(name)) lex_.Fail(where + ": a component of that name already exists");
    TComponent* child = cls->create(&root_);
    child->BeginLoading();
    created_.push_back(child);
    child->SetName(name);
    if (auto* control = dynamic_cast<TControl*>(child)) {
      auto* container = dynamic_cast<TWinControl*>(&parent);
      if (!container) lex_.Fail(where + ": " + parent.Name() + " cannot hold controls");
      control->SetParent(container);
    }
    if (const FieldInfo* field = root_.ClassType().FindField(name)) {
      // The component's class may descend from the field's: a TCustomLabel field accepts a TLabel.
      // The check must precede Bind, which stores the pointer in the field.
      if (!cls->InheritsFrom(*field->cls))
        lex_.Fail(where + ": the form's field is a " + field->cls->name + ", not a " + clsName);
      field->Bind(root_, child);
    }
    // Restored afterwards because the parent's block can go on with more properties once the child
    // has ended.
    TComponent* saved = currentComponent_;
    currentComponent_ = child;
    readBody(*child);
    currentComponent_ = saved;
  }

  // Declared before currentComponent_ and current_, whose initialisers take its address; members
  // are initialised in declaration order.
  TComponent& root_;
  Lexer lex_;
  std::string formName_;
  std::string where_;
  TComponent* currentComponent_ = &root_;
  TComponent* current_ = &root_;
  std::vector<TComponent*> created_;
  std::vector<PendingFixup> fixups_;
};

}  // namespace

void ReadComponentResource(TComponent& root, const std::string& text) {
  Reader(root, text).Read();
}

}  // namespace sd
