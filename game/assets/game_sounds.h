#pragma once
// The game's sounds: one clip per stock synthesiser recipe, registered as "sound" assets under the
// recipe's name ("EatCoin", "BackgroundMusic", ...), for content to refer to.
void RegisterGameSounds();
