/*
 * Lets four threads ask for the singleton at once, in twenty rounds with a new World each, to
 * check that they all get the same object and only one is made.
 */
#include <array>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "shell/MonoSingleton.h"

namespace draughts {
namespace {

class Shared : public MonoSingleton<Shared> {};

TEST(MonoSingletonThreadTest, ThreadsAskingAtOnceGetTheSameObject) {
    for (int round = 0; round < 20; ++round) {
        Shared::ResetForTests();
        engine::World world;
        std::array<Shared*, 4> seen{};
        std::array<std::thread, 4> threads;
        for (std::size_t i = 0; i < threads.size(); ++i) {
            // Each thread writes only its own slot, so seen needs no lock. The index is copied
            // because the loop goes on changing it.
            threads[i] = std::thread([&seen, i] { seen[i] = Shared::Instance(); });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        ASSERT_NE(seen[0], nullptr);
        for (Shared* each : seen) {
            EXPECT_EQ(each, seen[0]);
        }
        EXPECT_EQ(world.FindComponents<Shared>().size(), 1U);
    }
    Shared::ResetForTests();
}

}  // namespace
}  // namespace draughts
