/*
 * Checks that an address reaches the system only if it is on the allowed list, and that only
 * successful openings are recorded. The current PlatformActions and the list are static state
 * shared by all tests, so the fixture sets both up and resets them afterwards.
 */
#include "engine/os/PlatformActions.h"

#include <gtest/gtest.h>

namespace tam {
namespace {

// Stands in for the operating system: counts what reached it and can refuse.
class FakeSystem : public PlatformActions {
  public:
    // Refused launches count too, so this tells whether the system was asked, not whether it
    // agreed.
    int launched = 0;
    bool refuse = false;

  protected:
    bool launch(const std::string&) override {
        ++launched;
        return !refuse;
    }
};

class PlatformActionsTest : public ::testing::Test {
  protected:
    PlatformActionsTest() {
        PlatformActions::allowAddresses({"https://example.org/store/tamborel"});
        PlatformActions::setCurrent(&system_);
    }
    ~PlatformActionsTest() override {
        // Runs before system_ is destroyed, so the static pointer never outlives the object it
        // points to.
        PlatformActions::setCurrent(nullptr);
        PlatformActions::allowAddresses({});
    }
    FakeSystem system_;
};

TEST_F(PlatformActionsTest, OpensOnlyAnAllowedAddressExactly) {
    // Each entry differs from the allowed address, some by just a suffix, a trailing space or the
    // scheme: a prefix match would not do.
    for (const char* address :
         {"https://example.org/store/tamborel/../evil", "https://example.org/store/tamborel ",
          "http://example.org/store/tamborel", "", "file:///etc/passwd"}) {
        EXPECT_FALSE(PlatformActions::current().openAddress(address)) << address;
    }
    EXPECT_EQ(system_.launched, 0);
    EXPECT_TRUE(PlatformActions::current().openAddress("https://example.org/store/tamborel"));
    EXPECT_EQ(system_.launched, 1);
    EXPECT_EQ(system_.openedAddresses().size(), 1u);
}

TEST_F(PlatformActionsTest, ARefusalOfTheSystemIsReportedAndNotRecorded) {
    system_.refuse = true;
    EXPECT_FALSE(PlatformActions::current().openAddress("https://example.org/store/tamborel"));
    EXPECT_TRUE(system_.openedAddresses().empty());
}

TEST_F(PlatformActionsTest, TheDefaultRecordsWithoutTouchingTheSystem) {
    // Null brings back the default object, while the list set by the constructor still applies.
    PlatformActions::setCurrent(nullptr);
    PlatformActions& recording = PlatformActions::current();
    EXPECT_TRUE(recording.copyToClipboard("Tamborel is fun"));
    EXPECT_EQ(recording.copiedTexts().back(), "Tamborel is fun");
    EXPECT_TRUE(recording.openAddress("https://example.org/store/tamborel"));
    EXPECT_EQ(system_.launched, 0);
}

}  // namespace
}  // namespace tam
