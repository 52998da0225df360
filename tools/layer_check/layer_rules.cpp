/*
 * Turns the text of the layer rules into units and known violations, then answers which unit owns
 * a file and which units it may include. ParseRules reads line by line through ParseKnown and
 * ParseUnit, then drops units that claim a taken folder and uses that name no unit. Layers takes
 * the resulting Rules and builds its lookup tables once in the constructor; the queries after that
 * only read them. Units are referred to by their index in rules_.units throughout, so that vector
 * must keep its order.
 */
#include "tools/layer_check/layer_rules.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace layer_check {
namespace {

// Strips '\r' as well, so a rules file with CRLF line ends parses like one with LF. The result is
// a view into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only blanks and tabs separate words, so "a->b" stays one word and ParseKnown rejects it: the
// arrow needs space on both sides.
std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) words.emplace_back(s.substr(start, i - start));
    }
    return words;
}

// A relative folder or file path: components of letters, digits, '_', '-', '.', never "." or "..",
// no leading, trailing or doubled '/'.
bool IsPlainPath(std::string_view path) {
    if (path.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
            if (!ok) return false;
        }
        if (end == std::string_view::npos) return true;
        // After a trailing '/', start equals path.size() and the next part is empty, which is how
        // "a/" gets rejected.
        start = end + 1;
    }
}

// The faults found, by line of the rules file.
using Faults = std::vector<std::pair<int, std::string>>;

// Strictly below: the folder itself does not count, and the check for '/' keeps "engine/render2"
// from passing as under "engine/render".
bool IsUnder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

std::string_view ParentOf(std::string_view file) {
    size_t slash = file.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : file.substr(0, slash);
}

// "known: <file> -> <include>"
void ParseKnown(std::string_view body, int line, Rules& rules, Faults& errors) {
    std::vector<std::string> words = Words(body);
    if (words.size() != 3 || words[1] != "->" || !IsPlainPath(words[0]) || !IsPlainPath(words[2])) {
        errors.emplace_back(line, "a known violation reads \"known: <file> -> <include>\"");
        return;
    }
    // The first listing stays and the repeat is reported with the line of the first.
    for (const Known& k : rules.known) {
        if (k.file == words[0] && k.include == words[2]) {
            errors.emplace_back(line, "known violation " + words[0] + " -> " + words[2] +
                             " is listed already on line " + std::to_string(k.line));
            return;
        }
    }
    rules.known.push_back({words[0], words[2], line});
}

// "<unit> [<part> ...]: <unit> ..."
void ParseUnit(std::string_view text, int line, Rules& rules, Faults& errors) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        errors.emplace_back(line, "expected \"<unit> [<part> ...]: <unit> ...\" or \"known: <file> -> <include>\"");
        return;
    }
    std::string_view head = Trim(text.substr(0, colon));
    // Filled locally and added to the rules only at the end, so a line that fails halfway leaves
    // no partial unit behind.
    Unit unit;
    unit.line = line;
    size_t open = head.find('[');
    // Without a '[' open is npos and substr takes the whole head.
    std::string_view folder = Trim(head.substr(0, open));
    if (!IsPlainPath(folder)) {
        errors.emplace_back(line, "\"" + std::string(folder) + "\" is not a folder path relative to the root");
        return;
    }
    unit.folder = folder;
    if (open != std::string_view::npos) {
        size_t close = head.find(']', open);
        // Nothing but blanks may stand between ']' and the colon.
        if (close == std::string_view::npos || !Trim(head.substr(close + 1)).empty()) {
            errors.emplace_back(line, "the parts of " + unit.folder + " are written \"[<part> ...]\"");
            return;
        }
        for (const std::string& part : Words(head.substr(open + 1, close - open - 1))) {
            if (!IsPlainPath(part)) {
                errors.emplace_back(line, "part \"" + part + "\" is not a folder path relative to " + unit.folder);
                return;
            }
            // Parts are stored in full: "gl" in "engine/render [gl]: ..." becomes
            // "engine/render/gl", ready to compare with file folders.
            unit.parts.push_back(unit.folder + "/" + part);
        }
    } else if (head.find(']') != std::string_view::npos) {
        errors.emplace_back(line, "the parts of " + unit.folder + " are written \"[<part> ...]\"");
        return;
    }
    for (const std::string& use : Words(text.substr(colon + 1))) {
        if (!IsPlainPath(use)) {
            errors.emplace_back(line, "\"" + use + "\" is not a unit");
            return;
        }
        // A use repeated on the line is dropped without a message. Whether the name is a unit
        // can't be told yet, since units may be declared further down; ParseRules checks that once
        // all lines are read.
        if (std::find(unit.uses.begin(), unit.uses.end(), use) == unit.uses.end()) unit.uses.push_back(use);
    }
    rules.units.push_back(std::move(unit));
}

}  // namespace

