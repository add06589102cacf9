#include "gameplay/PoolController.h"

#include "gameplay/PooledTextAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

namespace game
{
namespace
{
std::string NameOf(PoolType poolType)
{
    return std::string(PoolTypeName(poolType));
}
} // namespace

PoolController::PoolController(PoolDictionary poolDictionary) : _poolDictionary(std::move(poolDictionary))
{
    _poolIndex.fill(-1);
}

void PoolController::SetPoolDictionary(PoolDictionary poolDictionary)
{
    if (_poolsMade)
    {
        platform::Log::Warning(
            "Pool: the pools are already made; set the pool table before the controller wakes");
        return;
    }
    _poolDictionary = std::move(poolDictionary);
}

void PoolController::Awake()
{
    if (!ClaimInstance())
        return;
    for (size_t i = 0; i < _poolDictionary.size(); ++i)
    {
        const PoolType poolType = _poolDictionary[i].first;
        const int index = static_cast<int>(poolType);
        if (index < 0 || index >= PoolTypeCount)
        {
            platform::Log::Error("Pool: entry " + std::to_string(i) + " has the unknown pool type " +
                                 std::to_string(index) + "; it is left out");
            continue;
        }
        if (_poolIndex[static_cast<size_t>(index)] >= 0)
        {
            platform::Log::Error("Pool: " + NameOf(poolType) + " appears twice in the pool table; entry " +
                                 std::to_string(i) + " is left out");
            continue;
        }
        _poolIndex[static_cast<size_t>(index)] = static_cast<int>(i);
        MakePool(poolType, _poolDictionary[i].second);
    }
    _poolsMade = true;
}

void PoolController::MakePool(PoolType poolType, PoolData& pool)
{
    const std::string name = NameOf(poolType);
    platform::GameObject& container = Object().OwnerEngine().CreateObject(name + " Container", &Transform());
    container.Transform().SetAsLastSibling();
    pool.ContainerTransform = &container.Transform();

    if (pool.Amount < 0)
    {
        platform::Log::Warning("Pool: " + name + " asks for " + std::to_string(pool.Amount) +
                               " copies; it starts empty");
        return;
    }
    if (pool.Amount > 0 && !pool.ObjectTemplate)
    {
        platform::Log::Error("Pool: " + name + " has no prefab to copy; it starts empty");
        return;
    }
    pool.PooledObjectList.reserve(static_cast<size_t>(pool.Amount));
    for (int32_t k = 0; k < pool.Amount; ++k)
    {
        platform::GameObject& copy = pool.ObjectTemplate(pool.ContainerTransform);
        copy.SetName("Pool " + name + " (" + std::to_string(k) + ")");
        if (copy.Transform().Parent() != pool.ContainerTransform)
            copy.Transform().SetParent(pool.ContainerTransform, false);
        copy.SetActive(false);
        pool.PooledObjectList.push_back(copy.SelfRef());
        Enrol(poolType, copy);
    }
}

void PoolController::Enrol(PoolType poolType, platform::GameObject& object)
{
    _members[&object] = Member{object.SelfRef(), poolType, 1};
}

const PoolController::Member* PoolController::FindMember(const platform::GameObject* object) const
{
    const auto it = _members.find(object);
    if (it == _members.end() || it->second.Object.Get() != object)
        return nullptr;
    return &it->second;
}

PooledHandle PoolController::HandleOf(const platform::GameObject* object) const
{
    const Member* member = FindMember(object);
    if (member == nullptr)
        return {};
    return {member->Object, member->Generation};
}

bool PoolController::IsCurrent(const PooledHandle& handle) const
{
    const Member* member = FindMember(handle.Get());
    return member != nullptr && member->Generation == handle.Generation;
}

PoolData* PoolController::FindPool(PoolType poolType, const char* operation)
{
    const int index = static_cast<int>(poolType);
    if (index >= 0 && index < PoolTypeCount && _poolIndex[static_cast<size_t>(index)] >= 0)
        return &_poolDictionary[static_cast<size_t>(_poolIndex[static_cast<size_t>(index)])].second;
    platform::Log::Error(std::string("Pool: ") + operation + " found no pool " + NameOf(poolType) +
                         " (value " + std::to_string(index) +
                         "); every pool type the game uses needs an entry in the pool table");
    return nullptr;
}

const PoolData* PoolController::Pool(PoolType poolType) const
{
    const int index = static_cast<int>(poolType);
    if (index < 0 || index >= PoolTypeCount || _poolIndex[static_cast<size_t>(index)] < 0)
        return nullptr;
    return &_poolDictionary[static_cast<size_t>(_poolIndex[static_cast<size_t>(index)])].second;
}

platform::GameObject* PoolController::GetPooledObject(PoolType poolType)
{
    PoolData* pool = FindPool(poolType, "GetPooledObject");
    if (pool == nullptr)
        return nullptr;
    if (pool->ContainerTransform->ChildCount() > 0)
        return &pool->ContainerTransform->Child(0)->Object();
    if (!pool->CanGrow || !pool->ObjectTemplate)
        return nullptr;

    // A grown copy keeps the prefab's name and has no parent; the caller parents it at once.
    platform::GameObject& copy = pool->ObjectTemplate(nullptr);
    if (copy.Transform().Parent() != nullptr)
        copy.Transform().SetParent(nullptr, true);
    copy.SetActive(false);
    pool->PooledObjectList.push_back(copy.SelfRef());
    Enrol(poolType, copy);
    return &copy;
}

void PoolController::ReturnPooledObject(PoolType poolType, platform::GameObject* tempObject)
{
    if (tempObject == nullptr || tempObject->Destroyed())
    {
        platform::Log::Warning("Pool: ReturnPooledObject to " + NameOf(poolType) +
                               " was given no object or a destroyed one; nothing is returned");
        return;
    }
    PoolData* pool = FindPool(poolType, "ReturnPooledObject");
    if (pool == nullptr)
        return;
    const auto it = _members.find(tempObject);
    if (it == _members.end() || it->second.Object.Get() != tempObject)
    {
        platform::Log::Warning("Pool: ReturnPooledObject to " + NameOf(poolType) + " was given \"" +
                               tempObject->Name() + "\", which no pool made; nothing is returned");
        return;
    }
    Member& member = it->second;
    if (member.Pool != poolType)
    {
        platform::Log::Warning("Pool: ReturnPooledObject to " + NameOf(poolType) + " was given \"" +
                               tempObject->Name() + "\" of the pool " + NameOf(member.Pool) +
                               "; nothing is returned, return it to its own pool");
        return;
    }
    platform::Transform& transform = tempObject->Transform();
    if (transform.Parent() == pool->ContainerTransform)
    {
        platform::Log::Warning("Pool: \"" + tempObject->Name() + "\" is already free in " + NameOf(poolType) +
                               " (generation " + std::to_string(member.Generation) +
                               "); a second return is refused");
        return;
    }
    transform.SetParent(pool->ContainerTransform, true);
    // SetParent leaves a child that is already there in place; a returned object goes last.
    transform.SetAsLastSibling();
    tempObject->SetActive(false);
    if (++member.Generation == 0) // 0 is the null handle's
        member.Generation = 1;
}

void PoolController::ReturnPooledObject(PoolType poolType, const PooledHandle& handle)
{
    platform::GameObject* object = handle.Get();
    if (object != nullptr && !IsCurrent(handle))
    {
        const Member* member = FindMember(object);
        platform::Log::Warning("Pool: ReturnPooledObject to " + NameOf(poolType) +
                               " was given a stale handle to \"" + object->Name() + "\" (generation " +
                               std::to_string(handle.Generation) + ", now " +
                               std::to_string(member != nullptr ? member->Generation : 0) +
                               "); it came back since, so nothing is returned");
        return;
    }
    ReturnPooledObject(poolType, object);
}

void PoolController::ReturnAllPooledObjects(PoolType poolType)
{
    PoolData* pool = FindPool(poolType, "ReturnAllPooledObjects");
    if (pool == nullptr)
        return;
    // By index: stopping an animation may make the pool grow, which would move the list.
    for (size_t i = 0; i < pool->PooledObjectList.size(); ++i)
    {
        platform::GameObject* object = pool->PooledObjectList[i].Get();
        if (object == nullptr || object->Destroyed() || !object->ActiveInHierarchy() ||
            object->Transform().Parent() == pool->ContainerTransform)
            continue;
        if (poolType == PoolType::Text)
        {
            if (auto* animation = object->GetComponent<PooledTextAnimation>())
                animation->StopAnimation();
        }
        ReturnPooledObject(poolType, object);
    }
}

void PoolController::ReturnAllPooledObjects()
{
    for (size_t i = 0; i < _poolDictionary.size(); ++i)
    {
        const int index = static_cast<int>(_poolDictionary[i].first);
        // Entries left out when the pools were made (unknown or repeated types) are skipped.
        if (index >= 0 && index < PoolTypeCount &&
            _poolIndex[static_cast<size_t>(index)] == static_cast<int>(i))
            ReturnAllPooledObjects(_poolDictionary[i].first);
    }
}

void PoolController::DisplayText(const std::string& textContent, int32_t textSize, platform::Color textColor,
                                 platform::Transform* parentTransform, platform::Vector2 targetPosition,
                                 PooledTextAnimation::AnimationType animationType)
{
    platform::Camera* camera = platform::Camera::Main();
    if (parentTransform == nullptr || _uiCanvasRectTransform == nullptr || camera == nullptr)
    {
        platform::Log::Warning("Pool: DisplayText needs a parent, the UI canvas and a main camera");
        return;
    }
    platform::GameObject* object = GetPooledObject(PoolType::Text);
    if (object == nullptr)
    {
        platform::Log::Warning("Pool: no free text in the Text pool for \"" + textContent + "\"");
        return;
    }
    platform::RectTransform& rect = platform::RectTransform::Of(*object);
    rect.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (platform::Text* text = object->GetComponent<platform::Text>())
    {
        text->SetText(textContent);
        text->SetFontSize(static_cast<float>(textSize));
        text->SetAlpha(1.0f);
        text->SetColor(textColor);
    }
    object->SetActive(true);
    object->Transform().SetParent(parentTransform, false);

    const platform::Vector3 viewport = camera->WorldToViewportPoint(platform::Vector3(targetPosition));
    const platform::Vector2 canvasSize = _uiCanvasRectTransform->Size();
    rect.SetAnchoredPosition(
        {viewport.x * canvasSize.x - canvasSize.x * 0.5f, viewport.y * canvasSize.y - canvasSize.y * 0.5f});

    if (auto* animation = object->GetComponent<PooledTextAnimation>())
        animation->StartAnimationAndPool(animationType);
}

} // namespace game
