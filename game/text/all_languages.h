/*
 * Holds the game's messages as lists that are looked up by position. A caller takes an entry,
 * directly or by name through Find, and passes it with a language number to TextAt, which returns
 * a reference to the stored text rather than a copy. Only the order of the texts ties a wording to
 * its language, so each entry has to follow listLanguage exactly. The icon and font lists work
 * differently: they start empty and are filled while the game runs.
 */
#pragma once
// The text table: every message the player sees, in eleven languages (the column order of
// listLanguage; the short codes and the offered flags are LanguageList's). A message is a list of eleven texts; TextAt() picks a language's (Modules::Text the chosen one's).
#include <string>
#include <string_view>
#include <vector>

namespace engine {
// Declaring the names is enough because the lists below hold only pointers; files that include
// this header need not pull in the engine's sprite and font headers.
struct Sprite;
struct Font;
}  // namespace engine

struct AllLanguages {
    using Entry = std::vector<std::string>;

    // Parse puts this in place of {gameName} in the texts it reads, so texts that use the
    // placeholder follow a change made here.
    static inline const std::string gameName = "Trambolt";
    // A language's position here is its number: 0 is English, 6 Arabic, 10 Vietnamese. Parse
    // compares a file's "columns" with this list name for name, so a changed spelling or order
    // makes it refuse files that carry the old list.
    static inline const std::vector<std::string> listLanguage = {
        "English", "Русский", "Français", "Deutsche", "Español", "Português", "عربى", "日本語", "한국어", "中文", "Tiếng Việt"};
    /// Flag icon and the two font sets of each language; the loading scene's resources fill them.
    static inline std::vector<engine::Sprite*> listIconLang;
    // Plain pointers, which the list does not delete. It is empty until filled, so check its size
    // before indexing it with a language number.
    static inline std::vector<engine::Font*> listFontLangA;
    static inline std::vector<engine::Font*> listFontLangB;

    // Adjacent string literals join when the comma between them is missing, and the list still
    // compiles. Without the comma after "Un momento" there would be ten texts: index 4 would hold
    // Spanish and Portuguese run together, index 5 would be Arabic, and index 10 would fall back
    // to English.
    static inline const Entry menuWaitMoment = {
        "Wait a moment", "Подождите", "Un instant", "Einen Moment", "Un momento", "Um momento",
        "لحظة من فضلك", "少々お待ちください", "잠시만 기다려 주세요", "请稍候", "Chờ một chút"};
    // An editor may draw the Arabic text and the commas beside it from right to left. Count the
    // items by their order in the file, where Arabic is the seventh, not by where they appear on
    // the screen.
    static inline const Entry topLoading = {"Loading", "Загрузка", "Chargement", "Laden", "Cargando", "Carregando",
                                            "جار التحميل", "読み込み中", "로딩 중", "加载中", "Đang tải"};
    static inline const Entry topNoName = {"No name", "Без имени", "Sans nom", "Kein Name", "Sin nombre", "Sem nome",
                                           "بدون اسم", "名前なし", "이름 없음", "无名", "Không tên"};

