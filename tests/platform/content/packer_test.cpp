#include <dlfcn.h>

#include <cerrno>
#include <chrono>

#include "korvane/platform/content/catalog.h"
#include "korvane/platform/content/catalog_signature.h"
#include "korvane/platform/core/files.h"
#include "korvane/platform/core/type.h"
#include "tests/support/content/test_content.h"
#include "tests/support/engine_test.h"

/// What a test of this program wants of renames, which are how a pack puts each file in place.
struct RenameWatch {
  bool isOn = false;
  /// Fails the rename to the path that ends so.
  std::string failing;
  std::vector<std::string> done;
};
RenameWatch s_Renames;

/// Takes the place of the C library's, so that a test can see the order of a pack's steps and fail any one.
extern "C" int rename(const char* from, const char* to) {
  static const auto real = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
  if (s_Renames.isOn && !s_Renames.failing.empty() && std::string_view(to).ends_with(s_Renames.failing)) {
    errno = EIO;
    return -1;
  }
  if (s_Renames.isOn) s_Renames.done.emplace_back(to);
  return real(from, to);
}

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

using PackerTest = EngineTest;

const PackOptions kChecks{.checksSceneData = true};

/// A field of each kind that a load judges: a number, a flag, an object, an asset and an event.
class Dial : public Component {
 public:
  static void Describe(Type<Dial>& type) {
    type.Field("turns", &Dial::turns)
        .Field("isOn", &Dial::isOn)
        .Field("needle", &Dial::needle)
        .Field("face", &Dial::face)
        .Field("onTurned", &Dial::onTurned)
        .Method("Reset", &Dial::Reset);
  }
  void Reset() { turns = 0; }

  int turns = 0;
  bool isOn = false;
  Ref<Transform> needle;
  std::shared_ptr<TextAsset> face;
  Event<> onTurned;
};

/// Signs for a game, with a new key.
PackOptions Signing() {
  return {.signingKey = SigningKey::Generate(), .scope = {.identifier = "a", .appVersion = "1"}};
}

/// A packaged file and a remote one.
const ContentFiles kLogoAndNews{{"packaged/Logo.txt", "old"}, {"remote/News.txt", "old"}};

ContentFiles FilesBelow(const fs::path& folder) {
  ContentFiles files;
  for (const fs::path& path : fs::recursive_directory_iterator(folder)) {
    if (is_regular_file(path)) files[relative(path, folder)] = Files::ReadText(path);
  }
  return files;
}

TEST_F(PackerTest, TheOutputDependsOnTheInputAlone) {
  const ContentFiles files{
      {"packaged/Boot.scene", R"({"objects": [{"name": "Card", "from": {"asset": "Card.v2"}}]})"},
      {"packaged/cards/Card.v2.prefab", "{}"},
      {"remote/Notes.txt", R"({"asset": "Only text"})"},
      // Nothing below a folder whose name begins with a dot, however deep.
      {"remote/.vscode/settings.json", R"({"asset": "Gone"})"},
      {"remote/.secret/Key.der", "\x30\x2e\x02\x01"},
      {"remote/cards/.git/HEAD", "ref: refs/heads/main"}};
  const fs::path fresh = PackContent(tempFolder / "fresh", files, {.revision = 2});
  PackContent(tempFolder / "again", {{"remote/Notes.txt", "an earlier build"}, {"remote/.hidden", ""}},
              {.revision = 1});
  EXPECT_EQ(FilesBelow(PackContent(tempFolder / "again", files, {.revision = 2})), FilesBelow(fresh));

  const Catalog catalog = Catalog::Parse(Files::ReadText(fresh / "packaged/catalog.json"));
  EXPECT_THAT(catalog.keys(), ElementsAre("Boot", "Card.v2", "Notes"));
  EXPECT_THAT(catalog.Find("Boot")->dependencies, ElementsAre("Card.v2"));
  EXPECT_FALSE(exists(fresh / "packaged" / catalog.Find("Notes")->sha256));
  EXPECT_FALSE(exists(fresh / "remote" / catalog.Find("Boot")->sha256));
}

