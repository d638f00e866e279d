/*
 * Posts the failure to the queue rather than calling done directly, so a caller is not re-entered
 * from inside its own request.
 */
#include "platform/services/UnavailableReview.h"

#include "platform/sched/MainThreadQueue.h"

void UnavailableReview::RequestReviewFlow(OwnedCall<ReviewError, ReviewTicket> done) {
  queue_.Post([done = std::move(done)] { done(ReviewError::NOT_AVAILABLE, ReviewTicket{}); });
}

void UnavailableReview::LaunchReviewFlow(const ReviewTicket&, OwnedCall<ReviewError> done) {
  queue_.Post([done = std::move(done)] { done(ReviewError::NOT_AVAILABLE); });
}
