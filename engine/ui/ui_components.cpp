/*
 * Registers the nine UI component types, one call each, in the registry the caller passes in; a
 * further type added to this list needs its own include as well as its own line.
 */
#include "engine/ui/ui_components.h"

#include "engine/scene/registry.h"
#include "engine/ui/body_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_surface.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<Canvas>();
    registry.Register<UiRect>();
    registry.Register<Image>();
    registry.Register<Label>();
    registry.Register<Button>();
    registry.Register<Slider>();
    registry.Register<ScrollView>();
    registry.Register<InputSurface>();
    registry.Register<Body2D>();
}

}  // namespace engine