TEST_F(PackerTest, AMistakeNamesItsFilesAndWritesNothing) {
  const std::pair<const char*, ContentFiles> cases[] = {
      {"same key", {{"packaged/Logo.txt", ""}, {"remote/art/Logo.png", ""}}},
      {"\"Gone\"", {{"remote/A.prefab", R"({"from": {"asset": "Gone"}})"}}},
      {"run in a loop",
       {{"remote/A.prefab", R"({"from": {"asset": "B"}})"},
        {"remote/B.prefab", R"({"from": {"asset": "A"}})"}}},

      {"line 1", {{"remote/A.prefab", R"({"name": )"}}},
      {"no extension", {{"remote/README", ""}}},
      {"holds a private key", {{"remote/signing.pem", SigningKey::Generate().ToPem()}}},
      {"holds a private key", {{"remote/signing", SigningKey::Generate().ToPem()}}},
      {"holds a private key",
       {{"packaged/Notes.txt", "the old one:\n-----BEGIN ENCRYPTED PRIVATE KEY-----\nMIGbMFcG\n"}}},
      {"holds a private key", {{"remote/deploy.bytes", "-----BEGIN OPENSSH PRIVATE KEY-----\r\nb3Bl"}}},
  };
  for (const auto& [error, files] : cases) {
    const auto pack = [&] { PackContent(tempFolder / "case", files); };
    for (const auto& [name, content] : files)
      EXPECT_THAT(pack, ThrowsMessage<FormatException>(AllOf(HasSubstr(error), HasSubstr(name))));
    EXPECT_FALSE(exists(tempFolder / "case/packed"));
    fs::remove_all(tempFolder / "case");
  }
}

TEST_F(PackerTest, RefusesTheSceneDataThatTheGameWouldRefuseWithItsMessage) {
  ComponentTypes::Register<Dial>();
  const std::string clock = R"({"components": [{"type": "Dial", "turns": 2, "isOn": true, "needle": "Needle",
    "face": {"asset": "Face"}, "onTurned": [{"object": ".", "call": "Dial.Reset"}]}],
    "children": [{"name": "Needle"}]})";
  const auto with = [&](std::string_view from, std::string_view to) {
    std::string text = clock;
    return text.replace(text.find(from), from.size(), to);
  };
  const ContentFiles others{{"remote/Face.txt", "XII"}, {"remote/Hand.prefab", "{}"}};
  const std::pair<std::string, std::string> cases[] = {
      {with(R"("Dial", "turns")", R"("Dail", "turns")"),
       R"(object /Clock, field components[0].type: there is no component "Dail".)"},
      {with(R"("isOn")", R"("isOnn")"), "object /Clock, field Dial.isOnn: there is no such field."},
      {with("true", R"("yes")"), "object /Clock, field Dial.isOn: expected true or false."},
      {with("2", "2.5"), "object /Clock, field Dial.turns: expected a whole number."},
      {with(R"("Needle",)", R"("Hand",)"), R"(object /Clock, field Dial.needle: there is no object "Hand".)"},
      {with(R"("Face")", R"("Hand")"), "object /Clock, field Dial.face: the asset is no TextAsset."},
      {with("Dial.Reset", "Dial.Rest"),
       R"(object /Clock, field Dial.onTurned[0].call: there is no method "Rest" to bind.)"},
      {with(R"({"name": "Needle"})",
            R"({"name": "Needle", "components": [{"type": "Dial", "turns": -1.5}]})"),
       "object /Clock/Needle, field Dial.turns: expected a whole number."},
      {with(R"("components")", R"("component")"), "object /Clock, field component: there is no such field."},
  };
  for (const auto& [text, error] : cases) {
    ContentFiles files = others;
    files["remote/time/Clock.prefab"] = text;
    EXPECT_THAT([&] { PackContent(tempFolder / "case", files, kChecks); },
                ThrowsMessage<FormatException>(
                    (tempFolder / "case/source/remote/time/Clock.prefab").string() + ", " + error))
        << text;
    EXPECT_FALSE(exists(tempFolder / "case/packed"));
    fs::remove_all(tempFolder / "case");
  }

  // What is wrong in a template is told of the template, whatever is loaded first.
  ContentFiles files = others;
  files["remote/Clock.prefab"] = with("true", "1");
  files["remote/Hall.scene"] = R"({"objects": [{"name": "Wall", "from": {"asset": "Clock"}}]})";
  files["remote/Attic.scene"] = R"({"objects": [{"name": "Wall", "from": {"asset": "Clock"}}]})";
  EXPECT_THAT([&] { PackContent(tempFolder, files, kChecks); },
              ThrowsMessage<FormatException>((tempFolder / "source/remote/Clock.prefab").string() +
                                             ", object /Clock, field Dial.isOn: expected true or false."));
  files["remote/Clock.prefab"] = clock;
  const fs::path out = PackContent(tempFolder, files, kChecks);
  EXPECT_THAT(Catalog::Parse(Files::ReadText(out / "remote/catalog.json")).keys(),
              ElementsAre("Attic", "Clock", "Face", "Hall", "Hand"));

  // Without the check, the game is left to find it.
  files["remote/Clock.prefab"] = with("Dial", "Dail");
  EXPECT_NO_THROW(PackContent(tempFolder, files));
}

