#pragma once
// An in-app review service for tests: available, and each step ends with the code the test set,
// at once or, given a queue, on its next drain (as a store that answers a frame later). It counts
// requests and launches so a test can tell whether the dialog was asked for, and of which service.
#include <functional>

#include "platform/sched/MainThreadQueue.h"
#include "platform/services/ReviewService.h"

class FakeReview : public ReviewService {
public:
  ReviewError requestResult = ReviewError::NONE;
  ReviewError launchResult = ReviewError::NONE;
  MainThreadQueue* later = nullptr;  // set: answers come through this queue

  bool IsAvailable() const override { return true; }
  void RequestReviewFlow(OwnedCall<ReviewError, ReviewTicket> done) override {
    ++requests_;
    ReviewError error = requestResult;
    ReviewTicket ticket = error == ReviewError::NONE ? ReviewTicket{requests_} : ReviewTicket{};
    Answer([done, error, ticket] { done(error, ticket); });
  }
  void LaunchReviewFlow(const ReviewTicket& ticket, OwnedCall<ReviewError> done) override {
    ++launches_;
    lastTicket_ = ticket.id;
    ReviewError error = launchResult;
    Answer([done, error] { done(error); });
  }

  int Requests() const { return requests_; }
  int Launches() const { return launches_; }
  int LastTicket() const { return lastTicket_; }

private:
  void Answer(std::function<void()> answer) {
    if (later) later->Post(std::move(answer));
    else answer();
  }
  int requests_ = 0;
  int launches_ = 0;
  int lastTicket_ = 0;
};
