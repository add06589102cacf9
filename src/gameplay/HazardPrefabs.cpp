#include "gameplay/HazardPrefabs.h"

#include "gameplay/DeathRay.h"
#include "gameplay/Enemy.h"
#include "gameplay/FloatingText.h"
#include "gameplay/Item.h"
#include "gameplay/Monster.h"
#include "gameplay/Prefabs.h"
#include "gameplay/SpikeTrap.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace game
{
namespace
{
// Sorting: hazards above the rows and items, floating texts above everything on the field.
constexpr const char* FieldLayer = "Field";
constexpr int ItemOrder = 10;
constexpr int SpikeOrder = 5;
constexpr int HazardOrder = 20;
constexpr int FloatingTextOrder = 30;

// Collider sizes in the object's local units (world size = local size x scale).
constexpr platform::Vector2 SpikeTrapSize{0.5f, 0.5f};
constexpr float MonsterRadius = 1.5f; // at the spawn scale of 0.1: 0.15 units
constexpr platform::Vector2 DeathRaySize{0.6f, 0.12f};
constexpr platform::Vector2 EnemySize{0.5f, 0.5f};
constexpr float ItemRadius = 0.5f; // at the placed scale (0.1, 0.4): 0.2 units

// Drawn sizes in local units, a little over each collider so the art's outline and glow show
// around the part that touches.
constexpr platform::Vector2 SpikeTrapDrawSize{0.62f, 0.62f};
constexpr platform::Vector2 MonsterDrawSize{3.4f, 3.4f};
constexpr platform::Vector2 DeathRayDrawSize{0.7f, 0.7f}; // the ray fills the art's width, not its height
constexpr platform::Vector2 EnemyDrawSize{0.65f, 0.65f};
constexpr platform::Vector2 ItemDrawSize{0.8f, 0.8f};

// Sprites of the kinds that the sprite catalogue leaves to their templates.
constexpr const char* MonsterSprite = "monster.svg";
constexpr const char* MonsterEasySprite = "monster_easy.svg";
constexpr const char* DeathRaySprite = "death_ray.svg";
constexpr const char* EnemySprite = "enemy.svg";
constexpr const char* FloatingScoreSprite = "floating_score.svg";
constexpr const char* FloatingCoinSprite = "floating_coin.svg";
constexpr const char* FloatingHealthSprite = "floating_health.svg";

constexpr platform::Color HazardTint = platform::Color::White();
constexpr platform::Color FloatingTextTint = platform::Color::White();

void Add(const std::string& name, Prefabs::Prefab prefab)
{
    if (!Prefabs::Contains(name))
        Prefabs::Register(name, std::move(prefab));
}

platform::SpriteRenderer& AddSprite(platform::GameObject& object, const char* file, int order,
                                    platform::Color tint)
{
    auto& renderer = object.AddComponent<platform::SpriteRenderer>();
    renderer.SetSpriteFile(file);
    renderer.SetSortingLayerName(FieldLayer);
    renderer.SetSortingOrder(order);
    renderer.SetColor(tint);
    return renderer;
}

// Moved by its transform: a body without gravity, so it meets the fixed zones and the items.
void AddMovingBody(platform::GameObject& object)
{
    auto& body = object.AddComponent<platform::Rigidbody2D>();
    body.SetType(platform::Rigidbody2D::BodyType::Dynamic);
    body.SetGravityScale(0.0f);
}

platform::GameObject& MakeSpikeTrap(platform::Transform* parent)
{
    platform::GameObject& object = platform::Engine::Current().CreateObject("SpikeTrap", parent);
    AddSprite(object, "", SpikeOrder, HazardTint).SetSize(SpikeTrapDrawSize);
    auto& box = object.AddComponent<platform::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(SpikeTrapSize);
    // Last: it takes the renderer and collider when it wakes.
    object.AddComponent<SpikeTrap>();
    return object;
}

platform::GameObject& MakeMonster(platform::Transform* parent, const char* name, const char* sprite)
{
    platform::GameObject& object = platform::Engine::Current().CreateObject(name, parent);
    AddSprite(object, sprite, HazardOrder, HazardTint).SetSize(MonsterDrawSize);
    auto& circle = object.AddComponent<platform::CircleCollider2D>();
    circle.SetIsTrigger(true);
    circle.SetRadius(MonsterRadius);
    AddMovingBody(object);
    object.AddComponent<Monster>();
    object.Transform().SetLocalScale({Monster::SpawnScale, Monster::SpawnScale, 1.0f});
    return object;
}

platform::GameObject& MakeDeathRay(platform::Transform* parent)
{
    platform::GameObject& object = platform::Engine::Current().CreateObject("DeathRay", parent);
    AddSprite(object, DeathRaySprite, HazardOrder, HazardTint).SetSize(DeathRayDrawSize);
    auto& box = object.AddComponent<platform::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(DeathRaySize);
    AddMovingBody(object);
    object.AddComponent<DeathRay>();
    return object;
}

platform::GameObject& MakeEnemy(platform::Transform* parent)
{
    platform::GameObject& object = platform::Engine::Current().CreateObject("Enemy", parent);
    AddSprite(object, EnemySprite, HazardOrder, HazardTint).SetSize(EnemyDrawSize);
    auto& box = object.AddComponent<platform::BoxCollider2D>();
    box.SetIsTrigger(true);
    box.SetSize(EnemySize);
    AddMovingBody(object);
    object.AddComponent<Enemy>();
    return object;
}

platform::GameObject& MakeItem(platform::Transform* parent)
{
    platform::GameObject& object = platform::Engine::Current().CreateObject("Item", parent);
    AddSprite(object, "", ItemOrder, platform::Color::White()).SetSize(ItemDrawSize);
    auto& circle = object.AddComponent<platform::CircleCollider2D>();
    circle.SetIsTrigger(true);
    circle.SetRadius(ItemRadius);
    object.AddComponent<Item>();
    object.Transform().SetLocalScale(Item::PlacedScale);
    return object;
}

platform::GameObject& MakeFloatingText(platform::Transform* parent, const char* name, const char* sprite,
                                       FloatingText::FloatingTextType type)
{
    platform::GameObject& object = platform::Engine::Current().CreateObject(name, parent);
    AddSprite(object, sprite, FloatingTextOrder, FloatingTextTint);
    object.AddComponent<FloatingText>().SetFloatingTextType(type);
    const float s = FloatingText::PooledScale;
    object.Transform().SetLocalScale({s, s, s});
    return object;
}
} // namespace

void RegisterHazardPrefabs()
{
    Add("SpikeTrap",
        [](platform::Transform* parent) -> platform::GameObject& { return MakeSpikeTrap(parent); });
    Add("Monster",
        [](platform::Transform* parent) -> platform::GameObject&
        { return MakeMonster(parent, "Monster", MonsterSprite); });
    Add("MonsterEasy",
        [](platform::Transform* parent) -> platform::GameObject&
        { return MakeMonster(parent, "MonsterEasy", MonsterEasySprite); });
    Add("DeathRay",
        [](platform::Transform* parent) -> platform::GameObject& { return MakeDeathRay(parent); });
    Add("Enemy", [](platform::Transform* parent) -> platform::GameObject& { return MakeEnemy(parent); });
}

void RegisterItemPrefabs()
{
    using Type = FloatingText::FloatingTextType;
    Add("Item", [](platform::Transform* parent) -> platform::GameObject& { return MakeItem(parent); });
    Add("FloatingTextScore",
        [](platform::Transform* parent) -> platform::GameObject&
        { return MakeFloatingText(parent, "FloatingTextScore", FloatingScoreSprite, Type::Score); });
    Add("FloatingTextCoin",
        [](platform::Transform* parent) -> platform::GameObject&
        { return MakeFloatingText(parent, "FloatingTextCoin", FloatingCoinSprite, Type::Coin); });
    Add("FloatingTextHealth",
        [](platform::Transform* parent) -> platform::GameObject&
        { return MakeFloatingText(parent, "FloatingTextHealth", FloatingHealthSprite, Type::Health); });
}

} // namespace game
