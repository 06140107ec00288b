// Recordings of any bytes: the reader refuses or takes them without reading
// past the end, and what it takes is written again as the same passes.
#include "services/recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TRecording R;
    std::string Error;
    if (!ParseRecording(std::vector<uint8_t>(Data, Data + Size), R, Error))
        return 0;
    const std::string Head = RecordingHeaderText(R.Header);
    std::vector<uint8_t> Again(Head.begin(), Head.end());
    uint32_t Last = 0;
    for (const TPassRecord& P : R.Passes) {
        const std::vector<uint8_t> Record = EncodePassRecord(P, Last);
        Again.insert(Again.end(), Record.begin(), Record.end());
    }
    TRecording Back;
    if (!ParseRecording(Again, Back, Error) || Back.Cut || Back.Passes.size() != R.Passes.size() ||
        RecordingHeaderText(Back.Header) != Head)
        std::abort();
    return 0;
}
