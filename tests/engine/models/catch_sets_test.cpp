#include "engine/models/catch_sets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/models/readers.h"
#include "platform/core/messages.h"
#include "platform/core/runoff_parameters.h"

namespace {

using hm::engine::CatchSetLayout;
using hm::engine::CatchSetReader;
using hm::engine::HoldCatchSetParameters;
using hm::engine::HoldUrbanSetParameters;
using hm::runoff::Parameter;
using hm::runoff::Reader;

// A set of values within every bound: each parameter at a value its bound lets through.
std::array<float, 15> within(std::int32_t model, Reader reader) {
    std::array<float, 15> p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Parameter b = hm::runoff::ReadBound(model, reader, i);
        p[i] = b.used() ? std::clamp(0.5f, b.low, b.high) : -9999.0f;  // an unused one takes anything
    }
    return p;
}

// Every model of every reader, every parameter: at the ends of its bound it is kept without
// a message; just beyond either end, at -9999 and at NaN it is held at the nearer end with
// one message naming catch.txt, its line, the parameter and (for the town) the reader.
TEST(CatchSetHolds, EveryParameterAtAndBeyondItsBound) {
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};
    for (const Reader reader : {Reader::Catchment, Reader::Town})
        for (std::int32_t model = 1; model <= 10; ++model) {
            if (!hm::runoff::ReaderHasModel(model, reader)) continue;
            for (std::size_t i = 0; i < 15; ++i) {
                const Parameter b = hm::runoff::ReadBound(model, reader, i);
                SCOPED_TRACE(std::to_string(model) + (reader == Reader::Town ? " town" : " catchment") + " P" +
                             std::to_string(i + 1));
                for (const float value : {b.low, b.high}) {
                    std::array<float, 15> p = within(model, reader);
                    p[i] = value;
                    sink.texts.clear();
                    HoldCatchSetParameters(model, reader, p, 3);
                    EXPECT_TRUE(sink.texts.empty()) << (sink.texts.empty() ? "" : sink.texts[0]);
                    EXPECT_EQ(p, [&] { auto q = within(model, reader); q[i] = value; return q; }());
                }
                if (!b.used()) continue;
                const float beyond[] = {std::nextafter(b.low, -1e30f), std::nextafter(b.high, 1e30f) * 2.0f, -9999.0f,
                                        std::numeric_limits<float>::quiet_NaN()};
                for (const float value : beyond) {
                    if (b.within(value)) continue;  // -9999 lies within a signed bound
                    std::array<float, 15> p = within(model, reader);
                    p[i] = value;
                    sink.texts.clear();
                    HoldCatchSetParameters(model, reader, p, 3);
                    ASSERT_EQ(sink.texts.size(), 1u) << value;
                    const std::string& m = sink.texts[0];
                    const std::string where =
                        reader == Reader::Town ? "catch.txt line 4 (town pervious area): " : "catch.txt line 4: ";
                    const std::string named =
                        where + "parameter " + std::to_string(i + 1) + " (" + std::string(b.what) + ")";
                    EXPECT_EQ(m.rfind(named, 0), 0u) << m;
                    EXPECT_EQ(p[i], value > b.high ? b.high : b.low) << m;
                    std::array<float, 15> others = within(model, reader);
                    others[i] = p[i];
                    EXPECT_EQ(p, others);
                }
            }
        }
}

// The cases named by the readers' users: an HM-1 creek-loss factor of -9999 held at 0; a
// town HMln initial loss of 50 mm kept (a rural HMln reads P11 as a share); a town
// Sacramento's Ku of 1e6 held at 1, named as the town's; its Z and Lp kept.
TEST(CatchSetHolds, EachReaderJudgesBySetItsOwnTable) {
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};
    struct Case {
        const char* name;
        std::int32_t model;
        Reader reader;
        std::array<float, 15> set;
        std::vector<std::string> messages;
        std::size_t parameter;  // from 1
        float held;
    };
    const Case cases[] = {
        {"HM-1 creek loss -9999", 1, Reader::Catchment,
         {150, 5, 40, 0.1f, 0.05f, 1, 0.1f, 0.5f, 0.3f, -9999, 0.8f, 2, 0, 0, 0},
         {"catch.txt line 2: parameter 10 (creek loss factor) is -9999 - it cannot be below 0 and is held at 0"}, 10,
         0.0f},
        {"town HMln initial loss 50", 10, Reader::Town,
         {150, 5, 40, 0.1f, 0.05f, 1, 0.1f, 0.5f, 0.3f, 0.1f, 50, 0.2f, 0.9f, 0, 2}, {}, 11, 50.0f},
        {"rural HMln share of the recharge lost 50", 10, Reader::Catchment,
         {150, 5, 40, 0.1f, 0.05f, 0.1f, 0.1f, 1, 0.5f, 0.3f, 50, 0.2f, 0, 0, 0},
         {"catch.txt line 2: parameter 11 (share of the recharge lost) is 50, outside 0 to 1 - a share beyond them "
          "makes or loses water; it is held at 1"},
         11, 1.0f},
        {"town Sacramento Ku 1e6", 9, Reader::Town, {25, 50, 2, 1.5f, 150, 50, 30, 1e6f, 0.1f, 0.1f, 0.3f, 0, 1, 0, 0},
         {"catch.txt line 2 (town pervious area): parameter 8 (upper free drainage per day) is 1e+06, outside 0 to "
          "1 - a share beyond them makes or loses water; it is held at 1"},
         8, 1.0f},
        {"town Sacramento Z and Lp", 9, Reader::Town,
         {25, 50, 2, 1.5f, 150, 50, 30, 0.3f, 0.1f, 0.1f, 0.3f, 0, 1, 0, 0}, {}, 3, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.texts.clear();
        std::array<float, 15> p = c.set;
        HoldCatchSetParameters(c.model, c.reader, p, 1);
        EXPECT_EQ(sink.texts, c.messages);
        EXPECT_EQ(p[c.parameter - 1], c.held);
    }
}

