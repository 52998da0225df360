#pragma once
// The real game booted into its main scene on a test's own saved data, with its UI reached by
// object path and its buttons pressed by name, as a tap on them would. Launch() starts the game
// afresh on the same saved data.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "game/state/languages.h"
#include "game/ui/button_language.h"
#include "tests/support/real_game_test.h"

namespace test {

constexpr const char* kBox = "/CanvasDialogs/ListLanguageBox";
constexpr const char* kRows = "/CanvasDialogs/ListLanguageBox/List/Content";

class RealMainSceneTest : public RealGameTest {
protected:
    void SetUp() override {
        LanguageList::listSupport.fill(true);
        Launch();
    }
    void TearDown() override {
        LanguageList::listSupport.fill(true);
        RealGameTest::TearDown();
    }

    /// Opens the dialog as the settings dialog does.
    void Open() {
        engine::Object* box = At(kBox);
        ASSERT_NE(box, nullptr);
        box->SetActive(true);
        box->SendMessage("StartShowMessage");
        Frames(20);
    }
    /// The rows under the list, in order, with the language each sends.
    std::vector<std::pair<std::string, int>> Rows() const {
        std::vector<std::pair<std::string, int>> rows;
        for (engine::Transform* t : At(kRows)->transform().children())
            if (auto* button = t->object().GetComponent<ButtonLanguage>())
                rows.emplace_back(t->object().name(), button->indexLang);
        return rows;
    }
    std::string FontOf(std::string_view path) const {
        const engine::Label* label = At(path)->GetComponent<engine::Label>();
        return label->font ? label->font->name : "";
    }
};

}  // namespace test
