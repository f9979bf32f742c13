/*
 * Runs the character choice, from paging through the characters to loading the game or tutorial
 * scene. Page moves index and applies it at once to the camera, animators and info panels, while
 * Update turns index into characterSelectedNames. That name is the shared key: the skin lookup,
 * the start buttons, the stored choice and the analytics calls all read it. StartGameButton begins
 * the fade, and StartingGame calls StartGame after the delay.
 */
#include "Scripts/MainMenu/ChooseCharacterManager.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/MainMenu/MainMenuManager.hpp"
#include "Scripts/OpeningScene/AnalyticsManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {

// For a count of 3, index 2 stays 2, while 3 or -1 falls back to 0. A count of 0 also gives 0, so
// callers must check for an empty list before indexing. CharacterPanelAnimatorManager relies on
// the same fallback.
std::size_t ChooseCharacterManager::BadgeElement(int skinIndex, std::size_t count) {
  return skinIndex >= 0 && std::size_t(skinIndex) < count ? std::size_t(skinIndex) : 0;
}

void ChooseCharacterManager::Start() {
  index = 0;
  ShowOnly(0);
}

void ChooseCharacterManager::OnEnable() { PlaceCamera(0); }

// An unselected character only has its animator disabled and its object stays active, whereas its
// info panel is deactivated as a whole. The two lists may differ in length.
void ChooseCharacterManager::ShowOnly(int shown) {
  for (std::size_t i = 0; i < characterSpritesAnimator.size(); ++i)
    if (eng::Animator* a = characterSpritesAnimator[i].Get()) a->SetEnabled(int(i) == shown);
  for (std::size_t i = 0; i < characterInfoPanel.size(); ++i)
    if (eng::Object* p = characterInfoPanel[i].Get()) p->SetActive(int(i) == shown);
}

// An element without a listed position leaves the camera where it is.
void ChooseCharacterManager::PlaceCamera(int element) {
  eng::Camera* camera = mainCamera.Get();
  if (!camera || element < 0 || std::size_t(element) >= cameraTransformPosition.size()) return;
  camera->object().transform().SetPosition(cameraTransformPosition[std::size_t(element)]);
}

// The number of animators sets the number of characters. With 6 of them, 5 + 1 becomes 0 and 0 - 1
// becomes 5. The return on an empty list keeps index from wrapping to -1.
void ChooseCharacterManager::Page(int step) {
  if (MainMenuManager* menu = mainMenuManager.Get()) menu->PlayClick();
  const int count = int(characterSpritesAnimator.size());
  if (count == 0) return;
  index += step;
  if (index < 0) index = count - 1;
  if (index > count - 1) index = 0;
  PlaceCamera(index);
  ShowOnly(index);
}

void ChooseCharacterManager::NextPlayer() { Page(+1); }
void ChooseCharacterManager::PreviousPlayer() { Page(-1); }

void ChooseCharacterManager::Update() {
  // An index beyond the name list leaves the previous name in place.
  if (index >= 0 && std::size_t(index) < kCharacters.size())
    characterSelectedNames = std::string(kCharacters[std::size_t(index)]);
  // The character's name doubles as the preference key of its equipped skin.
  const int skin = eng::Prefs().GetInt(characterSelectedNames);
  const std::pair<std::vector<eng::AssetRef<eng::Sprite>>*, eng::Handle<eng::ui::Image>*> badges[] = {
      {&classBadgeImageDual, &badgeDual},
      {&classBadgeImageRashidun, &badgeRashidun},
      {&classBadgeImageSojutsu, &badgeSojutsu},
      {&classBadgeImageKyudo, &badgeKyudo}};
  // One skin index, that of the selected character, serves all four badges. Each is checked
  // against its own list's length, so a badge with fewer pictures may fall back to its first while
  // another does not.
  for (const auto& [pictures, badge] : badges)
    if (eng::ui::Image* image = badge->Get(); image && !pictures->empty())
      image->sprite = (*pictures)[BadgeElement(skin, pictures->size())];

  bool known = false;
  // A name outside kCharacters, an empty one included, blacks out both buttons and disables them,
  // so no game starts with an unlisted character.
  for (std::string_view name : kCharacters) known = known || name == characterSelectedNames;
  for (eng::ui::Button* button : {startButton.Get(), tutorialButton.Get()}) {
    if (!button) continue;
    if (eng::ui::Image* image = button->targetImage.Get()) image->color = known ? colorWhite : colorBlack;
    if (button->interactable != known) button->SetInteractable(known);
  }
}