Rules ParseRules(std::string_view text, std::string_view name, std::vector<std::string>& errors) {
    Faults faults;
    Rules parsed;
    int lineNo = 0;
    size_t start = 0;
    // With <= a text ending in '\n' gives one more, empty line, which is skipped. On the last line
    // end is text.size(), so start moves past it and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        // Cuts a '#' comment before trimming; lines left empty still count in lineNo, so messages
        // give the true line.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        if (line.substr(0, 6) == "known:")
            ParseKnown(line.substr(6), lineNo, parsed, faults);
        else
            ParseUnit(line, lineNo, parsed, faults);
    }

    // Every folder (unit or part) is claimed once.
    Rules rules;
    rules.known = std::move(parsed.known);
    std::map<std::string, int> claimed;  // folder -> line
    for (Unit& unit : parsed.units) {
        bool ok = true;
        std::vector<std::string> folders{unit.folder};
        folders.insert(folders.end(), unit.parts.begin(), unit.parts.end());
        // All folders of the unit are checked before any is claimed. A rejected unit therefore
        // claims nothing, and a later line can still take its other folders.
        for (const std::string& folder : folders) {
            auto it = claimed.find(folder);
            if (it != claimed.end()) {
                faults.emplace_back(unit.line, folder + " is declared already on line " + std::to_string(it->second));
                ok = false;
            }
        }
        if (!ok) continue;
        for (const std::string& folder : folders) claimed.emplace(folder, unit.line);
        rules.units.push_back(std::move(unit));
    }

    // Every use names a unit.
    std::set<std::string> names;
    for (const Unit& unit : rules.units) names.insert(unit.folder);
    for (Unit& unit : rules.units) {
        std::erase_if(unit.uses, [&](const std::string& use) {
            if (names.count(use)) return false;
            faults.emplace_back(unit.line, unit.folder + " may use " + use + ", which is not a unit");
            return true;
        });
    }
    // Faults come from three passes, so they are put in line order here; the stable sort keeps
    // those of one line in the order found.
    std::stable_sort(faults.begin(), faults.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, text] : faults) errors.push_back(std::string(name) + ":" + std::to_string(line) + ": " + text);
    return rules;
}

Layers::Layers(Rules rules) : rules_(std::move(rules)) {
    const size_t n = rules_.units.size();
    uses_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Unit& unit = rules_.units[i];
        folders_.emplace_back(unit.folder, i);
        for (const std::string& part : unit.parts) folders_.emplace_back(part, i);
        // Find searches rules_, which is complete by now, so a use may name a later unit. A use
        // that names no unit is skipped.
        for (const std::string& use : unit.uses)
            if (std::optional<size_t> j = Find(use)) uses_[i].push_back(*j);
        std::string root = unit.folder.substr(0, unit.folder.find('/'));
        if (std::find(roots_.begin(), roots_.end(), root) == roots_.end()) roots_.push_back(root);
    }
    std::sort(roots_.begin(), roots_.end());

    // One depth-first walk per unit. reach_[u][u] becomes true only when u lies on a cycle, which
    // is why MayUse tests equality itself.
    reach_.assign(n, std::vector<bool>(n, false));
    for (size_t from = 0; from < n; ++from) {
        std::vector<size_t> todo = uses_[from];
        while (!todo.empty()) {
            size_t u = todo.back();
            todo.pop_back();
            if (reach_[from][u]) continue;
            reach_[from][u] = true;
            todo.insert(todo.end(), uses_[u].begin(), uses_[u].end());
        }
    }
}

std::optional<size_t> Layers::Find(std::string_view folder) const {
    for (size_t i = 0; i < rules_.units.size(); ++i)
        if (rules_.units[i].folder == folder) return i;
    return std::nullopt;
}

