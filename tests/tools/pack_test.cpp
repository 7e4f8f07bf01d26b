/*
 * Runs the built korvane-pack program through a shell in `tempFolder` and judges it from outside:
 * by its exit status, by the text of its two output streams and by the files that it leaves. The
 * tests write a small source tree, pack it into "out" and read the results back. A refusal is exit
 * status 1 with a message, and several tests also check that "out" was not even begun. One test
 * instead calls `PackTool` within the test process, to add a game's own components, and another
 * drives the packer through a CMake build.
 */
#include <sys/wait.h>

#include <cstdlib>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/type.h"
#include "korvane/platform/ui/button.h"
#include "korvane/platform/ui/text.h"
#include "tests/support/engine_test.h"
// The example of a component of a game's own that docs/components.md shows.
#include "tools/card_counter_example.h"
#include "tools/pack_tool.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

/// What a signature is for, in the flags that --signing-key needs.
const std::string kSignsFor = "--identifier com.example.cards --app-version 1.0";

/// A PNG of one white pixel.
constexpr std::string_view kPixel(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\x0bIDATx\x9c"
    "c\xf8\x0f\x04\0\x09\xfb\x03\xfd\xfb^k+\0\0\0\0IEND\xae\x42\x60\x82",
    68);

// Each call of `Run` replaces "printed" and "log", so `Read` of either tells of the latest command
// alone. What a test needs from an earlier one has to be read before the next.
class PackToolTest : public EngineTest {
 protected:
  /// Runs korvane-pack in `tempFolder` with these arguments, under this umask, with no terminal and nothing
  /// to read, so that a prompt would show in the log rather than wait. Gives the exit status; standard output
  /// goes to the file "printed" and standard error to "log".
  int Pack(const std::string& arguments, const char* umask = "022") {
    // `setsid` gives the program a session without a controlling terminal, so that it cannot reach
    // one through /dev/tty either, and `-w` waits for it and passes on its exit status. The umask
    // is set in the shell that `Run` starts, and so leaves that of the test process as it was.
    return Run(fmt::format("umask {} && setsid -w '{}' {}", umask, KORVANE_PACK, arguments));
  }

  /// Runs a command in `tempFolder`, as `Pack` does.
  int Run(const std::string& command) {
    // The redirections bind to the last command of the `&&` chain, which in `Pack` is the packer
    // itself. As `cd` comes first, both files land in `tempFolder`.
    const int result = std::system(
        fmt::format("cd '{}' && {} </dev/null >printed 2>log", tempFolder.string(), command).c_str());
    // `std::system` gives a wait status, not an exit status: on Linux a shell that exits with 1
    // comes back as 256. A shell that did not end by exiting gives -1, which no test here expects.
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }

  std::string Read(const char* file) const { return Files::ReadText(tempFolder / file); }

  void Write(const fs::path& file, std::string_view text) const {
    // A test may name a file in folders that do not exist yet, such as
    // source/remote/ui/Menu.prefab.
    Files::CreateFolder((tempFolder / file).parent_path());
    Files::Write(tempFolder / file, text);
  }
};

TEST_F(PackToolTest, WarnsOfTranslationsThatAreNeverLoaded) {
  const std::string terms = R"({"terms": {"确定": {"en": "OK"}}})";
  // Only the last of the three draws a warning. The same terms pass without one as StartUpTexts in
  // the packaged folder and as Localization at the top of the remote one.
  for (const char* file : {"source/packaged/StartUpTexts.terms", "source/remote/Localization.terms",
                           "source/remote/rules/Rules.terms"})
    Write(file, terms);

  ASSERT_EQ(Pack("source out"), 0);

  // One line, for the one file that the game would pass over, and the content is packed all the same.
  EXPECT_THAT(Read("log"), AllOf(HasSubstr("warning: Rules.terms is never loaded"), Contains('\n').Times(1)));
  EXPECT_TRUE(exists(tempFolder / "out/remote/catalog.json"));
}

