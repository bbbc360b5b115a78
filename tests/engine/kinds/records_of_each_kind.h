#pragma once
// A run holding one default record in the table of every built kind, with node 1 standing at
// index 0 of its kind's table (set its kind with Features.Kind[1]): for the tests that ask
// each kind row about a record of its own.

#include <memory>

#include "engine/kinds/run_context.h"

namespace hmtest {

inline std::unique_ptr<hm::engine::RunContext> OneRecordOfEachKind() {
    auto ctx = std::make_unique<hm::engine::RunContext>();
    hm::engine::NodeArrays& t = ctx->Nodes;
    t.Catchments.emplace_back();
    t.Junctions.emplace_back();
    t.Diversions.emplace_back();
    t.Stores.emplace_back();
    t.Aquifers.emplace_back();
    t.Wetlands.emplace_back();
    t.Industries.emplace_back();
    t.Treatments.emplace_back();
    t.Towns.emplace_back();
    t.PowerNodes.emplace_back();
    ctx->FeatureCount = 1;
    ctx->Features.KindIndex[1] = 0;
    return ctx;
}

}  // namespace hmtest
