#pragma once
// Opening a file the game creates, replaces or appends to in one of its own folders (the lock,
// the log, the analytics file, caches, pictures). A symbolic link under one of our names is never
// followed and only a regular file is taken, so a link or a folder planted there cannot send our
// bytes somewhere else or cut another file short; opening never blocks on a pipe left there.
#include <cstdio>
#include <string>

class OwnFile {
public:
  // open(2) with flags plus O_NOFOLLOW and O_CLOEXEC (a new file gets mode 0644). -1 when it
  // cannot, with why in error ("it is a symbolic link", "it is not a regular file", the system's
  // reason) and errno kept from the failing call.
  static int Open(const std::string& path, int flags, std::string& error);
  // The same as a stream; mode is "r", "w", "a", "wb", "ab" or one of those with "+". Null with
  // error set when it cannot.
  static std::FILE* OpenStream(const std::string& path, const char* mode, std::string& error);
};