    // The main page's captions and messages.
    static inline const Entry menuTapToPlay = {
        "Tap to play", "Нажмите, чтобы играть", "Touchez pour jouer", "Tippen zum Spielen", "Toca para jugar",
        "Toque para jogar", "انقر للعب", "タップしてプレイ", "탭하여 플레이", "点击开始", "Chạm để chơi"};
    // The wording is not literal in each column: Russian, French, Spanish and Portuguese say only
    // "free", while German, Japanese, Korean, Chinese and Vietnamese also express the getting.
    static inline const Entry menuGetFree = {
        "Get free", "Бесплатно", "Gratuit", "Gratis holen", "Gratis", "Grátis", "احصل مجانا", "無料で入手",
        "무료 받기", "免费领取", "Nhận miễn phí"};
    // The translations carry the sense of accepting something, as in "Annehmen" and "Aceptar", not
    // of applying a setting; a new wording has to keep that sense.
    static inline const Entry menuApply = {"Apply", "Принять", "Accepter", "Annehmen", "Aceptar", "Aceitar",
                                           "قبول", "受ける", "수락", "接受", "Nhận"};
    static inline const Entry menuCancel = {"Cancel", "Отмена", "Annuler", "Abbrechen", "Cancelar", "Cancelar",
                                            "إلغاء", "キャンセル", "취소", "取消", "Hủy"};
    // The texts speak of sharing a video, which the field's name does not show.
    static inline const Entry menuUpVideo = {
        "Share video", "Поделиться видео", "Partager la vidéo", "Video teilen", "Compartir vídeo",
        "Compartilhar vídeo", "شارك الفيديو", "動画を共有", "동영상 공유", "分享视频", "Chia sẻ video"};
    // The French text equals the English one and is still written out: leaving it out would move
    // each later language one column forward.
    static inline const Entry menuMissions = {"Missions", "Задания", "Missions", "Missionen", "Misiones", "Missões",
                                              "المهام", "ミッション", "미션", "任务", "Nhiệm vụ"};
    static inline const Entry menuChallenge = {"Challenge", "Испытание", "Défi", "Herausforderung", "Desafío",
                                               "Desafio", "التحدي", "チャレンジ", "도전", "挑战", "Thử thách"};
    // The translations mean records or a ranking list, as in "Рекорды" and "Bestenliste", and not
    // a run.
    static inline const Entry menuTopRun = {"Top run", "Рекорды", "Classement", "Bestenliste", "Clasificación",
                                            "Classificação", "الترتيب", "ランキング", "순위", "排行榜", "Xếp hạng"};
    // The Vietnamese text means "characters" rather than "heroes".
    static inline const Entry menuHero = {"Heroes", "Герои", "Héros", "Helden", "Héroes", "Heróis", "الأبطال",
                                          "ヒーロー", "영웅", "英雄", "Nhân vật"};
    static inline const Entry menuShop = {"Shop", "Магазин", "Boutique", "Shop", "Tienda", "Loja", "المتجر",
                                          "ショップ", "상점", "商店", "Cửa hàng"};
    static inline const Entry menuOnline = {"Online", "Онлайн", "En ligne", "Online", "En línea", "Online",
                                            "اللعب عبر الإنترنت", "オンライン", "온라인", "在线", "Trực tuyến"};
    // English uses the plural, while Russian, French, German, Spanish and Portuguese speak of a
    // single opponent.
    static inline const Entry menuFindOpponents = {
        "Find opponents", "Поиск соперника", "Trouver un adversaire", "Gegner suchen", "Buscar rival",
        "Procurar adversário", "ابحث عن منافس", "対戦相手を探す", "상대 찾기", "寻找对手", "Tìm đối thủ"};
    /// Shown once per launch when saves fail, followed by the reason.
    static inline const Entry menuSaveFailing = {
        "Progress cannot be saved: ", "Прогресс не сохраняется: ", "La progression ne peut pas être enregistrée : ",
        "Der Fortschritt kann nicht gespeichert werden: ", "No se puede guardar el progreso: ",
        "Não é possível salvar o progresso: ", "لا يمكن حفظ التقدم: ", "進行状況を保存できません: ",
        "진행 상황을 저장할 수 없습니다: ", "无法保存进度：", "Không thể lưu tiến trình: "};
    // Russian, French, German and Spanish address one person in the familiar form here, while the
    // French of playBonusContent uses the polite "vous".
    static inline const Entry menuMessageInvite = {
        "Come play this great game!", "Давай сыграем в эту классную игру!", "Viens jouer à ce super jeu !",
        "Komm und spiel dieses tolle Spiel!", "¡Ven a jugar a este gran juego!", "Venha jogar este ótimo jogo!",
        "تعال والعب هذه اللعبة الرائعة!", "この素晴らしいゲームを一緒に遊ぼう！", "이 멋진 게임을 함께 해요!",
        "快来玩这款好游戏！", "Hãy cùng chơi trò chơi tuyệt vời này!"};
    static inline const Entry menuTitleInvite = {
        "Invite friends", "Пригласить друзей", "Inviter des amis", "Freunde einladen", "Invitar amigos",
        "Convidar amigos", "دعوة الأصدقاء", "友達を招待", "친구 초대", "邀请好友", "Mời bạn bè"};
    // The capitals are typed into the texts, so a new wording has to be written in capitals too.
    // Arabic, Japanese, Korean and Chinese have no capital letters and look the same either way.
    static inline const Entry playBonusTitle = {
        "FIRST GAME BONUS", "БОНУС ЗА ПЕРВУЮ ИГРУ", "BONUS DE PREMIÈRE PARTIE", "BONUS FÜRS ERSTE SPIEL",
        "BONO DE PRIMERA PARTIDA", "BÔNUS DA PRIMEIRA PARTIDA", "مكافأة اللعبة الأولى", "初回プレイボーナス",
        "첫 게임 보너스", "首次游戏奖励", "THƯỞNG LẦN ĐẦU"};
    static inline const Entry playBonusButton = {"OKAY", "ОК", "OK", "OK", "VALE", "OK", "حسنا", "OK", "확인",
                                                 "好的", "ĐỒNG Ý"};
    // The colour tags are part of each text and have to stay paired when word order moves them.
    // The amount 5000 and the name Outspace SL are written out in all eleven texts without a
    // placeholder, so changing either one means eleven edits here.
    static inline const Entry playBonusContent = {
        "You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for the first time play.",
        "За первую игру вы получаете <color=orange>5000</color> монет и открываете <color=green>Outspace SL</color>.",
        "Pour votre première partie, vous gagnez <color=orange>5000</color> pièces et débloquez le <color=green>Outspace SL</color>.",
        "Für dein erstes Spiel bekommst du <color=orange>5000</color> Münzen und schaltest das <color=green>Outspace SL</color> frei.",
        "Por tu primera partida recibes <color=orange>5000</color> monedas y desbloqueas el <color=green>Outspace SL</color>.",
        "Na primeira partida você ganha <color=orange>5000</color> moedas e desbloqueia o <color=green>Outspace SL</color>.",
        "تحصل على <color=orange>5000</color> قطعة نقدية وتفتح <color=green>Outspace SL</color> في أول لعبة.",
        "初回プレイで<color=orange>5000</color>コインと<color=green>Outspace SL</color>がもらえます。",
        "첫 게임 보상으로 <color=orange>5000</color> 코인과 <color=green>Outspace SL</color>을 받습니다.",
        "首次游戏即可获得<color=orange>5000</color>金币并解锁<color=green>Outspace SL</color>。",
        "Lần chơi đầu tiên bạn nhận <color=orange>5000</color> xu và mở khóa <color=green>Outspace SL</color>."};
    static inline const Entry playHighScore = {"High score", "Рекорд", "Record", "Rekord", "Récord", "Recorde",
                                               "أعلى نتيجة", "ハイスコア", "최고 점수", "最高分", "Điểm cao"};
    static inline const Entry playSwipeLeft = {
        "Swipe left", "Проведите влево", "Glissez à gauche", "Nach links wischen", "Desliza a la izquierda",
        "Deslize para a esquerda", "اسحب لليسار", "左にスワイプ", "왼쪽으로 스와이프", "向左滑动", "Vuốt sang trái"};
    static inline const Entry playSwipeRight = {
        "Swipe right", "Проведите вправо", "Glissez à droite", "Nach rechts wischen", "Desliza a la derecha",
        "Deslize para a direita", "اسحب لليمين", "右にスワイプ", "오른쪽으로 스와이프", "向右滑动", "Vuốt sang phải"};
    // Unlike the left and right hints, this one also names the result of the swipe, so the texts
    // are longer and need more room.
    static inline const Entry playSwipeUp = {
        "Swipe up to jump", "Проведите вверх, чтобы прыгнуть", "Glissez vers le haut pour sauter",
        "Nach oben wischen zum Springen", "Desliza hacia arriba para saltar", "Deslize para cima para pular",
        "اسحب للأعلى للقفز", "上にスワイプでジャンプ", "위로 스와이프하여 점프", "向上滑动跳跃", "Vuốt lên để nhảy"};
    // The Russian text speaks of ducking, where English and the other European texts speak of
    // rolling.
    static inline const Entry playSwipeDown = {
        "Swipe down to roll", "Проведите вниз, чтобы пригнуться", "Glissez vers le bas pour rouler",
        "Nach unten wischen zum Rollen", "Desliza hacia abajo para rodar", "Deslize para baixo para rolar",
        "اسحب للأسفل للتدحرج", "下にスワイプで転がる", "아래로 스와이프하여 구르기", "向下滑动翻滚", "Vuốt xuống để lăn"};
    static inline const Entry playUseHoverboard = {
        "Double tap for a hoverboard", "Дважды коснитесь для ховерборда", "Touchez deux fois pour l'hoverboard",
        "Doppelt tippen für das Hoverboard", "Toca dos veces para el hoverboard", "Toque duas vezes para o hoverboard",
        "انقر مرتين للوح الطائر", "ダブルタップでホバーボード", "두 번 탭하여 호버보드", "双击使用悬浮板",
        "Chạm hai lần để dùng ván bay"};
    // The texts mention a button and a quick start, not the hoverbike of the field's name; a
    // search for the word in the texts will not find this entry.
    static inline const Entry playUseHoverbike = {
        "Tap the button for a head start", "Нажмите кнопку для рывка", "Touchez le bouton pour un départ lancé",
        "Tippe auf den Knopf für einen Vorsprung", "Toca el botón para una salida rápida",
        "Toque no botão para uma largada rápida", "اضغط الزر لانطلاقة سريعة", "ボタンでスタートダッシュ",
        "버튼을 눌러 스타트 대시", "点击按钮快速起跑", "Chạm nút để tăng tốc xuất phát"};
    static inline const Entry playBeginMove = {
        "Now run!", "А теперь беги!", "Maintenant, cours !", "Jetzt lauf!", "¡Ahora corre!", "Agora corra!",
        "الآن اركض!", "さあ、走れ！", "이제 달려!", "现在开跑！", "Giờ thì chạy!"};
    // Ends in a colon with no space after it, so code that appends a number has to add the gap
    // itself. The texts of menuSaveFailing differ: except for the Chinese one, they bring their
    // own trailing space.
    static inline const Entry playKeyNeed = {
        "NEED KEYS:", "НУЖНО КЛЮЧЕЙ:", "CLÉS REQUISES :", "BENÖTIGTE SCHLÜSSEL:", "LLAVES NECESARIAS:",
        "CHAVES NECESSÁRIAS:", "المفاتيح المطلوبة:", "必要な鍵:", "필요한 열쇠:", "需要钥匙:", "CẦN CHÌA KHÓA:"};

