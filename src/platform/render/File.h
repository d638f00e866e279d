#pragma once
// Whole-file writes and directory creation for the files the game makes (captures, shared
// pictures, screenshots). A write replaces the file in one step: the bytes go to a temporary file
// beside it that is then renamed over it, so a reader never sees half a picture, and a link in
// the file's place is replaced, never written through.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class File {
public:
  // Creates or replaces the file with exactly these bytes. False (and the reason in error, or an
  // error line when error is null) when it cannot.
  static bool WriteAllBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  // Writes every byte to the open file, going on after interrupted writes; false when the disk
  // refuses some.
  static bool WriteAll(int fd, std::span<const uint8_t> bytes);
  static bool WriteAll(int fd, std::string_view bytes);
  // Creates the directory and its parents; true when it exists afterwards.
  static bool CreateDirectory(const std::string& path);
};
