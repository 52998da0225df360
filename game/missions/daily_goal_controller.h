#pragma once
// What the mission dialog and the challenge dialog share: today's content fetched from the score
// server, offered with Apply, applied (by hand, or at once on the first refresh of a launch), in use
// with Cancel, and the empty state ("No missions") when nothing usable came.
//
// Content lives in the store (`dataMissionsUse` / `dataMissionsNew` / `dataMissionsOld` and the
// challenge's three); the dialog only shows it. A fetch result is usable when it passes its check
// (daily_content.h) and is not the content already completed today.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/text/all_languages.h"
#include "platform/scores/score_service.h"

class DailyGoalController : public engine::Component {
public:
    engine::ObjectRef messageBox;     ///< the dialog, with its animator
    engine::ObjectRef parentContent;  ///< the offered content's group
    engine::ComponentRef<engine::Image> imageButApplyCancel;
    engine::Color colorApply{0.18f, 0.8f, 0.44f, 1};
    engine::Color colorCancel{0.91f, 0.3f, 0.24f, 1};
    float requestTime = 0.1f;  ///< polling step of the fetch, seconds
    float maxTime = 10.0f;     ///< polling budget of the fetch, seconds
    engine::ComponentRef<engine::Label> textTitle, textInfo, textNote, textNoContent, textApplyCancel;

    void Describe(engine::FieldVisitor& v) override;

    /// Brings the dialog up to date: the content in use, or a fetch when there is none.
    void StartShowMessage(bool updateLanguages);
    /// The captions in the current language.
    void UpdateLanguage();
    /// Cancel (content in use), Apply (content offered) or close (nothing offered).
    void ButtonApplyCancelClick();
    void ButtonCloseClick();
    /// The empty state: "No missions" and Apply, which then only closes.
    void HandleFailLoad();
    /// A fetch's reply: offered when usable, the empty state otherwise.
    void HandleFetched(const std::string& body);
    /// Puts the offered content in use, saved, with its progress re-armed.
    void ApplyOffered();
    /// Starts today's fetch.
    void FetchToday();

protected:
    /// The store fields and texts of one kind of goal.
    struct Goal {
        platform::DailyContent which;
        std::string& inUse;
        std::string& offered;
        std::string& completed;
        bool& newDay;
        bool& autoApply;
        void (*save)();
        void (*reset)();
        const AllLanguages::Entry& title;
        const AllLanguages::Entry& info;
        const AllLanguages::Entry& note;
        const AllLanguages::Entry& none;
    };
    DailyGoalController();
    virtual Goal goal() const = 0;
    /// Why the content cannot be used ("" when it can).
    virtual std::string Problem(const std::string& body) const = 0;
    /// Shows a usable content string in the dialog.
    virtual void SetValueContent(const std::string& content) = 0;

private:
    void SetButton(bool cancel);
    bool ShowsCancel() const;
};
