/*
 * Checks how Event treats listeners that change it while it is being raised, and how Task reports
 * its end state. The tests fix which handlers run, in what order, and what a reader gets from a
 * finished, failed or canceled task.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/Event.h"
#include "engine/Task.h"

TEST(EventTest, OrderRemovalDuringInvokeAndSnapshotCopy) {
    engine::Event<int> ev;
    std::vector<int> seen;
    // Declared before the first listener, which captures it by reference and needs the id assigned
    // later.
    engine::ListenerId second = 0;
    ev.AddListener([&](int v) {
        seen.push_back(v * 10);
        ev.RemoveListener(second);  // removed during the invoke: not called afterwards
    });
    second = ev.AddListener([&](int v) { seen.push_back(v * 100); });
    ev.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{10}));

    engine::Event<int> other;
    other.AddListenersOf(ev);  // a snapshot of what ev holds now
    ev.AddListener([&](int) { seen.push_back(-1); });
    seen.clear();
    other.Invoke(2);
    // The second listener was already gone when the snapshot was taken, and the one added to ev
    // later does not reach it.
    EXPECT_EQ(seen, (std::vector<int>{20}));

    engine::Event<int> copy = ev;  // copies never carry handlers
    EXPECT_EQ(copy.ListenerCount(), 0u);
    engine::Event<> empty;
    empty.Invoke();  // raising with no listeners does nothing
}

TEST(EventTest, ReentrantInvokeAndAddingDuringInvoke) {
    engine::Event<> ev;
    int depth = 0, calls = 0;
    ev.AddListener([&] {
        ++calls;
        // Depth 0 and 1 raise the event again and depth 2 does not, giving three calls.
        if (depth++ < 2) ev.Invoke();
        ev.AddListener([] {});
    });
    ev.Invoke();
    EXPECT_EQ(calls, 3);
}

TEST(TaskTest, CompletedFromAnotherThreadAndReadOnce) {
    engine::TaskSource<std::string> src;
    engine::Task<std::string> t = src.GetTask();
    EXPECT_FALSE(t.IsDone());
    std::thread worker([src]() mutable { src.SetResult("done"); });
    worker.join();
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(t.Result(), "done");

    auto f = engine::Task<int>::FromError("Network error");
    EXPECT_TRUE(f.IsFaulted());
    EXPECT_TRUE(f.IsCompleted());
    EXPECT_EQ(f.Error(), "Network error");
    // Reading the result of a failed task gives a default value.
    EXPECT_EQ(f.Result(), 0);
    EXPECT_TRUE(engine::Task<>::Done().IsCompletedSuccessfully());
    EXPECT_TRUE(engine::Task<>::Canceled().IsCanceled());
}