// The marker is looked up first, so an unknown point name leaves the current effect standing. The
// old effect is destroyed before the template is checked, so with no template set the selection
// ends up without an effect.
void ChooseCharacterManager::SpawnSelectionEffect(const std::string& point) {
  eng::Object* marker = world().Find(point);
  if (!marker) return;
  if (eng::Object* previous = world().FindWithTag(tags::kSelectionEffect)) world().Destroy(previous);
  const eng::Template* effect = selectionEffect.get();
  if (!effect) return;
  // The next call finds this copy by tag, and nothing here sets one, so the template itself must
  // carry it.
  eng::Object* copy = world().Instantiate(*effect, marker->transform().position(), object().transform().rotation());
  // Being a child of the marker is what makes a CharacterPanel watching that point switch to its
  // selected picture.
  copy->SetParent(marker, true);
  copy->transform().SetLocalScale({4, 4, 0});
  copy->SetName(marker->name() + "-SelectionEffect");
}

// Without a menu there is no click or fade, but the game still starts after the delay.
void ChooseCharacterManager::StartGameButton() {
  MainMenuManager* menu = mainMenuManager.Get();
  if (menu) {
    menu->PlayClick();
    menu->SpawnFadeInFadeOut("fadeInFadeOut");
  }
  StartRoutine(StartingGame());
}

// The wait gives the fade time to run before the scene changes.
eng::Routine ChooseCharacterManager::StartingGame() {
  co_await eng::WaitSeconds{kStartDelay};
  StartGame();
}

// The choice is stored before the load so that the next scene can read it. A kHasPlayed value
// above 0 leads to kBluePortalFirst, anything else to kPreparationScene.
void ChooseCharacterManager::StartGame() {
  auto& store = eng::Prefs();
  store.SetString(prefkeys::kCharSelected, characterSelectedNames);
  const bool hasPlayed = store.GetInt(prefkeys::kHasPlayed) > 0;
  world().LoadScene(std::string(hasPlayed ? scenes::kBluePortalFirst : scenes::kPreparationScene));
  // These calls still read characterSelectedNames after LoadScene, so they depend on this
  // component outliving that call.
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.IntParameterAnalytics(analyticsnames::kPlayerPlayTheGame, characterSelectedNames, 1);
  analytics.OneStringParameterAnalytics(characterSelectedNames);
  analytics.StartingGameScene();
}

// Unlike StartGameButton, this loads at once with no fade or delay, and it goes to the preparation
// scene whatever kHasPlayed holds.
void ChooseCharacterManager::StartTutorialScene() {
  eng::Prefs().SetString(prefkeys::kCharSelected, characterSelectedNames);
  world().LoadScene(std::string(scenes::kPreparationScene));
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.TutorialScene();
  analytics.IntParameterAnalytics(analyticsnames::kPlayerPlayTutorialScene, characterSelectedNames, 1);
}

void ChooseCharacterManager::Reflect(eng::TypeBuilder<ChooseCharacterManager>& t) {
  t.Field("mainMenuManager", &ChooseCharacterManager::mainMenuManager)
      .Field("characterSpritesAnimator", &ChooseCharacterManager::characterSpritesAnimator)
      .Field("characterInfoPanel", &ChooseCharacterManager::characterInfoPanel)
      .Field("cameraTransformPosition", &ChooseCharacterManager::cameraTransformPosition)
      .Field("mainCamera", &ChooseCharacterManager::mainCamera)
      .Field("startButton", &ChooseCharacterManager::startButton)
      .Field("tutorialButton", &ChooseCharacterManager::tutorialButton)
      .Field("colorWhite", &ChooseCharacterManager::colorWhite)
      .Field("colorBlack", &ChooseCharacterManager::colorBlack)
      .Field("selectionEffect", &ChooseCharacterManager::selectionEffect)
      .Field("classBadgeImageDual", &ChooseCharacterManager::classBadgeImageDual)
      .Field("classBadgeImageRashidun", &ChooseCharacterManager::classBadgeImageRashidun)
      .Field("classBadgeImageSojutsu", &ChooseCharacterManager::classBadgeImageSojutsu)
      .Field("classBadgeImageKyudo", &ChooseCharacterManager::classBadgeImageKyudo)
      .Field("badgeDual", &ChooseCharacterManager::badgeDual)
      .Field("badgeRashidun", &ChooseCharacterManager::badgeRashidun)
      .Field("badgeSojutsu", &ChooseCharacterManager::badgeSojutsu)
      .Field("badgeKyudo", &ChooseCharacterManager::badgeKyudo)
      .State("index", &ChooseCharacterManager::index)
      .State("characterSelectedNames", &ChooseCharacterManager::characterSelectedNames)
      .Op("NextPlayer", &ChooseCharacterManager::NextPlayer)
      .Op("PreviousPlayer", &ChooseCharacterManager::PreviousPlayer)
      .Op("SpawnSelectionEffect", &ChooseCharacterManager::SpawnSelectionEffect)
      .Op("StartGameButton", &ChooseCharacterManager::StartGameButton)
      .Op("StartGame", &ChooseCharacterManager::StartGame)
      .Op("StartTutorialScene", &ChooseCharacterManager::StartTutorialScene);
}

}  // namespace game
