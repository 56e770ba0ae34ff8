// Buying and wearing hair and body skins on the shop's skin screen, through the real scene.
#include <gmock/gmock.h>

#include "engine/EngineTestSupport.h"
#include "ui/ShopFixture.h"

namespace {

using engine_test::PrintTo;

using testing::Contains;
using testing_support::ShopGame;
using testing_support::Wallet;

enum class Part { Hair, Body };

// The hair and body buttons sit on separate pages, so a body path can be pressed only once the
// special tab is open.
std::string ButtonPath(Part part, int index) {
    return part == Part::Hair ? "Skins/Hair/Hair" + std::to_string(index)
                              : "Skins/Outfit/Body" + std::to_string(index);
}

struct PressCase {
    std::string name;
    Part part;
    int index;
    int coins;
    // What the press leaves.
    bool bought;
    int coinsAfter;
    // The owned skins are a bit mask in which bit n stands for skin n: 1 | 4 means skins 0 and 2.
    int ownedAfter;
    // Counts the common click only; a purchase plays the "Skin" sound instead and is checked on
    // its own.
    int clicks;
};

class ShopSkinPressTest : public ShopGame, public testing::WithParamInterface<PressCase> {
protected:
    // The shop opens on the hair page, so only a body case has to change tabs.
    void OpenPage(Part part) {
        if (part == Part::Body) {
            Tap("Skins/TabSpecial");
        }
    }
};

TEST_P(ShopSkinPressTest, AnUnownedSkinIsBoughtOnlyWithTwoHundredCoins) {
    const PressCase& c = GetParam();
    // The fields left out keep their defaults, so only skin 0 of each kind is owned before the
    // press.
    OpenShop({.coins = c.coins});
    OpenPage(c.part);
    // Taken after OpenPage, because the tab makes the same click and would be counted for body
    // cases.
    const int clicksBefore = CountSfx("common_button");

    Tap(ButtonPath(c.part, c.index));

    const nlohmann::json shop = Shop();
    const nlohmann::json& kind = shop[c.part == Part::Hair ? "hair" : "body"];
    EXPECT_EQ(profile().m_coin, c.coinsAfter);
    EXPECT_EQ(c.part == Part::Hair ? profile().m_SkinHairUnlocked : profile().m_SkinBodyUnlocked,
              c.ownedAfter);
    EXPECT_EQ(kind["worn"], c.bought ? c.index : 0);
    EXPECT_EQ(shop["popupNotEnoughCoin"], !c.bought);
    EXPECT_EQ(kind["buttons"][c.index]["priceTag"], !c.bought);
    EXPECT_EQ(CountSfx("common_button") - clicksBefore, c.clicks);
    EXPECT_EQ(CountSfx("Skin"), c.bought ? 1 : 0);
    const auto bought = Events("skin");
    // An assertion and not an expectation, since bought[0] below must not be read from an empty
    // list.
    ASSERT_EQ(bought.size(), c.bought ? 1U : 0U);
    if (c.bought) {
        EXPECT_EQ(bought[0]["button"], c.part == Part::Hair ? "HairSkin" : "BodySkin");
        EXPECT_EQ(bought[0]["index"], c.index);
        EXPECT_EQ(bought[0]["bought"], true);
        EXPECT_EQ(bought[0]["coin"], c.coinsAfter);
    }
    // Too poor: nothing is saved; bought: the save file holds the purchase at once.
    EXPECT_EQ(std::filesystem::exists(SavePath()), c.bought);
    const std::string worn = c.part == Part::Hair ? HairSkinName(c.bought ? c.index : 0)
                                                  : BodySkinName(c.bought ? c.index : 0);
    // The preview lists the hair and the body skin together, so only the kind that was pressed is
    // looked for.
    EXPECT_THAT(shop["preview"], Contains(worn));
}

// 199 and 200 coins sit on either side of the price, and 201 shows that exactly 200 is taken. Body
// 3 ends with 1 | 8 = 9, hair 5 with 1 | 32 = 33.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopSkinPressTest,
    testing::Values(
        // A hair press without the coins is silent; a body press clicks.
        PressCase{"HairAt199OpensThePopupSilently", Part::Hair, 2, 199, false, 199, 1, 0},
        PressCase{"BodyAt199ClicksAndOpensThePopup", Part::Body, 3, 199, false, 199, 1, 1},
        PressCase{"HairAt200IsBoughtLeavingNothing", Part::Hair, 2, 200, true, 0, 1 | 4, 0},
        PressCase{"BodyThreeAt200SetsBitThree", Part::Body, 3, 200, true, 0, 1 | 8, 0},
        PressCase{"HairFiveAt201LeavesOne", Part::Hair, 5, 201, true, 1, 1 | 32, 0}),
    testing_support::CaseName{});