TEST_F(PackToolTest, WritesANewKeyForItsOwnerAloneWhateverTheUmask) {
  // Under 000 the system takes no permission away, so a packer that left the matter to the umask
  // would write a key that everyone can read. The equality below asks for reading and writing by
  // the owner and for not one bit more.
  for (const char* umask : {"000", "022"}) {
    SCOPED_TRACE(umask);
    // The key of the first round has to go, as `--new-key` refuses a path that is taken.
    fs::remove(tempFolder / "new.pem");
    ASSERT_EQ(Pack("--new-key new.pem", umask), 0) << Read("log");
    EXPECT_EQ(status(tempFolder / "new.pem").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  }

  // The public key that it prints is the one that the key signs for.
  const std::string printed = Read("printed");
  // Takes the last line printed. The search begins ahead of the closing line break and so finds
  // the one before the last line; if there is only one line, `rfind` gives `npos`, and adding 1
  // wraps round to 0. The key is that of the second round, which new.pem still holds. The exact
  // comparison at the end shows that 44 characters are all of it.
  const std::string publicKey = printed.substr(printed.rfind('\n', printed.size() - 2) + 1, 44);
  Write("source/remote/News.txt", "new");
  ASSERT_EQ(Pack("source out --signing-key new.pem " + kSignsFor), 0) << Read("log");
  EXPECT_THAT(Read("out/remote/catalog.sig"), HasSubstr(R"("publicKey":")" + publicKey + R"(")"));

  // And it can be had again from the key alone.
  ASSERT_EQ(Pack("--public-key new.pem"), 0) << Read("log");
  EXPECT_EQ(Read("printed"), publicKey + "\n");
}

TEST_F(PackToolTest, NeverWritesANewKeyOverAFileOrThroughALink) {
  const std::string oldKey = "the only copy of an older key";
  Write("old.pem", oldKey);
  Write("target.pem", oldKey);
  // A link to nothing is the hard case: a check that follows links finds no file there, and a
  // plain opening for writing would then create missing.pem through the link.
  fs::create_symlink("missing.pem", tempFolder / "dangling.pem");
  fs::create_symlink("target.pem", tempFolder / "link.pem");

  for (const char* file : {"old.pem", "dangling.pem", "link.pem"}) {
    EXPECT_EQ(Pack(fmt::format("--new-key {}", file)), 1);
    EXPECT_EQ(Read("log"),
              fmt::format("korvane-pack: {} is there already, and is never overwritten.\n", file));
  }
  EXPECT_EQ(Read("old.pem"), oldKey);
  EXPECT_EQ(Read("target.pem"), oldKey);
  // `symlink_status` looks at missing.pem itself, so this proves that nothing was created through
  // the dangling link, and the next line that the link was not replaced by a key either.
  EXPECT_FALSE(exists(symlink_status(tempFolder / "missing.pem")));
  EXPECT_TRUE(is_symlink(tempFolder / "dangling.pem"));
}

TEST_F(PackToolTest, RefusesToPackTheSigningKeyAndWritesNothing) {
  Write("source/remote/News.txt", "new");
  // The key is made inside the very folder that is packed next, so a packer that took every file
  // would ship it.
  ASSERT_EQ(Pack("--new-key source/remote/signing.pem"), 0);

  // However its path is spelt.
  EXPECT_EQ(Pack("source out --signing-key ./source/remote/../remote/signing.pem " + kSignsFor), 1);
  // The message gives the plain path, without the "./" and ".." of the argument, so the two were
  // compared as places and not as text.
  EXPECT_EQ(Read("log"),
            "korvane-pack: source/remote/signing.pem is the signing key. A private key is never packed, as "
            "everything packed is shipped or served: keep it outside the content's folders.\n");
  EXPECT_FALSE(exists(tempFolder / "out"));

  // The same key and the same content pack once the key lies outside, so its place was the only
  // objection.
  fs::rename(tempFolder / "source/remote/signing.pem", tempFolder / "signing.pem");
  EXPECT_EQ(Pack("source out --signing-key signing.pem " + kSignsFor), 0) << Read("log");
  EXPECT_TRUE(exists(tempFolder / "out/remote/catalog.sig"));
}

TEST_F(PackToolTest, RefusesAKeyWithAPassphraseWithoutAskingForIt) {
  Write("source/remote/News.txt", "new");
  // This command runs in the folder of the test process and not through `Run`, hence the full path
  // of the key. The passphrase is given on the command line, so that openssl does not ask for one.
  const std::string command =
      fmt::format("openssl genpkey -algorithm ED25519 -aes-256-cbc -pass pass:secret -out '{}/protected.pem'",
                  tempFolder.string());
  ASSERT_EQ(std::system(command.c_str()), 0);

  EXPECT_EQ(Pack("source out --signing-key protected.pem " + kSignsFor), 1);
  // The whole log is compared, so a prompt for the passphrase ahead of the message would fail the
  // test as well.
  EXPECT_EQ(
      Read("log"),
      "korvane-pack: protected.pem is protected by a passphrase, which korvane-pack does not take. Sign "
      "with a key that has none, in a file that only you can read, as --new-key writes it.\n");
  EXPECT_FALSE(exists(tempFolder / "out"));
}

TEST_F(PackToolTest, RefusesWhatItCannotTakeWithTheReasonAndWritesNothing) {
  Write("source/remote/News.txt", "new");
  // A key that works, so that the cases with key.pem fail for their other arguments and not for
  // the key.
  ASSERT_EQ(Pack("--new-key key.pem"), 0);
  Write("ssh.pem",
        "-----BEGIN OPENSSH PRIVATE "
        "KEY-----\nb3BlbnNzaC1rZXktdjEAAAAABG5vbmUAAAAEbm9uZQAAAAAAAAABAAAAMwAAAAtz\n"
        "-----END OPENSSH PRIVATE KEY-----\n");
  // The upper end is the largest signed number of 64 bits, 2^63 - 1. The cases try the number
  // right after it and one of twenty digits that does not fit 64 bits even unsigned. The blank
  // before " 1", the minus and the prefix 0x are there because common conversion functions let
  // such text through or read only part of it.
  const std::string outOfRange = "--revision takes a whole number from 0 to 9223372036854775807, not ";
  const std::pair<std::string, std::string> cases[] = {
      {"--new-key missing/k.pem", "missing/k.pem cannot be created: No such file or directory."},
      {"source out --revision 99999999999999999999", outOfRange + R"("99999999999999999999".)"},
      {"source out --revision 9223372036854775808", outOfRange + R"("9223372036854775808".)"},
      {"source out --revision ''", outOfRange + R"("".)"},
      {"source out --revision 0x10", outOfRange + R"("0x10".)"},
      {"source out --revision ' 1'", outOfRange + R"(" 1".)"},
      {"source out --revision -1", outOfRange + R"("-1".)"},
      {"source out --origin remote", R"(--origin takes PATH=ORIGINAL, not "remote".)"},
      {"source out --origin =elsewhere", R"(--origin takes PATH=ORIGINAL, not "=elsewhere".)"},
      {"source out --signing-key key.pem --app-version 1.0", "--signing-key requires --identifier"},
      {"source out --signing-key key.pem --identifier c --app-version ' '",
       R"(The application version " " to sign for begins or ends with a space.)"},
      {"source out --signing-key key.pem --identifier c --app-version '1.0.6 '",
       "begins or ends with a space"},
      {"source out --signing-key key.pem --identifier c --app-version '1.0\t6'",
       "control or format character"},
      {"source out --signing-key key.pem --identifier c --app-version '1.0.6\u202e'", "control or format"},
      {"source out --signing-key key.pem --identifier '' --app-version 1.0", R"(The identifier "" to sign)"},
      {"source out --signing-key key.pem --channel beta " + kSignsFor, "--channel: beta not in"},
      {"source out --signing-key ssh.pem " + kSignsFor,
       "ssh.pem is an OpenSSH key, and holds no Ed25519 private key in PEM. korvane-pack --new-key FILE "
       "makes "
       "a key to sign with."},
      {"--public-key ssh.pem", "ssh.pem is an OpenSSH key, and holds no Ed25519 private key in PEM."},
      {"--public-key missing.pem", "Cannot read missing.pem: No such file or directory."},
      {"--public-key key.pem source out", "SOURCE excludes --public-key"},
  };
  for (const auto& [arguments, error] : cases) {
    EXPECT_EQ(Pack(arguments), 1) << arguments;
    EXPECT_THAT(Read("log"), HasSubstr(error)) << arguments;
    // The cases share one folder, so an "out" left behind by one would also fail those after it.
    EXPECT_FALSE(exists(tempFolder / "out")) << arguments;
  }

  // Comes after the loop because it does create "out". The revision 0012 must be read as decimal:
  // 12, where octal would give 10.
  ASSERT_EQ(Pack("source out --revision 0012 --channel preview --signing-key key.pem " + kSignsFor), 0)
      << Read("log");
  EXPECT_THAT(Read("out/remote/catalog.sig"),
              AllOf(HasSubstr(R"("identifier":"com.example.cards","channel":"preview")"),
                    HasSubstr(R"("revision":12)")));
}

TEST_F(PackToolTest, RefusesWhatTheGameWouldRefuseNamingTheFileOfTheSource) {
  // A menu of the framework's own components, which packs as it stands.
  const std::string menu = R"({ "rect": {},
    "components": [{ "type": "Toggle", "isOn": true, "graphic": "Mark" }, { "type": "Slider", "minValue": 1 },
      { "type": "Animator", "defaultState": "Show", "states": [{ "name": "Show", "next": "Show" }] }],
    "children": [{ "name": "Mark", "components": [{ "type": "Image", "sprite": { "asset": "Check" } }] }] })";
  // Gives a copy of the menu with the first occurrence of `from` replaced, so that each case has
  // one fault and `menu` stays whole. `from` has to occur in it, since `replace` throws for the
  // position `npos`. The lambda returns a `std::string` by value, so the reference that `replace`
  // gives is copied before `text` is gone.
  const auto with = [&](std::string_view from, std::string_view to) {
    std::string text = menu;
    return text.replace(text.find(from), from.size(), to);
  };
  const std::string at = "korvane-pack: source/remote/ui/Menu.prefab, object /Menu";
  const std::pair<std::string, std::string> cases[] = {
      {with(R"("Toggle", "isOn")", R"("Toggel", "isOn")"),
       at + R"(, field components[0].type: there is no component "Toggel".)"},
      {with(R"("minValue")", R"("minVal")"), at + ", field Slider.minVal: there is no such field."},
      {with("true", R"("yes")"), at + ", field Toggle.isOn: expected true or false."},
      {with(R"("Mark" },)", R"("Marks" },)"), at + R"(, field Toggle.graphic: there is no object "Marks".)"},
      {with(R"("asset": "Check")", R"("asset": "Notes")"),
       at + "/Mark, field Image.sprite: the asset is no Sprite."},
      // Which the game would otherwise find only as the scene runs.
      {with(R"("defaultState": "Show")", R"("defaultState": "Nope")"),
       at + R"(, field Animator.defaultState: /Menu has no state "Nope".)"},
      {with(R"("next": "Show")", R"("next": "Nope")"),
       at + R"(, field Animator.states[0].next: /Menu has no state "Nope".)"},
  };
  // Both assets exist, so the case that swaps "Check" for "Notes" fails for the kind of the asset
  // and not for its absence.
  Write("source/packaged/Check.png", kPixel);
  Write("source/packaged/Notes.txt", "");
  for (const auto& [text, error] : cases) {
    // Packed from a copy, as korvane_content does, which the errors do not name: an edit there is lost.
    Write("source/remote/ui/Menu.prefab", text);
    // Without an option to overwrite, `fs::copy` fails on files that are there already, so the
    // copy of the case before is removed first.
    fs::remove_all(tempFolder / "copy");
    fs::copy(tempFolder / "source", tempFolder / "copy", fs::copy_options::recursive);

    // The origin maps the root of the copy, ".", to "source", which is why the expected messages
    // begin with source/remote although the packer reads copy/remote.
    EXPECT_EQ(Pack("copy out --origin .=source"), 1) << text;
    EXPECT_EQ(Read("log"), error + "\n");
    EXPECT_FALSE(exists(tempFolder / "out"));
  }

  // The menu without any edit packs, which shows that each error above came from its one
  // replacement.
  Write("source/remote/ui/Menu.prefab", menu);
  EXPECT_EQ(Pack("source out"), 0) << Read("log");
}

