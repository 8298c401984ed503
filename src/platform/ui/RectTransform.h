#pragma once
// The rectangle of a user-interface element, laid out inside its parent's rectangle.
//
//   AnchorMin / AnchorMax   fractions (0..1) of the parent's rectangle the corners hang from;
//                           equal anchors pin a point, different ones stretch with the parent
//   Pivot                   the point of this rectangle (0..1 of its size) that AnchoredPosition
//                           places and that local scale grows from
//   AnchoredPosition        pivot relative to the anchor reference point, canvas units
//   SizeDelta               size minus the distance between the anchors, canvas units
//   OffsetMin / OffsetMax   corners relative to their anchors (another view of the two above)
//
// Units are canvas units, y up; the canvas maps them to screen pixels with its scale factor. The
// object's Transform contributes its local scale (x and y) and its turn about z (drawn, and
// followed by touches); its position is not used. Rectangles are computed from the canvas down whenever they are asked
// for, so they always follow the screen size, anchors and scales of this frame.
#include "platform/core/Component.h"
#include "platform/ui/UIFrame.h"

namespace hideout {

class UICanvas;

class RectTransform : public Component {
public:
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition{0.f, 0.f};
    Vector2 SizeDelta{100.f, 100.f};

    Vector2 OffsetMin() const { return AnchoredPosition - SizeDelta * Pivot; }
    Vector2 OffsetMax() const { return AnchoredPosition + SizeDelta * (Vector2(1.f) - Pivot); }
    // Each moves one corner and keeps the other.
    void SetOffsetMin(const Vector2& offset);
    void SetOffsetMax(const Vector2& offset);
    void SetAnchors(const Vector2& min, const Vector2& max);
    // Anchors 0..1 and offsets 0: the parent's whole rectangle.
    void Stretch();
    // Pins the anchors to one point and sets the size (canvas units).
    void SetSize(const Vector2& size);

    // This element's frame given its parent's.
    UIFrame ChildFrame(const UIFrame& parent) const;
    // The frame of the nearest element above with a rectangle (a canvas gives the screen), or the
    // whole screen at scale 1 when there is none.
    UIFrame ParentFrame() const;
    UIFrame Frame() const;
    // Screen pixels, bottom-left origin (a turned element's bounds).
    UIRect WorldRect() const { return Frame().World(); }
    // Size of the rectangle in canvas units (before scales).
    Vector2 RectSize() const { return Frame().Local.Size(); }
    // The pivot in screen pixels; setting it moves AnchoredPosition.
    Vector2 WorldPosition() const { return Frame().Origin; }
    void SetWorldPosition(const Vector2& screenPixels);

    // The element's own turn about z in radians, counter-clockwise on screen (from the Transform's
    // local rotation; turns about other axes are ignored).
    float LocalTurn() const;

    // The canvas above (or on) this element, or null.
    UICanvas* Canvas() const;
};

}  // namespace hideout