/// Templates "T0", "T1" and on, each but the last with a child made from the next.
ContentFiles ChainOfTemplates(int length) {
  ContentFiles files;
  for (int i = 0; i + 1 < length; ++i)
    files[fmt::format("T{}.prefab", i)] =
        fmt::format(R"({{"children": [{{"name": "C", "from": {{"asset": "T{}"}}}}]}})", i + 1);
  files[fmt::format("T{}.prefab", length - 1)] = "{}";
  return files;
}

/// Templates "L0" to "L{levels}", each but the last with `width` children made from the next.
ContentFiles TreeOfTemplates(int width, int levels) {
  ContentFiles files;
  for (int level = 0; level < levels; ++level) {
    std::vector<std::string> children;
    for (int i = 0; i < width; ++i)
      children.push_back(fmt::format(R"({{"name": "C{}", "from": {{"asset": "L{}"}}}})", i, level + 1));
    files[fmt::format("L{}.prefab", level)] =
        fmt::format(R"({{"children": [{}]}})", fmt::join(children, ", "));
  }
  files[fmt::format("L{}.prefab", levels)] = "{}";
  return files;
}

TEST_F(PackerTest, RefusesTooLongAChainOfReferencesOrTooManyObjectsAsTheGameDoes) {
  const std::tuple<ContentFiles, std::string, std::string> cases[] = {
      {ChainOfTemplates(5000), "T0",
       "T64.prefab, object /T64, field children[0].from: the references are nested more than 64 deep."},
      {TreeOfTemplates(10, 8), "L0",
       "L4.prefab, object /L4, field children[9].from: one file makes at most 10000 objects, and this one "
       "would make more."},
  };
  for (const auto& [templates, key, error] : cases) {
    const fs::path folder = tempFolder / key;
    ContentFiles files;
    for (const auto& [name, text] : templates) files["packaged/" + name] = text;
    EXPECT_THAT([&] { PackContent(folder, files, kChecks); },
                ThrowsMessage<FormatException>((folder / "source/packaged" / error).string()));
    EXPECT_FALSE(exists(folder / "packed"));

    // The game, given what the pack refuses.
    Content::setRuntimePath(PackContent(folder, {}) / "packaged");
    EXPECT_THAT([&] { Content::Load<Prefab>(key); }, ThrowsMessage<FormatException>(error));
  }

  // A chain is as long when its end is in memory already.
  Content::setRuntimePath(tempFolder / "T0/packed/packaged");
  const std::shared_ptr<Prefab> end = Content::Load<Prefab>("T4950");
  ASSERT_TRUE(end);
  EXPECT_THAT([&] { Content::Load<Prefab>("T4900"); },
              ThrowsMessage<FormatException>("T4949.prefab, object /T4949, field children[0].from: the "
                                             "references are nested more than 64 deep."));
}

/// A file of content that korvane-pack would refuse, as another tool may have packed it.
struct ForgedFile {
  std::string name;
  std::string text;
  std::vector<std::string> dependencies;
  bool remote = false;
};

/// Makes the files the packaged content, with a catalog that lists them as they are, and nothing on a server.
void UseForgedContent(const fs::path& folder, const std::vector<ForgedFile>& files) {
  Files::CreateFolder(folder);
  std::vector<CatalogEntry> entries;
  for (const ForgedFile& file : files) {
    const fs::path name = file.name;
    const std::string sha256 = Catalog::HashOf(AsBytes(file.text));
    entries.push_back(
        {name.stem(), name.extension(), std::ssize(file.text), sha256, file.remote, file.dependencies});
    if (!file.remote) Files::Write(folder / sha256, file.text);
  }
  Files::Write(folder / Catalog::kFileName, Catalog::ToText(entries));
  Content::setRuntimePath(folder);
}

