/*
 * Drives one skin's shop button from two preference entries, one for owning the skin and one per
 * character for the skin equipped. Start reads ownership into haveSkins, Update picks the button's
 * sprites from it and from the equipped entry, and BuySkins either equips an owned skin or charges
 * for a new one. The result is shown by a card or a shortage notice, both made through PopUp.
 */
#include "Scripts/MainMenu/UISkinsButtons.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/MainMenu/SkinsBoughtDisplayUI.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void UISkinsButtons::Start() {
  if (eng::Object* table = world().Find(names::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  if (eng::Object* money = world().FindWithTag(tags::kMoneyManager)) moneyManager = money->GetComponent<MoneyManager>();
  // A price of 500 reads "500 C" when paid in crystals and "500 G" when paid in gold.
  if (eng::ui::Text* text = priceText.Get()) text->text = std::to_string(skinPrice) + (buyWithCrystal ? " C" : " G");
  // Ownership is read from the store only here; after that MarkOwned is what changes haveSkins.
  haveSkins = alwaysOwned || eng::Prefs().GetInt(prefkeys::OwnedSkinKey(characterName, indexSkin)) == indexSkin;
}

void UISkinsButtons::Update() {
  eng::ui::Button* button = buyButtons.Get();
  if (!haveSkins) {
    if (button) button->pressedSprite = buyPressedSprite;
    return;
  }
  // Also covers a skin already owned at Start, whose price was just written. The activeSelf test
  // means SetActive is called only while the text is still on.
  if (eng::ui::Text* text = priceText.Get(); text && text->object().activeSelf()) text->object().SetActive(false);
  // Read again each frame because the entry is shared by all skins of the character: when skin 2's
  // button writes it, skin 1's button goes back to equipSprite on its next Update.
  const int equipped = eng::Prefs().GetInt(prefkeys::EquippedSkinKey(characterName));
  if (!button) return;
  button->pressedSprite = equippedSprite;
  const eng::AssetRef<eng::Sprite>& shown = equipped == indexSkin ? equippedSprite : equipSprite;
  button->normalSprite = shown;
  // While the button is held the image is left alone, so the pressed sprite isn't overwritten.
  if (eng::ui::Image* image = button->targetImage.Get(); image && !button->isPressed()) image->sprite = shown;
}

// Call it only once the price is taken, as it checks no currency itself. It doesn't equip the
// skin; the gold branch of BuySkins does that with its own write.
void UISkinsButtons::MarkOwned() {
  haveSkins = true;
  if (eng::ui::Text* text = priceText.Get()) text->object().SetActive(false);
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("SFX-Upgrade Stats");
  // The value stored is the index itself, since Start compares the entry with indexSkin: skin 2
  // must store 2, not a plain 1.
  eng::Prefs().SetInt(prefkeys::OwnedSkinKey(characterName, indexSkin), indexSkin);
}

void UISkinsButtons::BuySkins() {
  auto& store = eng::Prefs();
  // Tested before any currency, so pressing the button of an owned skin never charges again.
  if (haveSkins) {
    if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping("SFX-Equip Skin");
    store.SetInt(prefkeys::EquippedSkinKey(characterName), indexSkin);
    ShowCard();
    return;
  }
  MoneyManager* money = moneyManager.Get();
  // Having exactly the price is enough. Each currency has its own branch, so a crystal skin can't
  // be paid for with gold, however much there is.
  if (money && buyWithCrystal && money->crystalTotal >= skinPrice) {
    money->DecreasingCrystal(skinPrice);
    MarkOwned();
    ShowCard();
    return;
  }
  if (money && !buyWithCrystal && money->goldTotal >= skinPrice) {
    money->DecreasingGold(skinPrice);
    MarkOwned();
    store.SetInt(prefkeys::EquippedSkinKey(characterName), indexSkin);
    ShowCard();
    return;
  }
  // Reached with too little currency or with no money manager found. The notice needs both its
  // panel and its template; otherwise the press does nothing.
  if (eng::Object* panel = skinsPanel.Get(); panel && notEnoughMoneyText)
    PopUp(*notEnoughMoneyText, *panel, object().transform().position());
}

// Shared by the notice and the card. The parent is a reference, so callers resolve and check their
// handle first, and they must expect null when no copy was made.
eng::Object* UISkinsButtons::PopUp(const eng::Template& tmpl, eng::Object& parent, eng::Vec3 at) {
  eng::Object* copy = world().Instantiate(tmpl, at, eng::Quat::Identity(), &parent);
  if (!copy) return nullptr;
  // Scale and stretch are set once the copy is under its parent, since both are relative to that
  // parent.
  copy->transform().SetLocalScale({1, 1, 0});
  if (auto* rect = copy->GetComponent<eng::ui::RectTransform>()) rect->StretchToParent();
  return copy;
}

// BuySkins calls this last, after its charges and store writes, so leaving early here loses only
// the card.
void UISkinsButtons::ShowCard() {
  eng::Object* panel = skinsBoughtPanel.Get();
  if (!panel || !skinsBoughtDisplayPrefabs) return;
  eng::Object* card = PopUp(*skinsBoughtDisplayPrefabs, *panel, panel->transform().position());
  if (!card) return;
  skinsBoughtDisplayUI = card;
  if (auto* display = card->GetComponentInChildren<SkinsBoughtDisplayUI>()) {
    // The skin's pictures and name go onto the new copy, so one card template can serve many
    // skins.
    if (eng::ui::Image* head = display->iconHead.Get()) head->sprite = iconsHeadSprite;
    if (eng::ui::Image* figure = display->characterImage.Get()) figure->sprite = characterImage;
    if (eng::ui::Text* name = display->skinsName.Get()) name->text = skinsName;
  }
}

void UISkinsButtons::Reflect(eng::TypeBuilder<UISkinsButtons>& t) {
  t.Field("characterName", &UISkinsButtons::characterName)
      .Field("indexSkin", &UISkinsButtons::indexSkin)
      .Field("skinPrice", &UISkinsButtons::skinPrice)
      .Field("buyWithCrystal", &UISkinsButtons::buyWithCrystal)
      .Field("alwaysOwned", &UISkinsButtons::alwaysOwned)
      .Field("priceText", &UISkinsButtons::priceText)
      .Field("buyButtons", &UISkinsButtons::buyButtons)
      .Field("buySprite", &UISkinsButtons::buySprite)
      .Field("buyPressedSprite", &UISkinsButtons::buyPressedSprite)
      .Field("equipSprite", &UISkinsButtons::equipSprite)
      .Field("equippedSprite", &UISkinsButtons::equippedSprite)
      .Field("notEnoughMoneyText", &UISkinsButtons::notEnoughMoneyText)
      .Field("skinsPanel", &UISkinsButtons::skinsPanel)
      .Field("skinsBoughtDisplayPrefabs", &UISkinsButtons::skinsBoughtDisplayPrefabs)
      .Field("skinsBoughtPanel", &UISkinsButtons::skinsBoughtPanel)
      .Field("skinsName", &UISkinsButtons::skinsName)
      .Field("iconsHeadSprite", &UISkinsButtons::iconsHeadSprite)
      .Field("characterImage", &UISkinsButtons::characterImage)
      .State("haveSkins", &UISkinsButtons::haveSkins)
      .State("moneyManager", &UISkinsButtons::moneyManager)
      .State("audioManager", &UISkinsButtons::audioManager)
      .State("skinsBoughtDisplayUI", &UISkinsButtons::skinsBoughtDisplayUI)
      .Op("BuySkins", &UISkinsButtons::BuySkins);
}

}  // namespace game
