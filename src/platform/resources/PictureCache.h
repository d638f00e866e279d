#pragma once
// Decoded pixels of picture files, kept on disk so that a start shows its first pictures without
// decoding them again. One file per picture in a folder, named by a hash of the picture file's
// bytes (a changed picture is a new entry), with its size, its pixels and their checksum. An
// entry that does not read back whole and right is passed over: the picture is decoded and the
// entry written again. Off until a folder is set. Main thread only.
//
// The game in a window keeps the pictures of its first frame: the folder is set before the scene
// is built, and the window's loop calls Finish once the first frame shows, which writes the new
// entries and removes the ones this start did not use, so the folder holds exactly what the next
// start needs first.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PictureCache {
public:
  static void SetFolder(std::string folder);  // empty: off (what is pending is dropped)
  static bool IsOn();
  // The pixels stored for the picture file whose bytes are ENCODED; false when there are none.
  static bool Find(std::string_view encoded, int& width, int& height, std::vector<uint8_t>& pixels);
  // Remembers the decoded pixels of ENCODED; written by Finish.
  static void Store(std::string_view encoded, int width, int height, const std::vector<uint8_t>& pixels);
  // Writes what was stored, removes every entry neither found nor stored since the folder was
  // set, and turns the cache off.
  static void Finish();
  // The hash that names entries and checks their pixels (64 bits, the same on every machine).
  static uint64_t Hash(std::string_view bytes);
};
