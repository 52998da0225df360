#pragma once
// A call wired in content from a widget to game code: an object, the name of one of its
// components' operations, and an optional fixed argument. Running it sends the operation to the
// object as a message (every component there with an operation of that name runs it).
//
// In content:  {"target": "/Canvas/Page", "operation": "ButtonShopClick",
//               "argument": "integer", "intValue": 2}
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

/// Which fixed argument a call passes.
enum class UiArgKind { none, text, integer, real, boolean };
template <>
struct EnumNames<UiArgKind> {
    static constexpr std::string_view names[] = {"none", "text", "integer", "real", "boolean"};
};

struct UiCall {
    ObjectRef target;
    std::string operation;
    UiArgKind argument = UiArgKind::none;
    std::string textValue;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;

    void Describe(FieldVisitor& v);
    /// The fixed argument (empty for `none`).
    MessageArg FixedArgument() const;
};

/// Runs each call in order. A call with no fixed argument is given `dynamicArg` (a slider's value);
/// one with a fixed argument is given that. A call whose target is gone or has no such operation is
/// logged as a warning (naming `source`, the widget) and skipped.
void RunUiCalls(const std::vector<UiCall>& calls, const MessageArg& dynamicArg, const Object& source);

}  // namespace engine
