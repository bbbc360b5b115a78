/*
 * Turns world, screen and picture coordinates into positions, sizes and label texts; each function
 * works from its arguments alone, so they can be called in any order. The hit tests share one scan
 * of the node table, `nodesWithin`, and take opposite ends of its list. Both background functions
 * turn on world point 5000, where the picture's offset pixel lies. Results computed in floating
 * point are cut to int toward zero, so changing a type or the order of operations can move a
 * drawing by a pixel.
 */
#include "frontend/core/layout_geometry.h"

#include <algorithm>
#include <cmath>

#include "frontend/core/node_files.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace {

// Null for a number outside the table as for an empty slot, so callers test just the pointer; slot
// 0 is never handed out.
const LayoutNode* entry(const NodeTableEntries& table, std::int32_t n) {
    if (n < 1 || n >= kNodeTableSize) return nullptr;
    return table[static_cast<std::size_t>(n)].get();
}

}  // namespace

int truncatedDistance(int wx, int wy, int nodeX, int nodeY) {
    // Widened before the subtraction, which in int could overflow for points far apart. Offsets of
    // 1 and 1 give 1.41, returned as 1.
    const double dx = static_cast<double>(wx) - nodeX;
    const double dy = static_cast<double>(wy) - nodeY;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

std::vector<std::int32_t> nodesWithin(const NodeTableEntries& table, std::int32_t nodeCount, int wx, int wy,
                                      int radius) {
    std::vector<std::int32_t> out;
    const std::int32_t last = std::min<std::int32_t>(nodeCount, kNodeTableSize - 1);
    for (std::int32_t n = 1; n <= last; ++n) {
        const LayoutNode* node = entry(table, n);
        // The comparison is strict: at radius 16 a node 15.9 away is in, one exactly 16 away is
        // out.
        if (node && truncatedDistance(wx, wy, node->WorldX, node->WorldY) < radius) out.push_back(n);
    }
    return out;
}

std::int32_t pressHitTest(const NodeTableEntries& table, std::int32_t nodeCount, int wx, int wy, int radius) {
    std::vector<std::int32_t> hits = nodesWithin(table, nodeCount, wx, wy, radius);
    return hits.empty() ? kNoNode : hits.back();
}

std::int32_t releaseHitTest(const NodeTableEntries& table, std::int32_t nodeCount, int wx, int wy, int radius) {
    std::vector<std::int32_t> hits = nodesWithin(table, nodeCount, wx, wy, radius);
    return hits.empty() ? kNoNode : hits.front();
}

ArrowHeadStrokes arrowHeadStrokes(LayoutPoint from, LayoutPoint to, float length, int placement,
                                  float halfAngleDegrees) {
    // Single precision throughout, with the angle constants the drawing has always used,
    // so that the truncated stroke ends stay where they were.
    constexpr float kRight = 1.5708f, kHalfTurn = 3.1416f, kTurn = 6.2832f;
    const float beta = halfAngleDegrees / 90.0f * kRight;
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    float alpha = 0.0f;
    // Screen y grows downward, hence the negated slope. A vertical link takes the right angle
    // directly, as its slope would divide by zero.
    if (dy != 0) alpha = dx == 0 ? kRight : std::atan(-(static_cast<float>(dy) / static_cast<float>(dx)));
    // The quadrant picks the signs in `strokeEnd`: 1 and 3 add the cosine and subtract the sine, 2
    // and 4 do the reverse. With the half turn added for 3 and 4, the strokes aim back at `from`.
    // A level link to the right has alpha 0 and quadrant 2: at length 10 and 30 degrees its
    // strokes end about 8.7 left of the tip, 5 below and 5 above it.
    int quadrant = 0;
    if (dx == 0) {
        quadrant = dy > 0 ? 1 : 2;
    } else if (static_cast<float>(dy) / static_cast<float>(dx) < 0.0f) {
        if (dx < 0) {
            quadrant = 1;
        } else {
            quadrant = 3;
            alpha += kHalfTurn;
        }
    } else if (dx > 0) {
        quadrant = 2;
    } else {
        quadrant = 4;
        alpha += kHalfTurn;
    }
    float theta1 = alpha + beta;
    if (theta1 > kTurn) theta1 -= kTurn;
    float theta2 = alpha - beta;
    if (theta2 < 0.0f) theta2 += kTurn;

    float px = 0.0f, py = 0.0f;
    if (placement == 1) {
        px = static_cast<float>(to.x);
        py = static_cast<float>(to.y);
    } else {
        px = static_cast<float>(from.x + to.x) * 0.5f;
        py = static_cast<float>(from.y + to.y) * 0.5f;
    }
    auto strokeEnd = [&](float theta) {
        const float c = length * std::cos(theta);
        const float s = length * std::sin(theta);
        if (quadrant == 2 || quadrant == 4) return LayoutPoint{static_cast<int>(px - c), static_cast<int>(py + s)};
        return LayoutPoint{static_cast<int>(px + c), static_cast<int>(py - s)};
    };
    return {{static_cast<int>(px), static_cast<int>(py)}, strokeEnd(theta1), strokeEnd(theta2)};
}

LayoutPoint supplyLabelPosition(LayoutPoint from, LayoutPoint to) {
    int x = (from.x + to.x) / 2 - 5;
    int y = (from.y + to.y) / 2;
    if (from.y > to.y || to.x > from.x) y -= 15;
    return {std::max(x, 0), std::max(y, 0)};
}

std::string supplyLabelText(std::int32_t priority, float weight) {
    return hm::formatPrintf("P%i W%0.2f", priority, static_cast<double>(weight));
}

std::string nodeNameLabel(std::string_view fileName, std::int32_t kind) {
    std::string_view name = fileName;
    if (name.size() >= 4 && name.substr(name.size() - 4) == ".txt") name.remove_suffix(4);
    const NodeType* t = nodeFileTemplate(kind);
    // The cut at `_` is tried only when the kind has no template or its prefix does not match:
    // `ab_pond_2` then becomes `pond_2`, and a name without `_` stays whole.
    if (t && name.substr(0, t->prefix.size()) == t->prefix) {
        name.remove_prefix(t->prefix.size());
    } else if (std::size_t bar = name.find('_'); bar != std::string_view::npos) {
        name.remove_prefix(bar + 1);
    }
    return std::string(name);
}

std::vector<LayoutLine> gridLines(int width, int height, int spacing) {
    std::vector<LayoutLine> out;
    // Keeps the divisions below from dividing by zero. A 100 by 100 extent at spacing 20 gets 6
    // vertical lines and 7 horizontal ones, the last at 120.
    if (spacing < 1) spacing = 1;
    for (int i = 0; i <= width / spacing; ++i) out.push_back({{i * spacing, 0}, {i * spacing, height}});
    for (int j = 0; j <= height / spacing + 1; ++j) out.push_back({{0, j * spacing}, {width, j * spacing}});
    return out;
}

std::optional<PictureRect> backgroundSourceRect(int offsetX, int offsetY, float scale, const ViewTransform& view,
                                                int canvasWidth, int canvasHeight) {
    if (!(scale > 0.0f)) return std::nullopt;
    const double s = scale;
    PictureRect r;
    // Origin 5000 puts the offset pixel at the canvas corner. Offset 10, origin 5100 and scale 2
    // start at 10 + 50 = 60; an origin below 5000 can give a negative start.
    r.left = offsetX + static_cast<int>((view.originX - 5000) / s);
    r.top = offsetY + static_cast<int>((view.originY - 5000) / s);
    r.width = static_cast<int>(canvasWidth / s);
    r.height = static_cast<int>(canvasHeight / s);
    return r;
}

float clampBackgroundScale(float scale) {
    if (!(scale <= 5.0f)) scale = 5.0f;  // NaN too
    if (scale <= 0.1f) scale = 0.1f;
    return scale;
}

LayoutPoint namePanelPosition(int x, int y, int extentWidth, int extentHeight) {
    return {x + 148 < extentWidth ? x + 20 : extentWidth - 168, y + 116 < extentHeight ? y + 20 : extentHeight - 136};
}

LayoutPoint outputPanelPosition(int x, int y, int extentWidth, int extentHeight) {
    return {x + 220 > extentWidth ? extentWidth - 220 : x, y + 280 > extentHeight ? extentHeight - 280 : y};
}

LayoutPoint drainPanelPosition(int x, int y, int extentWidth, int extentHeight) {
    // The 20 is added after the limit: at height 600, y 500 gives 459 + 20 = 479, the largest y
    // possible.
    return {std::min(x, extentWidth - 180), std::min(y, extentHeight - 141) + 20};
}

long long overlapArea(const ScreenBox& a, const ScreenBox& b) {
    const long long w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
    // Both spans must be positive: for boxes apart in both directions, two negative spans would
    // multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

LayoutPoint uncoveredBoxPosition(int width, int height, const ScreenBox& cover, const ScreenBox& area) {
    constexpr int kGap = 4;
    const LayoutPoint sides[] = {
        {cover.left, cover.bottom() + kGap},          // below
        {cover.left, cover.top - height - kGap},      // above
        {cover.right() + kGap, cover.top},            // right
        {cover.left - width - kGap, cover.top},       // left
    };
    auto inside = [&](LayoutPoint p) {
        // The far edge first, so that a box larger than the area keeps its top-left corner in.
        p.x = std::max(area.left, std::min(p.x, area.right() - width));
        p.y = std::max(area.top, std::min(p.y, area.bottom() - height));
        return p;
    };
    // Below is the fallback, and the strict comparison in the loop keeps the earlier side on a
    // tie. Overlap is measured after `inside`, since holding a box in the area can push it back
    // over the cover; such a side is taken only if no other is free.
    LayoutPoint best = inside(sides[0]);
    long long bestCover = overlapArea({best.x, best.y, width, height}, cover);
    for (const LayoutPoint& side : sides) {
        const LayoutPoint p = inside(side);
        const long long covered = overlapArea({p.x, p.y, width, height}, cover);
        if (covered == 0) return p;
        if (covered < bestCover) {
            best = p;
            bestCover = covered;
        }
    }
    return best;
}

LayoutPoint supplyPanelPosition(int x, int y, int screenWidth, int screenHeight) {
    return {x <= screenWidth - 360 ? x : screenWidth - 360, y <= screenHeight - 290 ? y + 20 : screenHeight - 290};
}

std::optional<PictureFrame> nodePictureFrame(const NodeTableEntries& table, std::int32_t nodeCount) {
    int left = 10000, top = 10000, right = 0, bottom = 0;
    bool any = false;
    for (std::int32_t n = 1; n <= nodeCount && n < kNodeTableSize; ++n) {
        const LayoutNode* node = entry(table, n);
        if (!node) continue;
        any = true;
        left = std::min(left, node->WorldX);
        top = std::min(top, node->WorldY);
        right = std::max(right, node->WorldX + 32);
        bottom = std::max(bottom, node->WorldY + 32);
    }
    if (!any) return std::nullopt;
    PictureFrame f;
    // One node at (5100, 5200) gives left 5100 and right 5132, so width 122 and shift 5070: it is
    // drawn from 30 to 62. The shift comes from the top left, so the size cap cuts off the right
    // and bottom.
    f.width = std::clamp(right - left + 90, 1, kMaxPictureSide);
    f.height = std::clamp(bottom - top + 90, 1, kMaxPictureSide);
    f.shiftX = left - 30;
    f.shiftY = top - 30;
    return f;
}

std::optional<PictureFrame> backgroundPictureFrame(int pictureWidth, int pictureHeight, float scale, int offsetX,
                                                   int offsetY) {
    if (!(scale > 0.0f) || pictureWidth <= 0 || pictureHeight <= 0) return std::nullopt;
    PictureFrame f;
    f.width = std::min(static_cast<int>(static_cast<float>(pictureWidth) * scale), kMaxPictureSide);
    f.height = std::min(static_cast<int>(static_cast<float>(pictureHeight) * scale), kMaxPictureSide);
    // Tested again after scaling, as a small picture can shrink to nothing: 5 pixels at 0.1 are
    // cut to 0.
    if (f.width <= 0 || f.height <= 0) return std::nullopt;
    // The inverse of `backgroundSourceRect`: picture pixel 0 lies at world 5000 less the scaled
    // offset, so offset 10 at scale 2 gives 4980.
    f.shiftX = 5000 - static_cast<int>(scale * static_cast<float>(offsetX));
    f.shiftY = 5000 - static_cast<int>(scale * static_cast<float>(offsetY));
    return f;
}

}  // namespace hm::fe
