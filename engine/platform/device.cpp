/*
 * Answers questions about the installation and its user: an identifier, the system language, and a
 * way to open a web address. The identifier is sought in memory, then in its file, and only then
 * made anew, written back and cached. The language comes from the environment's locale text, cut
 * down to a code and looked up in a table. The cache has no lock, and an address is handed to a
 * separate process that a detached thread waits for.
 */
#include "engine/platform/device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <system_error>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_read.h"

extern char** environ;

namespace engine {

namespace {

constexpr std::string_view kIdAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr size_t kIdLength = 32;

// Empty until the first identifier is settled. A function-local static is built at first use, so
// it does not depend on the order in which other files' globals are initialised.
std::optional<std::string>& CachedId() {
    static std::optional<std::string> id;
    return id;
}

// Wider than what MakeId produces: a kept identifier of another length, from 5 to 64 characters,
// stays in use rather than being replaced. Capitals fail, as the alphabet has only lower-case
// letters.
bool IsValidId(std::string_view id) {
    if (id.size() < 5 || id.size() > 64) return false;
    return id.find_first_not_of(kIdAlphabet) == std::string_view::npos;
}

std::string MakeId() {
    std::random_device device;
    // Both ends are inclusive, so the upper bound is the last index, 35 for 36 characters.
    std::uniform_int_distribution<size_t> pick(0, kIdAlphabet.size() - 1);
    std::string id;
    for (size_t i = 0; i < kIdLength; ++i) id += kIdAlphabet[pick(device)];
    return id;
}

// Far more than an identifier: a larger file is not one.
constexpr size_t kMaxIdFileBytes = 4096;

std::optional<std::string> ReadId(const std::filesystem::path& file) {
    FileRead in = ReadWholeFile(file, kMaxIdFileBytes, file.parent_path());
    if (in.status == FileRead::Status::missing) return std::nullopt;
    if (in.status == FileRead::Status::failed) {
        // Something that is not the identifier's file (a folder, say) would block writing a new
        // one, and then every launch would make another identifier: set it aside.
        std::string error;
        std::filesystem::path aside = SetAside(file, "damaged", error);
        Log::Warning("device identifier: " + in.error + "; " + (aside.empty() ? error : "set aside as " + aside.string()) +
                     "; making a new one");
        return std::nullopt;
    }
    std::string text = std::move(in.content);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    // The newline that WriteId adds is gone by now; without the trimming, a stored identifier
    // would fail here and be replaced at each launch.
    if (!IsValidId(text)) return std::nullopt;
    return text;
}

// Replaced atomically, so a crash never leaves half an identifier that the next launch would
// throw away (and with it the cipher key of the saved data).
bool WriteId(const std::filesystem::path& file, const std::string& id, std::string& error) {
    return WriteFileAtomically(file, id + "\n", &error);
}

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// Codes are in lower case because the lookup compares them with lowered text. Several codes may
// share a language, as "he" and "iw" do.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::afrikaans},   {"ar", SystemLanguage::arabic},     {"eu", SystemLanguage::basque},
    {"be", SystemLanguage::belarusian},  {"bg", SystemLanguage::bulgarian},  {"ca", SystemLanguage::catalan},
    {"cs", SystemLanguage::czech},       {"da", SystemLanguage::danish},     {"nl", SystemLanguage::dutch},
    {"en", SystemLanguage::english},     {"c", SystemLanguage::english},     {"posix", SystemLanguage::english},
    {"et", SystemLanguage::estonian},    {"fo", SystemLanguage::faroese},    {"fi", SystemLanguage::finnish},
    {"fr", SystemLanguage::french},      {"de", SystemLanguage::german},     {"el", SystemLanguage::greek},
    {"he", SystemLanguage::hebrew},      {"iw", SystemLanguage::hebrew},     {"hu", SystemLanguage::hungarian},
    {"is", SystemLanguage::icelandic},   {"id", SystemLanguage::indonesian}, {"in", SystemLanguage::indonesian},
    {"it", SystemLanguage::italian},     {"ja", SystemLanguage::japanese},   {"ko", SystemLanguage::korean},
    {"lv", SystemLanguage::latvian},     {"lt", SystemLanguage::lithuanian}, {"nb", SystemLanguage::norwegian},
    {"nn", SystemLanguage::norwegian},   {"no", SystemLanguage::norwegian},  {"pl", SystemLanguage::polish},
    {"pt", SystemLanguage::portuguese},  {"ro", SystemLanguage::romanian},   {"mo", SystemLanguage::romanian},
    {"ru", SystemLanguage::russian},     {"sr", SystemLanguage::serboCroatian}, {"hr", SystemLanguage::serboCroatian},
    {"bs", SystemLanguage::serboCroatian}, {"sh", SystemLanguage::serboCroatian}, {"sk", SystemLanguage::slovak},
    {"sl", SystemLanguage::slovenian},   {"es", SystemLanguage::spanish},    {"sv", SystemLanguage::swedish},
    {"th", SystemLanguage::thai},        {"tr", SystemLanguage::turkish},    {"uk", SystemLanguage::ukrainian},
    {"vi", SystemLanguage::vietnamese},  {"zh", SystemLanguage::chineseSimplified},
};

// Indexed by the enum's value, so the order must match SystemLanguage exactly; the assertion below
// compares only the counts and would not notice two swapped names. "Unknown" must stay last,
// because SystemLanguageName falls back to the last entry.
constexpr std::string_view kNames[] = {
    "Afrikaans", "Arabic",     "Basque",     "Belarusian", "Bulgarian", "Catalan",   "Chinese",
    "ChineseSimplified", "ChineseTraditional", "Czech", "Danish", "Dutch", "English", "Estonian",
    "Faroese",   "Finnish",    "French",     "German",     "Greek",     "Hebrew",    "Hungarian",
    "Icelandic", "Indonesian", "Italian",    "Japanese",   "Korean",    "Latvian",   "Lithuanian",
    "Norwegian", "Polish",     "Portuguese", "Romanian",   "Russian",   "SerboCroatian", "Slovak",
    "Slovenian", "Spanish",    "Swedish",    "Thai",       "Turkish",   "Ukrainian", "Vietnamese",
    "Unknown",
};
static_assert(std::size(kNames) == static_cast<size_t>(SystemLanguage::unknown) + 1, "one name per language");

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string DeviceUniqueIdentifier() {
    if (CachedId()) return *CachedId();
    const std::filesystem::path file = UserDataFolder() / "device-id";
    std::optional<std::string> id = ReadId(file);
    if (!id) {
        std::error_code ec;
        // Meant for a readable file that held bad text: a missing file needs no warning, and one
        // that ReadId set aside is no longer here.
        if (std::filesystem::is_regular_file(file, ec)) Log::Warning("device identifier in " + file.string() + " is invalid; making a new one");
        id = MakeId();
        std::string error;
        if (!WriteId(file, *id, error)) Log::Warning("cannot keep the device identifier: " + error);
    }
    // Cached even when the write failed, so the identifier does not change within this run.
    CachedId() = id;
    return *id;
}

void ResetDeviceIdentifierCacheForTests() { CachedId().reset(); }

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find(':'));  // $LANGUAGE is a list of preferences
    // Goes before the split, or the '-' of a charset would be taken for the separator: "C.UTF-8"
    // must become "C", not "C.UTF".
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t split = locale.find_first_of("_-");
    std::string code = Lower(locale.substr(0, split));
    std::string rest = split == std::string_view::npos ? "" : Lower(locale.substr(split + 1));
    if (code == "zh") {
        // A match must be the whole rest or be followed by a separator: "zh_Hant_TW.UTF-8" gives
        // the rest "hant_tw", which matches "hant" plus '_'. A bare prefix test would also accept
        // longer words that merely begin with these letters.
        for (std::string_view traditional : {"tw", "hk", "mo", "hant"})
            if (rest == traditional || rest.rfind(std::string(traditional) + "_", 0) == 0 ||
                rest.rfind(std::string(traditional) + "-", 0) == 0)
                return SystemLanguage::chineseTraditional;
        return SystemLanguage::chineseSimplified;
    }
    for (const LanguageCode& entry : kCodes)
        if (entry.code == code) return entry.language;
    return SystemLanguage::unknown;
}

SystemLanguage DeviceSystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides even when its language is not known: LC_ALL=xx with
        // LANG=fr_FR gives `unknown`, not French.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::english;  // no locale at all is the C locale
}

std::string_view SystemLanguageName(SystemLanguage language) {
    auto index = static_cast<size_t>(language);
    // A negative value turns into a huge index in the cast, so this one comparison covers both
    // ends of the range.
    return index < std::size(kNames) ? kNames[index] : kNames[std::size(kNames) - 1];
}

bool OpenUrl(const std::string& url) {
    // A leading '-' could be read as an option by the program, and a NUL would cut the argument
    // short, as argv holds C strings.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string::npos) {
        Log::Warning("not opening the address \"" + url + "\": it is empty or not an address");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error number is returned, not left in errno. 0 means only that the child was started,
    // not that a page was opened.
    int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("cannot open " + url + ": xdg-open could not be started (" + std::strerror(error) + ")");
        return false;
    }
    // Waiting in a thread of its own keeps the caller from blocking and leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
