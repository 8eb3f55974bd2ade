/*
 * Compares the box index with a plain scan over the same boxes and then tries inputs that a
 * spatial index easily loses, such as inverted, infinite and NaN boxes. Boxes are added under a
 * number, and a search returns the matching numbers in ascending order. A filter may narrow the
 * search, and FindFirst has to agree with the front of the full answer.
 */
#include "layout/KTextBoxIndex.h"

#include <gmock/gmock.h>

#include <limits>
#include <random>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(BoxIndex, AnswersAsAScanDoesWhileItGrows)
{
    std::mt19937 random(1);
    const auto pick = [&](unsigned limit) { return static_cast<float>(random() % limit); };
    // Whole numbers make many boxes that only share an edge; some are points, some long lines.
    const auto makeBox = [&] {
        // The order in which the arguments draw their numbers is left to the compiler, so the
        // boxes can differ between builds. That does no harm, as the expected answer is computed
        // from the same boxes.
        return KTextRect::FromSize(pick(100), pick(100), pick(random() % 8 ? 4 : 90), pick(random() % 8 ? 4 : 90));
    };
    const auto isOdd = [](std::size_t number) { return number % 2 == 1; };

    KTextBoxIndex index;
    std::vector<KTextRect> boxes;
    for (int round = 0; round < 300; ++round) {
        // A round adds between 0 and 6 boxes, so searches also run on an empty index or one that
        // has not changed.
        for (unsigned count = random() % 7; count > 0; --count) {
            boxes.push_back(makeBox());
            index.Add(boxes.size() - 1, boxes.back());
        }
        const KTextRect wanted = makeBox();
        std::vector<std::size_t> expected;
        for (std::size_t number = 0; number < boxes.size(); ++number)
            if (boxes[number].Overlaps(wanted, -0.5F) && isOdd(number))
                expected.push_back(number);

        ASSERT_EQ(index.Find(wanted, isOdd), expected);
        ASSERT_EQ(index.FindFirst(wanted, isOdd), expected.empty() ? std::nullopt : std::optional(expected.front()));
    }
}

TEST(BoxIndex, NeverMissesAnOddBox)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    KTextBoxIndex index;
    // Box 0 has its edges swapped and is still found at 15, 15. Box 1 turns up in all three
    // searches because of its NaN, and a search with a NaN returns all five boxes. Converting
    // values like 3e38 to an integer is undefined in C++, so they must be limited before any such
    // step.
    index.Add(0, {20, 20, 10, 10});
    index.Add(1, {kNaN, 0, 1, 1});
    index.Add(2, {-kInfinity, 14, kInfinity, 16});
    index.Add(3, {3e38F, 3e38F, kInfinity, kInfinity});
    index.Add(4, {-3e38F, -3e38F, -3e38F, -3e38F});

    EXPECT_THAT(index.Find({15, 15, 15, 15}), ElementsAre(0, 1, 2));
    EXPECT_THAT(index.Find({500, 500, 400, 400}), ElementsAre(1));
    EXPECT_THAT(index.Find({0, 0, kNaN, 0}), ElementsAre(0, 1, 2, 3, 4));
}

TEST(BoxIndex, AnswersANumberWithSeveralBoxesOnce)
{
    KTextBoxIndex index;
    index.Add(7, {0, 0, 10, 10});
    index.Add(3, {5, 5, 6, 6});
    index.Add(7, {0, 0, 50, 10});
    // Number 7 has two boxes but appears once, and after 3 although it was added first.
    EXPECT_THAT(index.Find({5, 5, 5, 5}), ElementsAre(3, 7));
    EXPECT_THAT(index.Find({40, 5, 40, 5}), ElementsAre(7));

    index.Clear();
    EXPECT_THAT(index.Find({5, 5, 5, 5}), IsEmpty());
}

} // namespace
