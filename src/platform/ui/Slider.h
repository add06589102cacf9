#pragma once

#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform
{

class RectTransform;

// A value between MinValue and MaxValue (0..1 unless set) picked along the slider's width by
// pressing or dragging. The optional fill rectangle grows from the left to the value and the
// optional handle sits at it.
class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler
{
public:
    float Value() const { return _value; }
    // Clamped to the range; listeners hear of real changes only.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized)
    {
        SetValue(_minValue + (_maxValue - _minValue) * Mathf::Clamp01(normalized));
    }
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Refused when min is not below max.
    void SetRange(float minValue, float maxValue);
    UIEvent<float>& OnValueChanged() { return _onValueChanged; }

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(Vector2 pixel);
    void UpdateVisuals();

    UIEvent<float> _onValueChanged;
    RectTransform* _fill = nullptr;
    RectTransform* _handle = nullptr;
    float _value = 0.0f;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
};

} // namespace platform
