#pragma once
// Ordered entity list. Entities remove themselves (and each other) while the
// list is being walked, so removal leaves a hole that walks skip; holes are
// compacted once no walk is running. Elements are shared, so one removed
// during a walk stays alive for whoever still holds it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

template <typename T>
class TList {
 public:
  using Ptr = std::shared_ptr<T>;

  void AddLast(Ptr item) { items_.push_back(std::move(item)); }

  // Removes the first occurrence of item; an item not in the list is ignored.
  void Remove(const T* item) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [item](const Ptr& p) { return p.get() == item; });
    if (it == items_.end()) return;
    it->reset();
    ++holes_;
    Compact();
  }

  bool Contains(const T* item) const {
    return std::any_of(items_.begin(), items_.end(),
                       [item](const Ptr& p) { return p.get() == item; });
  }

  std::size_t Count() const { return items_.size() - holes_; }
  bool IsEmpty() const { return Count() == 0; }

  class Enumerator;
  // Walks in list order. Elements appended during the walk are visited too.
  Enumerator ObjectEnumerator() { return Enumerator(*this); }

  // A snapshot of the live elements, for code that wants to hold them all.
  std::vector<Ptr> ToVector() const {
    std::vector<Ptr> out;
    out.reserve(Count());
    for (const Ptr& p : items_)
      if (p) out.push_back(p);
    return out;
  }

  class Iterator {
   public:
    Iterator(TList* list, std::size_t index) : list_(list), index_(index) { Skip(); }
    // A copy, so the element outlives its removal during this step.
    Ptr operator*() const { return list_->items_[index_]; }
    Iterator& operator++() {
      ++index_;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return !AtEnd() || !other.AtEnd(); }

   private:
    bool AtEnd() const { return list_ == nullptr || index_ >= list_->items_.size(); }
    void Skip() {
      while (!AtEnd() && !list_->items_[index_]) ++index_;
    }
    TList* list_;
    std::size_t index_;
  };

  class Enumerator {
   public:
    explicit Enumerator(TList& list) : list_(&list) { ++list_->walkers_; }
    ~Enumerator() {
      if (--list_->walkers_ == 0) list_->Compact();
    }
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;
    Iterator begin() { return Iterator(list_, 0); }
    Iterator end() { return Iterator(nullptr, 0); }

   private:
    TList* list_;
  };

 private:
  void Compact() {
    if (walkers_ != 0 || holes_ == 0) return;
    std::erase(items_, nullptr);
    holes_ = 0;
  }

  std::vector<Ptr> items_;
  std::size_t holes_ = 0;
  int walkers_ = 0;
};
