// SPDX-License-Identifier: GPL-3.0-or-later
// When the port vanishes and under which name it comes back.

#include "port_presence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sim;

namespace {

using Change = PortPresence::Change;
using std::chrono::milliseconds;

// No expected time in the tables is negative, so -1 cannot be mistaken for a real one.
constexpr long kNever = -1;

// One moment in the life of a port. The fields stand in the order in which the test uses them: the
// boot-loader entry first, then Due, then the name and the next change that result.
struct Step {
    long at_ms;
    bool boot_entered;       // the gimbal entered its boot loader just before
    bool vanishes_for_boot;  // what BootLoaderEntered answered then
    Change change;           // what Due asks for at that time
    std::string name;        // the name after it
    long next_ms;            // NextChange after it, kNever for none
};

// The steps run on one PortPresence, so each starts from the state the step before it left.
struct PresenceCase {
    std::string what;
    PresenceSettings settings;
    std::vector<Step> steps;
};

// Boot-loader entries keep their default handling here, which the first case shows to be no change
// at all.
PresenceSettings Vanishing(long after_ms, long return_ms)
{
    PresenceSettings settings;
    settings.vanish_after = milliseconds(after_ms);
    settings.return_after = milliseconds(return_ms);
    return settings;
}

// The time away is left at its default of 300 ms: an entry seen at 1000 is over at 1300.
PresenceSettings Reenumerating(std::optional<long> vanish_after_ms = std::nullopt)
{
    PresenceSettings settings;
    settings.reenumerate_on_boot = true;
    if (vanish_after_ms)
        settings.vanish_after = milliseconds(*vanish_after_ms);
    return settings;
}

// The overlap case is the least obvious. An entry at 900 keeps the port away until 1200, so the
// vanishing due at 1100 has to wait. After the return NextChange gives 1100, a time already past,
// and the next Due at 1200 vanishes at once. The default return delay of one second then counts
// from 1200, which gives 2200.
TEST(PortPresence, VanishesAndComesBackAsTold)
{
    const std::vector<PresenceCase> cases{
        {"by default the port stays, boot loader or not",
         PresenceSettings{},
         {{0, false, false, Change::None, "usb", kNever}, {5000, true, false, Change::None, "usb", kNever}}},
        {"a timed vanishing happens once and the port comes back under its name",
         Vanishing(2000, 1000),
         {{1999, false, false, Change::None, "usb", 2000},
          {2000, false, false, Change::Vanish, "usb", 3000},
          {2999, false, false, Change::None, "usb", 3000},
          {3000, false, false, Change::Return, "usb", kNever},
          {90000, false, false, Change::None, "usb", kNever}}},
        {"a late look vanishes at once and counts the return from then",
         Vanishing(2000, 0),
         {{2500, false, false, Change::Vanish, "usb", 2500}, {2500, false, false, Change::Return, "usb", kNever}}},
        {"each boot-loader entry re-enumerates as NAME-boot after 300 ms",
         Reenumerating(),
         {{1000, true, true, Change::Vanish, "usb-boot", 1300},
          {1299, false, false, Change::None, "usb-boot", 1300},
          {1300, false, false, Change::Return, "usb-boot", kNever},
          {40000, true, true, Change::Vanish, "usb-boot", 40300},
          {40300, false, false, Change::Return, "usb-boot", kNever}}},
        {"a timed vanishing due while re-enumerating happens once the port is back",
         Reenumerating(1100),
         {{900, true, true, Change::Vanish, "usb-boot", 1200},
          {1100, false, false, Change::None, "usb-boot", 1200},
          {1200, false, false, Change::Return, "usb-boot", 1100},
          {1200, false, false, Change::Vanish, "usb-boot", 2200},
          {2200, false, false, Change::Return, "usb-boot", kNever}}},
        {"a boot-loader entry while the port is away changes nothing",
         [] {
             // Both ways of leaving are switched on. The entry at 1500 falls into the timed
             // absence, so it is answered with false and the port still returns at 2000 as usb.
             PresenceSettings settings = Vanishing(1000, 1000);
             settings.reenumerate_on_boot = true;
             return settings;
         }(),
         {{1000, false, false, Change::Vanish, "usb", 2000},
          {1500, true, false, Change::None, "usb", 2000},
          {2000, false, false, Change::Return, "usb", kNever}}},
    };
    for (const PresenceCase& test : cases) {
        SCOPED_TRACE(test.what);
        PortPresence presence(test.settings, "usb");
        for (const Step& step : test.steps) {
            SCOPED_TRACE(step.at_ms);
            // BootLoaderEntered is given no time. The vanishing shows only in the next Due, which
            // also sets the start of the pause, so this call must come first.
            if (step.boot_entered) {
                EXPECT_EQ(presence.BootLoaderEntered(), step.vanishes_for_boot);
            }
            EXPECT_EQ(presence.Due(milliseconds(step.at_ms)), step.change);
            EXPECT_EQ(presence.Name(), step.name);
            const std::optional<SimTime> next = presence.NextChange();
            if (step.next_ms == kNever) {
                EXPECT_FALSE(next.has_value());
            } else {
                // An empty optional never equals a value, so a missing time fails here without
                // being dereferenced.
                EXPECT_EQ(next, milliseconds(step.next_ms));
            }
        }
    }
}

}  // namespace
