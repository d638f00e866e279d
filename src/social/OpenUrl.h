#pragma once
// A link button that opens its address at once when tapped. The game manager points the
// out-of-lives window's link button at the remote link; other scenes set `urlLink` themselves.
// Opening goes through Application::OpenURL, which accepts only http and https addresses.
#include <string>

#include "quiz/LinkButton.h"

class OpenUrl : public LinkButton {
public:
  // The address to open; by default the store page of a sibling game of the studio.
  std::string urlLink = "https://store.example.com/store/apps/details?id=com.emblemix.classic";

  // The click handler: opens `urlLink` now (a refused address writes an error line).
  void AbrirUrl();
  // The quiz's link: sets `urlLink`.
  void SetLink(const std::string& url) override { urlLink = url; }
};
