#pragma once
// The widget gallery (`hideout --ui-gallery`): every widget of the toolkit on one canvas, built
// from assets/ui/UIGallery.json plus the parts made in code (the list's items, the icon grid, the
// tap counter and the typed-text echo). Reads in portrait and landscape (UIGalleryLayout).
namespace hideout {

class GameObject;
class World;

// Returns the canvas object ("GalleryCanvas"); the gallery's root on it is "UIGallery", so
// automation paths read "UIGallery/Safe/Cells/Buttons/Body/Normal".
GameObject* BuildUiGallery(World& world);

}  // namespace hideout
