#pragma once

#include <array>

namespace vantrel {

// The nine sizing handles, in the order they are created, hidden and shown.
enum class HandleId { TL, T, TR, L, R, BL, B, BR, M };

inline constexpr std::array<HandleId, 9> allHandles{HandleId::TL, HandleId::T,  HandleId::TR,
                                                    HandleId::L,  HandleId::R,  HandleId::BL,
                                                    HandleId::B,  HandleId::BR, HandleId::M};

inline const char *handleName(HandleId id)
{
    static const char *const names[] = {"pTL", "pT", "pTR", "pL", "pR", "pBL", "pB", "pBR", "pM"};
    return names[static_cast<int>(id)];
}

} // namespace vantrel
