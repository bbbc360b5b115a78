#pragma once
// A run holding one default record in the table of every built kind, with node 1 standing at
// index 0 of its kind's table (set its kind with Features.Kind[1]): for the tests that ask
// each kind row about a record of its own. The records are made through each row of the kind
// table, so a new kind's row brings its record with it.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/run_context.h"

namespace hmtest {

// `own`, when given, receives the links of the record each built kind's row made.
inline std::unique_ptr<hm::engine::RunContext> OneRecordOfEachKind(
    std::map<hm::engine::NodeKind, const hm::engine::NodeLinks*>* own = nullptr) {
    auto ctx = std::make_unique<hm::engine::RunContext>();
    for (const hm::engine::NodeKindRow* row : hm::engine::NodeKindRows()) {
        if (!row->Create) continue;
        if (!row->Links.AddDefault) {
            ADD_FAILURE() << row->Name << ": the row makes no record of its kind (Links.AddDefault)";
            continue;
        }
        const hm::engine::NodeLinks& links = row->Links.AddDefault(*ctx);
        if (own) (*own)[row->Kind] = &links;
    }
    ctx->FeatureCount = 1;
    ctx->Features.KindIndex[1] = 0;
    return ctx;
}

}  // namespace hmtest
