#pragma once
// Registers the page component types that content may name: PageMainGame, ButtonStatus,
// DeactiveMessageBox, CheckActiveMain, and the language dialog's MessageListLanguage and ButtonLanguage.
namespace engine {
class ComponentRegistry;
}

void RegisterPageComponents(engine::ComponentRegistry& registry);
