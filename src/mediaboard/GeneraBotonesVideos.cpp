/*
 * Takes a single snapshot of the direct children; later additions are not picked up.
 */
#include "mediaboard/GeneraBotonesVideos.h"

#include "mediaboard/MediaBoard.h"

void GeneraBotonesVideos::Start() { botonesVideos = MediaBoard::Children(*gameObject); }
