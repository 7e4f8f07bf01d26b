/*
 * Tries the engine's supporting services one by one: text encodings, version numbers, files that
 * are written aside first, preferences, deployment settings, input and quitting on a signal. The
 * tests share no state of their own; those that need folders, the log or the frame loop take them
 * from the engine fixture, the others run without it. The tests of unfinished files work with real
 * process ids, a forked child and Linux's /proc, and the last test sends a real signal to its own
 * process.
 */
#include <sys/wait.h>

#include <csignal>
#include <regex>
#include <sstream>

#include "korvane/platform/core/encoding.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/loop.h"
#include "korvane/platform/core/preferences.h"
#include "korvane/platform/core/version_number.h"
#include "tests/support/engine_test.h"

namespace korvane::test {
namespace {

using ServicesTest = EngineTest;

TEST(EncodingTest, Base64MatchesThePublishedVectors) {
  for (const auto& [plain, encoded] : std::map<std::string, std::string>{
           {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}}) {
    EXPECT_EQ(Encoding::ToBase64(AsBytes(plain)), encoded);
    EXPECT_EQ(AsText(Encoding::FromBase64(encoded)), plain);
  }
  // In turn: padding left out, a single character that cannot make a byte, data after the padding,
  // a character outside the alphabet, and padding after a complete group.
  for (const char* malformed : {"Zg", "Z===", "Zg=a", "Zm9*", "Zm9v="}) {
    EXPECT_THROW(Encoding::FromBase64(malformed), FormatException) << malformed;
  }
}

TEST(EncodingTest, MalformedUnicodeIsReplaced) {
  EXPECT_EQ(Encoding::ToUtf16("aé中😀"), u"aé中😀");
  EXPECT_EQ(Encoding::ToUtf8(u"aé中😀"), "aé中😀");
  // Between the bars: an overlong form, a surrogate, a character cut short and a value beyond
  // Unicode's range. The cut one is valid as far as it goes and gives one mark; in the others each
  // byte gives its own.
  EXPECT_EQ(Encoding::ToValidUtf8("\xC0\x80|\xED\xA0\x80|\xE4\xB8|\xF4\x90"), "��|���|�|��");
  // A high surrogate without its partner becomes one mark, and the letter after it is kept.
  EXPECT_EQ(Encoding::ToUtf8(std::u16string{0xD800, 'a'}), "�a");
}

TEST(VersionNumberTest, IsTwoToFourNumbers) {
  // White space around numbers and dots is skipped, and a leading zero does not matter: "06" is 6.
  EXPECT_THAT(VersionNumber::Parse(" 1 .\t0. 06\r\n"), ElementsAre(1, 0, 6));
  EXPECT_THAT(VersionNumber::Parse("0.1.2.2147483647"), ElementsAre(0, 1, 2, 2147483647));
  // Signs are refused even before a zero, and so is a space inside a number. The last two exceed
  // an int: 2147483648 by one, while 4294967297 would turn into 1 if it were cut to 32 bits.
  for (const char* text : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "1.-2", "1.-0", "1.2 3", "1.2b",
                           "<html>", "1.2147483648", "1.4294967297"}) {
    EXPECT_THROW(VersionNumber::Parse(text), FormatException) << text;
  }
}

TEST_F(ServicesTest, AnUnfinishedWriteLeavesTheOldFileAndNothingElse) {
  const auto file = app.dataFolder / "save.txt";
  Files::Write(file, "old");
  // The temporary ends with this statement without having been completed, so its partial file has
  // to vanish again and the old text stay.
  PendingFile(file).Append(AsBytes("half of the new"));

  EXPECT_EQ(Files::ReadText(file), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app.dataFolder), {}), 1);
  EXPECT_THAT([&] { Files::Write(file / "below", "x"); },
              ThrowsMessage<IOException>(HasSubstr("save.txt/below")));
}

