#pragma once
// The fixture of the node-file reader tests: a project folder, the station tables the
// readers register stations in, and a sink that records the messages they show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/stations.h"
#include "platform/core/messages.h"
#include "support/test_support.h"

namespace hmtest {

template <typename Record>
class ReaderFixture : public ::testing::Test {
protected:
    TempDir dir;
    hm::engine::StationTables stations;
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};

    // Writes `lines` as the node file `name` of the project folder and reads it into a new
    // record with read(record, projectFolder, name).
    template <typename Read>
    Record readNodeFile(const std::string& name, const std::vector<std::string>& lines, Read read) {
        writeLines(dir / name, lines);
        Record record;
        read(record, dir.path().string(), name);
        return record;
    }
};

}  // namespace hmtest
