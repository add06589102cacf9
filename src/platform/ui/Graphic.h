#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform
{

class Canvas;
class RectTransform;

// Something drawn on a canvas inside its RectTransform: the base of Image and Text. It carries
// a colour, and, when it is a raycast target, it is what pointer events hit.
class Graphic : public Component
{
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    // The alpha to draw with: own alpha times the alpha of every CanvasGroup above.
    float DrawAlpha() const;
    // Drawn darker while a button holds it pressed; the colour itself stays as set.
    bool Pressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }
    // The colour to draw with: darkened while pressed, with DrawAlpha as its alpha.
    Color DrawColor() const;
    static constexpr float PressedShade = 0.8f;

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }
    // True when the pixel lies inside the rectangle (rotation and scale included).
    virtual bool Raycast(Vector2 pixel) const;

    platform::RectTransform& RectTransform() const;
    Canvas* OwnerCanvas() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::RectTransform* _rect = nullptr;
    Color _color = Color::White();
    bool _raycastTarget = true;
    bool _pressed = false;
};

} // namespace platform
