#pragma once
// A run holding one default record in the table of every built kind, with node 1 standing at
// index 0 of its kind's table (set its kind with Features.Kind[1]): for the tests that ask
// each kind row about a record of its own.

#include <memory>

#include "engine/kinds/aquifer_kind.h"
#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/diversion_kind.h"
#include "engine/kinds/industry_kind.h"
#include "engine/kinds/junction_kind.h"
#include "engine/kinds/power_kind.h"
#include "engine/kinds/run_context.h"
#include "engine/kinds/storage_kind.h"
#include "engine/kinds/town_kind.h"
#include "engine/kinds/treatment_kind.h"
#include "engine/kinds/wetland_kind.h"

namespace hmtest {

inline std::unique_ptr<hm::engine::RunContext> OneRecordOfEachKind() {
    auto ctx = std::make_unique<hm::engine::RunContext>();
    hm::engine::RunContext& c = *ctx;
    hm::engine::CatchmentRecords(c).emplace_back();
    hm::engine::JunctionRecords(c).emplace_back();
    hm::engine::DiversionRecords(c).emplace_back();
    hm::engine::StorageRecords(c).emplace_back();
    hm::engine::AquiferRecords(c).emplace_back();
    hm::engine::WetlandRecords(c).emplace_back();
    hm::engine::IndustryRecords(c).emplace_back();
    hm::engine::TreatmentRecords(c).emplace_back();
    hm::engine::TownRecords(c).emplace_back();
    hm::engine::PowerRecords(c).emplace_back();
    ctx->FeatureCount = 1;
    ctx->Features.KindIndex[1] = 0;
    return ctx;
}

}  // namespace hmtest
