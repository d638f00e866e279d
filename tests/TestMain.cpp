// The test binary's entry point. Tests, and the game processes they start, reach loopback
// addresses only, however the binary is started (ctest or by hand).
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("EMBLEMIX_LOOPBACK_ONLY", "1", 1);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
