#include "platform/ui/Slider.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace platform
{

void Slider::SetValue(float value)
{
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::NormalizedValue() const
{
    return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0.0f;
}

void Slider::SetRange(float minValue, float maxValue)
{
    if (!(minValue < maxValue))
    {
        Log::Warning("Slider: range " + std::to_string(minValue) + " to " + std::to_string(maxValue) +
                     " refused; the minimum must be below the maximum");
        return;
    }
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
}

void Slider::SetFillRect(RectTransform* fill)
{
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    _handle = handle;
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& eventData)
{
    SetFromPointer(eventData.Position);
}
void Slider::OnDrag(const PointerEventData& eventData)
{
    SetFromPointer(eventData.Position);
}

void Slider::Set(float value, bool notify)
{
    const float clamped = Mathf::Clamp(value, _minValue, _maxValue);
    if (clamped == _value)
        return;
    _value = clamped;
    UpdateVisuals();
    if (notify)
        _onValueChanged.Invoke(_value);
}

void Slider::SetFromPointer(Vector2 pixel)
{
    if (!IsInteractable())
        return;
    const RectTransform& rect = RectTransform::Of(Object());
    const Rect local = rect.LocalRect();
    if (local.width <= 0.0f)
        return;
    const float t = (rect.ScreenToLocalPoint(pixel).x - local.x) / local.width;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals()
{
    const float t = NormalizedValue();
    if (_fill)
    {
        _fill->SetAnchors({0.0f, 0.0f}, {t, 1.0f});
        _fill->SetSizeDelta(Vector2::Zero());
        _fill->SetAnchoredPosition(Vector2::Zero());
    }
    if (_handle)
        _handle->SetAnchors({t, 0.0f}, {t, 1.0f});
}

} // namespace platform
