#pragma once
// The fixture of the node-file reader tests: a project folder, the station tables the
// readers register stations in, and a sink that records the messages they show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/stations.h"
#include "platform/core/messages.h"
#include "platform/core/text_lines.h"
#include "support/test_support.h"

namespace hmtest {

template <typename Record>
class ReaderFixture : public ::testing::Test {
protected:
    TempDir dir;
    hm::engine::StationTables stations;
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scoped{sink};

    // Reads `lines`, as set-up loads them from the node file `name` of the project folder,
    // into a new record with read(record, loadedLines, projectFolder, name). The node file
    // is not written: a reader takes the lines it is given and opens no node file.
    template <typename Read>
    Record readNodeFile(const std::string& name, const std::vector<std::string>& lines, Read read) {
        Record record;
        read(record, hm::TextLines(lines), dir.path().string(), name);
        return record;
    }
};

}  // namespace hmtest
