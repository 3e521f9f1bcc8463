/*
 * Checks how a MonoSingleton type finds, makes and gives up its component in a World. Instance
 * returns a component already in the scenes or makes one on a kept object, and returns null once
 * the live one has been destroyed. This state belongs to the type and outlasts a test, so the
 * fixture resets Probe on both sides of each one.
 */
#include "shell/MonoSingleton.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace draughts {
namespace {

class Probe : public MonoSingleton<Probe> {};

// Collects the error lines of the log while it lives.
class ErrorLines {
public:
    // The sink captures this, so the object must stay at one address; that is why copying is
    // deleted and the destructor removes the sink.
    ErrorLines()
        : sink_(engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Error) {
                  lines.emplace_back(line);
              }
          })) {}
    ~ErrorLines() { engine::Log::RemoveSink(sink_); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    // Declared before sink_, so it is already constructed when the sink is added.
    std::vector<std::string> lines;

private:
    int sink_;
};

class MonoSingletonTest : public ::testing::Test {
protected:
    // The world member is destroyed only after the destructor's body has run, so this reset also
    // clears whatever that teardown leaves behind.
    MonoSingletonTest() { Probe::ResetForTests(); }
    ~MonoSingletonTest() override { Probe::ResetForTests(); }

    std::size_t ProbeCount() const {
        // Counts copies on inactive objects too, so a hidden duplicate would show.
        return world.FindComponents<Probe>(engine::Search::IncludeInactive).size();
    }

    engine::World world;
};

TEST_F(MonoSingletonTest, WithNoneInTheScenesOneIsMadeOnAKeptObject) {
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->Object().Name(), "[Probe]");
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(ProbeCount(), 1U);
    // It survives a scene change.
    world.Scenes().Register("Other", [](engine::Scene&) {});
    ASSERT_TRUE(world.Scenes().Load("Other"));
    world.StepFrame();
    EXPECT_EQ(Probe::Instance(), probe);
}

TEST_F(MonoSingletonTest, OneInTheScenesIsFoundAndNothingIsMade) {
    Probe& placed = world.CreateObject("placed").AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), &placed);
    EXPECT_EQ(ProbeCount(), 1U);
}

TEST_F(MonoSingletonTest, TwoInTheScenesLogTheDuplicateErrorOnEachLookupAndMakeNoThird) {
    Probe& first = world.CreateObject("first").AddComponent<Probe>();
    Probe& second = world.CreateObject("second").AddComponent<Probe>();
    ErrorLines errors;
    Probe* found = Probe::Instance();
    // Which of the two is returned is left open, so callers must not rely on either.
    EXPECT_TRUE(found == &first || found == &second);
    EXPECT_EQ(ProbeCount(), 2U);
    EXPECT_EQ(errors.lines, std::vector<std::string>{
                                "There is more than 1 instance of this class in scene view , "
                                "please check it"});
}

TEST_F(MonoSingletonTest, DestroyingTheLiveOneShutsItDownForTheRestOfTheRun) {
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    probe->Object().Destroy();
    world.StepFrame();
    EXPECT_TRUE(Probe::IsApplicationQuitting());
    EXPECT_EQ(Probe::Instance(), nullptr);
    // Not even a copy added later brings it back.
    world.CreateObject("late").AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), nullptr);
}

TEST_F(MonoSingletonTest, APurgedCopyDoesNotShutDown) {
    Probe* live = Probe::Instance();
    Probe& surplus = world.CreateObject("surplus").AddComponent<Probe>();
    // Destroy is not called here, yet one frame later the surplus copy is gone: Purged removes it
    // without the shutdown that destroying the live one causes.
    surplus.Purged();
    world.StepFrame();
    EXPECT_FALSE(Probe::IsApplicationQuitting());
    EXPECT_EQ(Probe::Instance(), live);
    EXPECT_EQ(ProbeCount(), 1U);
}

TEST_F(MonoSingletonTest, EachTypeKeepsItsOwnState) {
    class Other : public MonoSingleton<Other> {};
    // The fixture resets only Probe, so this type needs its own resets at both ends.
    Other::ResetForTests();
    Probe::Instance()->Object().Destroy();
    world.StepFrame();
    EXPECT_EQ(Probe::Instance(), nullptr);
    Other* other = Other::Instance();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Object().Name(), "[Other]");
    Other::ResetForTests();
}

}  // namespace
}  // namespace draughts
