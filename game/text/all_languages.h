#pragma once
// The text table: every message the player sees, in eleven languages (the column order of
// listLanguage; the short codes and the offered flags are LanguageList's). A message is a list of eleven texts; Text() picks the current language's.
#include <string>
#include <vector>

namespace engine {
struct Sprite;
struct Font;
}  // namespace engine

struct AllLanguages {
    using Entry = std::vector<std::string>;

    static inline const std::string gameName = "Trambolt";
    static inline const std::vector<std::string> listLanguage = {
        "English", "Русский", "Français", "Deutsche", "Español", "Português", "عربى", "日本語", "한국어", "中文", "Tiếng Việt"};
    /// Flag icon and the two font sets of each language; the loading scene's resources fill them.
    static inline std::vector<engine::Sprite*> listIconLang;
    static inline std::vector<engine::Font*> listFontLangA;
    static inline std::vector<engine::Font*> listFontLangB;

    static inline const Entry menuWaitMoment = {
        "Wait a moment", "Подождите", "Un instant", "Einen Moment", "Un momento", "Um momento",
        "لحظة من فضلك", "少々お待ちください", "잠시만 기다려 주세요", "请稍候", "Chờ một chút"};
    static inline const Entry topLoading = {"Loading", "Загрузка", "Chargement", "Laden", "Cargando", "Carregando",
                                            "جار التحميل", "読み込み中", "로딩 중", "加载中", "Đang tải"};
    static inline const Entry topNoName = {"No name", "Без имени", "Sans nom", "Kein Name", "Sin nombre", "Sem nome",
                                           "بدون اسم", "名前なし", "이름 없음", "无名", "Không tên"};

    /// The entry's text in the current language (English when the index is out of range).
    static const std::string& Text(const Entry& entry);
    /// The entry's text in column `language` (English when out of range).
    static const std::string& TextAt(const Entry& entry, int language);
};
