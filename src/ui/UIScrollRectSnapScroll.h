#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

#include <vector>

namespace platform
{
class Button;
class Image;
class RectTransform;
class ScrollRect;
} // namespace platform

namespace game
{

// Turns the scroll view on its object into a paged view: every child of the content is one page
// of the view's size, laid out in a row (or a column), and after a drag the content glides to a
// whole page. A quick short swipe turns one page; any other drag snaps to the nearest one. The
// optional page buttons are enabled and dimmed to match. The layout is made once, on creation,
// from the settings given while the object was inactive.
class UIScrollRectSnapScroll final : public platform::Component,
                                     public platform::IBeginDragHandler,
                                     public platform::IDragHandler,
                                     public platform::IEndDragHandler
{
public:
    static constexpr const char* BothDirectionsMessage =
        "Do not set both horizontal and vertical direction, choose only one. Defaulting to horizontal.";

    int CurrentPage() const { return _currentPage; }
    int PageCount() const { return _pageCount; }
    bool Horizontal() const { return _horizontal; }

    // Turning pages by the buttons or by code; the index is clamped to the pages.
    void NextPage();
    void PreviousPage();
    void SetPage(int index);
    // At once, without a glide. An index outside the pages is refused with a log line.
    void SetPageNoAnimation(int index);
    void FirstPage();
    void LastPage();
    bool OnFirstPage() const { return _currentPage == 0; }
    bool OnLastPage() const { return _currentPage + 1 == _pageCount; }
    // The page whose position is nearest the content's; on a tie the lower index.
    int GetNearestPage() const;

    // The content's anchored position that shows each page.
    const std::vector<platform::Vector2>& PagePositions() const { return _pagePositionList; }
    bool Gliding() const { return _lerp; }

    // Settings, read on creation.
    void SetStartPage(int page) { _startPage = page; }
    void SetFastSwipeThresholdTime(float seconds) { _fastSwipeThresholdTime = seconds; }
    void SetFastSwipeThresholdDistance(int units) { _fastSwipeThresholdDistance = units; }
    void SetDecelerationRate(float perSecond) { _decelerationRate = perSecond; }
    void SetPageButtons(platform::Button* previous, platform::Button* next);
    void SetPageButtonImages(platform::Image* previous, platform::Image* next);
    void SetChildFadeAmount(float alpha) { _childFadeAmount = alpha; }

    void OnBeginDrag(const platform::PointerEventData& eventData) override;
    void OnDrag(const platform::PointerEventData& eventData) override;
    void OnEndDrag(const platform::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetPagePositions();
    void LerpToPage(int index);
    void ButtonPageCheck();
    platform::Vector2 ContentPosition() const;

    // Settings.
    int _startPage = 0;
    float _fastSwipeThresholdTime = 20.0f; // real seconds
    int _fastSwipeThresholdDistance = 3;   // UI units
    float _decelerationRate = 25.0f;       // fraction of the remaining way per game second
    platform::Button* _previousPageButton = nullptr;
    platform::Button* _nextPageButton = nullptr;
    platform::Image* _previousPageButtonChildImage = nullptr;
    platform::Image* _nextPageButtonChildImage = nullptr;
    float _childFadeAmount = 0.6f;

    platform::ScrollRect* _scrollRect = nullptr;
    platform::RectTransform* _scrollRectRectTransform = nullptr;
    platform::RectTransform* _containerRectTransform = nullptr;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    int _fastSwipeThresholdMaxLimit = 0; // the page size in whole units
    std::vector<platform::Vector2> _pagePositionList;
    bool _lerp = false;
    platform::Vector2 _lerpTo{};
    bool _dragging = false;
    double _timeStamp = 0.0; // real time of the drag's first movement
    platform::Vector2 _startPosition{};
};

} // namespace game
