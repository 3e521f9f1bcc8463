/*
 * Exercises the listener registry: who hears a message, in which order, and what happens when the
 * list changes in the middle of a broadcast. PauseListener writes what it hears into the fixture's
 * Journal, so tests can compare calls as text, while MarkerOnly stands for a listener outside the
 * message family. The registry is one default object shared by the whole process, so the fixture
 * drops it before each test and Fresh drops it again on request. The last test covers
 * DefaultInstance, the base behind this kind of shared object.
 */
#include "shell/MessageEventMgr.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace draughts {
namespace {

// Records which listener heard which message.
struct Journal {
    std::vector<std::string> lines;
};

// Turns each message into one line made of its name and the message: onSkinChange(0) on a listener
// called "game" adds "game: skin 0". It keeps a reference to the journal, which must therefore
// outlive it.
class PauseListener : public IMessageEventPauseGamePlay {
public:
    PauseListener(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    void onResumeGamePlay(bool shouldRestart) override {
        Note(shouldRestart ? "resume restart" : "resume");
    }
    void onSkinChange(int skinIndex) override { Note("skin " + std::to_string(skinIndex)); }
    void onPlayAgainPlay() override { Note("again"); }
    void onPlayNextStagePlay() override { Note("next"); }
    void onGoToHome() override { Note("home"); }

    // Lets NamesInBroadcastOrder identify a listener without sending it a message, so the journal
    // stays as it was.
    const std::string& Name() const { return name_; }

private:
    void Note(const std::string& what) { journal_.lines.push_back(name_ + ": " + what); }

    Journal& journal_;
    std::string name_;
};

// Has operations of the same names but is not of the message family.
class MarkerOnly : public IMessageEventListener {
public:
    void onGoToHome() { ++calls; }
    int calls = 0;
};

class MessageEventMgrTest : public ::testing::Test {
protected:
    // The default object outlives a test, while the listeners are locals of the test, so none may
    // be carried over into the next one.
    MessageEventMgrTest() { MessageEventMgr::Default().DestroyInstance(); }

    // A registry with no listeners.
    static MessageEventMgr& Fresh() {
        // The next Default call makes a new object, so a reference from an earlier Fresh no longer
        // names the current registry.
        MessageEventMgr::Default().DestroyInstance();
        return MessageEventMgr::Default();
    }

