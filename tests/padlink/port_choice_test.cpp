// PADLINK_PORTS: what it asks for, and what the library falls back to.
#include "padlink/port_choice.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "padlink/gameport.h"

namespace padlink {
namespace {

// The tests follow a port setting through its two stages. ParsePortChoice turns the text into one
// alternative of a variant, with BadChoice carrying a message, and OpenPorts turns that
// alternative into a port object, a description and a problem text. Hardware answers are supplied
// through a HardwareAccess built by access(), so the outcome does not depend on the rights or
// timers of the machine. A fallback is checked by running the game-port routines on the port it
// returns.
TEST(PortChoice, SimFields) {
  const struct {
    const char* value;
    // An empty optional is an axis that is not connected, while 0 is a connected axis without
    // resistance. Index 0 is axis 1.
    std::array<std::optional<std::uint32_t>, 4> ohms;
    // Index 0 is switch 1, so "pressed=1,4" sets elements 0 and 3.
    std::array<bool, 4> pressed;
    std::uint32_t io, loop;
    const char* why;
  } cases[] = {
      {"sim", {}, {}, 1000, 1000, "defaults: nothing connected"},
      {"sim:", {}, {}, 1000, 1000, "no fields"},
      {"sim:axes=1000,-,0,100000",
       {1000, std::nullopt, 0, 100000},
       {},
       1000,
       1000,
       "four axes, one not connected"},
      {"sim:axes=2500",
       {2500, std::nullopt, std::nullopt, std::nullopt},
       {},
       1000,
       1000,
       "missing axes are not connected"},
      {"sim:pressed=1,4", {}, {true, false, false, true}, 1000, 1000, "switches 1 and 4"},
      {"sim:pressed=", {}, {}, 1000, 1000, "no switch pressed"},
      {"sim:io=500;loop=250", {}, {}, 500, 250, "bus and loop times"},
      {"sim:loop=0;;axes=7;",
       {7, std::nullopt, std::nullopt, std::nullopt},
       {},
       1000,
       0,
       "empty fields are skipped"},
  };
  for (const auto& c : cases) {
    const auto choice = ParsePortChoice(c.value);
    // get_if gives null when the text parsed to another alternative, so the assertion below must
    // come before sim is used.
    const auto* sim = std::get_if<SimChoice>(&choice);
    ASSERT_NE(sim, nullptr) << c.value;
    EXPECT_EQ(sim->config.inputs.ohms, c.ohms) << c.why;
    EXPECT_EQ(sim->config.inputs.pressed, c.pressed) << c.why;
    EXPECT_EQ(sim->config.ioNs, c.io) << c.why;
    EXPECT_EQ(sim->config.loopNs, c.loop) << c.why;
  }
}

// Empty parts are judged by where they stand: an empty field between semicolons is skipped, but an
// empty item between commas in axes is an error. Field names and the leading word must match
// exactly, so "SIM" and "joysticks" are refused.
TEST(PortChoice, BadValuesAreExplained) {
  const struct {
    const char* value;
    // A fragment of the message rather than the whole, so the wording around it can change without
    // breaking the row.
    const char* messagePart;
  } cases[] = {
      {"sim:axes=1,2,3,4,5", "at most four"},
      {"sim:axes=abc", "'abc' is not a resistance"},
      {"sim:axes=-5", "'-5' is not a resistance"},
      {"sim:axes=1,,2", "'' is not a resistance"},
      {"sim:axes=100000001", "'100000001' is not a resistance"},
      {"sim:pressed=0", "'0' is not a switch number"},
      {"sim:pressed=5", "'5' is not a switch number"},
      {"sim:pressed=1;pressed=x", "'x' is not a switch number"},
      {"sim:io=-1", "io: '-1' is not a time"},
      {"sim:loop=1e3", "loop: '1e3' is not a time"},
      {"sim:io=1000000001", "not a time"},
      {"sim:speed=3", "unknown field 'speed'"},
      {"sim:axes", "'axes' has no '='"},
      {"simulator", "expected sim[:fields], joystick[:device] or hardware"},
      {"SIM", "expected sim"},
      {"joysticks", "expected sim"},
  };
  for (const auto& c : cases) {
    const auto choice = ParsePortChoice(c.value);
    const auto* bad = std::get_if<BadChoice>(&choice);
    ASSERT_NE(bad, nullptr) << c.value;
    EXPECT_NE(bad->message.find(c.messagePart), std::string::npos)
        << c.value << " gave: " << bad->message;
    // The message must also quote the complete setting, not just the faulty item: for
    // "sim:pressed=1;pressed=x" it holds both 'x' and the whole text.
    EXPECT_NE(bad->message.find(c.value), std::string::npos) << "names the value";
  }
}

TEST(PortChoice, OtherChoices) {
  EXPECT_TRUE(std::holds_alternative<DefaultChoice>(ParsePortChoice(nullptr)));
  // An empty variable counts the same as one that is not set.
  EXPECT_TRUE(std::holds_alternative<DefaultChoice>(ParsePortChoice("")));
  EXPECT_TRUE(std::holds_alternative<HardwareChoice>(ParsePortChoice("hardware")));
  const auto plain = ParsePortChoice("joystick");
  ASSERT_TRUE(std::holds_alternative<JoystickChoice>(plain));
  // A bare "joystick" is valid and leaves the device empty; the parser does not fill in a path.
  EXPECT_EQ(std::get<JoystickChoice>(plain).device, "");
  const auto named = ParsePortChoice("joystick:/dev/input/js3");
  ASSERT_TRUE(std::holds_alternative<JoystickChoice>(named));
  EXPECT_EQ(std::get<JoystickChoice>(named).device, "/dev/input/js3");
}

// portError: what every port request answers (0 grants it).
HardwareAccess access(int portError, std::optional<std::string> timerList, bool root = false) {
  // Both lambdas capture by value, so the returned object stays usable after this function's
  // arguments are gone. The port number is ignored: every port gets the same answer.
  return {[portError](std::uint16_t) { return portError; }, [timerList] { return timerList; },
          root};
}

// Any fallback must read as nothing connected.
void expectNothingConnected(PortIo& io, const std::string& why) {
  // 0 is the answer for no stick, -1 for one that was found.
  EXPECT_EQ(FindGp(io), 0) << why;
  // -2 is what an axis gives when its one-shot never runs out within the poll limit.
  EXPECT_EQ(ReadGpAdSw(io, 1), -2) << why;
  // Open switches read as 1, so four open ones give binary 1111.
  EXPECT_EQ(ReadGpDiSw(io), 15) << why;
}

// Each row ends in the same simulated port with nothing connected, and differs in the problem
// text. Hardware needs two things: the port request must be granted, and the timer list must be
// readable and must not name the PIT. An unreadable list is therefore a refusal too.
TEST(OpenPorts, WhatCannotBeHadFallsBackToNothingConnected) {
  // The timer list here is harmless, so in the hardware row that uses it the refused port request
  // is the sole obstacle.
  const HardwareAccess refused = access(EPERM, "Clock Event Device: lapic-deadline\n");
  const struct {
    PortChoice choice;
    HardwareAccess hardware;
    const char* problemPart;
  } cases[] = {
      {BadChoice{"PADLINK_PORTS=x: wrong"}, refused, "PADLINK_PORTS=x: wrong"},
      {JoystickChoice{"/nonexistent/js0"}, refused, "joystick /nonexistent/js0 cannot be opened"},
      {HardwareChoice{}, refused,
       "no access to I/O port 0x201 (ioperm needs root or CAP_SYS_RAWIO)"},
      // Root refused is a missing capability (a container), not a want of rights.
      {HardwareChoice{}, access(EPERM, std::nullopt, true), "ioperm refused root (EPERM)"},
      // Any other failure is named as the system gave it, for root or not.
      {HardwareChoice{}, access(ENOSYS, std::nullopt, true),
       "ioperm failed: Function not implemented (errno 38)"},
      {HardwareChoice{}, access(EINVAL, std::nullopt), "ioperm failed: Invalid argument"},
      {HardwareChoice{}, access(0, "Clock Event Device: pit\n"), "clock runs on the PIT"},
      {HardwareChoice{}, access(0, std::nullopt), "cannot read /proc/timer_list"},
  };
  for (const auto& c : cases) {
    auto opened = OpenPorts(c.choice, c.hardware);
    // io must be set even when a problem is reported, since the caller goes on to use it.
    ASSERT_NE(opened.io, nullptr) << c.problemPart;
    EXPECT_EQ(opened.description, "sim, nothing connected") << c.problemPart;
    EXPECT_NE(opened.problem.find(c.problemPart), std::string::npos) << opened.problem;
    expectNothingConnected(*opened.io, c.problemPart);
  }
}

TEST(OpenPorts, SimIsWhatWasAskedFor) {
  SimConfig config;
  // Index 1 is axis 2, the one read at the end of this test.
  config.inputs.ohms[1] = 20000;
  // Port access is refused here on purpose: a simulated port needs none, so no problem may be
  // reported.
  auto opened = OpenPorts(SimChoice{config}, access(EPERM, std::nullopt));
  EXPECT_EQ(opened.description, "sim");
  EXPECT_EQ(opened.problem, "");
  EXPECT_EQ(FindGp(*opened.io), -1);
  // A positive reading shows that the configured resistance reached the adapter; -2 would mean the
  // axis was lost on the way.
  EXPECT_GT(ReadGpAdSw(*opened.io, 2), 0);
}

TEST(OpenPorts, HardwareIsOfferedWhenNothingStandsAgainstIt) {
  // Only opened, never used: a test must not touch the machine's timer.
  auto opened = OpenPorts(HardwareChoice{}, access(0, "Clock Event Device: hpet\n"));
  // The port request is granted and the list names hpet, so neither objection from the fallback
  // table applies.
  ASSERT_NE(opened.io, nullptr);
  EXPECT_EQ(opened.description, "hardware");
  EXPECT_EQ(opened.problem, "");
}

// The name after "Clock Event Device:" has to be exactly pit once the blanks around it are
// dropped. One matching line among several is enough, and the last line may lack its newline.
TEST(TimerList, ThePitAsAClockEventDevice) {
  const struct {
    const char* text;
    bool expected;
    const char* why;
  } cases[] = {
      {"Tick Device: mode:     1\nClock Event Device: pit\n max_delta_ns:   27461866\n", true,
       "the PIT drives the tick"},
      {"Clock Event Device: lapic-deadline\nClock Event Device: pit", true,
       "one of several, at the end without a newline"},
      {"Clock Event Device:\tpit  \r\n", true, "blanks around the name"},
      {"Clock Event Device: lapic-deadline\n event_handler:  hrtimer_interrupt\n", false,
       "local APIC timer"},
      {"Clock Event Device: hpet\n", false, "HPET"},
      {"Clock Event Device: pitx\n", false, "another name that starts with pit"},
      {"Clock Event Device: <NULL>\n", false, "no device"},
      {"clocksource: pit\n", false, "a clock source is not a clock-event device"},
      {"", false, "empty"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerListNamesPit(c.text), c.expected) << c.why;
}

}  // namespace
}  // namespace padlink
