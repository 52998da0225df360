/*
 * Checks what the engine asks of the machine it runs on: the folder for user data, the device
 * identifier kept in it, the system language and the opening of an address. Much of this hangs on
 * state shared by the whole process, namely environment variables, the chosen data folder and the
 * cached identifier, so the tests set each one they depend on. Clearing the identifier cache plays
 * the part of a new launch, after which the answer has to come from the file. Where a fault is
 * expected, a LogCapture counts the warnings it causes.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/random.h"
#include "engine/platform/data_folder.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/files.h"

namespace engine {
namespace {

using test::LogCapture;
using test::ScopedEnv;
using test::TempFolder;
using ::test::ReadText;
using ::test::WriteText;

TEST(UserDataFolder, FollowsTheOverrideThenXdgThenHomeAndCreatesTheFolder) {
    TempFolder folder;
    // HOME points into the temporary folder as well, so the fallback at the end creates its
    // folders there and not in the real home.
    ScopedEnv home("HOME", (folder / "home").string());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").string());
        EXPECT_EQ(UserDataFolder(), folder / "xdg" / "trambolt");
        // The override is used exactly as given, while the XDG and HOME paths get "trambolt"
        // appended.
        SetUserDataFolder(folder / "chosen" / "data");
        EXPECT_EQ(UserDataFolder(), folder / "chosen" / "data");
        EXPECT_TRUE(std::filesystem::is_directory(folder / "chosen" / "data"));
        // An empty path removes the override, and the XDG folder counts again.
        SetUserDataFolder({});
        EXPECT_EQ(UserDataFolder(), folder / "xdg" / "trambolt");
        EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg" / "trambolt"));
    }
    // Unset, empty and relative values all fall back to HOME; the XDG convention accepts absolute
    // paths only.
    for (std::optional<std::string> xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                                           std::optional<std::string>("relative/path")}) {
        ScopedEnv setXdg("XDG_DATA_HOME", xdg);
        EXPECT_EQ(UserDataFolder(), folder / "home" / ".local" / "share" / "trambolt") << xdg.value_or("(unset)");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / "home" / ".local" / "share" / "trambolt"));
}

class DeviceIdentifier : public ::testing::Test {
protected:
    void SetUp() override {
        SetUserDataFolder(folder_.Path());
        // The identifier is cached for the process, so without this a test could get the one made
        // in an earlier test's folder.
        ResetDeviceIdentifierCacheForTests();
    }
    void TearDown() override {
        SetUserDataFolder({});
        ResetDeviceIdentifierCacheForTests();
    }
    // Describes freshly made identifiers. Stored ones may be shorter: "abc12" is accepted below
    // but would fail the length check here.
    static void ExpectWellFormed(const std::string& id) {
        EXPECT_EQ(id.size(), 32u) << id;
        EXPECT_EQ(id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos) << id;
    }
    TempFolder folder_;
};

TEST_F(DeviceIdentifier, IsMadeOnceAndRereadAtTheNextLaunch) {
    const std::string id = DeviceUniqueIdentifier();
    ExpectWellFormed(id);
    EXPECT_EQ(DeviceUniqueIdentifier(), id);
    EXPECT_EQ(ReadText(folder_.Path() / "device-id"), id + "\n");

    // Until here a repeated answer could come from the cache; with the cache cleared it must come
    // from the file.
    ResetDeviceIdentifierCacheForTests();  // a new launch
    EXPECT_EQ(DeviceUniqueIdentifier(), id);

    // A hand-written identifier that fits the rules is kept as it is.
    WriteText(folder_.Path() / "device-id", "abc12");
    ResetDeviceIdentifierCacheForTests();
    EXPECT_EQ(DeviceUniqueIdentifier(), "abc12");
}

TEST_F(DeviceIdentifier, InvalidOrMissingFilesAreReplacedByANewIdentifier) {
    const std::string original = DeviceUniqueIdentifier();
    // Each value breaks one rule: empty, too short at 4 characters (5 pass above), capitals,
    // punctuation, a space, too long at 65, and an embedded NUL. The explicit length 9 keeps the
    // text after that NUL; without it the string would end as "abcde", which fits the rules.
    for (const std::string& stored :
         {std::string(""), std::string("abcd"), std::string("ABCDEFGHIJ"), std::string("abcd;efgh"),
          std::string("abc def"), std::string(65, 'a'), std::string("abcde\0fgh", 9)}) {
        WriteText(folder_.Path() / "device-id", stored);
        ResetDeviceIdentifierCacheForTests();
        LogCapture log;
        const std::string id = DeviceUniqueIdentifier();
        ExpectWellFormed(id);
        EXPECT_NE(id, original);
        EXPECT_EQ(log.Count(LogLevel::warning), 1u) << "stored: " << stored;
        EXPECT_EQ(ReadText(folder_.Path() / "device-id"), id + "\n");
    }
    std::filesystem::remove(folder_.Path() / "device-id");
    ResetDeviceIdentifierCacheForTests();
    ExpectWellFormed(DeviceUniqueIdentifier());
}

// Something other than a file in place of the identifier's file is set aside (never thrown over),
// so the new identifier can be kept and the next launch rereads it.
TEST_F(DeviceIdentifier, AFolderOrAHugeFileInItsPlaceIsSetAside) {
    const std::filesystem::path file = folder_.Path() / "device-id";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // The huge file holds 1 << 20 = 1048576 allowed letters, so its length alone makes it unfit.
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(file); WriteText(file / "inside", "x"); }},
        {"a huge file", [&] { WriteText(file, std::string(1 << 20, 'a')); }},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, since by then a regular file with the new identifier
        // stands at this path.
        std::filesystem::remove_all(file);
        c.make();
        ResetDeviceIdentifierCacheForTests();
        LogCapture log;
        const std::string id = DeviceUniqueIdentifier();
        ExpectWellFormed(id);
        // An ASSERT, because the next line reads the first captured entry.
        ASSERT_EQ(log.Count(LogLevel::warning), 1u) << c.what;
        EXPECT_NE(log.lines[0].text.find("set aside as"), std::string::npos) << log.lines[0].text;
        EXPECT_EQ(ReadText(file), id + "\n") << c.what;
        ResetDeviceIdentifierCacheForTests();
        EXPECT_EQ(DeviceUniqueIdentifier(), id) << c.what;
    }
}

TEST_F(DeviceIdentifier, DoesNotDependOnTheGameSeed) {
    std::set<std::string> ids;
    for (int launch = 0; launch < 3; ++launch) {
        Random::Global().Seed(42);
        // File and cache both have to go, or the later rounds would return the first identifier
        // again. With the seed fixed at 42, three different results show that the global generator
        // is not the source.
        std::filesystem::remove(folder_.Path() / "device-id");
        ResetDeviceIdentifierCacheForTests();
        ids.insert(DeviceUniqueIdentifier());
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST(SystemLanguage, ComesFromTheFirstLocaleVariableThatIsSet) {
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang, language;
        SystemLanguage expected;
    };
    const std::nullopt_t none = std::nullopt;
    // The variables are tried in the order of the columns and empty ones are skipped, but "C" or
    // "POSIX" ends the search with English even if LANG names Russian. LANGUAGE comes last and its
    // first entry counts: "pt_BR:en_US:en" gives Portuguese. For Chinese the script outranks the
    // region, so zh-Hant-CN is traditional. Nothing set means English, whereas an unrecognized
    // code means unknown.
    const Case cases[] = {
        {"vi_VN.UTF-8", none, none, none, SystemLanguage::vietnamese},
        {"", "fr_FR.UTF-8", "de_DE.UTF-8", none, SystemLanguage::french},
        {none, none, "de_DE.UTF-8", "fr", SystemLanguage::german},
        {none, none, none, "pt_BR:en_US:en", SystemLanguage::portuguese},
        {none, none, none, none, SystemLanguage::english},
        {"C", none, "ru_RU", none, SystemLanguage::english},
        {"POSIX", none, none, none, SystemLanguage::english},
        {"C.UTF-8", none, none, none, SystemLanguage::english},
        {none, none, "EN_us", none, SystemLanguage::english},
        {none, none, "zh_TW.UTF-8", none, SystemLanguage::chineseTraditional},
        {none, none, "zh_HK", none, SystemLanguage::chineseTraditional},
        {none, none, "zh-Hant-CN", none, SystemLanguage::chineseTraditional},
        {none, none, "zh_CN.GB2312", none, SystemLanguage::chineseSimplified},
        {none, none, "zh_SG", none, SystemLanguage::chineseSimplified},
        {none, none, "zh", none, SystemLanguage::chineseSimplified},
        {none, none, "nb_NO.UTF-8", none, SystemLanguage::norwegian},
        {none, none, "nn", none, SystemLanguage::norwegian},
        {none, none, "no_NO", none, SystemLanguage::norwegian},
        {none, none, "sr_RS@latin", none, SystemLanguage::serboCroatian},
        {none, none, "hr_HR", none, SystemLanguage::serboCroatian},
        {none, none, "bs_BA", none, SystemLanguage::serboCroatian},
        {none, none, "iw_IL", none, SystemLanguage::hebrew},
        {none, none, "ja_JP.eucJP", none, SystemLanguage::japanese},
        {none, none, "ar_EG", none, SystemLanguage::arabic},
        {none, none, "eu_ES", none, SystemLanguage::basque},
        {none, none, "eo", none, SystemLanguage::unknown},
        {none, none, "xx_YY.UTF-8", none, SystemLanguage::unknown},
        {none, none, "_US", none, SystemLanguage::unknown},
    };
    for (const Case& c : cases) {
        // All four are set for every row, so the locale of the machine running the test cannot
        // decide the result.
        ScopedEnv lcAll("LC_ALL", c.lcAll), lcMessages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang),
            language("LANGUAGE", c.language);
        // Compared by name so that a failure prints readable words; the next test shows that no
        // two values share a name.
        EXPECT_EQ(SystemLanguageName(DeviceSystemLanguage()), SystemLanguageName(c.expected))
            << c.lcAll.value_or("-") << " " << c.lcMessages.value_or("-") << " " << c.lang.value_or("-") << " "
            << c.language.value_or("-");
    }
}

TEST(SystemLanguage, EveryValueHasItsOwnName) {
    std::set<std::string_view> names;
    // Relies on unknown being the last enumerator and on the values running from 0 without gaps; a
    // language added after it would go unchecked.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::unknown); ++i) {
        std::string_view name = SystemLanguageName(static_cast<SystemLanguage>(i));
        EXPECT_FALSE(name.empty());
        names.insert(name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(SystemLanguage::unknown) + 1);
    EXPECT_EQ(SystemLanguageName(SystemLanguage::afrikaans), "Afrikaans");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::serboCroatian), "SerboCroatian");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::vietnamese), "Vietnamese");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::unknown), "Unknown");
}

// A stand-in xdg-open on $PATH records the arguments it gets.
TEST(OpenUrl, PassesTheAddressAsOneArgumentWithoutAShell) {
    TempFolder folder;
    const std::filesystem::path record = folder / "arguments";
    // The script writes the argument count and the first argument to a .part file and then renames
    // it, so the record appears under its final name only when complete.
    WriteText(folder / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.string() + ".part\"\nmv \"" +
                                       record.string() + ".part\" \"" + record.string() + "\"\n");
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // The temporary folder comes first so that its xdg-open is found; the system folders stay
    // because the script needs mv.
    ScopedEnv path("PATH", folder.Path().string() + ":/usr/bin:/bin");

    // Spaces, quotes, $( ) and backticks would be split or executed by a shell, and the touch
    // would then leave a file named "ran".
    const std::string url = "https://example.com/a b?x=1&y='2';$(touch " + (folder / "ran").string() + ")`id`";
    ASSERT_TRUE(OpenUrl(url));
    // The record is written by another process, so wait for it, for at most about 500 x 10 ms = 5
    // seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadText(record), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
}

TEST(OpenUrl, RefusesBadAddressesAndReportsAMissingProgram) {
    TempFolder folder;
    ScopedEnv path("PATH", folder.Path().string());  // no xdg-open there
    // An empty address, one that would read as an option, and one with a NUL inside, kept by the
    // explicit length of 11.
    for (const std::string& url : {std::string(""), std::string("--help"), std::string("https://a\0b", 11)}) {
        LogCapture log;
        EXPECT_FALSE(OpenUrl(url));
        EXPECT_EQ(log.Count(LogLevel::warning), 1u);
    }
    LogCapture log;
    // This address is acceptable, so the failure comes from the missing program, and the warning
    // has to name it.
    EXPECT_FALSE(OpenUrl("https://example.com/"));
    ASSERT_EQ(log.Count(LogLevel::warning), 1u);
    EXPECT_NE(log.lines[0].text.find("xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace engine
