// The resolve context's stable sort must give std::stable_sort's order on short lists (sorted
// by insertion) and long ones alike: seeded replays depend on the order of equal keys.
#include "game/rules/resolve/resolve_context.h"
#include "game/rules/model/block_event.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(ResolveContextSort, KeepsTheLibraryStableOrderForEverySize) {
  const BlockKind kinds[] = {BlockKind::StripeX, BlockKind::Fish, BlockKind::CandyBomb, BlockKind::StripeY,
                             BlockKind::CandyRainbow};
  for (size_t size : {0u, 1u, 2u, 5u, 16u, 17u, 40u}) {
    SCOPED_TRACE(size);
    std::vector<BFBlockEvent> events(size);
    BFBlockEventList list;
    for (size_t i = 0; i < size; ++i) {
      // Few kinds and distances, many ties; the Uid tells equal keys apart.
      events[i].Uid = static_cast<uint32_t>(i + 1);
      events[i].Kind = kinds[(i * 7) % 5];
      events[i].SetDistance(static_cast<float>((i * 5) % 3));
      list.push_back(&events[i]);
    }
    // A null entry goes last in both orders.
    if (size > 2) list[1] = nullptr;
    for (auto less : {BFBlockEvent::CompareByKind, BFBlockEvent::CompareByDistance}) {
      BFBlockEventList expected = list;
      std::stable_sort(expected.begin(), expected.end(), less);
      BFBlockEventList sorted = list;
      BFResolveContext::StableSort(sorted, less);
      EXPECT_EQ(sorted, expected);
    }
  }
}
