#pragma once
// Drawing the node network: on the layout canvas at every repaint, and into the layout
// picture that "Print Layout" saves. Both read the node table, the supply links and the
// display state and change none of them.

#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

#include "frontend/core/layout_geometry.h"
#include "frontend/core/supply_links.h"
#include "frontend/core/node_table.h"

class QPainter;

namespace hm::fe {

// The node icons: one 32 by 32 picture per icon index, and the diversion-options marker.
struct LayoutIcons {
    std::vector<QImage> pictures;
    QImage marker;
    // Pictures drawn here, one per icon index, when no icon files are shipped.
    static LayoutIcons drawn(int set);
};

// The colour codes of arrow heads: 1 blue, 2 black, 3 red, 4 fuchsia, 5 aqua, 6 lime,
// 7 maroon; nothing for any other code (the pen keeps its colour).
std::optional<QColor> arrowColour(int code);

// Draws an arrow head with the pen's current settings changed by colour code, style code
// (1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot) and width.
void drawArrowHead(QPainter& p, LayoutPoint from, LayoutPoint to, int colourCode, int styleCode, int width,
                   float length, int placement, float halfAngleDegrees);

struct LayoutScene {
    const NodeTableEntries* table = nullptr;
    std::int32_t nodeCount = 0;
    const std::vector<SourceLink>* links = nullptr;
    ViewTransform view;
    int extentWidth = 625, extentHeight = 400;  // the grid's area
    int canvasWidth = 625, canvasHeight = 400;  // the background's target
    bool gridShown = false;
    int gridSpacing = 50;
    bool namesShown = false;
    int drainWidth = 1, supplyWidth = 1, powerWidth = 1;
    bool drainLinks = false, supplyLinks = false, powerLinks = false;
    bool supplyLabels = false;
    bool transparentIcons = false;
    int iconHalfSize = 16;
    // The background: its picture, offsets and scale; no picture for none.
    const QImage* background = nullptr;
    int backgroundX = 0, backgroundY = 0;
    float backgroundScale = 0.0f;
    const LayoutIcons* icons = nullptr;
};

// The canvas: background, grid, drainage, supply and power links, supply labels, nodes.
void paintLayout(QPainter& p, const LayoutScene& scene);

// While power links are shown: a power source (1 to 9997) that lies beyond the node count or
// names a node that is not a power node is no link, and becomes 9999 (none).
void clearPowerLinksToNonPowerNodes(NodeTableEntries& table, std::int32_t nodeCount);

// The supply-link labels alone, as the "Status" button writes them.
void paintSupplyLabels(QPainter& p, const LayoutScene& scene);

// The view the layout picture draws links for.
enum class PictureLinks { None, Drainage, Supply, Energy };

// The layout picture: the whole network around its nodes, or the whole background; no
// picture when there is no node and no background, or the background is empty.
std::optional<QImage> layoutPicture(const LayoutScene& scene, PictureLinks links);

}  // namespace hm::fe