// With units "engine" and "engine/render", the file "engine/render/gl/a.h" matches both and goes
// to the longer, "engine/render". A path without '/' has an empty parent folder, which matches no
// declared folder.
std::optional<size_t> Layers::UnitOf(std::string_view file) const {
    std::string_view folder = ParentOf(file);
    std::optional<size_t> best;
    size_t bestLength = 0;
    for (const auto& [prefix, unit] : folders_) {
        if ((folder == prefix || IsUnder(folder, prefix)) && (!best || prefix.size() > bestLength)) {
            best = unit;
            bestLength = prefix.size();
        }
    }
    return best;
}

bool Layers::IsDeclaredFolder(std::string_view folder) const {
    return std::any_of(folders_.begin(), folders_.end(), [&](const auto& f) { return f.first == folder; });
}

// Both indices must come from Find or UnitOf of this object; they are not range-checked.
bool Layers::MayUse(size_t from, size_t to) const { return from == to || reach_[from][to]; }

std::vector<std::vector<std::string>> Layers::Cycles() const {
    // Tarjan's strongly connected components; in each one that holds a cycle, the shortest cycle
    // through its first unit (in the order of the rules) is reported.
    const size_t n = uses_.size();
    // index is the visiting order, -1 while unvisited; low is the smallest index known to be
    // reachable within the open component.
    std::vector<int> index(n, -1), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<size_t> stack;
    std::vector<std::vector<size_t>> components;
    int next = 0;
    std::function<void(size_t)> visit = [&](size_t v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack[v] = true;
        for (size_t w : uses_[v]) {
            if (index[w] < 0) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack[w]) {
                // A unit already off the stack belongs to a finished component and must not lower
                // low, or separate components would merge.
                low[v] = std::min(low[v], index[w]);
            }
        }
        // v is the first visited unit of its component, and everything above it on the stack
        // belongs to it.
        if (low[v] == index[v]) {
            std::vector<size_t> component;
            size_t w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[w] = false;
                component.push_back(w);
            } while (w != v);
            components.push_back(std::move(component));
        }
    };
    for (size_t v = 0; v < n; ++v)
        if (index[v] < 0) visit(v);

    std::vector<std::vector<std::string>> cycles;
    for (std::vector<size_t>& component : components) {
        // Units come off the stack in walk order; sorting the indices makes the front the one
        // declared first.
        std::sort(component.begin(), component.end());
        size_t first = component.front();
        bool selfLoop = std::find(uses_[first].begin(), uses_[first].end(), first) != uses_[first].end();
        // A single unit is a component even without a cycle; it counts only when it uses itself.
        if (component.size() == 1 && !selfLoop) continue;
        std::vector<std::string> cycle;
        if (selfLoop) {
            cycle = {rules_.units[first].folder, rules_.units[first].folder};
        } else {
            // Breadth-first from `first` within the component back to `first`.
            std::vector<bool> inComponent(n, false);
            for (size_t v : component) inComponent[v] = true;
            // n is no valid index, so it marks a unit not reached yet and, in last, a cycle not
            // closed yet.
            std::vector<size_t> from(n, n);
            std::vector<size_t> queue{first};
            size_t last = n;
            for (size_t q = 0; q < queue.size() && last == n; ++q) {
                for (size_t w : uses_[queue[q]]) {
                    if (!inComponent[w]) continue;
                    if (w == first) {
                        last = queue[q];
                        // Leaves only the inner loop; the test of last ends the outer one.
                        // Breadth-first order makes this first return to the start a shortest one.
                        break;
                    }
                    if (from[w] == n) {
                        from[w] = queue[q];
                        queue.push_back(w);
                    }
                }
            }
            std::vector<size_t> path;
            // Walks the predecessors back. For a -> b -> c -> a, last is c, so path collects c, b,
            // then a; reversed and closed it reads a, b, c, a.
            for (size_t v = last; v != first; v = from[v]) path.push_back(v);
            path.push_back(first);
            std::reverse(path.begin(), path.end());
            for (size_t v : path) cycle.push_back(rules_.units[v].folder);
            cycle.push_back(rules_.units[first].folder);
        }
        cycles.push_back(std::move(cycle));
    }
    // Sorted by folder names, so the output does not depend on the order in which components were
    // found.
    std::sort(cycles.begin(), cycles.end());
    return cycles;
}

}  // namespace layer_check
