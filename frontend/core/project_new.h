#pragma once
// A new project: the project folder made in the data folder and filled with the files
// the front end and the engine expect, some copied from the data folder's template
// folder "new".

#include <string>

namespace hm::fe {

// The files copied from the template folder, in the order they are copied.
inline constexpr const char* kProjectTemplates[] = {"projectmeta.txt", "catch.txt", "usedistribution.txt"};

// Makes `projectFolder` and writes features.txt ("0", one byte), projectmeta.txt and catch.txt
// (copies), the seven result files holding "HollowmereOutput", asetup.csv holding
// "DrainagePath", imagedata.txt and imagedata2.txt (no background) and usedistribution.txt
// (copy), then the rain and evaporation station files that the template projectmeta.txt
// names on lines 3 and 4 when the template folder holds them (byte copies), so that the
// first nodes of a new project name files it has. Every template is read before the folder
// is made, so a missing template leaves
// no half-made project behind. Raises hm::FileError ("Cant open - " or "Cant save - " and
// the path, or a taken folder) when a step fails; an existing folder is never written into.
void CreateProjectFiles(const std::string& projectFolder, const std::string& dataFolder);

}  // namespace hm::fe
