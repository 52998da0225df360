/*
 * Runs the calls that content wires to a widget, and lists a call's fields for a visitor.
 * RunUiCalls looks up each target when its call comes up, picks the argument and sends the
 * operation as a message; a missing target is logged, while an unanswered operation goes to
 * Mistake.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace engine {

void UiCall::Describe(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("operation", operation);
    v.Field("argument", argument);
    v.Field("textValue", textValue);
    v.Field("intValue", intValue);
    v.Field("floatValue", floatValue);
    v.Field("boolValue", boolValue);
}

MessageArg UiCall::FixedArgument() const {
    switch (argument) {
        case UiArgKind::none: return {};
        case UiArgKind::text: return textValue;
        case UiArgKind::integer: return intValue;
        case UiArgKind::real: return floatValue;
        case UiArgKind::boolean: return boolValue;
    }
    // Reached only if `argument` holds a value outside the enum; the argument is then empty.
    return {};
}

void RunUiCalls(const std::vector<UiCall>& calls, const MessageArg& dynamicArg, const Object& source) {
    // A call may destroy the widget or change its list: run over a copy.
    const std::vector<UiCall> copy = calls;
    // Taken before the first call, since a call may destroy `source` and later messages still need
    // its path.
    const std::string sourcePath = source.Path();
    for (const UiCall& call : copy) {
        Object* target = call.target.get();
        if (!target) {
            Log::Warning("UI '" + sourcePath + "': the target of '" + call.operation + "' is gone or not set");
            continue;
        }
        const MessageArg arg = call.argument == UiArgKind::none ? dynamicArg : call.FixedArgument();
        // A control wired to an operation nothing on its target exposes is broken content.
        if (!target->TrySendMessage(call.operation, arg))
            Mistake("UI '" + sourcePath + "': nothing on '" + target->Path() + "' answers '" + call.operation + "'",
                    call.operation);
    }
}

}  // namespace engine
