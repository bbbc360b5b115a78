#pragma once
// The arithmetic of the layout canvas and of the layout picture, free of any window: where
// a world point is drawn, which node a press or release hits, the strokes of an arrow head,
// where supply-link labels, grid lines, the background and the pop-up panels go, and the
// frame of the layout picture.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/core/node_table.h"

namespace hm::fe {

struct LayoutPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const LayoutPoint&, const LayoutPoint&) = default;
};

struct ViewTransform {
    int originX = 5000;
    int originY = 5000;
    int scale = 1;  // world units per pixel; nothing changes it

    LayoutPoint toWorld(int px, int py) const { return {px * scale + originX, py * scale + originY}; }
    // Integer division truncating toward zero, as the drawing does.
    LayoutPoint toScreen(int wx, int wy) const { return {(wx - originX) / scale, (wy - originY) / scale}; }
};

// Distance from a world point to a node, truncated toward zero.
int truncatedDistance(int wx, int wy, int nodeX, int nodeY);

// The press takes the highest-numbered node within the radius, the release the lowest.
// Nodes 1 to nodeCount are tested; returns 9999 when none is within the radius.
std::int32_t pressHitTest(const NodeTableEntries& table, std::int32_t nodeCount, int wx, int wy, int radius);
std::int32_t releaseHitTest(const NodeTableEntries& table, std::int32_t nodeCount, int wx, int wy, int radius);
// Every node within the radius, in number order (the supply rules visit them all).
std::vector<std::int32_t> nodesWithin(const NodeTableEntries& table, std::int32_t nodeCount, int wx, int wy,
                                      int radius);

// The head of a link from `from` to `to`: two strokes of `length` pixels from the tip,
// each at `halfAngleDegrees` to the line back toward `from`. Placement 1 puts the tip on
// `to`, any other value at the midpoint. Coincident ends point the head toward +x.
struct ArrowHeadStrokes {
    LayoutPoint tip;
    LayoutPoint end1;
    LayoutPoint end2;
};
ArrowHeadStrokes arrowHeadStrokes(LayoutPoint from, LayoutPoint to, float length, int placement,
                                  float halfAngleDegrees);

// Top-left corner of a supply link's "P%i W%0.2f" label; a from-node drawn lower than its
// to-node, or left of it, lifts the label by 15; both coordinates at least 0.
LayoutPoint supplyLabelPosition(LayoutPoint from, LayoutPoint to);
std::string supplyLabelText(std::int32_t priority, float weight);

// The node label when names are shown: the file name less ".txt" and its prefix (the
// kind's prefix, else everything up to the first "_").
std::string nodeNameLabel(std::string_view fileName, std::int32_t kind);

// The grid over a paint extent: vertical lines at 0 to width/spacing, horizontal lines at
// 0 to height/spacing + 1 (one more), each as two end points.
struct LayoutLine {
    LayoutPoint a;
    LayoutPoint b;
};
std::vector<LayoutLine> gridLines(int width, int height, int spacing);

// The part of the background picture shown on a canvas of W by H pixels; nothing for a
// scale of 0 or below.
struct PictureRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};
std::optional<PictureRect> backgroundSourceRect(int offsetX, int offsetY, float scale, const ViewTransform& view,
                                                int canvasWidth, int canvasHeight);

// Stored background scales are kept within 0.1 to 5.
float clampBackgroundScale(float scale);

// The lines of imagedata.txt (and imagedata2.txt), a layout's background: the picture file,
// then its offsets and scale.
inline constexpr std::size_t kBackgroundPictureLine = 0;
inline constexpr std::size_t kBackgroundOffsetXLine = 6;
inline constexpr std::size_t kBackgroundOffsetYLine = 7;
inline constexpr std::size_t kBackgroundScaleLine = 8;

// Placing the pop-up panels inside the paint extent (or, for the supply panel, the screen).
LayoutPoint namePanelPosition(int x, int y, int extentWidth, int extentHeight);
LayoutPoint outputPanelPosition(int x, int y, int extentWidth, int extentHeight);
LayoutPoint drainPanelPosition(int x, int y, int extentWidth, int extentHeight);
LayoutPoint supplyPanelPosition(int x, int y, int screenWidth, int screenHeight);

// A rectangle of the screen, in pixels.
struct ScreenBox {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width; }    // one past the last column
    int bottom() const { return top + height; }   // one past the last row
    friend bool operator==(const ScreenBox&, const ScreenBox&) = default;
};
// The pixels two rectangles share; 0 when they do not meet.
long long overlapArea(const ScreenBox& a, const ScreenBox& b);

// Where a box of `width` by `height` goes so that a window's frame (`cover`, a window that
// stays in front) leaves it uncovered: below the frame, else above it, else right of it,
// else left of it, each held inside `area` (the part of the screen the box can show in).
// When no side has room, the place the frame covers least. Returns the box's top-left.
LayoutPoint uncoveredBoxPosition(int width, int height, const ScreenBox& cover, const ScreenBox& area);

// The layout picture's size and the shift from world to picture coordinates: around the
// nodes (30 pixels of margin, at most 5000 by 5000), or the scaled background picture.
struct PictureFrame {
    int width = 0;
    int height = 0;
    int shiftX = 0;  // picture = world - shift
    int shiftY = 0;
};
inline constexpr int kMaxPictureSide = 5000;
std::optional<PictureFrame> nodePictureFrame(const NodeTableEntries& table, std::int32_t nodeCount);
std::optional<PictureFrame> backgroundPictureFrame(int pictureWidth, int pictureHeight, float scale, int offsetX,
                                                   int offsetY);

}  // namespace hm::fe
