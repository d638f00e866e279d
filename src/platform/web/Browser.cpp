#include "platform/web/Browser.h"

#include <emscripten.h>

// The page's side of these lives in web/shell.html (Module.emblemixPersist and the storage flag),
// so they run on the page's own thread; workers have a navigator of their own.
bool Browser::IsOnline() {
  return EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine) ? 1 : 0; }) != 0;
}

void Browser::PersistData() {
  MAIN_THREAD_ASYNC_EM_ASM({ if (Module.emblemixPersist) Module.emblemixPersist(); });
}

bool Browser::StorageAvailable() {
  return MAIN_THREAD_EM_ASM_INT({ return Module.emblemixStorage ? 1 : 0; }) != 0;
}