    // In-run dialogs
    static inline const Entry playSaveMe = {
        "SAVE ME!", "СПАСИ МЕНЯ!", "SAUVE-MOI !", "RETTE MICH!", "¡SÁLVAME!", "SALVE-ME!", "أنقذني!",
        "助けて！", "살려줘!", "救救我！", "CỨU TÔI!"};
    static inline const Entry playSetting = {
        "Settings", "Настройки", "Paramètres", "Einstellungen", "Ajustes", "Configurações", "الإعدادات", "設定",
        "설정", "设置", "Cài đặt"};
    // The Russian text says "menu", where the others say home or start page.
    static inline const Entry playGoHome = {
        "Home", "Меню", "Accueil", "Startseite", "Inicio", "Início", "الرئيسية", "ホーム", "홈", "主页", "Trang chủ"};
    // A phrase left open for a remaining time to follow, as in "Resume in" and then 3; it does not
    // read as a complete message alone.
    static inline const Entry playStartIn = {
        "Resume in", "Продолжение через", "Reprise dans", "Weiter in", "Continúa en", "Continua em", "الاستئناف خلال",
        "再開まで", "재개까지", "继续倒计时", "Tiếp tục sau"};
    static inline const Entry otherNewHighScore = {
        "NEW HIGH SCORE", "НОВЫЙ РЕКОРД", "NOUVEAU RECORD", "NEUER REKORD", "NUEVO RÉCORD", "NOVO RECORDE",
        "رقم قياسي جديد", "ハイスコア更新", "최고 기록 경신", "新纪录", "KỶ LỤC MỚI"};
    static inline const Entry otherTapContinue = {
        "Tap to continue", "Коснитесь, чтобы продолжить", "Touchez pour continuer", "Tippen zum Fortfahren",
        "Toca para continuar", "Toque para continuar", "انقر للمتابعة", "タップして続ける", "탭하여 계속",
        "点击继续", "Chạm để tiếp tục"};
    // First half of a message in two parts; the same index of playWinDown completes it. Index 2
    // gives "TU AS" and then "GAGNÉ !", so a new wording has to be divided across both entries.
    static inline const Entry playWinTop = {
        "YOU", "ТЫ", "TU AS", "DU HAST", "HAS", "VOCÊ", "لقد", "あなたの", "당신의", "你", "BẠN"};
    static inline const Entry playWinDown = {
        "WIN!", "ПОБЕДИЛ!", "GAGNÉ !", "GEWONNEN!", "GANADO!", "VENCEU!", "فزت!", "勝ち！", "승리!", "赢了！",
        "THẮNG!"};
    // Holds the same eleven texts as playWinTop, since both messages divide at the same place;
    // playLoseDown brings the difference. Index 3 gives "DU HAST" and then "VERLOREN!".
    static inline const Entry playLoseTop = {
        "YOU", "ТЫ", "TU AS", "DU HAST", "HAS", "VOCÊ", "لقد", "あなたの", "당신의", "你", "BẠN"};
    static inline const Entry playLoseDown = {
        "LOSE!", "ПРОИГРАЛ!", "PERDU !", "VERLOREN!", "PERDIDO!", "PERDEU!", "خسرت!", "負け！", "패배!", "输了！",
        "THUA!"};
    // First half of the pair completed by playRoad. The halves follow each language's word order,
    // so this is not "bonus" in each column: French has "ROUTE" here and "BONUS" in playRoad. The
    // German hyphen joins "BONUS-" to "STRASSE".
    static inline const Entry playBonus = {
        "BONUS", "БОНУСНАЯ", "ROUTE", "BONUS-", "CAMINO", "ESTRADA", "طريق", "ボーナス", "보너스", "奖励",
        "ĐƯỜNG"};
    // Second half of the pair begun by playBonus. Where the noun comes first, as in Spanish,
    // Portuguese, Arabic and Vietnamese, this holds the word for bonus; swapping the two entries
    // would reverse the phrase in each language.
    static inline const Entry playRoad = {
        "ROAD", "ДОРОГА", "BONUS", "STRASSE", "BONUS", "BÔNUS", "المكافأة", "ロード", "도로", "之路", "THƯỞNG"};
    // The result as one text, unlike the pair playWinTop and playWinDown. Russian, Japanese and
    // Korean use a single noun for victory, which could not be split over two lines.
    static inline const Entry playYouWin = {
        "YOU WIN", "ПОБЕДА", "GAGNÉ", "GEWONNEN", "GANASTE", "VOCÊ VENCEU", "لقد فزت", "勝利", "승리", "你赢了",
        "BẠN THẮNG"};
    // Keeps the style of playYouWin in each language: where that one uses a noun for victory, this
    // one uses the noun for defeat.
    static inline const Entry playYouLose = {
        "YOU LOSE", "ПОРАЖЕНИЕ", "PERDU", "VERLOREN", "PERDISTE", "VOCÊ PERDEU", "لقد خسرت", "敗北", "패배", "你输了",
        "BẠN THUA"};
    static inline const Entry playResume = {
        "Resume", "Продолжить", "Reprendre", "Weiter", "Continuar", "Continuar", "استئناف", "再開", "계속하기",
        "继续", "Tiếp tục"};
    // Written to stand after a number: the Russian form is the one used with counts such as 5 or
    // 5000. German keeps its capital because nouns take one.
    static inline const Entry playCoins = {
        "coins", "монет", "pièces", "Münzen", "monedas", "moedas", "عملات", "コイン", "코인", "金币", "xu"};

    /// The entry's text in column `language` (English when out of range).
    static const std::string& TextAt(const Entry& entry, int language);
    /// The entry named `key` ("playSwipeRight", ...); null for a name the table does not have.
    static const Entry* Find(std::string_view key);
};
