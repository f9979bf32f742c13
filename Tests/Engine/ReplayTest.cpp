// Recordings: what the recorder writes reads back whole, every input event
// through its text form unchanged, and a recording that is cut short, damaged
// or of another format is refused with the line named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "Engine/App/Replay.hpp"
#include "Engine/App/ReplayRecorder.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Input/InputEvent.hpp"

namespace {

using eng::InputEvent;
using Kind = eng::InputEvent::Kind;

// Clears what an earlier run may have left behind, so a test starts with an empty folder. The path
// depends only on the name, so each test needs a name of its own.
std::string TempFolder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() / (std::string("shardfall-replay-") + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder.string();
}

// Reads the bytes as they are, without newline translation, to show the recording when loading it
// fails.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReplayTest, EveryInputEventReadsBackFromItsText) {
  // The values are picked to strain the text form: a negative device number, negative and tiny
  // coordinates, and fractions such as 1/3 that have no finite decimal form and come back equal
  // only if enough digits are written.
  const InputEvent events[] = {
      {Kind::KeyDown, 1073741906, 1, {}, {}},
      {Kind::KeyDown, 32, 0, {}, {}},
      {Kind::KeyUp, 32, 0, {}, {}},
      {Kind::ScriptKey, 1073741882, 0, {}, {}},
      {Kind::PadDown, -1, 11, {}, {}},
      {Kind::PadUp, 7, 0, {}, {}},
      {Kind::PadStick, 3, 0, {-0.7512345f, 0}, {}},
      {Kind::PadGone, 3, 0, {}, {}},
      {Kind::MouseDown, 0, 0, {640.5f, 0.1f}, {}},
      {Kind::MouseUp, 0, 0, {1e-7f, 719}, {}},
      {Kind::MouseMove, 0, 0, {-3, 2}, {}},
      {Kind::Wheel, 0, 0, {0, 1.25f}, {}},
      {Kind::Wheel, 0, 1, {0, -1}, {12, 13}},
      {Kind::FingerDown, 2, 0, {1.0f / 3, 2.0f / 3}, {}},
      {Kind::FingerMove, 2, 0, {100, 200}, {}},
      {Kind::FingerUp, 2, 0, {}, {}},
      {Kind::Click, 1000000000, 0, {5, 6}, {}},
      {Kind::Control, 2, 1, {}, {}},
      {Kind::Control, 8, 0, {}, {}},
      {Kind::Device, 3, 0, {}, {}},
      {Kind::ReleaseAll, 0, 0, {}, {}},
  };
  for (const InputEvent& e : events) {
    const std::string text = eng::InputEventText(e);
    SCOPED_TRACE(text);
    std::string error;
    auto back = eng::ParseInputEvent(text, error);
    // Stops here on a refused text, since the next line dereferences the result.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, e) << "the same bits back";
  }
}

// What the game reads from the input in one frame, as text to compare.
std::string InputState(const eng::Input& input) {
  // Each control adds its name and three marks: H for held, P for pressed and R for released in
  // this frame, with a dash where one does not apply. "RightHP-" therefore means held and just
  // pressed, but not released.
  std::string out;
  for (eng::Control c : eng::kAllControls)
    out += std::string(eng::ControlName(c)) + (input.IsHeld(c) ? "H" : "-") + (input.WasPressed(c) ? "P" : "-") +
           (input.WasReleased(c) ? "R" : "-") + " ";
  for (const eng::Pointer& p : input.pointers())
    out += "ptr" + std::to_string(p.id) + "@" + std::to_string(p.position.x) + "," + std::to_string(p.position.y) +
           (p.down ? "d" : "") + (p.pressedThisFrame ? "p" : "") + (p.releasedThisFrame ? "r" : "") + " ";
  out += "wheel" + std::to_string(input.wheelDelta().y) + " mouse" + std::to_string(input.mousePosition().x);
  out += " device" + std::string(eng::DeviceKindName(input.ControlDevice()));
  out += input.KeyWentDown(32) ? " space" : "";
  out += input.PadButtonWentDown(0) ? " padA" : "";
  return out;
}

