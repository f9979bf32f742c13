// The runner's contract: command line, presets and scripted input.
#include <gtest/gtest.h>

#include "Engine/App/Options.hpp"
#include "Engine/App/ScriptedInput.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"

namespace {

// The strings in args belong to this function and are gone once it returns, yet argv points
// straight into them. The tests read fields such as scene afterwards, so the returned options have
// to hold their own copies of the text.
std::optional<eng::Options> Parse(std::vector<std::string> args, std::string& error) {
  // Slot 0 is the program name, as in a real argv, so the first argument under test sits at index
  // 1. The cast only satisfies the char* type; writing through it to a string literal would be
  // undefined behaviour.
  std::vector<char*> argv{const_cast<char*>("shardfall")};
  for (auto& a : args) argv.push_back(a.data());
  return eng::ParseOptions(int(argv.size()), argv.data(), error);
}

// One command line carries many options at once, so an option that swallowed too many or too few
// of the following words would shift those after it and fail the later checks.
TEST(AppOptions, ParsesTheRunnerContract) {
  std::string error;
  auto o = Parse({"--headless",
                  "--fps",
                  "30",
                  "--scene",
                  "Stage-Blue Portal First",
                  "--dev",
                  "--frames",
                  "90",
                  "--seed",
                  "7",
                  "--set",
                  "Jump=1",
                  "--set-text",
                  "Code=12",
                  "--dump",
                  "Player",
                  "--dump",
                  "GameController",
                  "--size",
                  "640x360",
                  "--report",
                  "r.json",
                  "--clear-tag",
                  "Enemies"},
                 error);
  // This has to be an ASSERT: the lines below dereference o, which is empty when parsing failed.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->fps, 30);
  EXPECT_EQ(o->scene, "Stage-Blue Portal First");
  EXPECT_TRUE(o->dev);
  EXPECT_EQ(o->clearTags, std::vector<std::string>{"Enemies"});
  EXPECT_EQ(*o->frames, 90);
  EXPECT_EQ(*o->seed, 7u);
  // Both --set and --set-text feed one list, kept in command-line order. Index 1 is therefore
  // Code=12, and forceText is what keeps that "12" from being stored as an integer.
  ASSERT_EQ(o->presets.size(), 2u);
  EXPECT_TRUE(o->presets[1].forceText);
  EXPECT_EQ(o->dumpNames, (std::vector<std::string>{"Player", "GameController"}));
  EXPECT_EQ(o->width, 640);
  EXPECT_EQ(o->height, 360);
}

// Beyond plain typos, the rows cover text that a C number parser would accept: "inf", "nan",
// "0x10" and " 5" with its leading space. "1e300" and "2000000" are proper numbers but too large
// for a run length. "Speed=1.0e39" is a decimal beyond the float range of about 3.4e38, so it is
// refused here and not quietly turned into text.
TEST(AppOptions, RejectsMalformedValues) {
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--fps", "0"},
                                                                            {"--fps"},
                                                                            {"--set", "=3"},
                                                                            {"--set", "novalue"},
                                                                            {"--size", "12"},
                                                                            {"--frames", "x"},
                                                                            {"--seconds", "inf"},
                                                                            {"--seconds", "nan"},
                                                                            {"--seconds", "1e300"},
                                                                            {"--seconds", "0x10"},
                                                                            {"--seconds", "-1"},
                                                                            {"--seconds", " 5"},
                                                                            {"--seconds", "2000000"},
                                                                            {"--set", "Speed=1.0e39"},
                                                                            {"--bogus"}}) {
    // A fresh string for each row, so a message left by an earlier row cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(Parse(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(AppOptions, SecondsAreDecimal) {
  // Only the first row spells out std::pair. It fixes the element type, and the braced rows after
  // it convert to that type.
  for (auto [text, seconds] : {std::pair{"0", 0.0}, {"2.5", 2.5}, {"3600", 3600.0}, {"1e3", 1000.0}, {".5", 0.5}}) {
    std::string error;
    auto o = Parse({"--seconds", text}, error);
    ASSERT_TRUE(o) << text << ": " << error;
    EXPECT_DOUBLE_EQ(*o->seconds, seconds) << text;
  }
}

// The text alone picks the type. A whole number becomes an int, a number with a decimal point
// becomes a float, and the rest stays text. So "20." and "1.5e3" are floats, while "1e5" has no
// point and stays text. "1.0e39" has a point but overflows a float, so it stays text too. The text
// flag overrides all this, as the "12" row shows.
TEST(AppOptions, PresetsAreTypedByTheirText) {
  eng::PreferenceStore store;
  struct Case {
    std::string value;
    bool text;
    int kind;  // 0 int, 1 float, 2 text
  } cases[] = {
      {"2", false, 0},     {"-5", false, 0},    {"0.5", false, 1}, {"20.", false, 1},  {"Character-Kyudo", false, 2},
      {"12", true, 2},     {"1e5", false, 2},   {"", false, 2},    {"nan.", false, 2}, {"0x1.8", false, 2},
      {"1.5e3", false, 1}, {"1.0e39", false, 2}};
  for (const auto& c : cases) {
    // Every row writes the same key, so a preset must replace the kind of the stored value as well
    // as the value itself.
    eng::ApplyPresetPreference(store, {"K", c.value, c.text});
    const eng::PreferenceValue* v = store.Find("K");
    ASSERT_NE(v, nullptr);
    // The numbers in kind are the positions of the alternatives in PreferenceValue; reordering
    // those alternatives means renumbering the table.
    EXPECT_EQ(int(v->index()), c.kind) << c.value;
  }
  eng::ApplyPresetPreference(store, {"Jump", "1", false});
  EXPECT_EQ(store.GetInt("Jump"), 1);
}

