#pragma once

#include <cstdint>
#include <optional>

namespace orvanth {

// One axis of a scale transform in the X server's 16.16 fixed point, for
// its nearest filter to pick exactly the source pixels the nearest scaler
// picks (NearestScaler::sourceIndex). The server takes target pixel t's
// centre, t + 1/2, through the transform, rounding to 1/65536, and reads
// the source pixel the point lies in, a point on a boundary counting to the
// left: source pixel floor((scale * t + offset + round(scale / 2) - 1) /
// 65536), with `scale` and `offset` the matrix entries. The true ratio
// rounded to 1/65536 drifts by up to half a unit a pixel, which in a
// large window moves a centre across a boundary; the entries here are
// searched for near the true ratio so that every pixel comes out right.
struct NearestTransform {
    std::int32_t scale = 0;   // source pixels per target pixel, 16.16
    std::int32_t offset = 0;  // added after scaling, 16.16

    // The entries for `targetLength` pixels from `sourceLength`; none where
    // no pair near the ratio gives every pixel (then the picture is scaled
    // on the processor).
    static std::optional<NearestTransform> find(int targetLength, int sourceLength);
    // The source pixel the X server reads for target pixel t.
    int sourceIndex(int target) const;
};

}  // namespace orvanth
