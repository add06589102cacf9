#include "ui/UIScrollRectSnapScroll.h"

#include "diagnostics/Debug.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "services/Services.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace game
{
namespace
{
// The closeness, squared, at which a glide ends on its goal: half a unit.
constexpr float ArrivedSquared = 0.25f;
} // namespace

void UIScrollRectSnapScroll::SetPageButtons(platform::Button* previous, platform::Button* next)
{
    _previousPageButton = previous;
    _nextPageButton = next;
}

void UIScrollRectSnapScroll::SetPageButtonImages(platform::Image* previous, platform::Image* next)
{
    _previousPageButtonChildImage = previous;
    _nextPageButtonChildImage = next;
}

void UIScrollRectSnapScroll::Awake()
{
    _scrollRect = GetComponent<platform::ScrollRect>();
    _scrollRectRectTransform = GetComponent<platform::RectTransform>();
    _containerRectTransform = _scrollRect ? _scrollRect->Content() : nullptr;
    if (_scrollRect == nullptr || _scrollRectRectTransform == nullptr || _containerRectTransform == nullptr)
    {
        Debug::LogWarning("UIScrollRectSnapScroll: " + Object().Name() +
                          " needs a scroll view with a content on its own object");
        return;
    }
    _pageCount = _containerRectTransform->Transform().ChildCount();

    if (_scrollRect->Horizontal() && !_scrollRect->Vertical())
        _horizontal = true;
    else if (!_scrollRect->Horizontal() && _scrollRect->Vertical())
        _horizontal = false;
    else
    {
        Debug::Log(BothDirectionsMessage);
        _horizontal = true;
    }

    _lerp = false;
    SetPagePositions();
    LerpToPage(_startPage);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPagePositions()
{
    const platform::Vector2 viewSize = _scrollRectRectTransform->Size();
    const int s = static_cast<int>(_horizontal ? viewSize.x : viewSize.y);
    const int n = _pageCount;
    const int total = n * s;
    _fastSwipeThresholdMaxLimit = s;

    if (_horizontal)
    {
        _containerRectTransform->SetSizeDelta({static_cast<float>(total), 0.0f});
        _containerRectTransform->SetAnchoredPosition({static_cast<float>(total / 2), 0.0f});
    }
    else
    {
        _containerRectTransform->SetSizeDelta({0.0f, static_cast<float>(total)});
        _containerRectTransform->SetAnchoredPosition({0.0f, static_cast<float>(total / 2)});
    }

    _pagePositionList.clear();
    for (int i = 0; i < n; ++i)
    {
        platform::Transform* child = _containerRectTransform->Transform().Child(i);
        const platform::Vector2 page =
            _horizontal ? platform::Vector2{static_cast<float>(s / 2 - total / 2 + i * s), 0.0f}
                        : platform::Vector2{0.0f, static_cast<float>(total / 2 - s / 2 - i * s)};
        if (auto* pageRect = child->Object().GetComponent<platform::RectTransform>())
            pageRect->SetAnchoredPosition(page);
        _pagePositionList.push_back(-page);
    }
}

void UIScrollRectSnapScroll::LerpToPage(int index)
{
    if (_pageCount <= 0)
        return;
    index = platform::Mathf::Clamp(index, 0, _pageCount - 1);
    _lerpTo = _pagePositionList[static_cast<size_t>(index)];
    _lerp = true;
    _currentPage = index;
}

platform::Vector2 UIScrollRectSnapScroll::ContentPosition() const
{
    return _containerRectTransform->AnchoredPosition();
}

void UIScrollRectSnapScroll::Update()
{
    if (!_lerp || _containerRectTransform == nullptr)
        return;
    // Game time: the glide stands still while the game is paused.
    const float t = std::min(_decelerationRate * platform::Time::DeltaTime(), 1.0f);
    const platform::Vector2 position = platform::Vector2::Lerp(ContentPosition(), _lerpTo, t);
    _containerRectTransform->SetAnchoredPosition(position);
    if ((position - _lerpTo).SqrMagnitude() < ArrivedSquared)
    {
        _containerRectTransform->SetAnchoredPosition(_lerpTo);
        _lerp = false;
        _scrollRect->SetVelocity(platform::Vector2::Zero());
    }
}

void UIScrollRectSnapScroll::NextPage()
{
    Services::PlayButtonClick();
    LerpToPage(_currentPage + 1);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::PreviousPage()
{
    Services::PlayButtonClick();
    LerpToPage(_currentPage - 1);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPage(int index)
{
    Services::PlayButtonClick();
    LerpToPage(index);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::SetPageNoAnimation(int index)
{
    if (index < 0 || index >= _pageCount)
    {
        Debug::LogWarning("UIScrollRectSnapScroll: page " + std::to_string(index) + " is out of range (" +
                          std::to_string(_pageCount) + " pages)");
        return;
    }
    Services::PlayButtonClick();
    _currentPage = index;
    _containerRectTransform->SetAnchoredPosition(_pagePositionList[static_cast<size_t>(index)]);
    _lerp = false;
    _scrollRect->SetVelocity(platform::Vector2::Zero());
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::FirstPage()
{
    LerpToPage(0);
    ButtonPageCheck();
}

void UIScrollRectSnapScroll::LastPage()
{
    LerpToPage(_pageCount);
    ButtonPageCheck();
}

int UIScrollRectSnapScroll::GetNearestPage() const
{
    if (_containerRectTransform == nullptr)
        return _currentPage;
    const platform::Vector2 position = ContentPosition();
    int nearest = _currentPage;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _pagePositionList.size(); ++i)
    {
        const float distance = (_pagePositionList[i] - position).SqrMagnitude();
        if (distance < best)
        {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void UIScrollRectSnapScroll::ButtonPageCheck()
{
    if (_previousPageButton == nullptr || _nextPageButton == nullptr)
        return;
    // Fades of no length on real time: a paused game still shows the right state.
    auto dim = [this](platform::Image* image, bool interactable)
    {
        const float alpha = interactable ? 1.0f : _childFadeAmount;
        platform::TweenManager::Current()
            .Fade(
                *this, [image] { return image->GetColor(); },
                [image](platform::Color c) { image->SetColor(c); }, alpha, 0.0f)
            .SetUnscaled()
            .SetTarget(image->Object());
    };
    const bool previousInteractable = _currentPage != 0;
    _previousPageButton->SetInteractable(previousInteractable);
    if (_previousPageButtonChildImage == nullptr)
        return;
    dim(_previousPageButtonChildImage, previousInteractable);

    const bool nextInteractable = _currentPage + 1 != _pageCount;
    _nextPageButton->SetInteractable(nextInteractable);
    if (_nextPageButtonChildImage == nullptr)
        return;
    dim(_nextPageButtonChildImage, nextInteractable);
}

void UIScrollRectSnapScroll::OnBeginDrag(const platform::PointerEventData& /*eventData*/)
{
    _dragging = false;
    _lerp = false;
}

void UIScrollRectSnapScroll::OnDrag(const platform::PointerEventData& /*eventData*/)
{
    if (_dragging || _containerRectTransform == nullptr)
        return;
    _dragging = true;
    _timeStamp = platform::Time::RealtimeSinceStartup();
    _startPosition = ContentPosition();
}

void UIScrollRectSnapScroll::OnEndDrag(const platform::PointerEventData& /*eventData*/)
{
    if (_containerRectTransform == nullptr)
        return;
    const platform::Vector2 position = ContentPosition();
    const float delta = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
    const double elapsed = platform::Time::RealtimeSinceStartup() - _timeStamp;
    const float distance = std::fabs(delta);
    const bool fast = elapsed < _fastSwipeThresholdTime &&
                      distance > static_cast<float>(_fastSwipeThresholdDistance) &&
                      distance < static_cast<float>(_fastSwipeThresholdMaxLimit);
    if (fast)
    {
        if (delta > 0.0f)
            NextPage();
        else
            PreviousPage();
    }
    else
    {
        LerpToPage(GetNearestPage());
        ButtonPageCheck();
    }
    _dragging = false;
}

} // namespace game