// Every way into the input is heard as an event, and applying what one input heard, frame by frame,
// gives another the same state in every frame: what a replay rests on.
TEST(ReplayTest, ApplyingWhatOneInputHeardGivesTheSameStateEveryFrame) {
  eng::Input played;
  // One list per frame. It starts with a list for the first frame, because the listener appends to
  // the last one and needs it to exist.
  std::vector<std::vector<InputEvent>> heard(1);
  played.SetEventListener([&](const InputEvent& e) { heard.back().push_back(e); });
  const std::vector<std::function<void(eng::Input&)>> frames = {
      [](eng::Input& in) { in.SetScriptedDevice(eng::DeviceKind::Keyboard); },
      [](eng::Input& in) {
        // Left held on purpose: no release follows in this step, so the next frames also test that
        // a held control carries over alike on both sides.
        in.InjectControl(eng::Control::Right, true);
        in.InjectKey("space");
      },
      [](eng::Input& in) {
        in.InjectClick({100, 200});
        in.InjectPadButton("a", true);
        in.InjectPadStick(-0.9f);
      },
      [](eng::Input& in) {
        in.InjectFingerDown(4, {10, 20});
        in.InjectWheel({0, 2}, {50, 60});
        in.InjectPadButton("a", false);
      },
      [](eng::Input& in) {
        in.InjectFingerMove(4, {15, 25});
        in.InjectKeyDown(32);
        in.InjectControl(eng::Control::Jump, true);
        // Pressed and released within one frame. Both events must be kept, and in this order, for
        // the replayed side to end in the same state.
        in.InjectControl(eng::Control::Jump, false);
      },
      [](eng::Input& in) {
        in.InjectFingerUp(4);
        in.InjectKeyUp(32);
        in.InjectPadDisconnected();
      },
      [](eng::Input& in) { in.InjectFocusLost(); },
      [](eng::Input&) {},
  };
  std::vector<std::string> states;
  for (const auto& frame : frames) {
    // Both sides begin a frame before taking in its events, so marks that last one frame are
    // renewed at the same point.
    played.BeginFrame();
    frame(played);
    // Taken after the frame's events and before the next BeginFrame, the same moment at which the
    // replayed side is compared.
    states.push_back(InputState(played));
    // Opens the list for the next frame, which keeps heard[i] in step with frames[i]; after the
    // loop one spare empty list remains.
    heard.emplace_back();
  }
  // This input gets nothing but the heard events through Apply. Anything the first one took in
  // without telling its listener would show as a difference.
  eng::Input replayed;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    replayed.BeginFrame();
    for (const InputEvent& e : heard[i]) {
      std::string error;
      auto back = eng::ParseInputEvent(eng::InputEventText(e), error);  // through the file's form
      ASSERT_TRUE(back) << error;
      replayed.Apply(*back);
    }
    // Compared after every frame and not just at the end, so the trace names the first frame that
    // drifts.
    EXPECT_EQ(InputState(replayed), states[i]);
  }
  // Guards against an empty success: two inputs that both ignored everything would also compare
  // equal. These two lines check that the control and the stick really had an effect.
  EXPECT_NE(states[1].find("RightHP-"), std::string::npos) << states[1];
  EXPECT_NE(states[2].find("LeftHP-"), std::string::npos) << "the stick held Left: " << states[2];
}

