#pragma once
// Upper case for names shown on in-run panels (friends' names come from the social network in any
// script). Covers ASCII, Latin-1 and the basic Cyrillic letters; every other character, and any
// byte that is not valid UTF-8, is kept as it is.
#include <string>
#include <string_view>

std::string UpperText(std::string_view text);
