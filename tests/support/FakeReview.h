#pragma once
// An in-app review service for tests: available, and each step ends at once with the code the
// test set. It counts requests and launches so a test can tell whether the dialog was asked for.
#include "platform/services/ReviewService.h"

class FakeReview : public ReviewService {
public:
  ReviewError requestResult = ReviewError::NONE;
  ReviewError launchResult = ReviewError::NONE;

  bool IsAvailable() const override { return true; }
  void RequestReviewFlow(OwnedCall<ReviewError, ReviewTicket> done) override {
    ++requests_;
    done(requestResult, requestResult == ReviewError::NONE ? ReviewTicket{requests_} : ReviewTicket{});
  }
  void LaunchReviewFlow(const ReviewTicket& ticket, OwnedCall<ReviewError> done) override {
    ++launches_;
    lastTicket_ = ticket.id;
    done(launchResult);
  }

  int Requests() const { return requests_; }
  int Launches() const { return launches_; }
  int LastTicket() const { return lastTicket_; }

private:
  int requests_ = 0;
  int launches_ = 0;
  int lastTicket_ = 0;
};
