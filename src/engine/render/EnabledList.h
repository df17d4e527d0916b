#pragma once
#include <algorithm>
#include <vector>

namespace hy {

/// The enabled components of one kind, in the order they were enabled: what a kind's all() returns. Never
/// freed, since components may outlive static destruction at exit.
template <class T>
struct EnabledList {
    static std::vector<T*>& items() {
        static auto* r = new std::vector<T*>;
        return *r;
    }
    static void add(T* c) {
        auto& r = items();
        if (std::find(r.begin(), r.end(), c) == r.end()) r.push_back(c);
    }
    static void remove(T* c) { std::erase(items(), c); }
};

}  // namespace hy