TEST_F(PackerTest, RefusesAPackagedFileThatNeedsRemoteContentNamingTheObjectAndTheKey) {
  const std::string splash = R"({"objects": [{"name": "RemoteThing", "from": {"asset": "Card"}}]})";
  const std::string why =
      R"(: "Card" is remote, and a packaged file may refer only to packaged content, which is all that the )"
      "program has before its first download.";
  const std::tuple<ContentFiles, PackOptions, std::string> cases[] = {
      {{{"packaged/splash/Splash.scene", splash}}, {}, "packaged/splash/Splash.scene, field objects[0].from"},
      {{{"packaged/splash/Splash.scene", R"({"objects": [{"name": "Boot"}, {"name": "RemoteThing",
         "components": [{"type": "Dial", "face": {"asset": "Card"}}]}]})"}},
       kChecks,
       "packaged/splash/Splash.scene, object /RemoteThing, field Dial.face"},
      // Also on the way from remote content, and from a file that is no scene.
      {{{"remote/Home.scene", R"({"objects": [{"name": "Table", "from": {"asset": "Frame"}}]})"},
        {"packaged/Frame.prefab", R"({"children": [{"name": "Back", "from": {"asset": "Card"}}]})"}},
       kChecks,
       "packaged/Frame.prefab, object /Frame, field children[0].from"},
      {{{"packaged/Back.sprite", R"({"texture": {"asset": "Card"}})"}},
       kChecks,
       "packaged/Back.sprite, field texture"},
  };
  ComponentTypes::Register<Dial>();
  int count = 0;
  for (const auto& [files, options, place] : cases) {
    ContentFiles all = files;
    all["remote/Card.txt"] = "card";
    const fs::path folder = tempFolder / std::to_string(++count);
    EXPECT_THAT([&] { PackContent(folder, all, options); },
                ThrowsMessage<FormatException>((folder / "source" / place).string() + why));
    EXPECT_FALSE(exists(folder / "packed"));
  }

  // The game, given such a file, names it too when it is read before there is a remote root.
  UseForgedContent(tempFolder / "forged",
                   {{"Splash.scene", splash, {"Card"}}, {"Card.txt", "card", {}, /*remote=*/true}});
  const auto named = ThrowsMessage<FormatException>(
      "Splash.scene, field objects[0].from: the asset \"Card\" is remote, and no remote content root has "
      "been "
      "set.");
  EXPECT_THAT([&] { Content::Load<SceneAsset>("Splash"); }, named);
  // The start opens its scene so, with the download of what the scene needs first.
  EXPECT_THAT([&] { Await(Content::LoadSceneAsync("Splash", LoadSceneMode::Single).task); }, named);
}

TEST_F(PackerTest, NamesALoopOfReferencesAsItRunsEachFileOnce) {
  const auto prefab = [](std::string_view next) {
    return fmt::format(R"({{"children": [{{"name": "C", "from": {{"asset": "{}"}}}}]}})", next);
  };
  const std::pair<ContentFiles, std::vector<std::string>> cases[] = {
      {{{"remote/A.prefab", prefab("B")}, {"remote/B.prefab", prefab("C")}, {"remote/C.prefab", prefab("A")}},
       {"A", "B", "C", "A"}},
      // What leads to a loop is no part of it.
      {{{"remote/S.prefab", prefab("A")},
        {"remote/A.prefab", prefab("B")},
        {"remote/B.prefab", prefab("C")},
        {"remote/C.prefab", prefab("D")},
        {"remote/D.prefab", prefab("B")}},
       {"B", "C", "D", "B"}},
      {{{"remote/A.prefab", prefab("A")}}, {"A", "A"}},
  };
  for (const auto& [files, loop] : cases) {
    std::vector<std::string> paths;
    for (const std::string& key : loop)
      paths.push_back((tempFolder / "case/source/remote" / (key + ".prefab")).string());
    EXPECT_THAT([&] { PackContent(tempFolder / "case", files); },
                ThrowsMessage<FormatException>(
                    fmt::format("The references run in a loop: {}.", fmt::join(paths, " → "))));
    EXPECT_FALSE(exists(tempFolder / "case/packed"));
    fs::remove_all(tempFolder / "case");
  }

  // A long chain that ends in a loop. Following each file's references to their ends takes minutes for it.
  ContentFiles files = ChainOfTemplates(5000);
  files["T4999.prefab"] = prefab("Z");
  files["Z.prefab"] = prefab("T4999");
  Files::CreateFolder(tempFolder / "long/source/remote");
  for (const auto& [name, text] : files) Files::Write(tempFolder / "long/source/remote" / name, text);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_THAT([&] { Packer::Pack(tempFolder / "long/source", tempFolder / "long/packed", kChecks); },
              ThrowsMessage<FormatException>(fmt::format(
                  "The references run in a loop: {0}/T4999.prefab → {0}/Z.prefab → {0}/T4999.prefab.",
                  (tempFolder / "long/source/remote").string())));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));

  // The game, given a forged catalog with a loop, names it too.
  UseForgedContent(tempFolder / "forged",
                   {{"T0.prefab", prefab("T1"), {"T1"}}, {"T1.prefab", prefab("T0"), {"T0"}}});
  EXPECT_THAT(
      [&] { Content::Load<Prefab>("T0"); },
      ThrowsMessage<FormatException>("T1.prefab, object /T1, field children[0].from: the references run in "
                                     "a loop: T0.prefab → T1.prefab → T0.prefab."));
}

