/*
 * Recomputes the free area every frame from the advertising manager's current layout, so a layout
 * changed at run time needs no notification.
 */
#include "ads/BannerSafeArea.h"

#include "ads/ADManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void BannerSafeArea::Apply() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  float band = 0.0f;
  bool top = false;
  if (ADManager* ads = ADManager::instance) {
    ADManager::BannerPlacement placement = ADManager::PlacementFor(ads->banner_tipo);
    band = float(placement.size.height) * CANVAS_UNITS_PER_DP;
    top = placement.position == AdPosition::TOP;
  }
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, -band};
  // Half the band keeps the far edge in place: with a centred pivot, a band of 100 shrinks the
  // height by 100 and shifts by 50.
  rect->anchoredPosition = {0.0f, top ? -band / 2 : band / 2};
}
