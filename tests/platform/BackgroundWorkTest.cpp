// Lockstep: background results reach the game loop in the order their jobs began and at the game
// time they stand for, however the threads happen to finish.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/net/WorkerGroup.h"
#include "platform/sched/BackgroundWork.h"
#include "platform/sched/MainThreadQueue.h"

namespace {
class BackgroundWorkTest : public ::testing::Test {
protected:
  void SetUp() override {
    BackgroundWork::SetLockstep(true);
    Time::timeAsDouble = 1.0;
  }
  void TearDown() override {
    BackgroundWork::SetLockstep(false);
    Time::timeAsDouble = 0;
  }
  // Drains at game time t after every job has returned.
  void DrainAt(double t) {
    BackgroundWork::WaitIdle();
    Time::timeAsDouble = t;
    queue.Drain();
  }
  MainThreadQueue queue;
  std::vector<std::string> seen;
};

TEST_F(BackgroundWorkTest, ResultsComeInTheOrderTheJobsBeganAndAtTheTimeTheyStandFor) {
  WorkerGroup workers;
  std::promise<void> secondPosted;
  std::shared_future<void> waitForSecond = secondPosted.get_future().share();
  // The first job finishes last, the third stands for half a second of game time.
  workers.Run([&, waitForSecond] {
    waitForSecond.wait();
    queue.Post([&] { seen.push_back("first"); });
  });
  workers.Run([&] {
    queue.Post([&] { seen.push_back("second"); });
    secondPosted.set_value();
  });
  workers.Run([&] {
    BackgroundWork::StandsFor(0.5);
    queue.Post([&] { seen.push_back("third"); });
  });
  queue.Post([&] { seen.push_back("game loop"); });
  DrainAt(1.25);
  EXPECT_EQ(seen, (std::vector<std::string>{"game loop", "first", "second"}));
  DrainAt(1.5);
  EXPECT_EQ(seen.back(), "third");
}

TEST_F(BackgroundWorkTest, AGroupOfOneThreadRunsItsJobsInTurnAndDropsTheWaitingOnesAtShutdown) {
  std::vector<int> ran;  // written by the one thread only
  {
    WorkerGroup workers(1);
    for (int i = 1; i <= 3; ++i) workers.Run([&ran, i] { ran.push_back(i); });
    DrainAt(1.0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "in the order they were given";
    EXPECT_EQ(workers.Threads(), 0u) << "the finished thread is joined";
  }
  WorkerGroup workers(1);
  std::promise<void> started;
  workers.Run([&] {
    started.set_value();
    while (!workers.StopFlag()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  for (int i = 4; i <= 6; ++i) workers.Run([&ran, i] { ran.push_back(i); });
  started.get_future().wait();
  EXPECT_EQ(workers.Running(), 4u);
  EXPECT_EQ(workers.Threads(), 1u);
  workers.Shutdown();
  // The dropped jobs count as returned: a lockstep run does not wait for them.
  // (Watched from a thread of its own, so a wait that never ends fails the test instead of hanging it.)
  auto idle = std::make_shared<std::atomic<bool>>(false);
  std::thread([idle] {
    BackgroundWork::WaitIdle();
    *idle = true;
  }).detach();
  for (int i = 0; i < 5000 && !*idle; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(*idle);
  EXPECT_EQ(ran.size(), 3u) << "the waiting jobs never ran";
  EXPECT_FALSE(workers.Run([] {})) << "nothing starts after shutdown";
}

TEST_F(BackgroundWorkTest, AFetchThatTimesOutArrivesAtItsLimitInGameTime) {
  // A server that takes the connection and never answers.
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config.json";

  HttpClient client;
  HttpOptions options;
  options.timeoutSeconds = 0.3;
  std::optional<HttpResponse> response;
  client.GetAsync(url, options, queue, [&](HttpResponse r) { response = std::move(r); });
  DrainAt(1.2);  // the time-out has happened on the wall clock, not yet in game time
  EXPECT_FALSE(response);
  DrainAt(1.301);
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->timedOut) << response->error;
  close(listener);
}
}  // namespace
