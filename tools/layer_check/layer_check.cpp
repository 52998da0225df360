/*
 * Checks that the files of a source tree include each other only as the layer rules allow, and
 * returns one line of text for each problem. The rules are read and parsed first; a checker object
 * then looks for cycles, goes through the source files in sorted order, finds the file each quoted
 * include leads to and compares the units of both. Includes listed as known violations are marked
 * when met instead of reported, so the search for outdated entries has to come after the last
 * file. The problems gather in the checker and are taken out once at the end.
 */
#include "tools/layer_check/layer_check.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

#include "tools/layer_check/include_scan.h"
#include "tools/layer_check/layer_rules.h"

namespace layer_check {
namespace {

namespace fs = std::filesystem;

bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    // An empty file counts as read: inserting nothing sets the fail bit of the string stream, not
    // of `in`, and `out` is left empty.
    return !in.bad();
}

bool IsSource(const fs::path& file) {
    std::string ext = file.extension().string();
    return ext == ".h" || ext == ".cpp" || ext == ".inc";
}

std::string ParentOf(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string FirstComponent(const std::string& path) { return path.substr(0, path.find('/')); }

// Every source file under the roots that exist, root-relative with '/', sorted. Hidden folders
// (".git", ".cache") are not walked.
std::vector<std::string> SourceFiles(const fs::path& sourceRoot, const std::vector<std::string>& roots) {
    std::vector<std::string> files;
    for (const std::string& root : roots) {
        std::error_code ec;
        // A unit may be declared before its folder exists, so a missing root is passed over
        // without a problem.
        if (!fs::is_directory(sourceRoot / root, ec)) continue;
        fs::recursive_directory_iterator it(sourceRoot / root, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            if (it->is_directory(ec) && it->path().filename().string().starts_with(".")) {
                // Without this the iterator would still go down into the folder; `continue` skips
                // just the entry itself.
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file(ec) && IsSource(it->path()))
                files.push_back(it->path().lexically_relative(sourceRoot).generic_string());
        }
    }
    // The order in which a folder lists its entries is unspecified; sorting makes the problems
    // come out alike on each run.
    std::sort(files.begin(), files.end());
    return files;
}

class TreeCheck {
public:
    TreeCheck(fs::path sourceRoot, std::string rulesName, Layers layers)
        : sourceRoot_(std::move(sourceRoot)), rulesName_(std::move(rulesName)), layers_(std::move(layers)) {
        // The flag starts as false and turns true once an include needs the entry to be excused.
        for (const Known& k : layers_.GetRules().known) known_.emplace(std::make_pair(k.file, k.include), false);
    }

    void CheckCycles() {
        for (const std::vector<std::string>& cycle : layers_.Cycles()) {
            std::string text;
            for (const std::string& unit : cycle) text += (text.empty() ? "" : " -> ") + unit;
            // The cycle is reported at the line that declares its first unit. The list names that
            // unit again at the end, as in lib/side -> lib/side.
            const Unit& first = layers_.GetRules().units[*layers_.Find(cycle.front())];
            Report(rulesName_ + ":" + std::to_string(first.line) + ": the allowed uses form a cycle: " + text);
        }
    }

    void CheckFile(const std::string& file) {
        std::string folder = ParentOf(file);
        if (!layers_.IsDeclaredFolder(folder)) {
            Report(file + ": lies in " + folder + ", which is neither a unit nor a part of one in " + rulesName_ +
                   " (declare the folder)");
            // With no unit there is nothing to compare the includes with, so they are left alone
            // until the folder is declared.
            return;
        }
        // Dereferenced without a test, which relies on the folder having passed the check above.
        size_t unit = *layers_.UnitOf(file);
        std::string text;
        if (!ReadFile(sourceRoot_ / file, text)) {
            Report(file + ": cannot be read");
            return;
        }
        for (const QuotedInclude& include : ScanQuotedIncludes(text)) CheckInclude(file, unit, include);
    }

    // An entry is outdated if its include is gone and also if the rules now allow it, as
    // CheckInclude marks an entry only after the rules have refused the include.
    void CheckStaleKnown() {
        for (const Known& k : layers_.GetRules().known) {
            if (!known_.at({k.file, k.include}))
                Report(rulesName_ + ":" + std::to_string(k.line) + ": known violation " + k.file + " -> " + k.include +
                       " no longer occurs; remove it");
        }
    }

    const std::vector<std::string>& Roots() const { return layers_.Roots(); }
    // Moves the list out, so it is to be called once, after all the checks.
    std::vector<std::string> TakeProblems() { return std::move(problems_); }

private:
    void Report(std::string line) { problems_.push_back(std::move(line)); }

    // Answers are kept, the negative ones too, because the same headers are asked for from many
    // files. The tree must therefore not change during a check.
    bool Exists(const std::string& path) {
        auto it = exists_.find(path);
        if (it != exists_.end()) return it->second;
        std::error_code ec;
        bool exists = fs::is_regular_file(sourceRoot_ / path, ec);
        exists_.emplace(path, exists);
        return exists;
    }

    // The include as the compiler finds it: next to the including file first, then from the source
    // root (the one include folder of the project). nullopt: outside the tree.
    std::optional<std::string> Resolve(const std::string& file, const std::string& include, bool& found) {
        // From lib/top/top.cpp, "top.h" becomes lib/top/top.h here, and from app/main.cpp
        // "../lib/top/top.h" becomes the same path. Normalizing matters because the results are
        // compared as text with folders and known violations.
        std::string nextTo = fs::path(ParentOf(file)).append(include).lexically_normal().generic_string();
        std::string fromRoot = fs::path(include).lexically_normal().generic_string();
        found = true;
        if (!nextTo.starts_with("../") && Exists(nextTo)) return nextTo;
        if (!fromRoot.starts_with("../") && Exists(fromRoot)) return fromRoot;
        found = false;
        if (fromRoot.starts_with("../")) return std::nullopt;
        // A file found in neither place goes by its path from the root, which is the name the
        // message will show.
        return fromRoot;
    }

    void CheckInclude(const std::string& file, size_t unit, const QuotedInclude& include) {
        bool found = false;
        std::optional<std::string> target = Resolve(file, include.path, found);
        if (!target) return;
        const std::vector<std::string>& roots = layers_.Roots();
        // The binary search needs the roots in sorted order. "stb_image.h" has no '/', so it is
        // its own first component, matches no root and is ignored, even though it was not found.
        if (!std::binary_search(roots.begin(), roots.end(), FirstComponent(*target))) return;  // not ours
        std::string where = file + ":" + std::to_string(include.line) + ": includes " + *target;
        if (!found) {
            Report(where + ", which does not exist");
            return;
        }
        // A file in an undeclared folder is reported itself; its includers are not held against it.
        if (!layers_.IsDeclaredFolder(ParentOf(*target))) return;
        size_t to = *layers_.UnitOf(*target);
        if (layers_.MayUse(unit, to)) return;
        // The lookup uses the resolved path, so a known violation must give the included file from
        // the source root, even where the source writes "top.h".
        auto known = known_.find({file, *target});
        if (known != known_.end()) {
            known->second = true;
            return;
        }
        const Rules& rules = layers_.GetRules();
        const Unit& from = rules.units[unit];
        std::string why;
        // If the target may use this unit, the include points upwards, and saying so helps more
        // than a list of allowed units. Otherwise the two lie side by side: for lib/top and
        // lib/side the text is "lib/top may use lib/mid and what that uses".
        if (layers_.MayUse(to, unit)) {
            why = rules.units[to].folder + " lies above " + from.folder;
        } else if (from.uses.empty()) {
            why = from.folder + " may use no other unit";
        } else {
            std::string uses;
            for (const std::string& use : from.uses) uses += (uses.empty() ? "" : " ") + use;
            why = from.folder + " may use " + uses + " and what " + (from.uses.size() == 1 ? "that uses" : "those use");
        }
        Report(where + " (unit " + from.folder + " -> unit " + rules.units[to].folder + "), not allowed: " + why + " (" +
               rulesName_ + ":" + std::to_string(from.line) + ")");
    }

    fs::path sourceRoot_;
    std::string rulesName_;
    Layers layers_;
    std::map<std::pair<std::string, std::string>, bool> known_;  // (file, include) -> seen
    std::map<std::string, bool> exists_;
    std::vector<std::string> problems_;
};

}  // namespace

CheckResult CheckTree(const fs::path& sourceRoot, const fs::path& rulesFile) {
    CheckResult result;
    std::string rulesName = rulesFile.generic_string();
    std::error_code ecFile, ecRoot;
    // Both paths are made canonical first so that a symbolic link or a relative spelling does not
    // hide that the rules file lies under the root. A file outside gives a path starting with
    // "..", and the name stays as it was passed in.
    fs::path relative = fs::weakly_canonical(rulesFile, ecFile).lexically_relative(fs::weakly_canonical(sourceRoot, ecRoot));
    if (!ecFile && !ecRoot && !relative.empty() && !relative.generic_string().starts_with(".."))
        rulesName = relative.generic_string();

    std::string text;
    if (!ReadFile(rulesFile, text)) {
        result.problems.push_back(rulesFile.string() + ": cannot be read");
        return result;
    }
    // From here on the flag is true even if lines of the rules are wrong; those errors are listed
    // as problems, and the tree is still checked against the rules that were understood.
    result.rulesRead = true;
    std::vector<std::string> errors;
    Rules rules = ParseRules(text, rulesName, errors);
    result.problems = std::move(errors);

    TreeCheck check(sourceRoot, rulesName, Layers(std::move(rules)));
    check.CheckCycles();
    for (const std::string& file : SourceFiles(sourceRoot, check.Roots())) check.CheckFile(file);
    // Must follow the loop over the files: before it no entry is marked, and each known violation
    // would be called outdated.
    check.CheckStaleKnown();
    std::vector<std::string> problems = check.TakeProblems();
    result.problems.insert(result.problems.end(), problems.begin(), problems.end());
    return result;
}

}  // namespace layer_check
