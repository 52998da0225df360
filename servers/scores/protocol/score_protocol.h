#pragma once
// What the game and its score server agree on: the script paths, the table names, the form fields
// and the fixed reply texts. Nothing here depends on either side's code.
#include <string_view>

namespace scores::protocol {

// Script paths, as the client appends them to the server's base address.
inline constexpr std::string_view kPostScorePath = "/PostScoreQJ.php";
inline constexpr std::string_view kWorldBoardPath = "/GetScoreQJ.php";
inline constexpr std::string_view kCountryBoardPath = "/GetScoreCountryQJ.php";
inline constexpr std::string_view kMultiplayerBoardPath = "/GetDataMultiplayerQJ.php";
inline constexpr std::string_view kMissionsPath = "/GetMissions.php";
inline constexpr std::string_view kChallengePath = "/GetChallenge.php";
inline constexpr std::string_view kChangeLinkPath = "/ChangeLink.php";
// Reverse geocoding: "?latlng=LAT,LNG&sensor=true" names the country at a position, as XML.
inline constexpr std::string_view kGeocodePath = "/Geocode.php";

// The "table" values. Players live in the scores table; the two daily scripts name their own.
inline constexpr std::string_view kScoresTable = "useTrambolt";
inline constexpr std::string_view kMissionsTable = "MissionsiRun";
inline constexpr std::string_view kChallengeTable = "ChallengeiRun";

// Form fields of the post and the board reads.
inline constexpr std::string_view kFieldTable = "table";
inline constexpr std::string_view kFieldIdUser = "idUser";
inline constexpr std::string_view kFieldName = "name";
inline constexpr std::string_view kFieldAvatar = "avatar";
inline constexpr std::string_view kFieldScore = "score";
inline constexpr std::string_view kFieldCountry = "country";
inline constexpr std::string_view kFieldWin = "win";
inline constexpr std::string_view kFieldLose = "lose";
inline constexpr std::string_view kFieldFail = "fail";
inline constexpr std::string_view kFieldLimit = "limit";
inline constexpr std::string_view kFieldIndex = "index";  // of ChangeLink.php, in the query
inline constexpr std::string_view kFieldLatLng = "latlng";  // of Geocode.php: "LAT,LNG" in degrees
inline constexpr std::string_view kFieldSensor = "sensor";  // of Geocode.php: "true" or "false"

// Replies. A post is accepted only by exactly "Done"; "null" is an empty board or no content.
inline constexpr std::string_view kPostAccepted = "Done";
inline constexpr std::string_view kNoContent = "null";
// The text standing for an absent name, avatar or country.
inline constexpr std::string_view kNullText = "Null";

// A board line is name, avatar and score joined by ';' and ended by a line feed.
inline constexpr char kFieldSeparator = ';';
inline constexpr char kLineSeparator = '\n';

}  // namespace scores::protocol
