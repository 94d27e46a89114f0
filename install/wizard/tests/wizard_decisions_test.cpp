// The wizard's decisions apart from any window: placement, page order and moves, the status
// stack and the drive list's sums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/wizard/backdrop_bands.h"
#include "install/wizard/dialog_position.h"
#include "install/wizard/drive_requirements.h"
#include "install/wizard/page_sequence.h"
#include "install/wizard/status_stack.h"

namespace install {
namespace {

using P = TAmbrelDialogPosition;

TEST(DialogPlacement, EveryPositionWithOffsets) {
    // A 1024 x 768 screen, a 477 x 395 window (an odd width: its half is a tie), caption 19.
    const DialogPlacementInput in{.screenWidth = 1024,
                                  .screenHeight = 768,
                                  .width = 477,
                                  .height = 395,
                                  .captionHeight = 19,
                                  .leftOffset = 10,
                                  .topOffset = 20};
    struct Case {
        P position;
        DialogOrigin origin;
    };
    // 477 / 2 = 238.5 goes to 238 (the even neighbour); 395 / 2 = 197.5 to 198.
    const Case cases[] = {
        {P::adpCenterLeft, {10, 384 - 198 + 20}},
        {P::adpCenter, {512 - 238 + 10, 384 - 198 + 20}},
        {P::adpCenterRight, {1024 - 477 - 10, 206}},
        {P::adpBottomLeft, {10, 768 - 19 - 395 - 20}},
        {P::adpBottomCenter, {284, 334}},
        {P::adpBottomRight, {537, 334}},
        {P::adpTopLeft, {10, 20}},
        {P::adpTopCenter, {284, 20}},
        {P::adpTopRight, {537, 20}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaceDialog(c.position, in), c.origin) << static_cast<int>(c.position);
}

TEST(DialogPlacement, HalvesOfOddSizesGoToTheEvenNeighbour) {
    // 801 / 2 = 400.5 -> 400, 803 / 2 = 401.5 -> 402; the window's half likewise.
    EXPECT_EQ(PlaceDialog(P::adpCenter, {.screenWidth = 801,
                                         .screenHeight = 803,
                                         .width = 3,
                                         .height = 5,
                                         .captionHeight = 0,
                                         .leftOffset = 0,
                                         .topOffset = 0}),
              (DialogOrigin{400 - 2, 402 - 2}));
}

std::vector<int> Sorted(std::vector<int> orders) {
    ExchangeSortByOrder(orders, [](int o) { return o; });
    return orders;
}

TEST(PageOrder, SortsByOrderAsTheExchangeSortDoes) {
    EXPECT_EQ(Sorted({10, 50, 0}), (std::vector<int>{0, 10, 50}));
    // Equal keys: the exchange sort's own order, which is not a stable one. Entries carry a
    // letter: two pages of Order 3, then one of Order 1.
    std::vector<std::pair<int, char>> pages = {{3, 'a'}, {3, 'b'}, {1, 'c'}};
    ExchangeSortByOrder(pages, [](const auto& p) { return p.first; });
    std::string tags;
    for (const auto& p : pages) tags += p.second;
    EXPECT_EQ(tags, "cba");  // 'a' and 'b' changed places
}

TEST(PageSequence, NextBackAndSkipping) {
    std::vector<bool> skip = {false, true, false, false};
    PageSequence pages(4, [&](int i) { return skip[static_cast<std::size_t>(i)]; });
    EXPECT_EQ(pages.ShowFirst(), 0);
    EXPECT_TRUE(pages.IsFirstPage());
    EXPECT_FALSE(pages.GoNext());
    EXPECT_EQ(pages.Current(), 2);  // 1 passed over
    EXPECT_TRUE(!pages.IsFirstPage() && !pages.IsLastPage());
    pages.GoBack();
    EXPECT_EQ(pages.Current(), 0);
    ASSERT_FALSE(pages.GoNext());
    ASSERT_FALSE(pages.GoNext());
    EXPECT_TRUE(pages.IsLastPage());
    EXPECT_TRUE(pages.GoNext());  // Next on the last page finishes
    EXPECT_EQ(pages.Current(), 3);
}

TEST(PageSequence, SkippedEndsFirstPagesAndOnePageWizards) {
    // The only page after the current one asks to be skipped: Next finishes.
    std::vector<bool> skip = {false, false, true};
    PageSequence pages(3, [&](int i) { return skip[static_cast<std::size_t>(i)]; });
    ASSERT_EQ(pages.ShowFirst(), 0);
    ASSERT_FALSE(pages.GoNext());
    EXPECT_TRUE(pages.GoNext());
    EXPECT_EQ(pages.Current(), 1);
    EXPECT_FALSE(pages.IsLastPage());  // not the last index, though Next finishes

    // A skipped first page: the second one is first, and Back stays there.
    skip = {true, false, false};
    PageSequence later(3, [&](int i) { return skip[static_cast<std::size_t>(i)]; });
    EXPECT_EQ(later.ShowFirst(), 1);
    EXPECT_TRUE(later.IsFirstPage());
    later.GoBack();
    EXPECT_EQ(later.Current(), 1);

    // Every page skipped: nothing to show.
    skip = {true, true, true};
    PageSequence none(3, [&](int i) { return skip[static_cast<std::size_t>(i)]; });
    EXPECT_EQ(none.ShowFirst(), std::nullopt);

    PageSequence one(1, {});
    EXPECT_EQ(one.ShowFirst(), 0);
    EXPECT_TRUE(one.IsFirstPage() && one.IsLastPage());
    EXPECT_TRUE(one.GoNext());
}

TEST(StatusTexts, TheNewestShowsAndTheWindowHidesWhenNoneIsLeft) {
    StatusTextStack texts;
    EXPECT_EQ(texts.Push("Reading file information..."), "Reading file information...");
    EXPECT_EQ(texts.Push("Logging onto remote server"), "Logging onto remote server");
    EXPECT_EQ(texts.Pop(), "Reading file information...");
    EXPECT_EQ(texts.Pop(), std::nullopt);
    EXPECT_EQ(texts.Pop(), std::nullopt);  // a hide without a show
    EXPECT_EQ(texts.Size(), 0u);
}

TEST(DriveRequirements, IncludedGroupsAddToTheirDrives) {
    DriveGroup root{.destination = "C:\\Program Files\\Tecladix", .included = true, .size = 1000, .children = {}};
    DriveGroup help{.destination = "d:\\Help", .included = true, .size = 300, .children = {}};
    DriveGroup extras{.destination = "C:\\Extras", .included = false, .size = 50, .children = {}};
    DriveGroup underExtras{.destination = "E:\\Deep", .included = true, .size = 7, .children = {}};
    DriveGroup network{.destination = "\\\\server\\share", .included = true, .size = 99, .children = {}};
    extras.children = {&underExtras};
    root.children = {&help, &extras, &network};

    EXPECT_EQ(DriveRequirements(root), (std::vector<DriveNeed>{{'C', 1000}, {'D', 300}}));
    help.included = false;  // unticked: its drive keeps a row with nothing required
    EXPECT_EQ(DriveRequirements(root), (std::vector<DriveNeed>{{'C', 1000}, {'D', 0}}));
    extras.included = true;  // now its children count too
    EXPECT_EQ(DriveRequirements(root), (std::vector<DriveNeed>{{'C', 1050}, {'D', 0}, {'E', 7}}));
}

TEST(DriveRequirements, ListHeightGrowsToThreeRowsThenStops) {
    EXPECT_EQ(DriveListHeight(1), 43);
    EXPECT_EQ(DriveListHeight(2), 61);
    EXPECT_EQ(DriveListHeight(3), 61);
    EXPECT_EQ(DriveListHeight(25), 61);
}

}  // namespace
}  // namespace install

namespace install {
namespace {

TEST(BackdropBands, EveryDirectionRunsFromItsEdge) {
    const Rgb blue{0, 0, 255}, black{0, 0, 0};
    using D = TBackdropDirection;
    struct Case {
        D direction;
        BandRect firstBand, lastBand;
        std::size_t count;
    };
    // A 512 x 256 area: two pixels per band across, one down.
    const Case cases[] = {
        {D::bdUp, {0, 0, 512, 1, blue}, {0, 255, 512, 256, black}, 256},
        {D::bdDown, {0, 0, 512, 1, black}, {0, 255, 512, 256, blue}, 256},
        {D::bdLeft, {0, 0, 2, 256, blue}, {510, 0, 512, 256, black}, 256},
        {D::bdRight, {0, 0, 2, 256, black}, {510, 0, 512, 256, blue}, 256},
        // Mirrored: 128 steps from both edges, the last pair meeting in the middle.
        {D::bdHorzOut, {0, 0, 512, 1, blue}, {0, 128, 512, 129, black}, 256},
        {D::bdHorzIn, {0, 0, 512, 1, black}, {0, 128, 512, 129, blue}, 256},
        {D::bdVertIn, {0, 0, 2, 256, blue}, {256, 0, 258, 256, black}, 256},
        {D::bdVertOut, {0, 0, 2, 256, black}, {256, 0, 258, 256, blue}, 256},
    };
    for (const Case& c : cases) {
        const std::vector<BandRect> bands = BackdropBands(c.direction, 512, 256, blue, black);
        ASSERT_EQ(bands.size(), c.count) << static_cast<int>(c.direction);
        EXPECT_EQ(bands.front(), c.firstBand) << static_cast<int>(c.direction);
        EXPECT_EQ(bands.back(), c.lastBand) << static_cast<int>(c.direction);
    }
    // The mirror of the first band is at the far edge, in the same colour.
    const auto out = BackdropBands(D::bdHorzOut, 512, 256, blue, black);
    EXPECT_EQ(out[1], (BandRect{0, 255, 512, 256, blue}));
    // A middle step: band 128 of 256 is 128 / 255 of the way.
    EXPECT_EQ(BackdropBands(D::bdUp, 512, 256, blue, black)[128].colour, (Rgb{0, 0, 255 - 128 * 255 / 255}));
    EXPECT_TRUE(BackdropBands(D::bdUp, 0, 256, blue, black).empty());
}

}  // namespace
}  // namespace install

#include <set>

#include "install/wizard/nearest_folder.h"

namespace install {
namespace {

TEST(NearestExistingFolder, WalksUpToAFolderThatExists) {
    const std::set<std::string> folders = {"C:", "C:\\Program Files", "D:\\"};
    const auto isFolder = [&](const std::string& p) { return folders.count(p) > 0; };
    EXPECT_EQ(NearestExistingFolder("C:\\Program Files", isFolder), "C:\\Program Files");
    EXPECT_EQ(NearestExistingFolder("C:\\Program Files\\Tecladix 2.0\\Ajuda", isFolder), "C:\\Program Files");
    EXPECT_EQ(NearestExistingFolder("C:\\Nada\\Mais", isFolder), "C:");
    EXPECT_EQ(NearestExistingFolder("E:\\x", isFolder), "");
    EXPECT_EQ(NearestExistingFolder("semBarra", isFolder), "");
    EXPECT_EQ(NearestExistingFolder("", isFolder), "");
}

}  // namespace
}  // namespace install