struct OwnedCase {
    std::string name;
    int selectedBefore;
    int pressed;
};

class ShopOwnedSkinTest : public ShopGame, public testing::WithParamInterface<OwnedCase> {};

TEST_P(ShopOwnedSkinTest, AnOwnedSkinIsWornFreeAndStillSavedDressedAndSounded) {
    const OwnedCase& c = GetParam();
    // 1 | 2 | 8 = 11 owns skins 0, 1 and 3. With 150 coins, less than the price, a press wrongly
    // treated as a purchase could not succeed.
    OpenShop({.coins = 150, .hairOwned = 1 | 2 | 8});
    profile().m_SkinHairSelected = c.selectedBefore;
    // The selection was written straight into the profile, so the buttons are refreshed to match
    // it before the press.
    skins().RefreshHair();

    Tap(ButtonPath(Part::Hair, c.pressed));

    EXPECT_EQ(profile().m_coin, 150);
    EXPECT_EQ(profile().m_SkinHairUnlocked, 1 | 2 | 8);
    EXPECT_EQ(profile().m_SkinHairSelected, c.pressed);
    // The sound is expected even when the skin was already worn, as in the 3 to 3 case.
    EXPECT_EQ(CountSfx("Skin"), 1);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    const nlohmann::json shop = Shop();
    EXPECT_THAT(shop["preview"], Contains(HairSkinName(c.pressed)));
    // Exactly the worn skin shows the selected look.
    for (const auto& button : shop["hair"]["buttons"]) {
        const bool worn = button["index"] == c.pressed;
        EXPECT_EQ(button["selected"], worn) << button;
        EXPECT_EQ(button["look"], worn ? "SkinSelected" : "SkinNormal") << button;
    }
    // Starting again reads the save file, which shows that the press stored the selection and left
    // the coins alone.
    Start().Tick(2);
    EXPECT_EQ(profile().m_SkinHairSelected, c.pressed);
    EXPECT_EQ(profile().m_coin, 150);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopOwnedSkinTest,
                         testing::Values(OwnedCase{"AnotherOwnedSkin", 0, 3},
                                         OwnedCase{"TheSkinAlreadyWorn", 3, 3},
                                         OwnedCase{"BackToTheDefault", 1, 0}),
                         testing_support::CaseName{});

TEST_F(ShopGame, ShopANewProfileOwnsAndWearsSkinZeroOfEachKindWithoutPriceTags) {
    OpenShop();
    Tap("Skins/TabSpecial");
    const nlohmann::json shop = Shop();
    for (const char* kind : {"hair", "body"}) {
        EXPECT_EQ(shop[kind]["owned"], nlohmann::json::array({0})) << kind;
        EXPECT_EQ(shop[kind]["worn"], 0) << kind;
        for (const auto& button : shop[kind]["buttons"]) {
            const bool first = button["index"] == 0;
            EXPECT_EQ(button["priceTag"], !first) << kind << button;
            EXPECT_EQ(button["selected"], first) << kind << button;
        }
    }
    // JSON arrays compare in order, so this fixes body before hair for an untouched profile; after
    // the purchases in the hero test the hair comes first.
    EXPECT_EQ(shop["preview"], nlohmann::json::array({BodySkinName(0), HairSkinName(0)}));
}

TEST_F(ShopGame, ShopABoughtSkinKeepsItsTagHiddenWhenTheShopOpensAgain) {
    OpenShop({.coins = 400});
    Tap("Skins/TabSpecial");
    Tap(ButtonPath(Part::Body, 4));
    LeaveShop();
    ShowShop();
    Tap("Skins/TabSpecial");
    EXPECT_EQ(Shop()["body"]["buttons"][4]["priceTag"], false);
    // Skin 5 is the contrast: the 200 coins left would pay for it, yet it keeps its tag because it
    // is not owned.
    EXPECT_EQ(Shop()["body"]["buttons"][5]["priceTag"], true);
    EXPECT_EQ(profile().m_coin, 200);
}

