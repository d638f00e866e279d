#pragma once
// The platform's in-app review: the store's own rating dialog, shown over the game. Asking takes
// two asynchronous steps, a request for the review flow (which yields a ticket) and the launch
// of the flow with that ticket; each ends with an error code, and only NONE is success. The
// service never tells whether the player actually rated. Callbacks run on the game loop, and only
// while their owner lives.
#include <string>

#include "platform/sched/OwnedCall.h"

enum class ReviewError { NONE, NOT_AVAILABLE, PLAY_STORE_NOT_FOUND, INTERNAL_ERROR };

// The code's name as the error log writes it ("NOT_AVAILABLE", ...).
inline std::string ReviewErrorName(ReviewError error) {
  switch (error) {
    case ReviewError::NONE: return "NONE";
    case ReviewError::NOT_AVAILABLE: return "NOT_AVAILABLE";
    case ReviewError::PLAY_STORE_NOT_FOUND: return "PLAY_STORE_NOT_FOUND";
    case ReviewError::INTERNAL_ERROR: return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

struct ReviewTicket {
  int id = 0;  // 0: no ticket
};

class ReviewService {
public:
  virtual ~ReviewService() = default;
  // Whether this platform has a review dialog at all.
  virtual bool IsAvailable() const = 0;
  // Requests the flow; done gets the error code and, on NONE, the ticket.
  virtual void RequestReviewFlow(OwnedCall<ReviewError, ReviewTicket> done) = 0;
  // Launches the flow of a ticket; done gets the error code once the dialog is gone.
  virtual void LaunchReviewFlow(const ReviewTicket& ticket, OwnedCall<ReviewError> done) = 0;
};
