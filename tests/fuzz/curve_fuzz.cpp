// Fuzz target: a power curve file. The example's power node is given a wind generator that
// reads its curve from wind.txt (line 26), and a pumped hydro whose turbine and pump
// efficiencies come from hydro.txt (line 30), so both curve readers get the bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<hmfuzz::LineEdit> wind{
        {"elc_grid.txt", 26, "on01,ti50,ap30,eo90,ar10,hd30,mf1,ds1,fnwind.txt:"}};
    static const std::vector<hmfuzz::LineEdit> hydro{
        {"elc_grid.txt", 30, "on01,ti100,ei85,eo85,rr200,hd60,mf1,ds1,fnhydro.txt,hw6,tw6:"}};
    hmfuzz::RunWithFile("wind.txt", data, size, wind);
    hmfuzz::RunWithFile("hydro.txt", data, size, hydro);
    return 0;
}
