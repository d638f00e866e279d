/*
 * Returns copies of the events whose name matches exactly, so they outlast a later Clear().
 */
#include "support/RecordingAnalytics.h"

std::vector<RecordingAnalytics::Event> RecordingAnalytics::EventsNamed(const std::string& name) const {
  std::vector<Event> named;
  for (const Event& event : events_)
    if (event.name == name) named.push_back(event);
  return named;
}