TEST_F(PackToolTest, AGamePacksBothChannelsInOneBuildFolder) {
  // One source for both, and a file that each channel has of its own.
  Write("game/content/remote/News.txt", "news");
  for (const char* channel : {"release", "preview"}) Write(fmt::format("game/{}.txt", channel), channel);
  ASSERT_EQ(Pack("--new-key game/signing.pem"), 0) << Read("log");
  // Each pack waits until the other has begun, as the two may in a parallel build, so that a copy of the
  // content that both packed would show every time.
  Write("game/pack.sh", fmt::format(R"(#!/bin/sh
touch "$2.begun"
for _ in $(seq 100); do
  [ -e "$(dirname "$2")/release.begun" ] && [ -e "$(dirname "$2")/preview.begun" ] && break
  sleep 0.1
done
exec '{}' "$@"
)",
                                    KORVANE_PACK));
  // The script stands in for the packer and ends by becoming it, with the same arguments; its
  // second one is the output folder, beside which it leaves its mark. It waits at most 100 times
  // 0.1 seconds, so packs that run one after the other still finish, after some ten seconds.
  fs::permissions(tempFolder / "game/pack.sh", fs::perms::owner_exec, fs::perm_options::add);
  // Doubled braces come out of `fmt::format` as single ones, so CMake reads ${channel}, while the
  // two plain {} take the paths. `NONE` spares the project a search for compilers. The relative
  // signing.pem is the key made in the game's folder above.
  Write("game/CMakeLists.txt", fmt::format(R"(cmake_minimum_required(VERSION 3.25)
project(Cards NONE)
include("{}/cmake/content.cmake")
foreach(channel IN ITEMS release preview)
  korvane_content(cards_${{channel}} SOURCE content OUT "${{CMAKE_BINARY_DIR}}/packed/${{channel}}"
    FILES "remote/Channel.txt=${{CMAKE_SOURCE_DIR}}/${{channel}}.txt" PACKER "${{CMAKE_SOURCE_DIR}}/pack.sh"
    SIGNING_KEY signing.pem IDENTIFIER com.example.cards APP_VERSION 1.0 CHANNEL ${{channel}})
endforeach()
)",
                                           KORVANE_SOURCE));
  ASSERT_EQ(Run(fmt::format("'{}' -S game -B game/build -G '{}' -DCMAKE_MAKE_PROGRAM='{}'", KORVANE_CMAKE,
                            KORVANE_GENERATOR, KORVANE_MAKE)),
            0)
      << Read("log");

  // Once afresh, and once again after a change, as each copy is then removed first.
  for (const char* build : {"fresh", "again"}) {
    SCOPED_TRACE(build);
    // Marks left by the build before would let each script go on at once, and the two packs might
    // no longer overlap. On the first round there is nothing to remove, which `fs::remove` does
    // not treat as an error.
    for (const char* channel : {"release", "preview"})
      fs::remove(fmt::format("{}/game/build/packed/{}.begun", tempFolder.string(), channel));
    ASSERT_EQ(Run(fmt::format("'{}' --build game/build --parallel 2", KORVANE_CMAKE)), 0) << Read("printed");
    for (const char* channel : {"release", "preview"}) {
      const fs::path served = tempFolder / "game/build/packed" / channel / "remote";
      const Catalog catalog = Catalog::Parse(Files::ReadText(served / Catalog::kFileName));
      // The served file is named by its hash, so it is found through the catalog. Its text is the
      // name of the channel, which shows that neither pack took the other's Channel.txt.
      EXPECT_EQ(Files::ReadText(served / catalog.Find("Channel")->sha256), channel);
      EXPECT_EQ(CatalogSignature::Parse(Files::ReadText(served / CatalogSignature::kFileName)).scope.channel,
                channel);
    }
    // Changes the shared source, so that the second round has something to pack again.
    Write("game/content/remote/News.txt", "more news");
  }
}

