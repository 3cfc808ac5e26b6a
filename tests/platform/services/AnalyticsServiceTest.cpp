/*
 * Follows events through the analytics service: activation, reporting, the recorded list and the
 * handlers told of each report. The service is static, so its state lasts until a restart clears
 * it. A simulated failure shows that a report that throws leaves neither a record nor a notice.
 */
#include "engine/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineTest.h"

using engine::services::AnalyticsEvent;
using engine::services::AnalyticsService;

namespace {

class AnalyticsServiceTest : public test::EngineTest {};

TEST_F(AnalyticsServiceTest, RecordsActivationAndEventsInOrder) {
  EXPECT_FALSE(AnalyticsService::isActivated());
  AnalyticsService::Activate("00000000-1111-2222-3333-444444444444", true);
  EXPECT_TRUE(AnalyticsService::isActivated());
  EXPECT_TRUE(AnalyticsService::firstActivationCountedAsAppUpdate());
  EXPECT_EQ(AnalyticsService::apiKey(), "00000000-1111-2222-3333-444444444444");

  std::vector<std::string> raised;
  // Name and parameters are joined with a space, so an event without parameters arrives as "Race
  // Start " with the space at its end.
  AnalyticsService::eventReported.AddHandler(
      [&](const AnalyticsEvent& event) { raised.push_back(event.name + " " + event.parameters); });
  AnalyticsService::ReportEvent("Race Start");
  AnalyticsService::ReportEvent("Unknown GPU", R"({"gpu":"X"})");
  ASSERT_EQ(AnalyticsService::events().size(), 2u);
  EXPECT_EQ(AnalyticsService::events()[0].name, "Race Start");
  EXPECT_EQ(AnalyticsService::events()[0].parameters, "");
  EXPECT_EQ(AnalyticsService::events()[1].parameters, R"({"gpu":"X"})");
  EXPECT_EQ(raised, (std::vector<std::string>{"Race Start ", R"(Unknown GPU {"gpu":"X"})"}));

  // A restart drops the activation flag, the recorded events and the key together.
  Restart();
  EXPECT_FALSE(AnalyticsService::isActivated());
  EXPECT_TRUE(AnalyticsService::events().empty());
  EXPECT_EQ(AnalyticsService::apiKey(), "");
}

TEST_F(AnalyticsServiceTest, SimulatedFailureThrowsAndRecordsNothing) {
  int raised = 0;
  AnalyticsService::eventReported.AddHandler([&](const AnalyticsEvent&) { ++raised; });
  AnalyticsService::SimulateReportFailure("offline");
  EXPECT_THROW(AnalyticsService::ReportEvent("Race End", "{}"), std::runtime_error);
  EXPECT_TRUE(AnalyticsService::events().empty());
  EXPECT_EQ(raised, 0);
  // Clearing the failure with nullopt lets the same event through; the counts of 1 show that the
  // failed attempt was not queued and sent later.
  AnalyticsService::SimulateReportFailure(std::nullopt);
  AnalyticsService::ReportEvent("Race End", "{}");
  EXPECT_EQ(AnalyticsService::events().size(), 1u);
  EXPECT_EQ(raised, 1);
}

}  // namespace
