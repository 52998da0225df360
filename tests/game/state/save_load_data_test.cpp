// The enciphered saved values: the cipher itself and the checked read over the settings store.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/state/save_load_data.h"
#include "tests/game/state/state_test_support.h"

namespace {

using ::testing::ElementsAre;

using StateSaveLoadDataTest = StateTest;

// ViTriPhanTuKhoa returns one shift for each text character: the key is cut or repeated to the
// text's length, then turned into alphabet positions. The text contributes its length alone, which
// is why its characters are arbitrary here.
TEST_F(StateSaveLoadDataTest, KeyIsStretchedToTheTextAndSkipsForeignCharacters) {
    // Alphabet positions: '0'..'9' are 0..9, 'a' is 10, 'b' 11, 'c' 12.
    EXPECT_THAT(SaveLoadData::ViTriPhanTuKhoa("xy", "abc"), ElementsAre(10, 11));                 // cut
    EXPECT_THAT(SaveLoadData::ViTriPhanTuKhoa("abc", "abc"), ElementsAre(10, 11, 12));            // same length
    // Seven text characters stretch "ab1" to "ab1ab1a", so the key starts over in the middle of a
    // repetition.
    EXPECT_THAT(SaveLoadData::ViTriPhanTuKhoa("1234567", "ab1"), ElementsAre(10, 11, 1, 10, 11, 1, 10));  // repeated
    // Stretching happens before skipping: "a b" becomes "a ba " over five characters, its two
    // spaces give no position, and the two slots left at the end stay 0.
    EXPECT_THAT(SaveLoadData::ViTriPhanTuKhoa("12345", "a b"), ElementsAre(10, 11, 10, 0, 0));    // ' ' skipped
    // An empty key still gives one position per text character, all 0, so there is no repeating of
    // a zero-length key.
    EXPECT_THAT(SaveLoadData::ViTriPhanTuKhoa("123", ""), ElementsAre(0, 0, 0));
    EXPECT_TRUE(SaveLoadData::ViTriPhanTuKhoa("", "abc").empty());
}

TEST_F(StateSaveLoadDataTest, CipherRoundTripsEveryAlphabetText) {
    // The texts cover separators, a minus sign, the whole alphabet in one string, and a run longer
    // than any of the keys that ends in '/', the alphabet's last character.
    const std::string texts[] = {"", "0", "5000", "001;003;007", "-12346", "A00;B01;C02", "8;1;RUN;2;10,11",
                                 std::string(SaveLoadData::banKyTu), "zzzzzzzzzzzzzzzzzzzz/"};
    // "0" is a shift of nothing and "z" a single large shift used for the whole text; the longer
    // keys change the shift from one character to the next.
    for (const char* key : {"Tb4rQ9", "abcde", "z", "0"}) {
        for (const std::string& text : texts) {
            std::string enciphered = SaveLoadData::MaHoaVigenere(text, key);
            // The length is kept because these texts stay inside the alphabet; a character outside
            // it would be dropped and make the result shorter.
            EXPECT_EQ(enciphered.size(), text.size());
            EXPECT_EQ(SaveLoadData::GiaiMaVigenere(enciphered, key), text) << key << " " << text;
        }
    }
    // A shift of 1 per character, wrapping at the end of the alphabet.
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("09a/", "1"), "1ab0");
    // Characters outside the alphabet are dropped.
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("a b", "0"), "ab");
}

TEST_F(StateSaveLoadDataTest, ValuesAreSavedTwiceAndWrittenToDisk) {
    // The key is a static that SaveData and LoadData both use, so it has to be in place before the
    // first save and stay the same until the read.
    SaveLoadData::khoaBiMat = "abcde";
    SaveLoadData::SaveData("SaveCoin", "1234", true);
    EXPECT_EQ(store->GetString("SaveCoin"), "1234");
    // The second copy lives under the name with "mh" added and holds the enciphered value. A real
    // setting whose name ends that way would collide with another's twin.
    EXPECT_EQ(store->GetString("SaveCoinmh"), SaveLoadData::MaHoaVigenere("1234", "abcde"));

    // The new store object knows just what the file holds, so the read succeeds only if SaveData
    // has already written to disk.
    OpenStore();  // read back from the file
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "1234");

    // Without the flag there is no twin and no cipher, so a text with a space, which the alphabet
    // lacks, comes back whole.
    SaveLoadData::SaveData("Plain", "x y", false);
    EXPECT_FALSE(store->HasKey("Plainmh"));
    EXPECT_EQ(SaveLoadData::LoadData("Plain", false), "x y");

    // Deleting has to take the twin along and reach the file as well; the store is reopened before
    // looking so that memory alone can't satisfy the checks.
    SaveLoadData::DeleteVar("SaveCoin");
    OpenStore();
    EXPECT_FALSE(store->HasKey("SaveCoin"));
    EXPECT_FALSE(store->HasKey("SaveCoinmh"));
}

TEST_F(StateSaveLoadDataTest, CheckedReadFailsOnAnyMismatch) {
    SaveLoadData::khoaBiMat = "abcde";
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string expected;
    };
    // A failed check and a saved empty value both read as "", so callers can't tell them apart.
    // "Play 12" fails although nobody touched it: its twin loses the space, so it can't give the
    // saved text back.
    const Case cases[] = {
        {"intact", [] { SaveLoadData::SaveData("K", "250", true); }, "250"},
        {"twin missing",
         [this] {
             SaveLoadData::SaveData("K", "250", true);
             store->DeleteKey("Kmh");
         },
         ""},
        {"twin made with another key",
         [this] {
             SaveLoadData::SaveData("K", "250", true);
             store->SetString("Kmh", SaveLoadData::MaHoaVigenere("250", "fghij"));
         },
         ""},
        {"plain copy edited",
         [this] {
             SaveLoadData::SaveData("K", "250", true);
             store->SetString("K", "99999");
         },
         ""},
        {"character outside the alphabet", [] { SaveLoadData::SaveData("K", "Play 12", true); }, ""},
        {"empty value", [] { SaveLoadData::SaveData("K", "", true); }, ""},
        {"absent", [] {}, ""},
    };
    for (const Case& c : cases) {
        // All cases share one store and one name. Without clearing both copies, "absent" would
        // find what an earlier case left behind.
        store->DeleteKey("K");
        store->DeleteKey("Kmh");
        c.arrange();
        EXPECT_EQ(SaveLoadData::LoadData("K", true), c.expected) << c.what;
    }
}

}  // namespace
