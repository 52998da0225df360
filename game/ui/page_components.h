#pragma once
// Registers the page component types that content may name: PageMainGame, ButtonStatus,
// DeactiveMessageBox, CheckActiveMain, the language dialog's MessageListLanguage and
// ButtonLanguage, and the settings dialog's MessageSetting.
namespace engine {
class ComponentRegistry;
}

void RegisterPageComponents(engine::ComponentRegistry& registry);
