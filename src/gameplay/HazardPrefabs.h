#pragma once

namespace game
{

// Registers the prefabs of the hazards under the names the pool table uses: "SpikeTrap",
// "Monster" (medium and hard kinds), "MonsterEasy", "DeathRay" and "Enemy". Names already
// registered are left as they are, so calling it twice is harmless.
void RegisterHazardPrefabs();

// Registers the prefabs of the collectables: "Item", "FloatingTextScore", "FloatingTextCoin" and
// "FloatingTextHealth". Names already registered are left as they are.
void RegisterItemPrefabs();

} // namespace game
