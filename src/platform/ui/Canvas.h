#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace platform
{

class Engine;
class Graphic;
class RectTransform;

// A screen-space canvas: the root of a UI hierarchy drawn over the world. Its rectangle covers
// the screen in canvas units (screen pixels divided by the scale factor of a CanvasScaler on the
// same object, 1 without one), and its Transform maps canvas units to pixels, so every UI
// object's world position below it is in screen pixels, origin bottom left.
// Canvases draw in order of SortingOrder, then hierarchy order; inside a canvas, graphics draw
// in hierarchy order, so later siblings are on top. A root canvas runs the layout pass below it
// in LateUpdate, in frames where something the pass reads has changed.
class Canvas final : public Component
{
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    float ScaleFactor() const;
    // The canvas size in canvas units.
    Vector2 Size() const;
    platform::RectTransform& RectTransform() const;
    // A canvas inside another canvas draws as part of that one.
    bool IsRootCanvas() const;
    // The topmost canvas on the object or above it, if any.
    static Canvas* RootOf(const GameObject& object);

    // Fits the rectangle to the screen; cheap when nothing changed. Run before geometry queries.
    void Refresh() const;
    // The graphics of this canvas in drawing order, active or not; cached until the hierarchy or
    // the set of graphics changes. Check IsActiveAndEnabled when using them.
    const std::vector<Graphic*>& Graphics() const;

    // The root canvases of the engine's scenes in drawing order (active scene, then persistent).
    static std::vector<Canvas*> RootCanvases(const Engine& engine);
    // Bumped whenever a graphic or canvas is enabled, disabled or destroyed.
    static unsigned GraphicsVersion() { return _graphicsVersion; }
    static void GraphicsChanged() { ++_graphicsVersion; }

    // Asks for the layout pass at the next LateUpdate; LayoutRebuilder::MarkForRebuild finds the
    // canvas of an object. The shape and activation of the hierarchy below the canvas, the set of
    // graphics and the text measurer are watched without it.
    void LayoutChanged() const { ++_layoutVersion; }
    // Layout passes run so far.
    unsigned LayoutPasses() const { return _layoutPasses; }
    // The canvas whose layout pass is running, else nullptr: what the pass moves is below it.
    static const Canvas* InLayoutPass() { return _inLayoutPass; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // What the layout pass reads, by version: the pass is skipped while none moves.
    struct LayoutStamp
    {
        unsigned Graphics = 0;
        unsigned Measurer = 0;
        unsigned Layout = 0;
        bool operator==(const LayoutStamp&) const = default;
    };
    LayoutStamp CurrentLayoutStamp() const;
    // A digest of the objects below that the pass reads, in order, with their active flags; the
    // children of inactive objects are not read. Taken when the engine's hierarchy version moves,
    // so that objects made, moved or shown elsewhere (the world's) cost no pass.
    std::uint64_t HierarchyDigest() const;

    static inline unsigned _graphicsVersion = 1;
    static inline const Canvas* _inLayoutPass = nullptr;

    platform::RectTransform* _rect = nullptr;
    int _sortingOrder = 0;
    mutable std::vector<Graphic*> _graphics;
    mutable unsigned _graphicsHierarchyVersion = 0;
    mutable unsigned _graphicsSetVersion = 0;
    mutable unsigned _layoutVersion = 1;
    LayoutStamp _laidOut; // all zeros: the first pass always runs
    unsigned _layoutPasses = 0;
    unsigned _seenHierarchyVersion = 0;
    std::uint64_t _seenHierarchyDigest = 0;
};

// Sets the scale factor of the canvas on its object. With ScaleWithScreenSize the factor blends
// the width and height ratios to the reference resolution geometrically: match 0 follows the
// width, 1 the height, and 0.5 gives the geometric mean of the two ratios.
class CanvasScaler final : public Component
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize = 0,
        ScaleWithScreenSize = 1,
    };

    ScaleMode UIScaleMode() const { return _mode; }
    void SetUIScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Sizes of 0 or below, and ones that are not finite, are refused.
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    // Clamped to 0..1; NaN counts as 0.
    void SetMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize mode; values of 0 or below, or not finite, are refused.
    float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float scale);

    float ScaleFactor(Vector2 screenPixels) const;
    static float ScaleWithScreenSize(Vector2 screenPixels, Vector2 reference, float match);

protected:
    void OnEnable() override;

private:
    void Changed();

    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{800.0f, 600.0f};
    float _match = 0.0f;
    float _constantScale = 1.0f;
};

} // namespace platform