TEST_F(PackerTest, ErrorsNameTheFilesThatACopyWasMadeFrom) {
  const fs::path copy = tempFolder / "build/content";
  const PackOptions options{.origins = {{".", "content"}, {"remote/Script.dll", "/elsewhere/Script.dll"}},
                            .checksSceneData = true};
  const std::pair<ContentFiles, std::string> cases[] = {
      {{{"remote/ui/Menu.prefab", R"({"active": "yes"})"}},
       "content/remote/ui/Menu.prefab, object /Menu, field active: expected true or false."},
      {{{"remote/ui/Menu.scene", R"({"objects": [{"name": 1}]})"}},
       "content/remote/ui/Menu.scene, field objects[0].name: expected a text."},
      {{{"remote/ui/Menu.prefab", R"({"from": {"asset": "Gone"}})"}},
       R"(content/remote/ui/Menu.prefab refers to "Gone", which no file has as its key.)"},
      {{{"packaged/Script.txt", ""}, {"remote/Script.dll", ""}},
       "content/packaged/Script.txt and /elsewhere/Script.dll have the same key."},
      {{{"remote/ui/Menu.prefab", "{"}}, "content/remote/ui/Menu.prefab: Malformed JSON"},
  };
  for (const auto& [files, error] : cases) {
    for (const auto& [name, text] : files) {
      Files::CreateFolder((copy / name).parent_path());
      Files::Write(copy / name, text);
    }
    EXPECT_THAT([&] { Packer::Pack(copy, tempFolder / "out", options); },
                ThrowsMessage<FormatException>(StartsWith(error)));
    fs::remove_all(copy);
  }
}

TEST_F(PackerTest, NeverPacksTheSigningKeyByAnyPathToIt) {
  // Bytes that do not look like a key, so that only the file's identity can give it away.
  Files::CreateFolder(tempFolder / "source/remote");
  Files::Write(tempFolder / "source/remote/Key.bytes", "a key of a kind yet to come");
  Files::Write(tempFolder / "elsewhere.bytes", "another");
  fs::create_symlink(tempFolder / "elsewhere.bytes", tempFolder / "source/remote/Link.bytes");
  const std::pair<fs::path, const char*> cases[] = {
      {tempFolder / "source/remote/./../remote/Key.bytes", "Key.bytes is the signing key"},
      {tempFolder / "elsewhere.bytes", "Link.bytes is the signing key"},
  };
  for (const auto& [keyFile, error] : cases) {
    EXPECT_THAT([&] { Packer::Pack(tempFolder / "source", tempFolder / "out", {.signingKeyFile = keyFile}); },
                ThrowsMessage<FormatException>(HasSubstr(error)));
    EXPECT_FALSE(exists(tempFolder / "out"));
  }

  // Nor is what merely names a key a key: public keys and certificates are content like any other.
  Files::Write(tempFolder / "source/remote/Trust.txt",
               "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEA\n-----END PUBLIC KEY-----\n"
               "-----BEGIN CERTIFICATE-----\n-----BEGIN PRIVATE\nKEY-----\nBEGIN PRIVATE KEY\n");
  Packer::Pack(tempFolder / "source", tempFolder / "out", {.signingKeyFile = tempFolder / "signing.pem"});
  EXPECT_THAT(Catalog::Parse(Files::ReadText(tempFolder / "out/remote/catalog.json")).keys(),
              ElementsAre("Key", "Link", "Trust"));
}