TEST_F(ServicesTest, AnUnfinishedFileIsALeftoverOnceTheRunThatWroteItHasEnded) {
  // Finds the partial file by the start of its name, since the rest depends on the process and its
  // start.
  const auto unfinished = [&](const std::string& destination) {
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(tempFolder)) {
      if (file.filename().string().starts_with(destination + ".")) return file;
    }
    throw IOException("There is no unfinished " + destination);
  };
  // Has to live to the end of the test, as its file is the example of one that is still being
  // written.
  const PendingFile mine(tempFolder / "mine");
  EXPECT_FALSE(PendingFile::IsLeftover(unfinished("mine")));

  // An earlier run under this process id, as in a container that starts the game under the same one each
  // time, started at another moment. Names are "mine.<id>-<start>-<system start>-<count>.partial".
  std::string earlier = unfinished("mine").filename();
  const std::size_t start = earlier.find('-') + 1;
  // Puts a digit in front of the start time: the process id is still that of a live process, but
  // the run is another.
  earlier.insert(start, "1");
  EXPECT_TRUE(PendingFile::IsLeftover(tempFolder / earlier)) << earlier;
  // As names were when they told the process id alone.
  EXPECT_TRUE(PendingFile::IsLeftover(tempFolder / fmt::format("old.{}-0.partial", getpid())));

  // Another process that writes, until it is killed.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t other = fork();
  if (other == 0) {
    // The name has to carry the child's own id. With the parent's, the file would still count as
    // live after the child is killed.
    const PendingFile theirs(tempFolder / "theirs");
    if (write(ready[1], "!", 1) == 1) pause();
    // Leaves at once, without running the test program's own exit work a second time in the child.
    _exit(1);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_FALSE(PendingFile::IsLeftover(unfinished("theirs")));
  // SIGKILL gives the child no chance to remove its file, so it stays behind as after a crash.
  kill(other, SIGKILL);
  // Until it is waited for, a killed child remains as a zombie and its id is still in use.
  waitpid(other, nullptr, 0);
  EXPECT_TRUE(PendingFile::IsLeftover(unfinished("theirs")));
  EXPECT_FALSE(PendingFile::IsLeftover(unfinished("mine")));
  close(ready[0]);
  close(ready[1]);
}

