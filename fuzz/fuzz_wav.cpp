// Fuzzing the WAV reader through parseWav, the checks loadWav makes on a file's bytes:
// accepted samples are whole frames of a known format, non-empty, inside the input, at a
// rate OpenAL can take; a refusal gives a reason and fills nothing.
#include "FuzzCheck.h"
#include "audio/WavLoader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    audio::WavSamples samples;
    const std::string reason = audio::parseWav(bytes, samples);
    if (!reason.empty()) {
        FUZZ_CHECK(samples.data == nullptr && samples.size == 0 && samples.format == AL_NONE);
        FUZZ_CHECK(reason.find('\n') == std::string::npos);
        return 0;
    }
    int frameBytes = 0;
    switch (samples.format) {
    case AL_FORMAT_MONO8:
        frameBytes = 1;
        break;
    case AL_FORMAT_MONO16:
    case AL_FORMAT_STEREO8:
        frameBytes = 2;
        break;
    case AL_FORMAT_STEREO16:
        frameBytes = 4;
        break;
    default:
        FUZZ_CHECK(false && "an accepted file has a format OpenAL knows");
    }
    FUZZ_CHECK(samples.size > 0);
    FUZZ_CHECK(samples.size % frameBytes == 0);
    FUZZ_CHECK(samples.frequency > 0);
    // The RIFF header, the format chunk and the data header come first.
    FUZZ_CHECK(samples.data >= data + 44 && samples.data <= data + size);
    FUZZ_CHECK(std::size_t(samples.size) <= std::size_t(data + size - samples.data));
    return 0;
}
