#pragma once
// Registers the page component types that content may name: PageMainGame, ButtonStatus,
// DeactiveMessageBox, CheckActiveMain.
namespace engine {
class ComponentRegistry;
}

void RegisterPageComponents(engine::ComponentRegistry& registry);
