#include "platform/services/UnavailableReview.h"

#include "platform/sched/MainThreadQueue.h"

void UnavailableReview::RequestReviewFlow(std::function<void(ReviewError, ReviewTicket)> done) {
  queue_.Post([done = std::move(done)] { done(ReviewError::NOT_AVAILABLE, ReviewTicket{}); });
}

void UnavailableReview::LaunchReviewFlow(const ReviewTicket&, std::function<void(ReviewError)> done) {
  queue_.Post([done = std::move(done)] { done(ReviewError::NOT_AVAILABLE); });
}