// One catch.txt line read by a catchment and by a town is held once for each reader, each by
// its own table with its own message; the same values on an urban set's line are held by the
// urban set's table (its P6 is its paved area per house). An urban set's model replaces the
// node's model type: the rural model 5 is none the urban reader runs, and is not held.
TEST(CatchSetHolds, OneMessagePerReader) {
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};
    const hm::TextLines lines = hm::TextLines::fromText(
        "0\n5,50,5,0.5,0.2,0.1,-9999,1,0,0,0,0,0,0,0,0,SFB\n99,50,5,0.5,0.2,0.1,-9999,1,0,0,0,0,0,0,0,0,urban\n");
    CatchSetReader reader(lines);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(reader.set(1, CatchSetLayout::ModelParameters).Parameters[5], 0.0f);
        EXPECT_EQ(reader.set(1, CatchSetLayout::TownPervious).Parameters[5], 0.0f);
        EXPECT_EQ(reader.set(2, CatchSetLayout::UrbanSurfaces).Parameters[5], 0.0f);
        EXPECT_FALSE(CatchSetRuns(reader.set(1, CatchSetLayout::UrbanSurfaces), CatchSetLayout::UrbanSurfaces));
    }
    EXPECT_EQ(sink.texts,
              (std::vector<std::string>{
                  "catch.txt line 2: parameter 6 (evaporation factor) is -9999 - it cannot be below 0 and is held at 0",
                  "catch.txt line 2 (town pervious area): parameter 6 (evaporation factor) is -9999 - it cannot be "
                  "below 0 and is held at 0",
                  "catch.txt line 3 (urban set): parameter 2 (share of the roof area connected) is 5, outside 0 to 1 - "
                  "a share beyond them makes or loses water; it is held at 1",
                  "catch.txt line 3 (urban set): parameter 6 (paved area per house) is -9999 - it cannot be below 0 "
                  "and is held at 0"}));
}

// Every field of an urban set, from its table: at the ends of its bound kept without a word,
// beyond either end held at the nearer end with one message naming catch.txt, the line, the
// urban set and the field; a field the model does not use (a retention factor) takes anything.
TEST(CatchSetHolds, EveryUrbanSetFieldAtAndBeyondItsBound) {
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};
    const hm::runoff::Parameters& table = hm::runoff::UrbanSetParameters();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Parameter& b = table[i];
        SCOPED_TRACE("P" + std::to_string(i + 1));
        // An unused field keeps even these.
        const float beyond[] = {std::nextafter(b.low, -1e30f), b.high * 2.0f + 1.0f, -9999.0f};
        for (const float value : beyond) {
            std::array<float, 15> p{};
            p[i] = value;
            sink.texts.clear();
            HoldUrbanSetParameters(p, 17);
            if (!b.used()) {
                EXPECT_TRUE(sink.texts.empty());
                EXPECT_EQ(p[i], value);
                continue;
            }
            ASSERT_EQ(sink.texts.size(), 1u) << value;
            EXPECT_EQ(sink.texts[0].rfind("catch.txt line 18 (urban set): parameter " + std::to_string(i + 1) + " (" +
                                              std::string(b.what) + ")",
                                          0),
                      0u)
                << sink.texts[0];
            EXPECT_EQ(p[i], value > b.high ? b.high : b.low);
        }
        if (!b.used()) continue;
        for (const float value : {b.low, b.high}) {
            std::array<float, 15> p{};
            p[i] = value;
            sink.texts.clear();
            HoldUrbanSetParameters(p, 17);
            EXPECT_TRUE(sink.texts.empty()) << value;
            EXPECT_EQ(p[i], value);
        }
    }
}

}  // namespace

