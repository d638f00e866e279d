#pragma once
// Every key the game keeps in the preferences store, in one place: a component reads and writes
// its value through these names, so renaming a key is one edit here and a misspelt one does not
// compile. Integers unless marked.
namespace StoredKey {
inline constexpr const char* LANGUAGE = "Lenguage";                 // 0 Spanish, 1 English
inline constexpr const char* LEVEL = "preguntaPartida";             // index of the level to play
inline constexpr const char* HEALTH = "health";                     // lives
inline constexpr const char* GOLD = "gold";                         // coins
inline constexpr const char* BOMBS = "bombs";                       // bombs owned
inline constexpr const char* LUPA = "lupa";                         // magnifiers owned
inline constexpr const char* QUESTION_TABLE = "preguntasEmblemix";  // text: the question table
inline constexpr const char* QUESTION_ORDER = "nuevoOrden";         // text: the question order
inline constexpr const char* DISCLAIMER = "Disclaimer_01";          // disclaimer accepted (1) or not (0)
inline constexpr const char* RATED = "YaValorado";                  // the player has rated (1)
inline constexpr const char* TIMES_LAUNCHED = "TimesLaunched";      // launches counted for the review prompt
inline constexpr const char* RECOMMENDED_GAME = "JuegoRecomendado"; // which recommended game to show
inline constexpr const char* SPIN_OWED = "giroPendiente";          // 1: a gift spin was earned and not yet spun
inline constexpr const char* COUNT_START = "CountStart";            // shuffle switch of a media list; never written
}  // namespace StoredKey