    Journal journal;
};

std::vector<std::string> NamesInBroadcastOrder(MessageEventMgr& registry) {
    std::vector<std::string> names;
    // Reads the order from a real broadcast, whose action runs once per listener. The action
    // leaves the list alone, so the walk is not cut short.
    registry.BroadcastEvent<IMessageEventPauseGamePlay>([&](IMessageEventPauseGamePlay& listener) {
        // A cast to a reference throws std::bad_cast on a mismatch, so every listener of the
        // family registered here has to be a PauseListener.
        names.push_back(dynamic_cast<PauseListener&>(listener).Name());
    });
    return names;
}

TEST_F(MessageEventMgrTest, RegistrationOrderFollowsPriorityAndIgnoresDuplicates) {
    // One call on the registry. The high flag counts only when registering; an unregister step
    // ignores it.
    struct Step {
        char who;
        bool high;
        bool unregister;
    };
    struct Case {
        const char* title;
        std::vector<Step> steps;
        std::vector<std::string> order;
    };
    // High priority puts a listener at the front and normal priority at the back, so a normal, b
    // high and c high end as c, b, a. Registering a listener that is already in the list never
    // moves it, whatever the priority.
    const std::vector<Case> cases = {
        {"normal priority keeps registration order",
         {{'a', false, false}, {'b', false, false}, {'c', false, false}},
         {"a", "b", "c"}},
        {"the later high priority comes first",
         {{'a', false, false}, {'b', true, false}, {'c', true, false}},
         {"c", "b", "a"}},
        {"a duplicate with high priority keeps its first place",
         {{'a', false, false}, {'b', false, false}, {'b', true, false}},
         {"a", "b"}},
        {"a duplicate with normal priority keeps its first place",
         {{'a', true, false}, {'b', false, false}, {'a', false, false}},
         {"a", "b"}},
        {"unregistering one that never registered does nothing",
         {{'a', false, false}, {'c', false, true}},
         {"a"}},
        {"unregistering removes only that listener",
         {{'a', false, false}, {'b', false, false}, {'c', false, false}, {'b', false, true}},
         {"a", "c"}},
        {"a listener may register again after leaving, at the back",
         {{'a', false, false}, {'b', false, false}, {'a', false, true}, {'a', false, false}},
         {"b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        MessageEventMgr& mgr = Fresh();
        // These end with each pass of the loop while the registry may still list them; Fresh
        // replaces the registry at the start of the next pass, before anything is broadcast. The
        // third is c3 because c is the current case.
        PauseListener a(journal, "a"), b(journal, "b"), c3(journal, "c");
        auto pick = [&](char who) -> PauseListener& {
            return who == 'a' ? a : who == 'b' ? b : c3;
        };
        for (const Step& step : c.steps) {
            if (step.unregister) {
                mgr.UnRegister(pick(step.who));
            } else {
                mgr.Register(pick(step.who), step.high);
            }
        }
        EXPECT_EQ(NamesInBroadcastOrder(mgr), c.order);
        // Count would reveal an entry that the broadcast passed over.
        EXPECT_EQ(mgr.Count(), c.order.size());
    }
}

TEST_F(MessageEventMgrTest, BroadcastReachesOnlyListenersOfTheFamily) {
    MessageEventMgr& mgr = Fresh();
    PauseListener game(journal, "game");
    MarkerOnly marker;
    // High priority puts the marker in front of the game listener, so the broadcast has to get
    // past it.
    mgr.Register(marker, true);
    mgr.Register(game, false);

    const BroadcastResult result =
        mgr.BroadcastEvent<IMessageEventPauseGamePlay>([](IMessageEventPauseGamePlay& listener) {
            listener.onResumeGamePlay(true);
            listener.onSkinChange(0);
            listener.onGoToHome();
        });

    EXPECT_EQ(result, BroadcastResult::Completed);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"game: resume restart", "game: skin 0", "game: home"}));
    // The game listener heard onGoToHome, but the marker's operation of the same name was not
    // called.
    EXPECT_EQ(marker.calls, 0);
}

TEST_F(MessageEventMgrTest, BroadcastWithoutListenersOfTheFamilyDoesNothingAndReportsNothing) {
    MessageEventMgr& mgr = Fresh();
    MarkerOnly marker;
    mgr.Register(marker, false);
    // Collects lines of every level, so the check below demands complete silence and not just the
    // absence of errors.
    std::vector<std::string> logged;
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    int calls = 0;
    const BroadcastResult result = mgr.BroadcastEvent<IMessageEventPauseGamePlay>(
        [&](IMessageEventPauseGamePlay&) { ++calls; });
    // The sink refers to a local vector, so it has to be removed before the test returns.
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(result, BroadcastResult::Completed);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(logged.empty());
}

TEST_F(MessageEventMgrTest, AChangeOfTheListDuringABroadcastEndsItWithAnError) {
    struct Case {
        const char* title;
        bool registerNewcomer;  // else the handler unregisters the listener it was called on
    };
    // Adding and removing are both tried, since either one must stop the walk.
    for (const Case& c : {Case{"a handler registers a listener", true},
                          Case{"a handler unregisters its own listener", false}}) {
        SCOPED_TRACE(c.title);
        MessageEventMgr& mgr = Fresh();
        journal.lines.clear();
        PauseListener first(journal, "first"), second(journal, "second"),
            newcomer(journal, "newcomer");
        mgr.Register(first, false);
        mgr.Register(second, false);

        std::vector<std::string> errors;
        const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
        const BroadcastResult result = mgr.BroadcastEvent<IMessageEventPauseGamePlay>(
            [&](IMessageEventPauseGamePlay& listener) {
                listener.onPlayAgainPlay();
                if (c.registerNewcomer) {
                    mgr.Register(newcomer, true);
                } else {
                    mgr.UnRegister(listener);
                }
            });
        engine::Log::RemoveSink(sink);

        EXPECT_EQ(result, BroadcastResult::ListChanged);
        // The first handler made the change, so the second listener is not called in this
        // broadcast, nor is a newcomer placed at the front.
        EXPECT_EQ(journal.lines, std::vector<std::string>{"first: again"});
        EXPECT_EQ(errors.size(), 1U);
        // The registry stays usable: the next broadcast walks the changed list.
        journal.lines.clear();
        EXPECT_EQ(mgr.BroadcastEvent<IMessageEventPauseGamePlay>(
                      [](IMessageEventPauseGamePlay& listener) { listener.onPlayAgainPlay(); }),
                  BroadcastResult::Completed);
        // After the registration newcomer, first and second all hear the message, which makes
        // three lines. After the removal only second is left, which makes one.
        EXPECT_EQ(journal.lines.size(), c.registerNewcomer ? 3U : 1U);
    }
}

// A DefaultInstance user that counts its initialisations.
class Counted : public DefaultInstance<Counted> {
public:
    void Init() override { ++initCalls; }
    int initCalls = 0;
};

TEST(DefaultInstanceTest, InitRunsOncePerObjectAndDestroyInstanceGivesANewObject) {
    Counted& first = Counted::Default();
    Counted& again = Counted::Default();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.initCalls, 1);
    EXPECT_TRUE(first.HasInit());

    // Only makes the class forget the object. The reference stays valid, and the later reads
    // through it depend on that.
    first.DestroyInstance();
    Counted& second = Counted::Default();
    // Comparing addresses is sound because the first object still exists; had it been freed, the
    // new one could have landed in the same place.
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.initCalls, 1);
    // The forgotten object was left alone, not initialised again or destroyed.
    EXPECT_EQ(first.initCalls, 1);
    EXPECT_EQ(&Counted::Default(), &second);
}

}  // namespace
}  // namespace draughts