namespace {

// A set its reader cannot run ends the set-up, named by the node, catch.txt, the line and the
// model field as written: a model number that is none of the reader's models (a model field
// read as 0, a number past the models, a rural catchment's urban model 99), a word or nothing
// in the model field, and an empty line. Each reader judges by its own models (a town runs no
// V-arid); the same line of a model the reader runs is let through. Nothing is said before the
// refusal: a line that holds no model is not read further.
TEST(CatchSetRefusals, ASetItsReaderCannotRunEndsTheSetUp) {
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};
    const std::string rest = ",0.2,40,0.5,0.3,0.05,0.1,0.9,1,0,0,0,0,0,0,0,a set";
    struct Case {
        std::string line;
        const char* catchment;  // the catchment's refusal after "catch.txt line 2: the runoff set "
        const char* town;       // the town's after "catch.txt line 2: the pervious runoff set "
    };
    const Case cases[] = {
        {"0" + rest, "is of model 0, which a rural catchment does not run",
         "is of model 0, which a town's pervious area does not run"},
        {"11" + rest, "is of model 11, which a rural catchment does not run",
         "is of model 11, which a town's pervious area does not run"},
        {"12" + rest, "is of model 12, which a rural catchment does not run",
         "is of model 12, which a town's pervious area does not run"},
        {"-1" + rest, "is of model -1, which a rural catchment does not run",
         "is of model -1, which a town's pervious area does not run"},
        {"1E-3" + rest, "is of model 1E-3, which a rural catchment does not run",
         "is of model 1E-3, which a town's pervious area does not run"},
        {"99" + rest, "is of model 99 (Urban), which a rural catchment does not run",
         "is of model 99 (Urban), which a town's pervious area does not run"},
        {"", "is an empty line, with no model and no parameters",
         "is an empty line, with no model and no parameters"},
        {"   ", "is an empty line, with no model and no parameters",
         "is an empty line, with no model and no parameters"},
        {"x" + rest, "has 'x' for its model, which is no number", "has 'x' for its model, which is no number"},
        {" " + rest, "has no model number: its first field is empty", "has no model number: its first field is empty"},
        {"7" + rest, nullptr, "is of model 7 (V-arid), which a town's pervious area does not run"},
        {" 7 " + rest, nullptr, "is of model 7 (V-arid), which a town's pervious area does not run"},
        {"1" + rest, nullptr, nullptr},
        {"1.2" + rest, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.line + "'");
        const hm::TextLines lines = hm::TextLines::fromText("20\n" + c.line + "\n");
        CatchSetReader reader(lines);
        sink.texts.clear();
        const std::pair<CatchSetLayout, const char*> readers[] = {
            {CatchSetLayout::ModelParameters, c.catchment}, {CatchSetLayout::TownPervious, c.town}};
        for (const auto& [layout, why] : readers) {
            const hm::engine::CatchSet& set = reader.set(1, layout);
            EXPECT_EQ(hm::engine::CatchSetRuns(set, layout), why == nullptr);
            const bool town = layout == CatchSetLayout::TownPervious;
            try {
                hm::engine::RequireRunnableSet(set, layout, 1);
                EXPECT_EQ(why, nullptr);
            } catch (const hm::engine::LineConversionError& e) {
                // Led by the line that holds the fault; the set-up names the node file after it.
                ASSERT_NE(why, nullptr) << e.what();
                EXPECT_EQ(e.file(), "catch.txt");
                EXPECT_EQ(e.line(), 1u);
                EXPECT_EQ(std::string(e.what()), std::string("catch.txt line 2: the ") +
                                                     (town ? "pervious runoff set " : "runoff set ") + why);
            }
        }
        // A model its reading moves and that runs (1.2 as model 1) is named once.
        EXPECT_EQ(sink.texts, c.line.starts_with("1.2") ? std::vector<std::string>{"catch.txt line 2: model 1.2 is read as 1"}
                                                        : std::vector<std::string>{});
    }
}

// The model field is read as every number field is, its blanks trimmed: ` 5` is model 5 for
// the set-up's check and for the reader alike, and so is each parameter written after a blank.
TEST(CatchSetModelField, BlanksAroundTheModelAreTrimmed) {
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};
    for (const std::string& line : {std::string("5,50,5,0.5,0.2,0.1,1,1,0,0,0,0,0,0,0,0,SFB set"),
                                    std::string(" 5 , 50, 5, 0.5, 0.2, 0.1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, SFB set")}) {
        SCOPED_TRACE("'" + line + "'");
        const hm::TextLines lines = hm::TextLines::fromText("20\n" + line + "\n");
        CatchSetReader reader(lines);
        for (const CatchSetLayout layout : {CatchSetLayout::ModelParameters, CatchSetLayout::TownPervious}) {
            const hm::engine::CatchSet& set = reader.set(1, layout);
            EXPECT_TRUE(hm::engine::CatchSetRuns(set, layout));
            EXPECT_EQ(set.ModelType, 5);
            EXPECT_FLOAT_EQ(set.Parameters[0], 50.0f);
            EXPECT_FLOAT_EQ(set.Parameters[2], 0.5f);
            EXPECT_EQ(set.Name, "SFB set");
        }
        EXPECT_EQ(sink.texts, std::vector<std::string>{});
    }
}

}  // namespace