TEST(ReplayTest, WhatTheRecorderWritesReadsBackWhole) {
  const std::string folder = TempFolder("whole");
  eng::Replay header;
  header.version = "test-build";
  // The largest 64-bit value, 2^64 - 1, which a signed number or a double on the way could not
  // carry.
  header.seed = 18446744073709551615ull;
  header.scene = "Stage1-1";
  header.developerMode = true;
  header.fps = 50;
  header.width = 800;
  header.height = 600;
  // One tag contains a space, which must not split it in two when read back.
  header.clearTags = {"Enemies", "Two words"};
  // The preferences mix text, whole numbers and floats, and each must come back with its type. The
  // odd one has a space and a percent sign in its key, and a line break, a percent sign and UTF-8
  // bytes in its value, all of which could upset a format made of lines and words.
  header.prefs = {{"CharSelected", std::string("Character-Kyudo")},
                  {"Money-Total", 125},
                  {"Volume", 0.3f},
                  {"Odd key%", std::string("line\nbreak, 100% \xE2\x9C\x93 and ")},
                  {"Empty", std::string()}};
  const std::string path = eng::NewReplayPath(folder, "run");
  {
    // The recorder lives in an inner scope so that it is destroyed before the file is read.
    eng::ReplayRecorder recorder;
    ASSERT_TRUE(recorder.Open(path, header));
    recorder.Step(0, 0.02f);
    recorder.Input(0, {Kind::Control, 0, 1, {}, {}});
    recorder.Step(1, 0.02f);  // unchanged: not written
    recorder.App(1, "focus-lost");
    recorder.Spawn(1, "Enemy Jungle Melee", eng::Vec2{3.5f, -2});
    // A spawn without a position has to stay distinct from one at the origin, hence the empty
    // optional.
    recorder.Spawn(2, "Templates/A.template.json", std::nullopt);
    recorder.Step(2, 0.016f);
    recorder.Checksum(2, 0x0123456789abcdefull);
    // The argument is a count of frames: 0, 1 and 2 have been recorded, so 3.
    recorder.Finish(3);
  }
  eng::Replay back;
  std::string error;
  ASSERT_TRUE(back.LoadFile(path, error)) << error << "\n" << ReadAll(path);
  EXPECT_EQ(back.version, header.version);
  EXPECT_EQ(back.seed, header.seed);
  EXPECT_EQ(back.scene, header.scene);
  EXPECT_TRUE(back.developerMode);
  EXPECT_EQ(back.fps, 50);
  EXPECT_EQ(back.width, 800);
  EXPECT_EQ(back.clearTags, header.clearTags);
  // The sizes must match before the loop indexes both lists.
  ASSERT_EQ(back.prefs.size(), header.prefs.size());
  for (size_t i = 0; i < header.prefs.size(); ++i) {
    EXPECT_EQ(back.prefs[i].key, header.prefs[i].key);
    EXPECT_EQ(back.prefs[i].value, header.prefs[i].value) << header.prefs[i].key;
  }
  ASSERT_EQ(back.frames.size(), 3u);
  EXPECT_EQ(back.frames[0].dt, 0.02f);
  // A frame whose step equals the one before carries none, so a reader has to keep using the last
  // value seen: 0.02 for frames 0 and 1, then 0.016 from frame 2.
  EXPECT_FALSE(back.frames[1].dt);
  ASSERT_EQ(back.frames[1].entries.size(), 2u);
  // Entries of one frame keep the order in which they were recorded, the focus loss before the
  // spawn.
  EXPECT_EQ(back.frames[1].entries[0].text, "focus-lost");
  EXPECT_EQ(back.frames[1].entries[1].text, "Enemy Jungle Melee");
  EXPECT_EQ(back.frames[1].entries[1].at, (eng::Vec2{3.5f, -2}));
  EXPECT_FALSE(back.frames[2].entries[0].at);
  EXPECT_EQ(back.frames[2].dt, 0.016f);
  // The leading zero digit must survive the hexadecimal form.
  EXPECT_EQ(back.frames[2].checksum, 0x0123456789abcdefull);
  EXPECT_EQ(back.frameCount, 3);
  std::filesystem::remove_all(folder);
}

