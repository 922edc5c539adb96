#include "platform/replacing_file.h"

#include <utility>

namespace sd {

namespace {

// Raises unless the name holds nothing or a plain file of one name that may be written. Wine
// renames over a read-only file; Windows refuses, and so does this, on both.
void checkReplaceable(const std::string& name) {
  NameInfo info = ExamineName(name);
  int refusal = LinkRefusal(info);
  if (!refusal && (info.kind == NameKind::Directory || info.readOnly)) refusal = kErrorAccessDenied;
  if (refusal) throw EInOutError(name + ": " + SysErrorMessage(refusal), refusal);
}

}  // namespace

std::string TemporaryNameFor(const std::string& name) {
  return name + ".~";
}

ReplacingFile::ReplacingFile(std::string name) : name_(std::move(name)) {
  std::string temp = TemporaryNameFor(name_);
  DeleteFileName(temp);
  file_.Assign(temp);
  try {
    file_.RewriteNew();
  } catch (const EInOutError& e) {
    // Under Wine a link to nothing looks like nothing, and is taken.
    throw EInOutError(temp + ": " + e.what(), e.ErrorCode);
  }
}

ReplacingFile::~ReplacingFile() {
  if (done_) return;
  try {
    Discard();
  } catch (const EInOutError&) {
  }
}

void ReplacingFile::Write(const void* data, std::int32_t n) {
  file_.BlockWrite(data, n);
}

void ReplacingFile::Commit(Durability durability) {
  if (durability == Durability::Flushed) file_.Flush();
  checkReplaceable(name_);
  try {
    file_.CloseReplacing(name_);
  } catch (const EInOutError& e) {
    // The file there refused to go: a running program holds it open, say.
    throw EInOutError(name_ + ": " + e.what(), e.ErrorCode);
  }
  done_ = true;
}

void ReplacingFile::Discard() {
  done_ = true;
  try {
    file_.Close();
  } catch (const EInOutError&) {
  }
  RemoveFile(file_.Name());
}

}  // namespace sd