TEST_F(PackerTest, FollowsLinkedFoldersAndNamesALinkThatLoopsOrLeadsNowhere) {
  const fs::path remote = tempFolder / "source/remote";
  for (const fs::path& folder : {tempFolder / "shared/art", tempFolder / "shared/.cache", remote / "cards"})
    Files::CreateFolder(folder);
  Files::Write(tempFolder / "shared/art/Back.png", "");
  Files::Write(tempFolder / "shared/.cache/Front.png", "");
  fs::create_directory_symlink(tempFolder / "shared", remote / "shared");
  Packer::Pack(tempFolder / "source", tempFolder / "out");
  EXPECT_THAT(Catalog::Parse(Files::ReadText(tempFolder / "out/remote/catalog.json")).keys(),
              ElementsAre("Back"));

  const std::tuple<fs::path, fs::path, std::string> cases[] = {
      {remote / "cards/again", remote, " leads back to " + remote.string() + ", which holds it."},
      {remote / "shared/art/up", tempFolder / "shared", " leads back to " + tempFolder.string() + "/shared"},
      {remote / "gone", tempFolder / "nothing", " is a link that leads nowhere."},
      {remote / "self", remote / "self", " is a link that leads back to itself."},
      {remote / "round", tempFolder / "about", " is a link that leads back to itself."},
      {tempFolder / "source/packaged", tempFolder / "source/packaged",
       " is a link that leads back to itself."},
      // A top folder that led nowhere would pack as if it were empty.
      {tempFolder / "source/packaged", tempFolder / "nothing", " is a link that leads nowhere."},
  };
  fs::create_symlink(remote / "round", tempFolder / "about");
  for (const auto& [link, target, error] : cases) {
    fs::create_directory_symlink(target, link);
    EXPECT_THAT([&] { Packer::Pack(tempFolder / "source", tempFolder / "case"); },
                ThrowsMessage<FormatException>(StartsWith(link.string() + error)));
    EXPECT_FALSE(exists(tempFolder / "case"));
    fs::remove(link);
  }
  Files::CreateFolder(tempFolder / "source/packaged");
  fs::rename(remote, tempFolder / "remote");
  fs::create_directory_symlink(tempFolder / "nothing", remote);
  EXPECT_THAT([&] { Packer::Pack(tempFolder / "source", tempFolder / "case"); },
              ThrowsMessage<FormatException>(remote.string() + " is a link that leads nowhere."));
  EXPECT_FALSE(exists(tempFolder / "case"));
}

TEST_F(PackerTest, AFailedWriteLeavesEachFileOfTheOutputAsItWas) {
  const PackOptions signs = Signing();
  const fs::path out = PackContent(tempFolder, kLogoAndNews, signs);
  const ContentFiles built = FilesBelow(out);
  for (const char* file :
       {"remote/catalog.hash", "remote/catalog.sig", "remote/catalog.json", "packaged/catalog.json"}) {
    fs::remove(out / file);
    Files::CreateFolder(out / file);
    EXPECT_THAT(
        [&] { PackContent(tempFolder, {{"packaged/Logo.txt", "new"}, {"remote/News.txt", "new"}}, signs); },
        ThrowsMessage<IOException>(HasSubstr((out / file).string())));
    ContentFiles left = built;
    left.erase(file);
    EXPECT_EQ(FilesBelow(out), left) << file;

    fs::remove(out / file);
    Files::Write(out / file, built.at(file));
  }
}

