// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_change_watch.h"
#include "port_list_source.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed at the end.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (fs::temp_directory_path() / "port-watch-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDirectory() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    void Touch(const char* name) const { std::fclose(std::fopen((path_ / name).c_str(), "w")); }

private:
    fs::path path_;
};

TEST(DirectoryChangeWatch, ReportsAddedRemovedAndRenamedEntriesOnce)
{
    ScratchDirectory directory;
    DirectoryChangeWatch watch(directory.path().string());
    ASSERT_TRUE(watch.IsWatching());
    EXPECT_FALSE(watch.TakeChanges());

    const struct {
        const char* what;
        void (*change)(const ScratchDirectory&);
    } changes[] = {
        {"added", [](const ScratchDirectory& d) { d.Touch("ttyUSB0"); }},
        {"renamed", [](const ScratchDirectory& d) { fs::rename(d.path() / "ttyUSB0", d.path() / "ttyUSB1"); }},
        {"removed", [](const ScratchDirectory& d) { fs::remove(d.path() / "ttyUSB1"); }},
        {"subdirectory added", [](const ScratchDirectory& d) { fs::create_directory(d.path() / "serial"); }},
    };
    for (const auto& change : changes) {
        change.change(directory);
        EXPECT_TRUE(watch.TakeChanges()) << change.what;
        EXPECT_FALSE(watch.TakeChanges()) << change.what;
    }

    // Inside a subdirectory is not this directory's business.
    std::fclose(std::fopen((directory.path() / "serial" / "by-id").c_str(), "w"));
    EXPECT_FALSE(watch.TakeChanges());
}

TEST(DirectoryChangeWatch, WithoutAWatchEveryQuestionIsAChange)
{
    DirectoryChangeWatch missing("/nonexistent/port-watch");
    EXPECT_FALSE(missing.IsWatching());
    EXPECT_TRUE(missing.TakeChanges());
    EXPECT_TRUE(missing.TakeChanges());

    auto directory = std::make_unique<ScratchDirectory>();
    DirectoryChangeWatch lost(directory->path().string());
    directory.reset();
    EXPECT_TRUE(lost.TakeChanges());
    EXPECT_FALSE(lost.IsWatching());
    EXPECT_TRUE(lost.TakeChanges());
}

// Counts how often the costly enumeration runs and what it finds.
struct CountingEnumerator {
    int calls = 0;
    QStringList names;
};

PortListSource::Entries EntriesNamed(const QStringList& names)
{
    PortListSource::Entries entries;
    for (const QString& name : names)
        entries.push_back({name.toStdString(), "/dev/" + name.toStdString(), {}, {}, {}, {}, {}});
    return entries;
}

QStringList NamesOf(const PortListSource::Entries& entries)
{
    QStringList names;
    for (const host::SerialPortEntry& entry : entries)
        names.append(QString::fromStdString(entry.name));
    return names;
}

TEST(PortListSource, EnumeratesSystemPortsOnlyAfterADeviceChangeAndWhileItSettles)
{
    ScratchDirectory devices;
    CountingEnumerator system;
    system.names = QStringList{QStringLiteral("ttyS0")};
    QStringList virtualNames = {QStringLiteral("/run/user/1/gimbal-ports/gimbal-sim")};
    int virtualCalls = 0;
    PortListSource source(
        devices.path().string(),
        [&] {
            ++system.calls;
            return EntriesNamed(system.names);
        },
        [&] {
            ++virtualCalls;
            return EntriesNamed(virtualNames);
        });

    EXPECT_EQ(NamesOf(source.Ports()), (QStringList{"ttyS0", "/run/user/1/gimbal-ports/gimbal-sim"}));
    for (int question = 0; question < 100; ++question)
        source.Ports();
    EXPECT_EQ(system.calls, 1);
    EXPECT_EQ(virtualCalls, 101);

    // A virtual port that comes or goes shows on the next question without any enumeration.
    virtualNames.clear();
    EXPECT_EQ(NamesOf(source.Ports()), QStringList{"ttyS0"});
    EXPECT_EQ(system.calls, 1);

    // An adapter plugged in: its node appears before or with its records; the list follows on
    // the question after the node, and enumeration goes on for the settle questions only.
    system.names.append(QStringLiteral("ttyUSB0"));
    devices.Touch("ttyUSB0");
    EXPECT_EQ(NamesOf(source.Ports()), (QStringList{"ttyS0", "ttyUSB0"}));
    for (int question = 1; question < PortListSource::kSettleQuestions + 10; ++question)
        source.Ports();
    EXPECT_EQ(system.calls, 1 + PortListSource::kSettleQuestions);

    // Pulled out: the node goes first, the records a moment later; a later question still sees it.
    fs::remove(devices.path() / "ttyUSB0");
    EXPECT_EQ(NamesOf(source.Ports()), (QStringList{"ttyS0", "ttyUSB0"}));
    system.names.removeLast();
    EXPECT_EQ(NamesOf(source.Ports()), QStringList{"ttyS0"});
}

TEST(PortListSource, EnumeratesOnEveryQuestionWhenDevicesCannotBeWatched)
{
    CountingEnumerator system;
    PortListSource source(
        "/nonexistent/dev",
        [&] {
            ++system.calls;
            return EntriesNamed(system.names);
        },
        [] { return PortListSource::Entries(); });
    for (int question = 0; question < 5; ++question)
        source.Ports();
    EXPECT_EQ(system.calls, 5);
}

}  // namespace
