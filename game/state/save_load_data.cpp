/*
 * Stores values as text, optionally with an enciphered twin, and accepts a checked read only when
 * both copies agree. Writing and reading share one static key and one store pointer, so a value
 * passes the check only under the key it was written with. The key must therefore be set before
 * the first checked read or write. Enciphering and deciphering both take their shifts from the
 * same key-stretching step, which keeps them exact inverses for text within the alphabet.
 */
#include "game/state/save_load_data.h"

#include "engine/platform/settings_store.h"

namespace {

// Compares each pair of characters at compile time; a repeat would give two positions to one
// character, while the lookup finds only the first.
constexpr bool HasUniqueEntries(std::string_view alphabet) {
    for (size_t i = 0; i < alphabet.size(); ++i)
        for (size_t j = i + 1; j < alphabet.size(); ++j)
            if (alphabet[i] == alphabet[j]) return false;
    return true;
}
static_assert(SaveLoadData::banKyTu.size() == 67, "ten digits, 26 + 26 letters and five marks");
static_assert(HasUniqueEntries(SaveLoadData::banKyTu), "a repeated entry would make deciphering ambiguous");

constexpr int kAlphabetSize = static_cast<int>(SaveLoadData::banKyTu.size());

int AlphabetIndex(char c) {
    size_t p = SaveLoadData::banKyTu.find(c);
    return p == std::string_view::npos ? -1 : static_cast<int>(p);
}

// Saving, loading and deleting must agree on this suffix; changing it would leave existing twins
// unfound, and their checked reads would return "".
const std::string kTwinSuffix = "mh";

}  // namespace

engine::SettingsStore& SaveLoadData::Store() { return store_ ? *store_ : engine::SettingsStore::Global(); }

void SaveLoadData::UseStore(engine::SettingsStore* store) { store_ = store; }

void SaveLoadData::ResetStaticsForTests() {
    khoaBiMat = std::string(StateSettings::defaultCipherKey);
    store_ = nullptr;
}

void SaveLoadData::SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
    engine::SettingsStore& store = Store();
    store.SetString(varName, data);
    // Without the flag an existing twin is left as it was.
    if (MaHoa) store.SetString(varName + kTwinSuffix, MaHoaVigenere(data, khoaBiMat));
    store.Save();
}

std::string SaveLoadData::LoadData(const std::string& varName, bool MaHoa) {
    engine::SettingsStore& store = Store();
    std::string plain = store.GetString(varName, "");
    if (!MaHoa) return plain;
    std::string twin = store.GetString(varName + kTwinSuffix, "");
    // A stored empty value is indistinguishable from an absent one here.
    if (plain.empty() || twin.empty()) return "";
    return GiaiMaVigenere(twin, khoaBiMat) == plain ? plain : "";
}

void SaveLoadData::DeleteVar(const std::string& varName) {
    engine::SettingsStore& store = Store();
    store.DeleteKey(varName);
    store.DeleteKey(varName + kTwinSuffix);
    store.Save();
}

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa) {
    const size_t length = chuoi.size();
    std::string stretched;
    if (!khoa.empty()) {
        // Cut when the key is longer, repeat (then cut) when it is shorter.
        stretched.reserve(length);
        while (stretched.size() < length) stretched.append(khoa.substr(0, length - stretched.size()));
    }
    // Starting from zeros means an empty key shifts nothing.
    std::vector<int> positions(length, 0);
    size_t write = 0;
    for (char c : stretched) {
        int p = AlphabetIndex(c);
        if (p >= 0) positions[write++] = p;
    }
    return positions;
}

std::string SaveLoadData::MaHoaVigenere(std::string_view banro, std::string_view khoa) {
    std::vector<int> shift = ViTriPhanTuKhoa(banro, khoa);
    std::string out;
    out.reserve(banro.size());
    for (size_t i = 0; i < banro.size(); ++i) {
        int p = AlphabetIndex(banro[i]);
        // The sum wraps at the alphabet's end: "/" at 66 with shift 10 gives 76, which wraps to 9,
        // the character "9".
        if (p >= 0) out += banKyTu[static_cast<size_t>((shift[i] + p) % kAlphabetSize)];
    }
    return out;
}

std::string SaveLoadData::GiaiMaVigenere(std::string_view banma, std::string_view khoa) {
    std::vector<int> shift = ViTriPhanTuKhoa(banma, khoa);
    std::string out;
    out.reserve(banma.size());
    for (size_t i = 0; i < banma.size(); ++i) {
        int p = AlphabetIndex(banma[i]);
        if (p < 0) continue;
        int q = p - shift[i];
        // Undoes the wrap: 9 minus 10 is -1, and adding 67 restores 66, the "/".
        if (q < 0) q += kAlphabetSize;
        out += banKyTu[static_cast<size_t>(q)];
    }
    return out;
}
