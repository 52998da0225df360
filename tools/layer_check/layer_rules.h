#pragma once
// The layer rules (docs/layers.txt): the units of the source tree, the units each may include, and
// the known violations tolerated until the code moves. The format is described in docs/layers.md.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace layer_check {

struct Unit {
    std::string folder;               // "engine/render", relative to the source root
    std::vector<std::string> parts;   // sub-folders that belong to the unit, full: "engine/render/gl"
    std::vector<std::string> uses;    // the units it may include directly, as written
    int line = 0;                     // its line in the rules file
};

// One tolerated include: `file` (root-relative) includes `include` (root-relative, resolved).
struct Known {
    std::string file;
    std::string include;
    int line = 0;
};

struct Rules {
    std::vector<Unit> units;
    std::vector<Known> known;
};

/// Parses the rules text. Each malformed line, unit declared twice, folder claimed twice, use of an
/// undeclared unit or known entry listed twice adds one message "<name>:<line>: ..." to `errors`
/// and is left out; the rest is kept.
Rules ParseRules(std::string_view text, std::string_view name, std::vector<std::string>& errors);

/// The units and what they may use, with the lookups of the check.
class Layers {
public:
    explicit Layers(Rules rules);

    const Rules& GetRules() const { return rules_; }

    /// The unit of a root-relative file path: the unit whose folder or part is the longest prefix
    /// of the file's folder; nullopt when none is.
    std::optional<size_t> UnitOf(std::string_view file) const;
    /// True when `folder` is exactly a unit's folder or one of its parts.
    bool IsDeclaredFolder(std::string_view folder) const;
    /// True when unit `from` may include unit `to`: the same unit, or `to` is reachable from `from`
    /// over the uses (uses are transitive).
    bool MayUse(size_t from, size_t to) const;
    /// The index of the unit with that folder; nullopt when there is none.
    std::optional<size_t> Find(std::string_view folder) const;
    /// The first path component of every unit, sorted, once each: the folders the check walks.
    const std::vector<std::string>& Roots() const { return roots_; }
    /// Every cycle of the uses, one per strongly connected part of the graph, each as the units in
    /// order with the first repeated at the end ("a", "b", "a"). Empty when the graph has none.
    std::vector<std::vector<std::string>> Cycles() const;

private:
    Rules rules_;
    std::vector<std::vector<size_t>> uses_;        // resolved direct uses
    std::vector<std::vector<bool>> reach_;         // reach_[a][b]: a may use b (transitively)
    std::vector<std::pair<std::string, size_t>> folders_;  // unit folders and parts -> unit
    std::vector<std::string> roots_;
};

}  // namespace layer_check
