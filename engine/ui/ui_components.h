#pragma once
// Registers the UI component types that content may name: Canvas, UiRect, Image, Label, Button,
// Slider, ScrollView, InputSurface, Body2D.
namespace engine {
class ComponentRegistry;
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace engine