TEST_F(PackToolTest, LabelsItsMessagesWithItsOwnName) {
  // A game's own packer is another program, by another name.
  fs::create_symlink(KORVANE_PACK, tempFolder / "cards-pack");
  Write("source/remote/rules/Rules.terms", R"({"terms": {}})");
  // Goes through `Run`, as `Pack` would start the program by its built path and not by the link.
  ASSERT_EQ(Run("./cards-pack source out"), 0) << Read("log");
  EXPECT_THAT(Read("log"), StartsWith("cards-pack: warning: Rules.terms is never loaded."));

  const std::string command =
      fmt::format("openssl genpkey -algorithm ED25519 -aes-256-cbc -pass pass:secret -out '{}/protected.pem'",
                  tempFolder.string());
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Run("./cards-pack source out --signing-key protected.pem " + kSignsFor), 1);
  EXPECT_THAT(Read("log"),
              StartsWith("cards-pack: protected.pem is protected by a passphrase, which cards-pack "
                         "does not take."));

  ASSERT_EQ(Run("./cards-pack --help"), 0) << Read("log");
  EXPECT_THAT(Read("printed"), HasSubstr("Usage: cards-pack "));

  // Without a name of its own, it goes by the one that it was built as.
  EXPECT_EQ(Run(fmt::format(R"(bash -c 'exec -a "" "{}" --help')", KORVANE_PACK)), 0);
  EXPECT_THAT(Read("printed"), HasSubstr("Usage: korvane-pack "));
  EXPECT_EQ(Run(fmt::format(R"(bash -c 'exec -a "" "{}" --public-key missing.pem')", KORVANE_PACK)), 1);
  EXPECT_THAT(Read("log"), StartsWith("korvane-pack: Cannot read missing.pem"));
}