TEST_F(ServicesTest, AnUnfinishedFileIsNamedByTheRunThatWritesItAndEachOfItsParts) {
  const auto unfinished = [&] {
    std::vector<std::string> names;
    for (const std::filesystem::path& file : std::filesystem::directory_iterator(tempFolder)) {
      if (file.filename().string().starts_with("save.txt.")) names.push_back(file.filename());
    }
    // A folder is listed in no particular order; sorting makes it certain which name is first
    // below.
    std::ranges::sort(names);
    return names;
  };
  // Two of one destination at once, in one run, are two files.
  const PendingFile first(tempFolder / "save.txt");
  const PendingFile second(tempFolder / "save.txt");
  const std::vector<std::string> names = unfinished();
  ASSERT_THAT(names, SizeIs(2));

  // "<destination>.<id>-<start>-<system start>-<count>.partial": the start is the 22nd field of the stat
  // line, and the system's start the first 8 characters of its boot id.
  const std::string stat = Files::ReadText("/proc/self/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 1));
  std::string start;
  // What follows the last bracket begins with field 3, so counting from there leaves field 22 in
  // the variable when the loop ends.
  for (int field = 3; field <= 22; ++field) fields >> start;
  const std::string boot = Files::ReadText("/proc/sys/kernel/random/boot_id").substr(0, 8);
  const std::string run = fmt::format("{}-{}-{}", getpid(), start, boot);
  std::smatch parts;
  ASSERT_TRUE(
      std::regex_match(names[0], parts, std::regex(R"(save\.txt\.(\d+-\d+-[0-9a-f]{8})-(\d+)\.partial)")))
      << names[0];
  EXPECT_EQ(parts[1], run);
  EXPECT_THAT(names[1], StartsWith("save.txt." + run + "-"));
  EXPECT_FALSE(PendingFile::IsLeftover(tempFolder / names[0]));

  // Another run of this id: one that started at another moment, or in another start of the system.
  const std::string count = parts[2];
  // The process id is that of this live run in both names, so the start time or the boot id alone
  // must tell them apart.
  for (const std::string& other : {fmt::format("{}-{}1-{}", getpid(), start, boot),
                                   fmt::format("{}-{}-{}", getpid(), start, "0badb007")}) {
    EXPECT_TRUE(PendingFile::IsLeftover(tempFolder / fmt::format("save.txt.{}-{}.partial", other, count)))
        << other;
  }

  // The program's name, in brackets, may hold brackets and spaces of its own.
  const std::string after = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 424242 20 21 22";
  // The last name imitates the fields that follow it, so a search that stopped at the first
  // closing bracket would count from the wrong place.
  for (const std::string name : {"(cards)", "(a) b (c)", "())", "(x) S 1 2 3 4 5 6 7 8 9 10)"})
    EXPECT_EQ(PendingFile::StartInStat("1234 " + name + after), "424242") << name;
  // A line that ends before field 22 gives an empty text, not a wrong field.
  for (const std::string_view cut : {"", "1234 (cards", "1234 (cards) S 1 2"})
    EXPECT_EQ(PendingFile::StartInStat(cut), "") << cut;
}

TEST_F(ServicesTest, DamagedPreferencesCountAsEmptyAndAreWrittenAnew) {
  const auto file = app.dataFolder / "preferences.json";
  // The file breaks off inside its second name. Even the volume that can still be read is dropped,
  // so the default comes back, with one warning.
  Files::Write(file, R"({"volume": 3, "cut)");
  EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
  EXPECT_THAT(Logged(LogType::Warning), SizeIs(1));

  Preferences::SetInt("volume", 7);
  // The new value is in the file as soon as SetInt returns.
  EXPECT_THAT(Files::ReadText(file), HasSubstr(R"("volume": 7)"));
}

TEST_F(ServicesTest, BadDeploymentSettingsNameTheKeyButNeverShowTheSecret) {
  const auto load = [&](std::string_view json) {
    Files::Write(tempFolder / "settings.json", json);
    return DeploymentSettings::Load(tempFolder / "settings.json");
  };
  EXPECT_EQ(load(R"({"gateUrl": "http://127.0.0.1:1"})").gateUrl, "http://127.0.0.1:1");
  // Names are matched by case: "gateURL" is not "gateUrl", and the error repeats the name as it
  // was written.
  EXPECT_THAT([&] { load(R"({"gateURL": ""})"); }, ThrowsMessage<FormatException>(HasSubstr("gateURL")));
  EXPECT_THAT([&] { load(R"({"appStoreUrl": 5})"); },
              ThrowsMessage<FormatException>(HasSubstr("appStoreUrl")));
  // The JSON breaks off inside the secret, where a parser's message may quote what it last read.
  // The error may tell the line but not that text.
  EXPECT_THAT([&] { load(R"({"contentSigningKey": "hunter2)"); },
              ThrowsMessage<FormatException>(AllOf(HasSubstr("line 1"), Not(HasSubstr("hunter2")))));
}

TEST_F(ServicesTest, TheFirstFingerIsThePrimaryButton) {
  using enum InputEvent::Kind;
  // Pushed events take effect in the next step, and both fingers go down in the same one.
  Input::Push({.kind = PointerDown, .pointerId = 0, .position = {1, 2}});
  Input::Push({.kind = PointerDown, .pointerId = 1, .position = {3, 4}});
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
  EXPECT_EQ(Input::pointerPosition(), Vector2(1, 2));

  Input::Push({.kind = PointerUp, .pointerId = 1});
  Step();
  // The first finger still holds the button after the second is lifted, and its press belongs to
  // the frame before, so nothing counts as newly pressed.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0) && !Input::anyKeyDown());
  EXPECT_EQ(Input::touches().size(), 1u);
}

TEST_F(ServicesTest, ASignalEndsTheRunAndASecondOneKills) {
  // Raises the signal from inside a frame; it is what makes Run return.
  const Subscription signalling = Loop::Every(FramePhase::Input, [] { std::raise(SIGTERM); });
  Application::Run();
  EXPECT_THAT(Logged(LogType::Log), Contains("Quitting on SIGTERM."));
  // Runs in a child process, so the death by signal is seen from outside and this process lives
  // on.
  EXPECT_EXIT(std::raise(SIGTERM), testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace korvane::test
