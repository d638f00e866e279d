// settings.json as a maker or player leaves it: the body limit of the remote configuration is
// taken only as a whole number of bytes above zero, and anything else is named in an error line.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Debug.h"
#include "platform/runner/HostSettings.h"

namespace {
TEST(HostSettings, ABodyLimitThatIsNotAWholeNumberOfBytesIsNamedAndIgnored) {
  Debug::SetStderr(false);
  Debug::StartCapture();
  const struct {
    const char* value;
    const char* named;  // as the line shows it
  } cases[] = {{"-1", "-1"},         {"1.5", "1.5"},   {"1e30", "1e+30"}, {"\"16\"", "\"16\""},
               {"null", "null"},     {"0", "0"},       {"true", "true"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Debug::ClearCapture();
    HostSettings settings = HostSettings::Parse(std::string(R"({"remote-config-max-bytes": )") + c.value + "}");
    EXPECT_FALSE(settings.remoteConfigMaxBytes);
    EXPECT_TRUE(Debug::Contains(std::string("settings.json: \"remote-config-max-bytes\" is ") + c.named +
                                    ", not a whole number of bytes above 0; the default limit stays.",
                                LogLevel::ERROR));
  }
  Debug::ClearCapture();
  HostSettings good = HostSettings::Parse(R"({"remote-config-max-bytes": 4096})");
  EXPECT_EQ(good.remoteConfigMaxBytes, size_t(4096));
  EXPECT_TRUE(Debug::Captured().empty());
  Debug::StopCapture();
  Debug::SetStderr(true);
}
}  // namespace