// Writes each call as one line of text, so a test can compare both what happened and in which
// order with a single vector. Spawn notes only whether a position was given, not its numbers.
struct RecordingSink : eng::ScriptSink {
  std::vector<std::string> log;
  void SetControl(const std::string& c, bool down) override { log.push_back(c + (down ? " down" : " up")); }
  void ClickDown(const std::string& n) override { log.push_back("click " + n); }
  void ClickUp(const std::string& n) override { log.push_back("unclick " + n); }
  void Key(const std::string& k) override { log.push_back("key " + k); }
  void Spawn(const std::string& n, std::optional<eng::Vec2> at) override {
    log.push_back("spawn " + n + (at ? " at" : ""));
  }
  void AppEvent(const std::string& e) override { log.push_back("app " + e); }
};

TEST(ScriptedInputTest, ActionsFireAtTheirTimeAndTapsReleaseNextFrame) {
  eng::ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse(
      "# comment\n0 press Right\n0.5 tap Jump\n0.5 click Button Start\n"
      "1 release Right\n1 key F1\n2 spawn Item-Whetstone 3 4\n2 spawn Goblin\n2 app focus-lost\n2 app foreground\n",
      error))
      << error;
  RecordingSink sink;
  // An action is due as soon as the clock reaches its time, so "0 press Right" fires on the very
  // first update at 0.
  script.Update(0, sink);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"Right down"}));
  script.Update(0.5, sink);
  // Nothing in the script is due at 0.52. This update exists to show that the tap and the click
  // begun at 0.5 are let go on the next update, in the order they went down.
  script.Update(0.52, sink);
  script.Update(1.0, sink);
  script.Update(2.0, sink);
  std::vector<std::string> expected{
      "Right down",    "Jump down", "click Button Start",      "Jump up",      "unclick Button Start",
      "Right up",      "key F1",    "spawn Item-Whetstone at", "spawn Goblin", "app focus-lost",
      "app foreground"};
  EXPECT_EQ(sink.log, expected);
  EXPECT_TRUE(script.Finished());
}

TEST(ScriptedInputTest, RepeatedTapsCoverTheRangeInclusive) {
  eng::ScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("1-2/0.25 tap Attack\n", error)) << error;
  // Taps fall at 1, 1.25, 1.5, 1.75 and 2, which makes five. Each tap counts as one action here;
  // its release is not listed separately.
  EXPECT_EQ(script.actions().size(), 5u);
  EXPECT_DOUBLE_EQ(script.actions().back().time, 2.0);
}

// Some rows look nearly right. "1 spawn A 3" gives one coordinate where both or none are needed,
// and "1-2/0.5 press Jump" repeats a press, though a range works with tap. "1e308" is finite but
// still too late a time. "0-1/1e-300" would ask for about 1e300 taps, so the count has to be
// judged before the list is built.
TEST(ScriptedInputTest, MalformedLinesNameTheLine) {
  for (const char* bad :
       {"x press Left",       "1 press Sideways",    "1 jump Left",       "2-1/0.5 tap Jump",   "1-2/0 tap Jump",
        "1-2/0.5 press Jump", "1 spawn A 3",         "nan press Left",    "inf tap Jump",       "1e308 tap Jump",
        "0x10 press Left",    "-1 press Left",       "-1-5/0.5 tap Jump", "0-nan/0.5 tap Jump", "0-5/nan tap Jump",
        "0-inf/1 tap Jump",   "0-1/1e-300 tap Jump", "1 spawn A nan nan", "1 spawn A inf 0",    "1 spawn A 0 -inf",
        "1 spawn A 1e300 0",  "1 spawn A 0x1 2",     "1 app asleep",      "1 app focus-lost x"}) {
    eng::ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("\n") + bad, error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(ScriptedInputTest, TheTotalOfActionsIsCapped) {
  // Each line is within the cap; together they are not, and the line that crosses it is named.
  eng::ScriptedInput script;
  std::string error;
  EXPECT_FALSE(script.Parse("0-599999/1 tap Jump\n0-599999/1 tap Attack\n", error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_NE(error.find("1000000 actions"), std::string::npos) << error;
  // Parsing again with the same object shows that the refused script left nothing behind: 100 taps
  // and one spawn give exactly 101. The coordinates also show that negative and exponent forms are
  // accepted.
  ASSERT_TRUE(script.Parse("0-99/1 tap Jump\n5 spawn A -3.5 1e2\n", error)) << error;
  EXPECT_EQ(script.actions().size(), 101u);
}

// /dev/zero has no end, so the size limit must stop the reading itself; code that first read the
// whole file would not return.
TEST(ScriptedInputTest, AFolderOrAnEndlessFileIsRefused) {
  struct Case {
    const char* path;
    const char* says;
  } cases[] = {{SHARDFALL_TEST_DATA, "is a folder"},
               {"/dev/zero", "larger than 16 MB"},
               {SHARDFALL_TEST_DATA "/no such script.txt", "cannot read"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    eng::ScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.LoadFile(c.path, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

}  // namespace
