// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of the frame paths: the transmit tick's build-and-seal, and the receive side's
// synchronise-and-decode over a stream of gimbal frames.

#include "frame_synchroniser.h"
#include "gimbal_frame.h"
#include "host_frame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace gimbal;

namespace {

// Filling the parameters is setup and stays outside the timed loop. One record is rebuilt in place
// on every pass, and DoNotOptimize keeps the compiler from dropping work whose result nobody
// reads.
void BuildAndSealHostFrame(benchmark::State& state)
{
    const auto mode = static_cast<std::uint8_t>(state.range(0));
    ParameterSet parameters;
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        parameters.SetReal(i, 100.7);
        parameters.SetInteger(i, 1);
    }
    FrameBytes record{};
    for (auto _ : state) {
        BuildHostFrame(record, 2, mode, parameters);
        SealFrame(record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BuildAndSealHostFrame)->Arg(1)->Arg(2)->Arg(33);

void SynchroniseAndDecodeStream(benchmark::State& state)
{
    // Status and cell pages in turn, fed in chunks of the given size.
    constexpr std::size_t kFrames = 64;
    std::vector<std::uint8_t> stream;
    for (std::size_t n = 0; n < kFrames; ++n) {
        FrameBytes frame{};
        frame[0] = kGimbalHeader0;
        frame[1] = kGimbalHeader1;
        // Byte 24 is 33 for even n and 34 for odd n; the fill loop skips index 24 so that this
        // value survives.
        frame[24] = n % 2 == 0 ? 33 : 34;
        for (std::size_t i = 2; i < kFrameCrcOffset; ++i) {
            if (i != 24) {
                // The cast keeps the low eight bits: n = 63 and i = 2 give 443, stored as 187.
                frame[i] = static_cast<std::uint8_t>(n * 7 + i);
            }
        }
        // Sealing comes after the last change to the bytes before kFrameCrcOffset.
        SealFrame(frame);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    const auto chunk = static_cast<std::size_t>(state.range(0));
    std::size_t accepted = 0;
    FrameSynchroniser synchroniser([&accepted](const FrameBytes& block) {
        const DecodedGimbalFrame decoded = DecodeGimbalFrame(block.data());
        accepted += decoded.accepted ? 1 : 0;
        benchmark::DoNotOptimize(decoded);
    });
    for (auto _ : state) {
        for (std::size_t offset = 0; offset < stream.size(); offset += chunk) {
            // std::min shortens the last chunk, so a chunk size that does not divide the stream
            // never reads past its end.
            synchroniser.Feed(stream.data() + offset, std::min(chunk, stream.size() - offset));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
    // The count runs over all iterations of this run; kIsRate divides it by the elapsed time.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(accepted), benchmark::Counter::kIsRate);
}
BENCHMARK(SynchroniseAndDecodeStream)->Arg(1)->Arg(80)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
