#pragma once
// Counts the game's launches and, once the count passes the remote threshold `minimoValorar`
// while the player has not rated ("YaValorado" 0), asks for a rating: through the platform's
// in-app review dialog where there is one, otherwise by opening the game's own rate window
// (`rateWindow`) over the main menu as soon as the menu shows. The check runs once per life of
// the component, on the first frame after the remote values are ready. A review dialog launched
// without error counts as rated: "YaValorado" becomes 1 and "TimesLaunched" 0.
#include <optional>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/services/ReviewService.h"

class AppReview : public Component {
public:
  int launchCount = 0;      // loaded from "TimesLaunched"
  int minimoValorar = 4;    // replaced by the remote threshold at the check
  bool comprobadoReview = false;
  Ref<GameObject> rateWindow;  // the game's own rate window, for platforms without a dialog

  // Counts this launch ("TimesLaunched" + 1) and asks when minimoValorar < count and not rated.
  void CompruebaValorar();
  // Writes "MOSTRANDO REVIEW" and asks: the review dialog, or the rate window when none exists.
  void MostrarReview();
  // True while the rate window waits for the main menu to show.
  bool RateWindowPending() const { return pendingRateWindow_; }

  void Awake() override;
  void Start() override;
  void Update() override;

private:
  Routine ReviewOperation();
  ReviewTicket m_ReviewInfo;
  // The service's answer to the step in progress; empty while it is awaited.
  struct Reply {
    ReviewError error;
    ReviewTicket ticket;
  };
  std::optional<Reply> reply_;
  bool pendingRateWindow_ = false;
};