TEST(ReplayTest, DamagedRecordingsAreRefusedNamingTheLine) {
  const std::string head = "shardfall-replay 1\nversion v\nseed 1\nbegin\n";
  struct Case {
    std::string text;
    // Only a part of the message, searched for within the error, so the wording around it may
    // change freely.
    const char* says;
  } cases[] = {
      {"", "an empty file"},
      {"PK\x03\x04 binary", "line 1: not a replay"},
      {"shardfall-replay 2\nversion v\nseed 1\nbegin\nend 1\n", "line 1: a replay of format 2"},
      {"shardfall-replay 1\nversion v\n", "ends inside its header"},
      {"shardfall-replay 1\nseed 1\nbegin\nend 0\n", "line 3: the header lacks"},
      {"shardfall-replay 1\nversion v\nseed -4\nbegin\nend 0\n", "line 3: \"seed\""},
      {head + "0 dt 0.016\n5 in control Jump 1\n", "ends without its \"end\" line"},
      {head + "0 dt 0.016\n5 in control Jump 1\n6 in contr", "line 7: 'contr'"},
      {head + "0 dt 0.016\n5 sum 01234567", "line 6: \"sum\" takes 16 hexadecimal digits (the file ends in the middle"},
      {head + "0 dt nan\nend 1\n", "line 5: \"dt\""},
      {head + "0 dt 1e300\nend 1\n", "line 5: \"dt\""},
      {head + "0 dt -0.5\nend 1\n", "line 5: \"dt\""},
      {head + "9 in control Jump 1\n3 in control Jump 0\nend 10\n", "line 6: frame 3 after frame 9"},
      {head + "0 in control Fly 1\nend 1\n", "line 5: control"},
      {head + "0 in fingerdown 1 inf 3\nend 1\n", "line 5: fingerdown"},
      {head + "0 in mousedown 1e30 3\nend 1\n", "line 5: mousedown"},
      {head + "0 sum 12345\nend 1\n", "line 5: \"sum\" takes 16"},
      {head + "0 sum 0123456789abcdef\n0 in control Jump 1\nend 1\n", "line 6: input after the frame's checksum"},
      {head + "0 app sleep\nend 1\n", "line 5: \"app\""},
      {head + "0 spawn A 1 2 3\nend 1\n", "line 5: \"spawn\""},
      {head + "-1 in releaseall\nend 1\n", "line 5: expected"},
      {head + "99999999999 in releaseall\nend 1\n", "line 5: expected"},
      {head + "4 in releaseall\nend 2\n", "line 6: \"end\" comes before"},
      {head + "end 1\n0 in releaseall\n", "line 6: text after"},
      {"shardfall-replay 1\nversion v\nseed 1\npref int K 1.5\nbegin\nend 0\n", "line 4: \"pref int\""},
      {"shardfall-replay 1\nversion v\nseed 1\npref text K %G1\nbegin\nend 0\n", "line 4: \"pref\": a damaged"},
      {"shardfall-replay 1\nversion v\nseed 1\npref text K %4\nbegin\nend 0\n", "line 4: \"pref\": a damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    eng::Replay replay;
    std::string error;
    // Parses from memory, with no file involved, so each case is just its text.
    EXPECT_FALSE(replay.Parse(c.text, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(ReplayTest, TheFolderKeepsTheLastRunsAndEverySavedOne) {
  const std::string folder = TempFolder("folder");
  std::vector<std::string> runs;
  for (int i = 0; i < 8; ++i) {
    // The eight names are made in quick succession and must still all differ and sort in the order
    // they were made.
    runs.push_back(eng::NewReplayPath(folder, "run"));
    std::ofstream(runs.back()) << "x";
  }
  const std::string saved = eng::NewReplayPath(folder, "saved");
  std::ofstream(saved) << "x";
  // The saved recording was made last, yet the newest run is the answer: saved ones do not count
  // as runs.
  EXPECT_EQ(eng::LastRunReplay(folder), runs.back()) << "later names sort later";
  eng::PruneRunReplays(folder, 4);
  // Four of eight are kept, so runs 0 to 3 are gone and 4 to 7 remain.
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(std::filesystem::exists(runs[i]), i >= 4) << runs[i];
  // Pruning neither removes a saved recording nor counts it among the four.
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(eng::LastRunReplay(folder), runs.back());
  // Asking about a folder that does not exist has to give an answer and not throw.
  EXPECT_EQ(eng::LastRunReplay(folder + "/none"), "");
  std::filesystem::remove_all(folder);
}

}  // namespace
