/*
 * Keeps the pickup count of one icon and shows it from the second pickup on. IncrementItemsCounter
 * only records the name and the count; Update turns both into the object's name, the label text
 * and the colours on its next run.
 */
#include "Scripts/Items/ItemsDisplayCounter.hpp"

#include <utility>

#include "Engine/Core/Object.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/IntMath.hpp"

namespace game {

void ItemsDisplayCounter::Awake() {
  // A label assigned in content is kept. Otherwise the direct children are searched in order and
  // the first hit ends the loop.
  if (!textAmountCounter)
    for (eng::Object* child : object().children())
      if (auto* label = child->GetComponentInChildren<eng::ui::Text>(true)) {
        textAmountCounter = label;
        break;
      }
  // Stays hidden until Update sees a count of at least 2.
  if (pauseMenuItemsPanel)
    if (eng::Object* background = whiteBackground.Get()) background->SetActive(false);
}

void ItemsDisplayCounter::IncrementItemsCounter(const std::string& m_itemsName) {
  itemsName = m_itemsName;
  // The count starts at 1 for the pickup that created the icon, so the first call makes it 2 and
  // the label reads "x2".
  itemsCounter = eng::AddWrap(itemsCounter, 1);
}

void ItemsDisplayCounter::Update() {
  if (!itemsName.empty() && object().name() != itemsName) object().SetName(itemsName);
  eng::ui::Text* label = textAmountCounter.Get();
  if (!label) return;
  if (itemsCounter < 2) {
    // Hidden through alpha alone, so the label object stays active.
    label->color.a = 0;
    return;
  }
  // Appended, not "x" + ...: gcc 12 warns (-Wrestrict) about a literal put in front of a temporary string.
  std::string shown = "x";
  shown += std::to_string(itemsCounter);
  if (label->text != shown) label->text = std::move(shown);
  if (pauseMenuItemsPanel) {
    label->color.a = 1;
    if (eng::Object* background = whiteBackground.Get()) {
      if (!background->activeSelf()) background->SetActive(true);
      // The colour goes to the background's image; the label only has its alpha changed.
      if (auto* image = background->GetComponent<eng::ui::Image>()) image->color = colorToChange;
    }
  } else {
    label->color.a = kHudCountAlpha;
  }
}

void ItemsDisplayCounter::Reflect(eng::TypeBuilder<ItemsDisplayCounter>& t) {
  t.State("itemsCounter", &ItemsDisplayCounter::itemsCounter)
      .Field("textAmountCounter", &ItemsDisplayCounter::textAmountCounter)
      .Field("itemsName", &ItemsDisplayCounter::itemsName)
      .Field("colorToChange", &ItemsDisplayCounter::colorToChange)
      .Field("whiteBackground", &ItemsDisplayCounter::whiteBackground)
      .Field("pauseMenuItemsPanel", &ItemsDisplayCounter::pauseMenuItemsPanel)
      .Op("IncrementItemsCounter", &ItemsDisplayCounter::IncrementItemsCounter);
}

}  // namespace game
