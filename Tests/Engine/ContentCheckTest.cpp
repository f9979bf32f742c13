/*
 * Runs the check of a whole content folder over deliberately broken files and compares its report
 * with a list of expected problems. The component and asset types stand for what those files refer
 * to, and the name constants stand for names used from code. The test must register the types, the
 * scene-name field, a validator and the two lists of names awaited later before it starts the
 * check, because problems are judged against them. These registrations are shared by the whole
 * process; the two lists are emptied at the end, while the types and the validator stay.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Content/Content.hpp"
#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Content/DataAsset.hpp"
#include "Engine/Content/SceneFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"

using namespace eng;

namespace {

// ---- A folder of broken content ----

struct ContentCheckIcon : Asset {};  // no loader is ever registered for it
// This type does get a loader, unlike the icon above. A bad loot reference is therefore reported
// as a missing file, and a bad icon reference as an asset without a loader.
struct ContentCheckLoot : Asset {
  ENG_DATA_ASSET(ContentCheckLoot)
  int gold = 0;
  static void Reflect(RecordBuilder<ContentCheckLoot>& r) { r.Field("gold", &ContentCheckLoot::gold); }
};

class ContentCheckDoor : public Component {
  ENG_COMPONENT(ContentCheckDoor)
 public:
  std::string nextScene;
  AssetRef<ContentCheckIcon> icon;
  AssetRef<ContentCheckLoot> loot;
  // The strings given here are what scene files and the name constants below are matched against.
  // To this table nextScene is plain text; it is checked as a scene name only because the test
  // calls RegisterSceneNameField for it.
  static void Reflect(TypeBuilder<ContentCheckDoor>& t) {
    t.Field("nextScene", &ContentCheckDoor::nextScene)
        .Field("icon", &ContentCheckDoor::icon)
        .Field("loot", &ContentCheckDoor::loot)
        .Op("Open", &ContentCheckDoor::Open);
  }
  void Open() {}
};

// Names code reaches by name: one wrong of each sort, a later area's kind
// that is not there yet and an operation a later piece answers (neither a
// problem), and a kind awaited from a later piece that is registered already.
const OperationName kOpenByName{"ContentCheckDoor", "Open"};
// No code in the test mentions this constant, yet the report must name it: constructing it is
// enough to have it checked. The same goes for its neighbours, so none may be dropped as unused.
const OperationName kOpenMisspelt{"ContentCheckDoor", "Opne"};
const FieldName kSceneMisspelt{"ContentCheckDoor", "nextScen"};
const OperationName kUnknownKind{"ContentCheckGate", "Open"};
const FieldName kLaterArea{"ContentCheckVillage", "nightWave", kKindMayBeAbsent};
const OperationName kKnockAnsweredLater{"ContentCheckDoor", "Knock"};
const KindName kDoorKind{"ContentCheckDoor"};
const KindName kMisspeltKind{"ContentCheckDoer"};
const KindName kAwaitedKind{"ContentCheckVillageHall"};
// 'Ring' is not among the operations answered later. It causes no problem because its whole kind
// is awaited.
const OperationName kAwaitedKindsOperation{"ContentCheckVillageHall", "Ring"};

TEST(ContentCheck, ProblemsNameTheFileObjectAndField) {
  RegisterContentComponents();
  Registry::Global().Register<ContentCheckDoor>();
  RegisterDataAssetType<ContentCheckLoot>();
  RegisterSceneNameField("ContentCheckDoor", "nextScene");
  // Validators stay registered for the rest of the run: nothing here may dangle.
  static int unitsSeen = 0;
  // Being static, the counter can be used by the validator without a capture. It is reset here for
  // runs that repeat the test in one process.
  unitsSeen = 0;
  RegisterContentValidator([](const ContentUnit& unit, ContentReport& report) {
    ++unitsSeen;
    for (const Object* o : unit.objects)
      if (o->name() == "Flagged-By-Test-Validator") report.Add(unit.file, DescribeObject(*o) + ": flagged");
  });
  SetOperationsAnsweredLater({"Knock"});
  // ContentCheckDoor is listed on purpose although it was registered above; that produces the last
  // expected problem, which asks for stale entries to be removed.
  SetKindsRegisteredLater({"ContentCheckVillageHall", "ContentCheckDoor"});
  const std::string root = SHARDFALL_TEST_DATA "/Content/Broken";
  const std::string previousRoot = Assets().contentRoot();

  ContentReport report;
  EXPECT_FALSE(CheckAllContent(root, report));
  EXPECT_EQ(Assets().contentRoot(), previousRoot);  // put back

  // Each entry is the beginning of a message, and the order of the report is not compared.
  const std::vector<std::string> expected = {
      "Settings/Project.json: the opening scene 'Start' has no scene file",
      "Scenes/Tags.scene.json: object 'Hero': tag 'Playr' is not listed in Settings/Tags.json",
      "Scenes/Tags.scene.json: object 'Deep': layer 7 has no name",
      "Scenes/Tags.scene.json: object 'Parent/Kid': tag 'Enemy' is not listed in Settings/Tags.json",
      "Scenes/Fields.scene.json: object 'Board' component 'TileLayer' field 'width': expected a number",
      "Scenes/Assets.scene.json: object 'Door' component 'ContentCheckDoor' field 'icon': asset 'Sprites/Door.png': "
      "no loader for this kind of asset",
      "Scenes/Assets.scene.json: object 'Chest' component 'ContentCheckDoor' field 'loot': asset "
      "'Data/Missing.asset.json': file not found",
      "Scenes/Links.scene.json: object 'Door' component 'ContentCheckDoor' field 'nextScene': no scene named "
      "'Stage9-9'",
      "Scenes/Links.scene.json: object 'Flagged-By-Test-Validator': flagged",
      "Templates/Sign.template.json: object 'Sign' component 'TileLayer': sprite 'Sprites/Tiles.sheet.json#nope': "
      "the sheet has no frame 'nope'",
      "Templates/Sign.template.json: object 'Sign' component 'TileLayer': sprite 'Sprites/Gone.sheet.json#grass': "
      "no such sprite sheet",
      "Maps/Loose.tmj: layer 'L': 'collision' must be one of",
      "Data/Wrong.asset.json: 'Nope' is not a registered kind of data asset",
      "code: operation 'Opne' of 'ContentCheckDoor': the kind has no operation of that name",
      "code: field 'nextScen' of 'ContentCheckDoor': the kind has no field of that name",
      "code: operation 'Open' of 'ContentCheckGate': no component kind of that name is registered",
      "code: kind 'ContentCheckDoer': no component kind of that name is registered, nor awaited",
      "code: kind 'ContentCheckDoor' is registered now: take it off the kinds registered later",
  };
  for (const auto& e : expected) {
    // rfind with position 0 tests for a prefix, so the text after it may change without breaking
    // the test.
    bool found = std::any_of(report.problems.begin(), report.problems.end(),
                             [&](const std::string& p) { return p.rfind(e, 0) == 0; });
    EXPECT_TRUE(found) << "missing: " << e << "\nreported:\n" << report.Text();
  }
  // The loop above finds missing problems only. Comparing the counts also catches extra ones, such
  // as a complaint about a name that should be excused.
  EXPECT_EQ(report.problems.size(), expected.size()) << report.Text();
  EXPECT_GE(unitsSeen, 2);  // the validator saw the scenes that built
  // Later tests in the same process would otherwise have these names excused too.
  SetOperationsAnsweredLater({});
  SetKindsRegisteredLater({});
}

}  // namespace
