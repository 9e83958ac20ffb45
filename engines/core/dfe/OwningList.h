#pragma once
// OwningList: the owning list behind every list of a document model (the items of an NF-e, a
// CT-e or an MDF-e, the events of a batch).

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dfe {

// Items are created by the list, kept by pointer (so a reference to an item stays valid while the
// list grows) and freed with it. Copying a list copies every item deeply: no item is ever shared by two documents.
template <class T>
class OwningList {
 public:
  OwningList() = default;
  OwningList(const OwningList& other) { CopyFrom(other); }
  OwningList& operator=(const OwningList& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  OwningList(OwningList&&) noexcept = default;
  OwningList& operator=(OwningList&&) noexcept = default;
  virtual ~OwningList() = default;

  T& New() {
    items_.push_back(std::make_unique<T>());
    return *items_.back();
  }
  T& Add() { return New(); }
  // Takes over an item made by the caller; answers its index.
  int Add(std::unique_ptr<T> item) {
    items_.push_back(item ? std::move(item) : std::make_unique<T>());
    return Count() - 1;
  }
  // Takes over an item made by the caller and puts it at index (Count() appends).
  void Insert(int index, std::unique_ptr<T> item) {
    if (index < 0 || index > Count())
      throw std::out_of_range("Índice fora da lista (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, item ? std::move(item) : std::make_unique<T>());
  }

  T& GetItem(int index) { return *items_.at(CheckIndex(index)); }
  const T& GetItem(int index) const { return *items_.at(CheckIndex(index)); }
  T& operator[](int index) { return GetItem(index); }
  const T& operator[](int index) const { return GetItem(index); }

  // Puts a copy of value at index; the item that was there is freed.
  void SetItem(int index, const T& value) { items_.at(CheckIndex(index)) = std::make_unique<T>(value); }

  int Count() const { return static_cast<int>(items_.size()); }
  void Clear() { items_.clear(); }
  void Assign(const OwningList& source) { *this = source; }

 private:
  std::size_t CheckIndex(int index) const {
    if (index < 0 || index >= Count())
      throw std::out_of_range("Índice fora da lista (" + std::to_string(index) + ")");
    return static_cast<std::size_t>(index);
  }
  void CopyFrom(const OwningList& other) {
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(other.items_.size());
    for (const auto& item : other.items_) copy.push_back(std::make_unique<T>(*item));
    items_ = std::move(copy);
  }

  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace dfe