TEST_F(PackerTest, APackThatFailsAtAnyStepOfItsCommitLeavesTheOutputAsItWas) {
  const PackOptions signs = Signing();
  const fs::path out = PackContent(tempFolder, kLogoAndNews, signs);
  const ContentFiles built = FilesBelow(out);
  const ContentFiles changed{{"packaged/Logo.txt", "new"}, {"remote/News.txt", "new"}};

  // The new files go in first and the catalogs after them, the hash last: its change starts an update.
  s_Renames = {.isOn = true};
  PackContent(tempFolder, changed, signs);
  s_Renames.isOn = false;
  std::vector<std::string> order;
  for (const std::string& file : s_Renames.done) {
    if (file.starts_with(out.string())) order.push_back(fs::path(file).lexically_relative(out).string());
  }
  const std::string news = "remote/" + Catalog::HashOf(AsBytes("new"));
  EXPECT_THAT(order, ElementsAre("packaged/" + Catalog::HashOf(AsBytes("new")), news, "packaged/catalog.json",
                                 "remote/catalog.json", "remote/catalog.sig", "remote/catalog.hash"));

  // Each step failing in turn, after those before it: what was put in place is put back, and what the old
  // catalogs name is still there.
  const ContentFiles newer{{"packaged/Logo.txt", "newer"}, {"remote/News.txt", "newer"}};
  const ContentFiles packed = FilesBelow(out);
  for (const std::string& step : {"remote/" + Catalog::HashOf(AsBytes("newer")),
                                  std::string("packaged/catalog.json"), std::string("remote/catalog.json"),
                                  std::string("remote/catalog.sig"), std::string("remote/catalog.hash")}) {
    s_Renames = {.isOn = true, .failing = step};
    EXPECT_THAT([&] { PackContent(tempFolder, newer, signs); },
                ThrowsMessage<IOException>(HasSubstr((out / step).string())));
    s_Renames.isOn = false;
    EXPECT_EQ(FilesBelow(out), packed) << step;
  }

  // And a fresh OUT is left as it was: not there.
  s_Renames = {.isOn = true, .failing = "remote/catalog.hash"};
  EXPECT_THROW(Packer::Pack(tempFolder / "source", tempFolder / "fresh/out", signs), IOException);
  s_Renames.isOn = false;
  EXPECT_FALSE(exists(tempFolder / "fresh"));
  EXPECT_NE(built, packed);
}

TEST_F(PackerTest, RemovesWhatAKilledPackLeftUnfinishedButNotWhatARunningOneWrites) {
  const fs::path out = PackContent(tempFolder, {{"packaged/Logo.txt", "old"}, {"remote/News.txt", "old"}});
  const Catalog catalog = Catalog::Parse(Files::ReadText(out / "remote/catalog.json"));
  // As a pack killed on its way leaves them: of a run that has ended.
  const std::vector<fs::path> leftovers{
      out / "packaged/catalog.json.1-0-0badb007-3.partial",
      out / "remote" / (catalog.Find("News")->sha256 + ".1-0-0badb007-0.partial")};
  for (const fs::path& file : leftovers) Files::Write(file, "half");
  const PendingFile running(out / "remote/catalog.hash");

  PackContent(tempFolder, {{"remote/News.txt", "new"}});
  for (const fs::path& file : leftovers) EXPECT_FALSE(exists(file)) << file;
  std::size_t unfinished = 0;
  for (const fs::path& file : fs::directory_iterator(out / "remote"))
    unfinished += file.extension() == PendingFile::kSuffix;
  EXPECT_EQ(unfinished, 1);
}

TEST_F(PackerTest, SignsWhatIsServedForOneGameChannelVersionAndRevision) {
  using Scope = CatalogSignature::Scope;
  const SigningKey key = SigningKey::FromPem(SigningKey::Generate().ToPem());
  const Scope scope{.identifier = "com.example.cards", .channel = "preview", .appVersion = "2.1"};
  const fs::path out = PackContent(tempFolder, {{"remote/News.txt", "new"}},
                                   {.revision = 7, .signingKey = key, .scope = scope});
  const Catalog served = Catalog::Parse(Files::ReadText(out / "remote/catalog.json"));
  EXPECT_EQ(served.revision(), 7);
  EXPECT_EQ(Catalog::Parse(Files::ReadText(out / "packaged/catalog.json")).revision(), 7);
  EXPECT_FALSE(exists(out / "packaged/catalog.sig"));

  const auto signature = CatalogSignature::Parse(Files::ReadText(out / "remote/catalog.sig"));
  EXPECT_EQ(signature.revision, 7);
  EXPECT_EQ(signature.scope.identifier, "com.example.cards");
  EXPECT_TRUE(signature.Verifies(key.publicKey(), served.hash(), scope));
  for (auto Scope::* field : {&Scope::identifier, &Scope::channel, &Scope::appVersion}) {
    Scope other = scope;
    other.*field = "release";
    EXPECT_FALSE(signature.Verifies(key.publicKey(), served.hash(), other));
  }
  EXPECT_FALSE(signature.Verifies(SigningKey::Generate().publicKey(), served.hash(), scope));
  // The signed message is what docs/content.md says, so that other tools can sign too.
  const std::string message =
      "korvane catalog signature 2\n" + served.hash() + "\ncom.example.cards\npreview\n2.1\n7\n";
  const CatalogSignature other{.revision = 7, .signature = key.Sign(AsBytes(message))};
  EXPECT_TRUE(other.Verifies(key.publicKey(), served.hash(), scope));

  PackContent(tempFolder, {});
  EXPECT_FALSE(exists(out / "remote/catalog.sig")) << "The signature of an earlier pack would not match.";
  EXPECT_THROW(SigningKey::FromPem(Files::ReadText(out / "remote/catalog.json")), FormatException);
}

