/*
 * Adds checked indexing and a few search helpers to std::vector. The check belongs to this type's
 * operator[] alone: iterators, data() and access through a std::vector reference go around it.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Errors.h"

namespace hy {

/// A vector whose indexing is checked: out of range throws IndexError.
template <class T>
class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
    using Base = std::vector<T>;

    T& operator[](size_t i) {
        check(i);
        return Base::operator[](i);
    }
    const T& operator[](size_t i) const {
        check(i);
        return Base::operator[](i);
    }
    int count() const { return int(Base::size()); }
    bool contains(const T& v) const {
        for (auto& e : *this)
            if (e == v) return true;
        return false;
    }
    int indexOf(const T& v) const {
        for (size_t i = 0; i < Base::size(); ++i)
            if (Base::operator[](i) == v) return int(i);
        return -1;
    }
    // Removes the first match only and returns at once, since erase invalidates the iterator;
    // later duplicates stay.
    bool remove(const T& v) {
        for (auto it = Base::begin(); it != Base::end(); ++it)
            if (*it == v) {
                Base::erase(it);
                return true;
            }
        return false;
    }
    void add(const T& v) { Base::push_back(v); }

private:
    // A negative index arrives as a huge size_t and so throws too, as does index 0 on an empty
    // list.
    void check(size_t i) const {
        if (i >= Base::size())
            throw IndexError("index " + std::to_string(i) + " out of range for a list of " +
                             std::to_string(Base::size()));
    }
};

}  // namespace hy
