#include <gtest/gtest.h>

#include "engine/core/List.h"
#include "engine/core/Ref.h"

using namespace hy;

namespace {
struct Thing : Handleable {
    int v = 3;
};
struct Holder;  // forward-declared: a Ref to it must still compile
struct UsesForward {
    Ref<Holder> h;
};
}  // namespace

TEST(Ref, StaleAfterDestroyAndThrowsOnUse) {
    auto* t = new Thing();
    Ref<Thing> a(t), b = a;
    EXPECT_TRUE(a && b);
    EXPECT_EQ(a->v, 3);
    delete t;
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_THROW((void)a->v, NullReferenceError);
    // A new object in the same slot does not revive old handles.
    auto* u = new Thing();
    EXPECT_FALSE(a);
    Ref<Thing> c(u);
    EXPECT_TRUE(c);
    delete u;
    UsesForward f;
    EXPECT_FALSE(f.h);
    EXPECT_THROW(f.h.get(), NullReferenceError);
}

TEST(List, IndexOutOfRangeThrows) {
    List<int> l{1, 2, 3};
    EXPECT_EQ(l[2], 3);
    EXPECT_THROW(l[3], IndexError);
    List<int> empty;
    EXPECT_THROW(empty[0], IndexError);
}
