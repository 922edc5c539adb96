// The joystick side against recorded event streams: a file of js_event
// records, and a pipe that a test writes to while the library reads.
#include "padlink/joystick.h"

#include <fcntl.h>
#include <linux/joystick.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "padlink/gameport.h"
#include "padlink/port_choice.h"
#include "padlink/sim_adapter.h"

namespace padlink {
namespace {

// The fields are time, value, type and number. The init flag marks the events with which the Linux
// driver reports the present state when a device is opened.
js_event axis(std::uint8_t number, std::int16_t value, bool init = false) {
  return {0, value, static_cast<std::uint8_t>(JS_EVENT_AXIS | (init ? JS_EVENT_INIT : 0)), number};
}
js_event button(std::uint8_t number, bool pressed, bool init = false) {
  return {0, static_cast<std::int16_t>(pressed),
          static_cast<std::uint8_t>(JS_EVENT_BUTTON | (init ? JS_EVENT_INIT : 0)), number};
}

// Gives each test its own folder for a recorded stream and removes it afterwards.
class RecordedStream : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/padlink-js-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Writes the records as raw structs, the form in which the device delivers them. The stream
  // closes on return, so the file is complete before anyone opens it; a second call overwrites the
  // first recording.
  std::string Record(const std::vector<js_event>& events) {
    const auto path = (dir_ / "js0").string();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(events.data()),
              static_cast<std::streamsize>(events.size() * sizeof(js_event)));
    return path;
  }

  std::filesystem::path dir_;
};

// The value is (position + 32767) * 100000 / 65534, rounded down: -16384 gives 16383 * 100000 /
// 65534 = 24999. Position -32768 would fall below zero and is held at 0.
TEST_F(RecordedStream, AxisPositionsMapLinearlyOntoZeroTo100Kohm) {
  const struct {
    std::int16_t position;
    std::uint32_t ohms;
    const char* why;
  } cases[] = {
      {-32767, 0, "full left"},
      {-32768, 0, "below the documented range"},
      {0, 50000, "centre"},
      {32767, 100000, "full right"},
      {-16384, 24999, "a quarter of the way"},
  };
  for (const auto& c : cases) {
    auto stick = OpenJoystick(Record({axis(0, c.position, true)}));
    ASSERT_NE(stick, nullptr);
    StickInputs inputs;
    stick->Update(inputs);
    // Fatal, because the next line reads the optional's value.
    ASSERT_TRUE(inputs.ohms[0].has_value()) << c.why;
    EXPECT_EQ(*inputs.ohms[0], c.ohms) << c.why;
  }
}

TEST_F(RecordedStream, StateIsKeptFromTheEvents) {
  auto stick = OpenJoystick(Record({
      axis(0, -32767, true),
      axis(1, 0, true),
      button(0, false, true),
      button(1, false, true),
      button(0, true),   // pressed, then
      axis(1, 32767),    // the stick pushed down,
      button(1, true),   // button 2 pressed
      button(1, false),  // and released again
      axis(5, 100),      // more axes and buttons than the adapter has: ignored
      button(7, true),
  }));
  ASSERT_NE(stick, nullptr);
  StickInputs inputs;
  stick->Update(inputs);
  // An axis at 0 ohms is not the same as one without a value; comparing with 0u fails for an empty
  // optional.
  EXPECT_EQ(inputs.ohms[0], 0u);
  EXPECT_EQ(inputs.ohms[1], 100000u);
  EXPECT_FALSE(inputs.ohms[2].has_value()) << "an axis the stream never named";
  EXPECT_FALSE(inputs.ohms[3].has_value());
  EXPECT_EQ(inputs.pressed, (std::array<bool, 4>{true, false, false, false}));
}

TEST_F(RecordedStream, TheAdapterReadsThroughTheStick) {
  SimAdapter sim(SimConfig{}, OpenJoystick(Record({axis(0, 0, true), button(3, true, true)})));
  ConfigGp(sim);
  EXPECT_EQ(FindGp(sim), -1) << "a stick is seen";
  // The pulse lasts 24200 + 11 * 50000 = 574200 ns, which is about 685 steps at 1193182 Hz; the
  // margin of 3 allows for the polling.
  EXPECT_NEAR(ReadGpAdSw(sim, 1), (24200 + 11 * 50000) * 1e-9 * 1193182, 3);
  EXPECT_EQ(ReadGpAdSw(sim, 2), -2) << "not in the stream";
  // Event button 3 clears bit 3, which leaves 0111.
  EXPECT_EQ(ReadGpDiSw(sim), 7) << "button 4 is switch 4";
}

TEST(JoystickPipe, EventsArriveWhileReadingAndAnEmptyPipeDoesNotBlock) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Opening the path under /proc gives the library a separate descriptor for the read end. It has
  // to happen before the close below, after which the path is gone.
  auto stick = OpenJoystick("/proc/self/fd/" + std::to_string(fds[0]));
  ASSERT_NE(stick, nullptr);
  close(fds[0]);  // the library holds its own descriptor
  // The assertion ends only this lambda, not the test.
  const auto send = [&](const void* data, std::size_t size) {
    ASSERT_EQ(write(fds[1], data, size), static_cast<ssize_t>(size));
  };

  StickInputs inputs;
  // The write end is still open, so a blocking read would wait here for ever.
  stick->Update(inputs);  // nothing written yet: must return at once
  EXPECT_FALSE(inputs.ohms[0].has_value());

  const js_event first = axis(0, 32767, true);
  send(&first, sizeof first);
  stick->Update(inputs);
  EXPECT_EQ(inputs.ohms[0], 100000u);

  // A record split across two writes counts once it is whole.
  const js_event second = button(2, true);
  // Three bytes are less than a record, so the library has to keep them until the rest arrives and
  // must not act on them yet.
  send(&second, 3);
  stick->Update(inputs);
  EXPECT_FALSE(inputs.pressed[2]);
  send(reinterpret_cast<const char*>(&second) + 3, sizeof second - 3);
  stick->Update(inputs);
  EXPECT_TRUE(inputs.pressed[2]);

  // Reads now report end of file, which must not be taken for a released button or a lost axis.
  close(fds[1]);  // the writer gone: the last state stays
  stick->Update(inputs);
  EXPECT_EQ(inputs.ohms[0], 100000u);
  EXPECT_TRUE(inputs.pressed[2]);
}

// A device that cannot be opened gives a null pointer, which the caller can test for.
TEST(Joystick, AMissingDeviceIsNotOpened) {
  EXPECT_EQ(OpenJoystick("/nonexistent/js0"), nullptr);
}

// Runs only where the default device is absent. The empty problem text shows that having no stick
// is a normal state, not an error.
TEST(Joystick, DefaultChoiceWithoutAStickIsNothingConnected) {
  if (std::filesystem::exists(kDefaultJoystick)) GTEST_SKIP() << "this machine has a joystick";
  auto opened = OpenPorts(DefaultChoice{}, HardwareAccess{});
  EXPECT_EQ(opened.description, "sim, nothing connected");
  EXPECT_EQ(opened.problem, "");
}

}  // namespace
}  // namespace padlink
