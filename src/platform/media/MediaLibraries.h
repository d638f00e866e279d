#pragma once
// The media libraries: SDL2 with its image and font libraries, OpenAL, libsndfile and fontconfig.
// On the desktop they are opened when a part of the game first needs one, not when the program
// starts: between them they bring some seventy libraries, and a headless run, a script or
// --version draws, plays and decodes nothing, so it starts without them.
//
// Open resolves every function the game calls in that library at once. A missing library or
// function gives one error line that names it, and false; a library that failed is not tried
// again. Code that can go on without a library (sound, a picture) opens it first and checks;
// a call into a library nobody opened opens it, and when that fails the process stops with the
// error line (a broken install). Any thread.
//
// The browser build links the libraries in: there every library is open from the start.
#include <cstddef>

enum class MediaLibrary { Sdl, SdlImage, SdlTtf, OpenAl, SndFile, FontConfig };

namespace MediaLibraries {
bool Open(MediaLibrary library);
bool IsOpen(MediaLibrary library);
// The loader behind Open, for any library FILE: fills SLOTS with the addresses of the COUNT
// functions NAMES, or says which is missing (one error line) and returns false.
bool Resolve(const char* file, const char* const* names, void** slots, size_t count);
}  // namespace MediaLibraries
