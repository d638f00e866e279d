#pragma once
// The desktop's in-app review: there is no store dialog on this platform, so the service says it
// is unavailable and every step ends with NOT_AVAILABLE, delivered through the main-thread queue
// like any service callback. The game shows its own rate window instead.
#include "platform/services/ReviewService.h"

class MainThreadQueue;

class UnavailableReview : public ReviewService {
public:
  explicit UnavailableReview(MainThreadQueue& queue) : queue_(queue) {}

  bool IsAvailable() const override { return false; }
  void RequestReviewFlow(OwnedCall<ReviewError, ReviewTicket> done) override;
  void LaunchReviewFlow(const ReviewTicket& ticket, OwnedCall<ReviewError> done) override;

private:
  MainThreadQueue& queue_;
};
