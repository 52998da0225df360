#pragma once
// Saved values over the settings store, each written twice so that a copied or hand-edited store
// falls back to defaults:
//
//   K       the value as plain text
//   K"mh"   the value enciphered with the device's key (same length when every character is in
//           the cipher alphabet)
//
// A checked read deciphers the twin and returns the value only when it equals the plain copy;
// otherwise "" ("missing"), and the caller takes its default. Every write saves the store (hands a
// snapshot to its writer thread; see engine/platform/settings_store.h).
//
// The cipher is a Vigenère shift over the alphabet `banKyTu`: the key is stretched to the text's
// length and each character moves forward by the alphabet position of its key character. Characters
// outside the alphabet are dropped from the enciphered text, so a value holding one never passes the
// checked read. Static state only; main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "game/state/state_settings.h"

namespace engine {
class SettingsStore;
}

struct SaveLoadData {
    /// The cipher alphabet: the ten digits, a-z, A-Z and ";-.,/", every character saved values
    /// normally hold. Defined here and nowhere else. Changing the order (or any entry) makes every
    /// existing save decipher wrongly, so every checked value of every player would read as missing.
    static constexpr std::string_view banKyTu =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ;-.,/";

    /// The cipher key. Starts as the built-in default; LoadDataSave sets it to the first five
    /// characters of the device identifier before it reads anything.
    static inline std::string khoaBiMat{StateSettings::defaultCipherKey};

    /// Writes `data` under `varName`; with `MaHoa` also its enciphered twin under `varName` + "mh";
    /// then saves the store.
    static void SaveData(const std::string& varName, const std::string& data, bool MaHoa);
    /// With `MaHoa`, the checked read (above); without, the plain text. "" when absent or failed.
    static std::string LoadData(const std::string& varName, bool MaHoa);
    /// Deletes `varName` and its twin, then saves the store.
    static void DeleteVar(const std::string& varName);

    static std::string MaHoaVigenere(std::string_view banro, std::string_view khoa);
    static std::string GiaiMaVigenere(std::string_view banma, std::string_view khoa);
    /// One alphabet position per character of `chuoi`: `khoa` stretched (cut or repeated) to the
    /// length of `chuoi`, each key character replaced by its position. Key characters outside the
    /// alphabet are skipped, so the later positions move up and the result ends in zeros.
    static std::vector<int> ViTriPhanTuKhoa(std::string_view chuoi, std::string_view khoa);

    /// The store written and read: SettingsStore::Global() unless another one is set (tests).
    static engine::SettingsStore& Store();
    /// Uses `store` from now on; null returns to the global store. The store must outlive its use.
    static void UseStore(engine::SettingsStore* store);

    /// Restores the built-in key and the global store.
    static void ResetStaticsForTests();

private:
    static inline engine::SettingsStore* store_ = nullptr;
};
