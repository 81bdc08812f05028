#pragma once
// The level being edited: its bricks in drawing order, and every change to
// them undoable.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "image.h"
#include "level_record.h"

class TBrickEdits {
 public:
  static constexpr std::size_t kUndoSteps = 200;

  const std::vector<TLevelRecord>& Bricks() const { return bricks_; }

  // A new level: the brick records of records, with no history to undo.
  void Reset(const std::vector<TLevelRecord>& records);
  // Each a single step to undo.
  void Place(const TLevelRecord& brick);
  void ReplaceAll(const std::vector<TLevelRecord>& records);
  void Delete(std::size_t index);
  // A drag moves one brick live; Commit makes the whole drag one step (none
  // when the brick ended where it started).
  void BeginDrag(std::size_t index);
  void DragTo(std::int32_t x, std::int32_t y);
  void CommitDrag();
  std::optional<std::size_t> Dragging() const { return dragging_; }

  bool Undo();
  bool Redo();

  // Goes up with every change to the bricks, live drags included.
  std::uint64_t Revision() const { return revision_; }

  // The topmost brick (the last drawn) with a solid pixel of image under (x, y).
  std::optional<std::size_t> BrickAt(const TImage& image, std::int64_t x, std::int64_t y) const;

 private:
  void Remember(std::vector<TLevelRecord> before);

  std::vector<TLevelRecord> bricks_;
  std::deque<std::vector<TLevelRecord>> undo_, redo_;
  std::optional<std::size_t> dragging_;
  std::vector<TLevelRecord> before_drag_;
  std::uint64_t revision_ = 0;
};
// Whether image, with its handle at the brick's place, is solid at (x, y).
bool BrickCovers(const TImage& image, const TLevelRecord& brick, std::int64_t x, std::int64_t y);
