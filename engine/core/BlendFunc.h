#pragma once
// How a node's picture is combined with what lies under it: the two factors of the source and
// destination colours, as the phone's graphics library takes them. The default is the usual
// "over" with straight alpha.
namespace eng {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    bool operator==(const BlendFunc& other) const { return src == other.src && dst == other.dst; }
    bool operator!=(const BlendFunc& other) const { return !(*this == other); }
};

// What lies under is wiped where the source is opaque (a hole cut into a darkening).
constexpr BlendFunc kBlendErase{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};

}  // namespace eng