TEST_F(PackToolTest, AGameBuildsAPackerThatKnowsItsOwnComponents) {
  const std::string deck = R"({ "rect": {},
    "components": [{ "type": "CardCounter", "cards": 40, "label": "Count" }],
    "children": [
      { "name": "Count", "rect": {}, "components": [{ "type": "Text" }] },
      { "name": "Draw", "rect": {},
        "components": [{ "type": "Button", "onClick": [{ "object": "..", "call": "CardCounter.Draw" }] }] }] })";
  Write("source/remote/Deck.prefab", deck);
  EXPECT_EQ(Pack("source out"), 1);
  EXPECT_THAT(Read("log"), HasSubstr(R"(field components[0].type: there is no component "CardCounter".)"));

  // The paths are absolute because `PackTool` runs in the test process, which does not work in
  // `tempFolder`. The strings are kept in an array since `argv` needs characters that may be
  // written to and that outlive the call.
  std::string arguments[] = {"cards-pack", (tempFolder / "source").string(), (tempFolder / "out").string()};
  char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data()};
  EXPECT_EQ(PackTool(3, argv, cards::RegisterCardComponents), 0);
  EXPECT_TRUE(exists(tempFolder / "out/remote/catalog.json"));

  // Its messages go by its own name.
  fs::create_symlink(KORVANE_PACK, tempFolder / "cards-pack");
  // The link changes the name alone: this is still the packer without `CardCounter`, so it refuses
  // the deck that was just packed.
  EXPECT_EQ(Run("./cards-pack source out"), 1);
  EXPECT_THAT(Read("log"), StartsWith("cards-pack: "));

  // And the game, which registers the same, runs it.
  const Ref<GameObject> spawned = Spawn(deck);
  const Ref<Text> count = spawned->transform().Find("Count")->GetComponent<Text>();
  EXPECT_EQ(count->text(), "40 cards");
  // The button's call goes to "..", the object that holds the `CardCounter`, and draws one card:
  // 40 becomes 39.
  spawned->transform().Find("Draw")->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(count->text(), "39 cards");
  std::string outOfRange = deck;
  // The first "40" in the text is the number of cards, and 60 lies above the limit of 52.
  outOfRange.replace(outOfRange.find("40"), 2, "60");
  EXPECT_THAT(
      [&] { Spawn(outOfRange); },
      ThrowsMessage<FormatException>(HasSubstr("field CardCounter.cards: expected a number from 0 to 52")));
}

}  // namespace
}  // namespace korvane::test
