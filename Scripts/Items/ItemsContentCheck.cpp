/*
 * Checks the item components in one content unit and adds a line to the report for each broken
 * rule, changing nothing in the content itself. CheckItemsContent is the entry: it first counts
 * the position pools, since that count decides which pool an unassigned spawn marker joins, and
 * then hands each component to the check for its type. The checks share nothing but the unit and
 * the report. A check returns early only where the rest of it would need something that is absent.
 */
#include "Scripts/Items/ItemsContentCheck.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Object.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"
#include "Scripts/Items/Items.hpp"
#include "Scripts/Items/ItemsBall.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/Items/ItemsPositionPoolManager.hpp"
#include "Scripts/Items/ItemsSpawnPoint.hpp"

namespace game {
namespace {

constexpr float kSamePlace = 0.001f;

// Compares x and y only, so two points that differ just in z count as the same place. Both axes
// must be closer than the limit: a gap of 0.0005 on each is the same place, while 0.0005 on one
// and 0.002 on the other is not.
bool SamePlace(const eng::Object& a, const eng::Object& b) {
  const eng::Vec3 p = a.transform().position(), q = b.transform().position();
  return std::fabs(p.x - q.x) < kSamePlace && std::fabs(p.y - q.y) < kSamePlace;
}

std::string Quoted(const eng::Object& object) { return "'" + object.name() + "'"; }

// Tests one pool against the rarity of the slot it fills. The rarity is checked twice over: the
// pool's own mark must be the slot's word, and each item's catalogue entry must have the slot's
// rarity. A correctly marked pool can therefore still be reported for a single misplaced item.
void CheckPool(const eng::ContentUnit& unit, eng::ContentReport& report, const std::string& where,
               const eng::AssetRef<ItemsPool>& pool, ItemRarity rarity) {
  const std::string word(RarityWord(rarity));
  if (!pool) {
    report.Add(unit.file, where + ": has no " + word + " item pool");
    return;
  }
  const std::string poolWhere = where + ": " + word + " pool " + pool->path();
  if (pool->rarity != word) report.Add(unit.file, poolWhere + ": is marked '" + pool->rarity + "'");
  if (pool->items.empty()) report.Add(unit.file, poolWhere + ": is empty, so its capsules could make no item");
  for (std::size_t i = 0; i < pool->items.size(); ++i) {
    const auto& item = pool->items[i];
    if (!item) {
      report.Add(unit.file, poolWhere + ": entry " + std::to_string(i) + " is empty");
      // The entry has no template to ask for a name, so only this entry is passed over and the
      // rest are still checked.
      continue;
    }
    const std::string name = item->rootName();
    // The catalogue is searched by the template's root name, so renaming the root without changing
    // the catalogue is reported as an unknown item.
    const ItemCatalogueEntry* entry = FindCatalogueItem(name);
    if (!entry)
      report.Add(unit.file, poolWhere + ": " + item->path() + " is rooted at '" + name + "', not a catalogue item");
    else if (entry->rarity != rarity)
      report.Add(unit.file, poolWhere + ": '" + name + "' is a " + std::string(RarityWord(entry->rarity)) + " item");
  }
}

// Each slot is paired with its rarity by hand here, so a new rarity needs its own pool line and
// its own capsule line.
void CheckPoolManager(const eng::ContentUnit& unit, eng::ContentReport& report, const eng::Object& object,
                      const ItemsPoolManager& manager) {
  const std::string where = eng::DescribeObject(object) + ": ItemsPoolManager";
  CheckPool(unit, report, where, manager.itemPoolCommon, ItemRarity::Common);
  CheckPool(unit, report, where, manager.itemPoolUncommon, ItemRarity::Uncommon);
  CheckPool(unit, report, where, manager.itemPoolRare, ItemRarity::Rare);
  if (!manager.itemsBallCommon) report.Add(unit.file, where + ": has no common capsule (itemsBallCommon)");
  if (!manager.itemsBallUncommon) report.Add(unit.file, where + ": has no uncommon capsule (itemsBallUncommon)");
  if (!manager.itemsBallRare) report.Add(unit.file, where + ": has no rare capsule (itemsBallRare)");
}

void CheckPositionPool(const eng::ContentUnit& unit, eng::ContentReport& report, const eng::Object& object,
                       const ItemsPositionPoolManager& pool, int poolsInUnit) {
  const std::string where = eng::DescribeObject(object) + ": ItemsPositionPoolManager";
  // Holds the listed points first, then the joining markers. Empty entries are reported and left
  // out, so the comparisons below can dereference every pointer.
  std::vector<const eng::Object*> points;
  for (std::size_t i = 0; i < pool.spawnPoints.size(); ++i) {
    const eng::Object* point = pool.spawnPoints[i].Get();
    if (!point)
      report.Add(unit.file, where + ": spawn point " + std::to_string(i) + " is empty");
    else
      points.push_back(point);
  }
  // The markers that join this pool when the scene starts (one listed already joins as that entry).
  const std::size_t listed = points.size();
  for (const eng::Object* candidate : unit.objects)
    for (const ItemsSpawnPoint* marker : candidate->GetComponents<ItemsSpawnPoint>()) {
      const eng::Object* named = marker->positionPool.Get();
      // A marker that names an object joins only the pool there. One that names none joins when
      // the unit has a single pool; with two pools it joins neither.
      const bool joins = named == &object || (!named && poolsInUnit == 1);
      if (joins && std::find(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(listed), candidate) ==
                       points.begin() + static_cast<std::ptrdiff_t>(listed))
        points.push_back(candidate);
    }
  // Compares each pair once, as j stays below i: three points give the pairs 1-0, 2-0 and 2-1.
  // Identity is tested before position, since an object is at the same place as itself and would
  // otherwise get the wrong message.
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      if (points[i] == points[j])
        report.Add(unit.file, where + ": lists spawn point " + Quoted(*points[i]) +
                                  " twice (points must be distinct, or the draw can never use them all)");
      else if (SamePlace(*points[i], *points[j]))
        report.Add(unit.file, where + ": spawn points " + Quoted(*points[j]) + " and " + Quoted(*points[i]) +
                                  " are at the same place (points must be distinct)");
    }
  for (std::size_t i = 0; i < pool.allObjectsToSpawned.size(); ++i)
    if (!pool.allObjectsToSpawned[i])
      report.Add(unit.file, where + ": template " + std::to_string(i) + " of allObjectsToSpawned is empty");
}

void CheckSpawnMarker(const eng::ContentUnit& unit, eng::ContentReport& report, const eng::Object& object,
                      const ItemsSpawnPoint& marker, int poolsInUnit) {
  // A template or a map alone may leave the pool to the scene that holds it; a scene must settle it.
  if (unit.file.rfind("Scenes/", 0) != 0) return;
  const std::string where = eng::DescribeObject(object) + ": ItemsSpawnPoint";
  if (const eng::Object* named = marker.positionPool.Get()) {
    if (!named->GetComponent<ItemsPositionPoolManager>())
      report.Add(unit.file, where + ": positionPool " + Quoted(*named) + " has no ItemsPositionPoolManager");
  } else if (poolsInUnit == 0) {
    report.Add(unit.file, where + ": the scene has no position pool for it to join");
  } else if (poolsInUnit > 1) {
    report.Add(unit.file, where + ": the scene has several position pools; name one in positionPool");
  }
}

// Compares an item template with its definition: the root name, the rarity flags, the popup and
// the pickup trigger. A missing popup does not end the check, but a missing definition does,
// because the name and flag rules read from it. The trigger rule is then not reached either.
void CheckItemTemplate(const eng::ContentUnit& unit, eng::ContentReport& report, const eng::Object& object,
                       const Items& item) {
  // Only an item template's own root: a copy elsewhere is checked where its template is.
  if (object.parent() || unit.file.rfind("Templates/", 0) != 0) return;
  const std::string where = eng::DescribeObject(object) + ": Items";
  if (!item.itemDescription) report.Add(unit.file, where + ": has no description popup (itemDescription)");
  const BaseItemsContainer* definition = item.baseItemsContainer.get();
  if (!definition) {
    report.Add(unit.file, where + ": has no definition (baseItemsContainer)");
    return;
  }
  if (object.name() != definition->itemCodeName)
    report.Add(unit.file, where + ": the root is named '" + object.name() + "' but its definition names it '" +
                              definition->itemCodeName + "'");
  // The flags are joined in a fixed order, each with a trailing space, so one string comparison
  // covers missing, wrong and surplus flags. Common and rare together give "common rare ", which
  // matches none of the expected strings, and no flag at all gives an empty one.
  const std::string flags =
      std::string(item.common ? "common " : "") + (item.uncommon ? "uncommon " : "") + (item.rare ? "rare " : "");
  // A rarity word other than "Common" or "Uncommon" falls through to rare.
  const std::string expected = definition->itemRarity == "Common"     ? "common "
                               : definition->itemRarity == "Uncommon" ? "uncommon "
                                                                      : "rare ";
  if (flags != expected)
    report.Add(unit.file, where + ": a " + definition->itemRarity + " item must set exactly the flag " + expected);
  // One trigger among the object's colliders is enough; solid colliders beside it do not matter.
  const bool hasTrigger = [&object] {
    for (const eng::Collider2D* c : object.GetComponents<eng::Collider2D>())
      if (c->isTrigger()) return true;
    return false;
  }();
  if (!hasTrigger) report.Add(unit.file, where + ": has no pickup trigger on its own object");
}

void CheckCapsule(const eng::ContentUnit& unit, eng::ContentReport& report, const eng::Object& object,
                  const ItemsBall& capsule) {
  // Each flag counts as 0 or 1, so the sum tells none (0) and several (2 or 3) from the valid 1.
  const int flags = int{capsule.common} + int{capsule.uncommon} + int{capsule.rare};
  if (flags != 1)
    report.Add(unit.file,
               eng::DescribeObject(object) + ": ItemsBall: must set exactly one of common, uncommon and rare");
}

}  // namespace

void CheckItemsContent(const eng::ContentUnit& unit, eng::ContentReport& report) {
  // Counts components, not objects, so two pools on one object make two. The count must be
  // complete before the second loop, as a marker may come ahead of a pool in the unit.
  int positionPools = 0;
  for (const eng::Object* object : unit.objects)
    positionPools += static_cast<int>(object->GetComponents<ItemsPositionPoolManager>().size());
  for (const eng::Object* object : unit.objects) {
    for (const ItemsPoolManager* manager : object->GetComponents<ItemsPoolManager>())
      CheckPoolManager(unit, report, *object, *manager);
    for (const ItemsPositionPoolManager* pool : object->GetComponents<ItemsPositionPoolManager>())
      CheckPositionPool(unit, report, *object, *pool, positionPools);
    for (const ItemsSpawnPoint* marker : object->GetComponents<ItemsSpawnPoint>())
      CheckSpawnMarker(unit, report, *object, *marker, positionPools);
    for (const Items* item : object->GetComponents<Items>()) CheckItemTemplate(unit, report, *object, *item);
    for (const ItemsBall* capsule : object->GetComponents<ItemsBall>()) CheckCapsule(unit, report, *object, *capsule);
  }
}

}  // namespace game
