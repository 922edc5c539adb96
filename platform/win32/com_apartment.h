#pragma once
// COM on the program's threads. The directory dialog and the accessible objects that screen
// readers ask our forms for need OLE on the program's thread, started at its first use; a run
// that uses neither never starts it, and the first window comes up sooner. The shell's link
// objects work in any apartment, on whichever thread saves or reads a link.

namespace sd::win32 {

// True once OLE has been initialised on this thread.
bool EnsureOle();
// Ends what EnsureOle started, when the backend goes.
void EndOle();

// COM on the calling thread for the life of this object: the multithreaded apartment, joined
// and left again, or the single-threaded apartment the thread is in already (OLE's). The
// multithreaded apartment makes no window, so a run that shows none (/S) never starts the
// display driver, and a worker thread can make links beside another.
class ThreadCom {
 public:
  ThreadCom();
  ThreadCom(const ThreadCom&) = delete;
  ThreadCom& operator=(const ThreadCom&) = delete;
  ~ThreadCom();
  // False when COM cannot be used on this thread.
  bool Usable() const { return usable_; }

 private:
  bool joined_ = false;
  bool usable_ = false;
};

}  // namespace sd::win32
