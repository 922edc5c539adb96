// The load and unload contract against a kernel that records its calls.
#include "padlink/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace padlink {
namespace {

// The tests run Load and WEP against a kernel whose answers they choose and whose calls they
// compare as text. RecordingKernel adds one string per call, so the comparison covers arguments
// and order together. Exit functions report through the shared exitLog pointer, which a test must
// aim at its own vector before they can run. The last test checks StandInKernel itself.
class RecordingKernel : public Kernel {
 public:
  bool heapOk = true;
  // 1 means that the caller is the last holder; 2 makes WEP skip exit processing.
  std::int16_t usage = 1;
  std::vector<std::string> calls;

  std::int16_t LocalInit(std::uint16_t segment, std::uint16_t start, std::uint16_t end) override {
    calls.push_back("LocalInit(" + std::to_string(segment) + "," + std::to_string(start) + "," +
                    std::to_string(end) + ")");
    return heapOk ? 1 : 0;
  }
  std::int16_t UnlockSegment(std::uint16_t segment) override {
    calls.push_back("UnlockSegment(" + std::to_string(segment) + ")");
    return 0;
  }
  std::uint32_t GetWinFlags() override {
    calls.push_back("GetWinFlags");
    // An arbitrary pattern that the load test expects back from WinFlags().
    return 0x25;
  }
  std::int16_t GetModuleUsage(std::uint16_t hInstance) override {
    calls.push_back("GetModuleUsage(" + std::to_string(hInstance) + ")");
    return usage;
  }
};

// Exit functions take no arguments, so they can reach a test's log only through a global.
std::vector<std::string>* exitLog;
void firstExit() {
  exitLog->push_back("first");
}
void secondExit() {
  exitLog->push_back("second");
}

TEST(Startup, LoadSetsUpTheHeapKeepsTheFlagsAndRunsLibMain) {
  // UnlockSegment receives 65535, which is -1 as a 16-bit word and means the current data segment
  // in 16-bit Windows. With a heap size of 0 both LocalInit and the unlock drop out, but LibMain
  // still runs.
  const struct {
    std::uint16_t heap;
    std::vector<std::string> calls;
    const char* why;
  } cases[] = {
      {1024, {"LocalInit(9,0,1024)", "GetWinFlags", "UnlockSegment(65535)"}, "the 1024-byte heap"},
      {0, {"GetWinFlags"}, "no heap: nothing to set up or unlock"},
  };
  for (const auto& c : cases) {
    RecordingKernel kernel;
    Startup startup(kernel);
    // 7 is the instance, which WEP later passes to GetModuleUsage; 9 is the data segment, which
    // goes to LocalInit.
    EXPECT_EQ(startup.Load(7, 9, c.heap, ""), 1) << c.why;
    EXPECT_EQ(kernel.calls, c.calls) << c.why;
    EXPECT_TRUE(startup.LibmainCalled()) << c.why;
    EXPECT_EQ(startup.WinFlags(), 0x25u) << c.why;
  }
}

TEST(Startup, AHeapThatCannotBeSetUpFailsTheLoadWithoutLibMain) {
  RecordingKernel kernel;
  kernel.heapOk = false;
  Startup startup(kernel);
  std::vector<std::string> log;
  exitLog = &log;
  ASSERT_TRUE(startup.AtExit(firstExit));

  EXPECT_EQ(startup.Load(7, 9, 1024, ""), 0);
  // The list ends at LocalInit: after its failure neither the flags nor the unlock are asked for.
  EXPECT_EQ(kernel.calls, std::vector<std::string>{"LocalInit(9,0,1024)"});
  EXPECT_FALSE(startup.LibmainCalled());

  // WEP returns at once: no usage count asked, no exit processing.
  kernel.calls.clear();
  EXPECT_EQ(startup.WEP(0), 1);
  EXPECT_TRUE(kernel.calls.empty());
  EXPECT_TRUE(log.empty());
}

TEST(Startup, WepAlwaysReturnsOneAndRunsExitProcessingOnlyForTheLastHolder) {
  const struct {
    std::int16_t bSystemExit;
    std::int16_t usage;
    std::vector<std::string> exits;
    const char* why;
  } cases[] = {
      {0, 1, {"second", "first"}, "the last holder, in reverse order of registration"},
      {1, 1, {"second", "first"}, "system shutdown"},
      {-1, 1, {"second", "first"}, "any non-zero value"},
      {0, 2, {}, "another program still holds the library"},
  };
  for (const auto& c : cases) {
    RecordingKernel kernel;
    kernel.usage = c.usage;
    Startup startup(kernel);
    std::vector<std::string> log;
    exitLog = &log;
    startup.AtExit(firstExit);
    startup.AtExit(secondExit);
    ASSERT_EQ(startup.Load(7, 9, 1024, ""), 1);
    // Drops the calls made by Load, so that the comparison below sees those of WEP alone.
    kernel.calls.clear();

    EXPECT_EQ(startup.WEP(c.bSystemExit), 1) << c.why;
    // The usage count is asked for in every row, also at system shutdown, where exit processing
    // runs whatever the answer.
    EXPECT_EQ(kernel.calls, std::vector<std::string>{"GetModuleUsage(7)"}) << c.why;
    EXPECT_EQ(log, c.exits) << c.why;
  }
}

TEST(Startup, ExitFunctionsRunOnceThoughWepIsCalledAgain) {
  RecordingKernel kernel;
  Startup startup(kernel);
  std::vector<std::string> log;
  exitLog = &log;
  startup.AtExit(firstExit);
  startup.Load(1, 1, 1024, "");
  EXPECT_EQ(startup.WEP(0), 1);
  // The kernel still reports one holder, so it is not the usage count that keeps the second call
  // from running firstExit again.
  EXPECT_EQ(startup.WEP(0), 1);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

// 1024 is the last size accepted and 1025 the first refused; a heap of 0 bytes fails as well. Each
// AddHolder raises the usage count by one.
TEST(StandInKernel, TheLocalHeapHoldsAtMost1024Bytes) {
  StandInKernel kernel;
  EXPECT_NE(kernel.LocalInit(1, 0, 1024), 0);
  EXPECT_EQ(kernel.LocalInit(1, 0, 1025), 0);
  EXPECT_EQ(kernel.LocalInit(1, 0, 0), 0);
  kernel.AddHolder();
  kernel.AddHolder();
  EXPECT_EQ(kernel.GetModuleUsage(1), 2);
}

}  // namespace
}  // namespace padlink
