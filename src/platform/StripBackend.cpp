/*
 * Keeps the list of status items and a parallel list of frames, and answers lookups and clicks
 * from the two. Adding, removing or resizing an item runs a full relayout, which reads the
 * lengths, has StripLayout compute the frames and then tells the subclass. Items are held as plain
 * pointers, so each must be removed before it is destroyed.
 */
#include "platform/StripBackend.h"

#include <algorithm>

#include "platform/StatusBarItem.h"
#include "platform/Strip.h"
#include "platform/StripLayout.h"

namespace platform {

namespace {
std::shared_ptr<StripBackend>& installed() {
    static std::shared_ptr<StripBackend> strip;
    return strip;
}
}  // namespace

StripBackend::~StripBackend() = default;

std::shared_ptr<StripBackend> StripBackend::current() {
    if (!installed()) installed() = std::make_shared<Strip>();
    return installed();
}

void StripBackend::install(std::shared_ptr<StripBackend> strip) {
    installed() = std::move(strip);
}

void StripBackend::addItem(StatusBarItem* item) {
    // A second add of the same item would give it two frames, so it is ignored.
    if (std::find(items_.begin(), items_.end(), item) != items_.end()) return;
    items_.push_back(item);
    relayout();
}

void StripBackend::removeItem(StatusBarItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    // Erasing keeps the others' order, which decides where they stand.
    items_.erase(it);
    relayout();
}

void StripBackend::itemLengthChanged(StatusBarItem*) {
    // One length can shift the items placed after it, so all frames are computed anew.
    relayout();
}

QRect StripBackend::frameOf(const StatusBarItem* item) const {
    for (size_t i = 0; i < items_.size() && i < frames_.size(); ++i)
        if (items_[i] == item) return frames_[i].rect;
    return {};
}

StatusBarItem* StripBackend::itemAt(QPoint p) const {
    for (size_t i = 0; i < items_.size() && i < frames_.size(); ++i)
        if (frames_[i].fits && frames_[i].rect.contains(p)) return items_[i];
    return nullptr;
}

bool StripBackend::pressAt(QPoint p) {
    StatusBarItem* item = itemAt(p);
    if (item) item->raiseAction();
    // Only the pointer is compared here; the item is not touched again after its handler ran.
    return item != nullptr;
}

bool StripBackend::doubleClickAt(QPoint p) {
    StatusBarItem* item = itemAt(p);
    if (item) item->raiseDoubleAction();
    return item != nullptr;
}

void StripBackend::relayout() {
    std::vector<StripLayout::Entry> entries;
    entries.reserve(items_.size());
    for (const StatusBarItem* item : items_) entries.push_back({item->isRight(), item->Length()});
    // With width 1000, no menus, a right-end item of 30 and an ordinary one of 50, the left edges
    // are 1000 - 6 - 30 = 964 and 964 - 70 - 50 = 844.
    const auto frames = StripLayout::compute(entries, screenWidth(), leftMenusWidth());
    frames_.clear();
    for (const auto& f : frames) frames_.push_back({f.rect, f.fits});
    // Comes last, so that an override already sees the new frames through frameOf().
    layoutChanged();
}

}  // namespace platform
