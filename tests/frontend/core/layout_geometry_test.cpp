// The layout's arithmetic: hit tests, arrow heads, labels, grid, background and panels.

#include <gtest/gtest.h>

#include "frontend/core/layout_geometry.h"

namespace hmtest {
namespace {

using hm::fe::LayoutPoint;

// Node numbers start at 1, so the first position becomes node 1 and the hit tests below can be
// read by counting along the list. The table takes over each node.
hm::fe::NodeTableEntries tableAt(const std::vector<std::pair<int, int>>& positions) {
    hm::fe::NodeTableEntries t;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        auto n = std::make_unique<hm::fe::LayoutNode>();
        n->WorldX = positions[i].first;
        n->WorldY = positions[i].second;
        t[i + 1] = std::move(n);
    }
    return t;
}

// Where nodes overlap, a press picks the highest number and a release the lowest, so the same
// point gives 5 and then 3. The nodes at the origin only fill the numbers between. With a node
// count of 0 nothing is searched and the answer is kNoNode.
TEST(FrontendLayoutGeometry, PressTakesHighestReleaseLowest) {
    // Nodes 3 and 5 both lie within 18 of the press at pixel (105, 100).
    auto t = tableAt({{0, 0}, {0, 0}, {5100, 5100}, {0, 0}, {5110, 5100}});
    hm::fe::ViewTransform view;
    LayoutPoint w = view.toWorld(105, 100);
    EXPECT_EQ(hm::fe::pressHitTest(t, 5, w.x, w.y, 18), 5);
    EXPECT_EQ(hm::fe::releaseHitTest(t, 5, w.x, w.y, 18), 3);
    EXPECT_EQ(hm::fe::pressHitTest(t, 0, w.x, w.y, 18), hm::fe::kNoNode);
}

// The distance is cut to a whole number and must then be below the radius. An offset of (13, 13)
// is 18.38 away, cut to 18, and misses; (17, 5) is 17.72 away, cut to 17, and hits.
TEST(FrontendLayoutGeometry, HitRadiusIsStrictAfterTruncation) {
    auto t = tableAt({{5000, 5000}});
    struct Case {
        int x, y;
        bool hit;
    } cases[] = {{18, 0, false}, {13, 13, false}, {17, 5, true}, {0, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(hm::fe::pressHitTest(t, 1, 5000 + c.x, 5000 + c.y, 18) == 1, c.hit) << c.x << "," << c.y;
}

TEST(FrontendLayoutGeometry, ArrowHeadStrokes) {
    struct Case {
        LayoutPoint from, to;
        int placement;
        float halfAngle;
        LayoutPoint tip, end1, end2;
    } cases[] = {
        {{0, 0}, {100, 0}, 0, 15, {50, 0}, {40, 2}, {40, -2}},
        {{0, 0}, {100, 0}, 1, 15, {100, 0}, {90, 2}, {90, -2}},
        {{100, 0}, {0, 0}, 0, 15, {50, 0}, {59, -2}, {59, 2}},
        {{0, 0}, {0, 100}, 0, 15, {0, 50}, {-2, 40}, {2, 40}},
        {{5, 5}, {5, 5}, 0, 15, {5, 5}, {-4, 7}, {-4, 2}},
        // The layout picture's cases, drawn by the same rule.
        {{0, 0}, {100, 100}, 0, 10, {50, 50}, {41, 44}, {44, 41}},
        {{100, 0}, {0, 0}, 0, 10, {50, 0}, {59, -1}, {59, 1}},
    };
    for (const Case& c : cases) {
        hm::fe::ArrowHeadStrokes s = hm::fe::arrowHeadStrokes(c.from, c.to, 10.0f, c.placement, c.halfAngle);
        EXPECT_EQ(s.tip, c.tip);
        EXPECT_EQ(s.end1, c.end1) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        EXPECT_EQ(s.end2, c.end2) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

TEST(FrontendLayoutGeometry, HeadsPointAtTheSecondPoint) {
    // Every stroke reaches back toward the first point, a rightward horizontal link included.
    const LayoutPoint ends[] = {{100, 0}, {-100, 0}, {0, 100}, {0, -100}, {70, 30}, {-70, 30}, {70, -30}, {-70, -30}};
    for (LayoutPoint to : ends) {
        hm::fe::ArrowHeadStrokes s = hm::fe::arrowHeadStrokes({0, 0}, to, 10.0f, 1, 15.0f);
        for (LayoutPoint e : {s.end1, s.end2}) {
            // The dot product of the stroke with the way back to the first point is positive when
            // the two lie less than 90 degrees apart. For a link to (100, 0) with an end at (90,
            // 2) it is -10 times -100, or 1000.
            const int back = (e.x - to.x) * (0 - to.x) + (e.y - to.y) * (0 - to.y);
            EXPECT_GT(back, 0) << to.x << "," << to.y;
        }
    }
}

// The first two links have their middle at (200, 150), and the label goes 5 left and 15 up from
// it. The third runs leftward and its label moves only 5 left. In the last case the middle (2, 5)
// would give negative coordinates, which are held at 0.
TEST(FrontendLayoutGeometry, SupplyLabels) {
    struct Case {
        LayoutPoint from, to, at;
    } cases[] = {
        {{100, 200}, {300, 100}, {195, 135}},
        {{100, 100}, {300, 200}, {195, 135}},
        {{300, 100}, {100, 200}, {195, 150}},
        {{0, 0}, {4, 10}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(hm::fe::supplyLabelPosition(c.from, c.to), c.at);
    EXPECT_EQ(hm::fe::supplyLabelText(1, 1.0f), "P1 W1.00");
    EXPECT_EQ(hm::fe::supplyLabelText(2, 2.5f), "P2 W2.50");
}

// The label loses the prefix up to the first underscore and the ".txt"; later underscores belong
// to the name, so "twn2_my_nd.txt" gives "my_nd".
TEST(FrontendLayoutGeometry, NameLabels) {
    struct Case {
        const char* file;
        int kind;
        const char* label;
    } cases[] = {{"twn2_house1.txt", 1, "house1"}, {"twn2_my_nd.txt", 1, "my_nd"}, {"dam_res1.txt", 105, "res1"},
                 {"env_rv1.txt", 30, "rv1"},       {"jn_north.txt", 31, "north"}, {"twn2_ab_cd.txt", 2, "ab_cd"}};
    for (const Case& c : cases) EXPECT_EQ(hm::fe::nodeNameLabel(c.file, c.kind), c.label) << c.file;
}

TEST(FrontendLayoutGeometry, GridLines) {
    // Vertical lines come first, at x = 0 to 600, which makes 13 (indexes 0 to 12). The 10
    // horizontal ones follow at y = 0 to 450, one step past the height of 400.
    auto lines = hm::fe::gridLines(625, 400, 50);
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[12].a, (LayoutPoint{600, 0}));
    EXPECT_EQ(lines[12].b, (LayoutPoint{600, 400}));
    EXPECT_EQ(lines[13].b, (LayoutPoint{625, 0}));
    EXPECT_EQ(lines[22].a, (LayoutPoint{0, 450}));
}

// The view's distance from 5000 is divided by the scale, cut toward zero and added to the offset:
// 100 / 2 + 100 gives x = 150, while 4999 gives -0.5, cut to 0, and x stays 100. The size is the
// window's divided by the scale, so 625 / 2 becomes 312.
TEST(FrontendLayoutGeometry, BackgroundSourceRectangle) {
    struct Case {
        int ox, oy;
        float s;
        int vx, vy;
        hm::fe::PictureRect r;
    } cases[] = {
        {100, 50, 2.0f, 5100, 5000, {150, 50, 312, 200}},
        {100, 50, 2.0f, 4999, 5001, {100, 50, 312, 200}},
        {100, 40, 0.5f, 5000, 5000, {100, 40, 1250, 800}},
        {100, 40, 0.5f, 5100, 5000, {300, 40, 1250, 800}},
    };
    for (const Case& c : cases) {
        auto r = hm::fe::backgroundSourceRect(c.ox, c.oy, c.s, {c.vx, c.vy, 1}, 625, 400);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, c.r);
    }
    // A scale of 0 cannot be divided by, so there is no rectangle at all.
    EXPECT_FALSE(hm::fe::backgroundSourceRect(0, 0, 0.0f, {}, 625, 400));
    EXPECT_FLOAT_EQ(hm::fe::clampBackgroundScale(7.0f), 5.0f);
    EXPECT_FLOAT_EQ(hm::fe::clampBackgroundScale(0.05f), 0.1f);
    EXPECT_FLOAT_EQ(hm::fe::clampBackgroundScale(0.0f), 0.1f);
    EXPECT_FLOAT_EQ(hm::fe::clampBackgroundScale(0.75f), 0.75f);
}

// The name panel sits 20 right of and below the point, unless that would take it too near the
// edge: 615 + 20 is held at 457, which is 168 short of the width. The other panels start at the
// point itself and are held back in the same way.
TEST(FrontendLayoutGeometry, PanelPlacement) {
    EXPECT_EQ(hm::fe::namePanelPosition(615, 100, 625, 400), (LayoutPoint{457, 120}));
    EXPECT_EQ(hm::fe::namePanelPosition(100, 100, 625, 400), (LayoutPoint{120, 120}));
    EXPECT_EQ(hm::fe::outputPanelPosition(500, 50, 625, 400), (LayoutPoint{405, 50}));
    EXPECT_EQ(hm::fe::outputPanelPosition(100, 300, 625, 400), (LayoutPoint{100, 120}));
    EXPECT_EQ(hm::fe::drainPanelPosition(600, 380, 625, 400), (LayoutPoint{445, 279}));
    EXPECT_EQ(hm::fe::supplyPanelPosition(1700, 900, 1920, 1080), (LayoutPoint{1560, 790}));
}

// A box of 196 by 94 beside a window frame kept in front, on a screen of 1920 by 1040
// usable lines: below the frame where there is room, else above, else beside it, never
// covered and never off the area.
TEST(FrontendLayoutGeometry, BoxBesideAFrameInFront) {
    using hm::fe::ScreenBox;
    const ScreenBox area{0, 0, 1920, 1040};
    struct Case {
        const char* name;
        ScreenBox cover;
        LayoutPoint at;
    };
    // The gap to the frame is 4. Under "middle" the box starts at 220 + 600 + 4 = 824 and still
    // fits; under "bottom" the frame ends at 1040, so the box goes above, at 440 - 94 - 4 = 342.
    // The tall frames leave room only at the side, at 700 + 4 = 704 or 1220 - 196 - 4 = 1020.
    const Case cases[] = {
        {"top", {50, 0, 700, 600}, {50, 604}},
        {"middle", {50, 220, 700, 600}, {50, 824}},
        {"bottom", {50, 440, 700, 600}, {50, 342}},
        {"tall, at the left", {0, 0, 700, 1040}, {704, 0}},
        {"tall, at the right", {1220, 0, 700, 1040}, {1020, 0}},
        {"past the area's bottom edge", {300, 980, 400, 200}, {300, 882}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LayoutPoint at = hm::fe::uncoveredBoxPosition(196, 94, c.cover, area);
        EXPECT_EQ(at, c.at);
        const ScreenBox box{at.x, at.y, 196, 94};
        EXPECT_EQ(hm::fe::overlapArea(box, c.cover), 0);
        // An overlap equal to the box's own area means that no part of it is off the screen.
        EXPECT_EQ(hm::fe::overlapArea(box, area), 196LL * 94);
    }
    // A frame over the whole area leaves no side: the box stays inside the area.
    const LayoutPoint at = hm::fe::uncoveredBoxPosition(196, 94, {0, 0, 1920, 1040}, area);
    EXPECT_EQ(hm::fe::overlapArea({at.x, at.y, 196, 94}, area), 196LL * 94);
}

// A node picture is the spread of the nodes plus 122, with the leftmost node 30 in from the edge:
// nodes 200 and 100 apart give 322 by 222. A background picture is its size times the scale.
// Widths stop at 5000 in both, and with no nodes or an empty picture there is no frame.
TEST(FrontendLayoutGeometry, PictureFrames) {
    auto one = tableAt({{123, 9000}});
    auto f = hm::fe::nodePictureFrame(one, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->width, 122);
    EXPECT_EQ(f->height, 122);
    EXPECT_EQ(123 - f->shiftX, 30);
    auto two = tableAt({{5000, 5000}, {5200, 5100}});
    f = hm::fe::nodePictureFrame(two, 2);
    EXPECT_EQ(f->width, 322);
    EXPECT_EQ(f->height, 222);
    auto wide = tableAt({{0, 0}, {9000, 10}});
    EXPECT_EQ(hm::fe::nodePictureFrame(wide, 2)->width, 5000);
    EXPECT_FALSE(hm::fe::nodePictureFrame(one, 0));
    f = hm::fe::backgroundPictureFrame(800, 600, 1.5f, 0, 0);
    EXPECT_EQ(f->width, 1200);
    EXPECT_EQ(f->height, 900);
    f = hm::fe::backgroundPictureFrame(800, 600, 0.5f, 100, 40);
    // The background's offset is scaled along with the picture, so 100 and 40 at a scale of 0.5
    // become 50 and 20.
    EXPECT_EQ(5000 - f->shiftX, 50);
    EXPECT_EQ(5000 - f->shiftY, 20);
    EXPECT_EQ(hm::fe::backgroundPictureFrame(8000, 600, 1.0f, 0, 0)->width, 5000);
    EXPECT_FALSE(hm::fe::backgroundPictureFrame(0, 0, 1.0f, 0, 0));
}

}  // namespace
}  // namespace hmtest
