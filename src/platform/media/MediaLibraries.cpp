#include "platform/media/MediaLibraries.h"

#ifdef __EMSCRIPTEN__
bool MediaLibraries::Open(MediaLibrary) { return true; }
bool MediaLibraries::IsOpen(MediaLibrary) { return true; }
bool MediaLibraries::Resolve(const char*, const char* const*, void**, size_t) { return false; }
#else
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include <dlfcn.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sndfile.h>

#include "platform/core/Debug.h"

namespace {
// One library: its file, the names of the functions the game calls, and their addresses once open.
struct ImportTable {
  const char* file;
  const char* const* names;
  void** slots;
  size_t count;
  std::atomic<bool> open{false};
  bool tried = false;  // under the mutex
};

std::mutex& OpenMutex() {
  static std::mutex mutex;
  return mutex;
}

bool OpenTable(ImportTable& table) {
  if (table.open.load(std::memory_order_acquire)) return true;
  std::lock_guard lock(OpenMutex());
  if (table.tried) return table.open.load(std::memory_order_relaxed);
  table.tried = true;
  if (!MediaLibraries::Resolve(table.file, table.names, table.slots, table.count)) return false;
  table.open.store(true, std::memory_order_release);
  return true;
}

// A call into a library that is not open: open it now, or stop (there is nothing to call).
void** Required(ImportTable& table) {
  if (!table.open.load(std::memory_order_acquire) && !OpenTable(table)) {
    std::fprintf(stderr, "emblemix: the library %s is needed and cannot be opened; is the game installed whole?\n",
                 table.file);
    std::abort();
  }
  return table.slots;
}
}  // namespace

// Each list becomes, in a namespace of its own: an index per function, the names, the address
// slots and the table; then, outside any namespace, one function per entry with the library's own
// name and signature (the library's header checks that it matches), which calls through its slot.
#define EMBLEMIX_IMPORT_LIST "platform/media/SdlImports.inc"
#define EMBLEMIX_IMPORT_SPACE sdl_imports
#define EMBLEMIX_IMPORT_FILE "libSDL2-2.0.so.0"
#include "platform/media/ImportTable.inc"

#define EMBLEMIX_IMPORT_LIST "platform/media/SdlImageImports.inc"
#define EMBLEMIX_IMPORT_SPACE sdl_image_imports
#define EMBLEMIX_IMPORT_FILE "libSDL2_image-2.0.so.0"
#include "platform/media/ImportTable.inc"

#define EMBLEMIX_IMPORT_LIST "platform/media/SdlTtfImports.inc"
#define EMBLEMIX_IMPORT_SPACE sdl_ttf_imports
#define EMBLEMIX_IMPORT_FILE "libSDL2_ttf-2.0.so.0"
#include "platform/media/ImportTable.inc"

#define EMBLEMIX_IMPORT_LIST "platform/media/OpenAlImports.inc"
#define EMBLEMIX_IMPORT_SPACE openal_imports
#define EMBLEMIX_IMPORT_FILE "libopenal.so.1"
#include "platform/media/ImportTable.inc"

#define EMBLEMIX_IMPORT_LIST "platform/media/SndFileImports.inc"
#define EMBLEMIX_IMPORT_SPACE sndfile_imports
#define EMBLEMIX_IMPORT_FILE "libsndfile.so.1"
#include "platform/media/ImportTable.inc"

#define EMBLEMIX_IMPORT_LIST "platform/media/FontConfigImports.inc"
#define EMBLEMIX_IMPORT_SPACE fontconfig_imports
#define EMBLEMIX_IMPORT_FILE "libfontconfig.so.1"
#include "platform/media/ImportTable.inc"

namespace {
ImportTable& Table(MediaLibrary library) {
  switch (library) {
    case MediaLibrary::Sdl: return sdl_imports::table;
    case MediaLibrary::SdlImage: return sdl_image_imports::table;
    case MediaLibrary::SdlTtf: return sdl_ttf_imports::table;
    case MediaLibrary::OpenAl: return openal_imports::table;
    case MediaLibrary::SndFile: return sndfile_imports::table;
    case MediaLibrary::FontConfig: break;
  }
  return fontconfig_imports::table;
}
}  // namespace

bool MediaLibraries::Open(MediaLibrary library) {
  // The image and font libraries hand out SDL's surfaces: SDL itself comes first.
  if ((library == MediaLibrary::SdlImage || library == MediaLibrary::SdlTtf) && !Open(MediaLibrary::Sdl)) return false;
  return OpenTable(Table(library));
}

bool MediaLibraries::Resolve(const char* file, const char* const* names, void** slots, size_t count) {
  // Lazy binding inside the library: the game calls a few of its functions, and the library's own
  // calls are resolved as they are first made.
  void* library = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    Debug::LogError(std::string("Cannot open the library ") + file + ": " + (why ? why : "not found"));
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    slots[i] = dlsym(library, names[i]);
    if (!slots[i]) {
      Debug::LogError(std::string("The library ") + file + " has no function " + names[i] + " (too old a version?)");
      dlclose(library);
      return false;
    }
  }
  return true;
}

bool MediaLibraries::IsOpen(MediaLibrary library) { return Table(library).open.load(std::memory_order_acquire); }
#endif