TEST_F(ShopGame, ShopTheHeroOfEveryLevelAfterwardsWearsTheSelection) {
    // Two skins at 200 each use up exactly these coins. The hair is pressed first, while its page
    // is still the one shown.
    OpenShop({.coins = 400});
    Tap(ButtonPath(Part::Hair, 2));
    Tap("Skins/TabSpecial");
    Tap(ButtonPath(Part::Body, 5));
    LeaveShop();
    EXPECT_EQ(LevelHeroWears(), nlohmann::json::array({HairSkinName(2), BodySkinName(5)}));

    // And after the game is started again from the save file.
    Start().Tick(2);
    // The hero is looked up again in the restarted game, so its skins must come from the saved
    // selection.
    EXPECT_EQ(LevelHeroWears(), nlohmann::json::array({HairSkinName(2), BodySkinName(5)}));
}

TEST_F(ShopGame, ShopTheTabsShowOnePageEachAndClick) {
    OpenShop();
    EXPECT_EQ(Shop()["page"], "normal");
    Tap("Skins/TabSpecial");
    EXPECT_EQ(Shop()["page"], "special");
    Tap("Skins/TabNormal");
    EXPECT_EQ(Shop()["page"], "normal");
    // The shop's opening click and one per tab.
    EXPECT_EQ(CountSfx("common_button"), 3);
}

TEST_F(ShopGame, ShopThePopupTakesThePressesMeantForTheSkinsBeneathIt) {
    OpenShop({.coins = 0});
    Tap(ButtonPath(Part::Hair, 1));
    ASSERT_EQ(Shop()["popupNotEnoughCoin"], true);
    // With 500 coins a press that got through would buy the skin, so only the popup can account
    // for the unchanged balance.
    profile().m_coin = 500;

    Tap(ButtonPath(Part::Hair, 5));

    EXPECT_EQ(profile().m_coin, 500);
    EXPECT_EQ(profile().m_SkinHairUnlocked, 1);
    Tap("NotEnoughCoin/Panel/Close");
    EXPECT_EQ(Shop()["popupNotEnoughCoin"], false);
    // The same press as before, now with the popup closed, must succeed; this shows that the
    // earlier one was aimed at a working button.
    Tap(ButtonPath(Part::Hair, 5));
    EXPECT_EQ(profile().m_SkinHairUnlocked, 1 | 32);
}

TEST_F(ShopGame, ShopAPressOnTheShopNeverReachesTheDrawAreaBeneathIt) {
    OpenShop();
    probe().RunStep({{"tap", "Canvas/DrawArea"}});
    Tap("Title");
    EXPECT_FALSE(game().canDraw);
    EXPECT_FALSE(game().IngameMMShow);
    EXPECT_EQ(Shop()["shown"], true);
}

TEST_F(ShopGame, ShopTheCoinLabelFollowsTheBalance) {
    OpenShop({.coins = 7});
    EXPECT_EQ(Shop()["coinText"], "7");
    // The balance is changed behind the shop's back, with no press or purchase, so the label has
    // to pick it up within one frame.
    profile().m_coin = 213;
    probe().Tick();
    EXPECT_EQ(Shop()["coinText"], "213");
}

TEST_F(ShopGame, ShopASkinIndexOutsideTheMaskIsNamedAndNeverBoughtOrWorn) {
    OpenShop({.coins = 500});
    // Shifting a 32-bit 1 by 40 is undefined in C++, so the index has to be refused before the
    // mask is touched. The 500 coins rule out the price as the reason.
    skins().listHairSkin[4]->indexSkin = 40;

    Tap(ButtonPath(Part::Hair, 4));

    EXPECT_EQ(profile().m_coin, 500);
    EXPECT_EQ(profile().m_SkinHairUnlocked, 1);
    EXPECT_EQ(profile().m_SkinHairSelected, 0);
    bool named = false;
    for (const auto& error : Events("error")) {
        // It is enough that one error mentions the number 40; the rest of the wording is left
        // free.
        named = named || error["value"].get<std::string>().find("40") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

}  // namespace