TEST_F(PackerTest, SignsOnlyForNamesThatReadAsThemselves) {
  const SigningKey key = SigningKey::Generate();
  const std::pair<CatalogSignature::Scope, const char*> cases[] = {
      {{.identifier = "com.example.cards", .appVersion = ""}, "is empty"},
      {{.identifier = "com.example.cards", .appVersion = " "}, "begins or ends with a space"},
      {{.identifier = "com.example.cards", .appVersion = "1.0.6 "}, "begins or ends with a space"},
      {{.identifier = "com.example.cards", .appVersion = "2.1\n8"}, "control or format character"},
      {{.identifier = "com.example.cards", .appVersion = "1.0.6\u202e"}, "control or format character"},
      {{.identifier = "com.example.cards", .appVersion = "1.0.\xff"}, "no UTF-8"},
      {{.identifier = "", .appVersion = "1.0.6"}, "identifier \"\" to sign for is empty"},
      {{.identifier = "com.example\ncards", .appVersion = "1.0.6"}, "control or format character"},
      {{.identifier = "com.example.cards", .channel = "beta", .appVersion = "1.0.6"}, "neither release nor"},
  };
  for (const auto& [scope, error] : cases) {
    EXPECT_THAT(
        [&] { PackContent(tempFolder, {{"remote/News.txt", "new"}}, {.signingKey = key, .scope = scope}); },
        ThrowsMessage<ArgumentException>(HasSubstr(error)))
        << scope.appVersion;
    EXPECT_FALSE(exists(tempFolder / "packed"));
  }
}

TEST_F(PackerTest, PicksAHigherRevisionForEachChangeAndKeepsTheBytesOfABuildWithout) {
  const auto revisionIn = [](const fs::path& out) {
    return Catalog::Parse(Files::ReadText(out / "remote/catalog.json")).revision();
  };
  const auto now = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  const PackOptions signs = Signing();

  // A clean build folder, such as that of a fresh clone, goes by the clock.
  const std::int64_t before = now();
  const fs::path out = PackContent(tempFolder, {{"remote/News.txt", "new"}}, signs);
  const std::int64_t first = revisionIn(out);
  EXPECT_GE(first, before);
  EXPECT_LE(first, now());

  // Within the same second, too.
  PackContent(tempFolder, {{"remote/News.txt", "newer"}}, signs);
  const std::int64_t second = revisionIn(out);
  EXPECT_GT(second, first);
  const ContentFiles built = FilesBelow(out);
  PackContent(tempFolder, {}, signs);
  EXPECT_EQ(FilesBelow(out), built) << "Nothing changed, so no update may start.";

  // A given revision must not go back, nor stay with other content: players would refuse it.
  for (const std::int64_t given : {second - 1, second}) {
    EXPECT_THAT([&] { PackContent(tempFolder, {{"remote/News.txt", "newest"}}, {.revision = given}); },
                ThrowsMessage<ArgumentException>(HasSubstr(fmt::format("{}, that of ", second))));
    EXPECT_EQ(FilesBelow(out), built);
  }
  PackContent(tempFolder, {{"remote/News.txt", "newer"}}, {.revision = second});
  EXPECT_EQ(revisionIn(out), second);
  PackContent(tempFolder, {{"remote/News.txt", "newest"}}, {.revision = second + 1});
  EXPECT_EQ(revisionIn(out), second + 1);

  Files::Write(out / "remote/catalog.json", "{");
  EXPECT_THAT([&] { PackContent(tempFolder, {}); },
              ThrowsMessage<FormatException>(HasSubstr("is no catalog")));
}

}  // namespace
}  // namespace korvane::test
