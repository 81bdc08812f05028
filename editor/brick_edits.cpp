/*
 * Keeps bricks_ together with two bounded stacks of whole snapshots. Every change that counts as a
 * step first pushes the previous brick vector through Remember. Undo and Redo move the current
 * vector onto the other stack and take the top of their own. A drag edits in place against a
 * snapshot taken at BeginDrag, which becomes one step at CommitDrag.
 */
#include "brick_edits.h"

#include <cmath>

void TBrickEdits::Reset(const std::vector<TLevelRecord>& records) {
  bricks_ = BricksOf(records);
  undo_.clear();
  redo_.clear();
  dragging_.reset();
  // The revision rises even on a reset, so anything cached per revision sees the new level.
  ++revision_;
}

void TBrickEdits::Remember(std::vector<TLevelRecord> before) {
  undo_.push_back(std::move(before));
  // The oldest step is dropped past kUndoSteps. A new step clears redo, because those states no
  // longer follow from this one.
  if (undo_.size() > kUndoSteps) undo_.pop_front();
  redo_.clear();
  ++revision_;
}

void TBrickEdits::Place(const TLevelRecord& brick) {
  // A pending drag is committed first, so it becomes its own undo step ahead of this one.
  CommitDrag();
  Remember(bricks_);
  bricks_.push_back(brick);
}

void TBrickEdits::ReplaceAll(const std::vector<TLevelRecord>& records) {
  CommitDrag();
  Remember(bricks_);
  bricks_ = BricksOf(records);
}

void TBrickEdits::Delete(std::size_t index) {
  CommitDrag();
  // An index out of range records no step.
  if (index >= bricks_.size()) return;
  Remember(bricks_);
  bricks_.erase(bricks_.begin() + std::ptrdiff_t(index));
}

void TBrickEdits::BeginDrag(std::size_t index) {
  CommitDrag();
  if (index >= bricks_.size()) return;
  dragging_ = index;
  before_drag_ = bricks_;
}

void TBrickEdits::DragTo(std::int32_t x, std::int32_t y) {
  if (!dragging_) return;
  TLevelRecord& brick = bricks_[*dragging_];
  // An unmoved position leaves the revision alone, so holding the mouse still is not a change.
  if (brick.x == x && brick.y == y) return;
  brick.x = x;
  brick.y = y;
  ++revision_;
}

void TBrickEdits::CommitDrag() {
  if (!dragging_) return;
  dragging_.reset();
  // Recorded only when the brick really moved. before_drag_ is cleared after the move so that it
  // is empty rather than unspecified.
  if (bricks_ != before_drag_) Remember(std::move(before_drag_));
  before_drag_.clear();
}

bool TBrickEdits::Undo() {
  CommitDrag();
  if (undo_.empty()) return false;
  // The current bricks become the redo state before the undo snapshot replaces them.
  redo_.push_back(std::move(bricks_));
  bricks_ = std::move(undo_.back());
  undo_.pop_back();
  ++revision_;
  return true;
}

bool TBrickEdits::Redo() {
  CommitDrag();
  if (redo_.empty()) return false;
  undo_.push_back(std::move(bricks_));
  bricks_ = std::move(redo_.back());
  redo_.pop_back();
  ++revision_;
  return true;
}

std::optional<std::size_t> TBrickEdits::BrickAt(const TImage& image, std::int64_t x,
                                                std::int64_t y) const {
  // Scans from the end so that the last-drawn brick wins; i-- > 0 also ends at once on an empty
  // list.
  for (std::size_t i = bricks_.size(); i-- > 0;)
    if (BrickCovers(image, bricks_[i], x, y)) return i;
  return std::nullopt;
}

bool BrickCovers(const TImage& image, const TLevelRecord& brick, std::int64_t x, std::int64_t y) {
  // In 64 bits: a damaged level may put a brick at the ends of the int range.
  const std::int64_t left = brick.x - std::int64_t(std::floor(image.handle_x));
  const std::int64_t top = brick.y - std::int64_t(std::floor(image.handle_y));
  const std::int64_t ix = x - left, iy = y - top;
  // The bounds are checked before the int cast, so ix and iy are within the image's size.
  if (ix < 0 || iy < 0 || ix >= image.width || iy >= image.height) return false;
  return image.Solid(int(ix), int(iy));
}
