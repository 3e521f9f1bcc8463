/*
 * Checks how the camera converts between pixels and world units, how points find hit areas, and
 * how sprites become draw commands. The tests share one setup: a 540 by 960 screen and a camera of
 * size 8, which shows 9 by 16 units at 60 pixels per unit. World y grows upward and screen y
 * downward, so expected pixel rows are subtracted from the middle row, 480. Queries and drawing
 * read the scene as it stands; only the tap test steps a frame, to turn a queued event into a
 * touch.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/DrawList.h"
#include "engine/world/HitArea.h"
#include "engine/world/Sprite.h"
#include "engine/world/WorldDrawing.h"

namespace engine {
namespace {

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Of(world).SetSize(540, 960);
        SceneObject& object = world.CreateObject("Main Camera");
        // DrawWorld is given only the world and a list, so the camera it draws through has to be
        // found in the world.
        object.SetTag("MainCamera");
        camera = &object.AddComponent<Camera>();
        camera->SetOrthographicSize(8.0F);
    }

    World world;
    // Points into an object that lives in the world, so it stays valid as long as the world does
    // and is not deleted here.
    Camera* camera = nullptr;
};

TEST_F(WorldTest, CameraMapsTheScreenAroundItsPosition) {
    camera->Object().SetPosition({1.0F, 2.0F, -10.0F});
    // The size is half the visible height: 960 pixels show 16 units.
    EXPECT_FLOAT_EQ(camera->UnitsPerPixel(), 16.0F / 960.0F);
    EXPECT_FLOAT_EQ(camera->Aspect(), 540.0F / 960.0F);
    // The middle pixel maps to the camera's own x and y. The z is 0, not the camera's -10: results
    // lie on the plane of the sprites.
    const Vec3 centre = camera->ScreenToWorld({270.0F, 480.0F});
    EXPECT_FLOAT_EQ(centre.x, 1.0F);
    EXPECT_FLOAT_EQ(centre.y, 2.0F);
    EXPECT_FLOAT_EQ(centre.z, 0.0F);
    // Half the visible width is 8 * 540 / 960 = 4.5 units. Pixel row 0 is the top, so y is 2 + 8 =
    // 10, not 2 - 8.
    const Vec3 topLeft = camera->ScreenToWorld({0.0F, 0.0F});
    EXPECT_FLOAT_EQ(topLeft.x, 1.0F - 4.5F);
    EXPECT_FLOAT_EQ(topLeft.y, 2.0F + 8.0F);
    // The point lies 2 right of and 3 below the camera, so it lands on pixel (390, 660) and must
    // come back from there.
    const Vec2 back = camera->WorldToScreen({3.0F, -1.0F, 0.0F});
    const Vec3 again = camera->ScreenToWorld(back);
    EXPECT_NEAR(again.x, 3.0F, 1e-4F);
    EXPECT_NEAR(again.y, -1.0F, 1e-4F);
    // A size of 0 is ignored and the old one kept; with it the whole screen would shrink to a
    // single point and the mapping could not be inverted.
    camera->SetOrthographicSize(0.0F);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.0F);
}

TEST_F(WorldTest, SpriteBoundsFollowPositionAndScale) {
    SceneObject& parent = world.CreateObject("Board");
    parent.SetLocalScale({2.0F, 2.0F, 1.0F});
    SceneObject& child = parent.CreateChild("Piece");
    // The parent's scale of 2 acts on the offset as well as on the size: (1, 0.5) becomes (2, 1),
    // and 0.5 by 1.5 becomes 1 by 3. These values are exact in binary, so plain equality works.
    child.SetLocalPosition({1.0F, 0.5F, 0.0F});
    Sprite& sprite = child.AddComponent<Sprite>();
    sprite.SetSize({0.5F, 1.5F});
    const WorldBox box = sprite.WorldBounds();
    EXPECT_EQ(box.centre, (Vec2{2.0F, 1.0F}));
    EXPECT_EQ(box.size, (Vec2{1.0F, 3.0F}));
}

TEST_F(WorldTest, PointQueryFindsTheHitAreaThatHoldsThePoint) {
    SceneObject& board = world.CreateObject("Board");
    // The board covers -4 to 4 both ways; the button, centred at y 6, covers x -1 to 1 and y 5.5
    // to 6.5. They do not overlap, so each point has one possible answer.
    board.AddComponent<BoxHitArea>().SetSize({8.0F, 8.0F});
    SceneObject& other = world.CreateObject("Button");
    other.SetPosition({0.0F, 6.0F, 0.0F});
    other.AddComponent<BoxHitArea>().SetSize({2.0F, 1.0F});

    struct Case {
        Vec3 point;
        SceneObject* expected;
    };
    // The edge belongs to the area: (4, 4) hits and 4.01 misses. The last point shows that depth
    // is ignored, since z 5 still finds the board.
    const Case cases[] = {
        {{0.0F, 0.0F, 0.0F}, &board}, {{3.99F, -3.99F, 0.0F}, &board},
        {{4.0F, 4.0F, 0.0F}, &board}, {{4.01F, 0.0F, 0.0F}, nullptr},
        {{0.5F, 6.4F, 0.0F}, &other}, {{0.0F, 7.0F, 0.0F}, nullptr},
        {{0.0F, 0.0F, 5.0F}, &board},
    };
    for (const Case& test : cases) {
        const std::optional<PointHit> hit = QueryPoint(world, test.point);
        EXPECT_EQ(hit ? hit->object : nullptr, test.expected)
            << test.point.x << ", " << test.point.y;
        if (hit) {
            // The hit reports the point asked for, z included, and not one moved onto the area.
            EXPECT_EQ(hit->point, test.point);
        }
    }
    // Switching the object off is enough to take its area out of queries at once; no frame runs in
    // between.
    board.SetActive(false);
    EXPECT_FALSE(QueryPoint(world, {0.0F, 0.0F, 0.0F}).has_value());
}

// Follows a tap the whole way: world point to pixel, queued event, touch, back to a world point,
// and last to the board's own coordinates.
TEST_F(WorldTest, InjectedTapBecomesAHitOnTheBoardAtTheTappedPoint) {
    SceneObject& board = world.CreateObject("Board");
    board.SetPosition({0.0F, -1.0F, 0.0F});
    board.AddComponent<BoxHitArea>().SetSize({8.0F, 8.0F});
    // The tap a player makes at the centre of cell (5, 2) of the board.
    const Vec2 screen = camera->WorldToScreen({1.5F, -2.5F, 0.0F});
    Input& input = Input::Of(world);
    input.Push(TouchEvent(1, PointerAction::Down, screen));
    // The pushed event becomes a touch in its Began phase only when a frame takes it from the
    // queue.
    world.StepFrame();

    ASSERT_EQ(input.TouchCount(), 1U);
    ASSERT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    const Vec3 point = camera->ScreenToWorld(input.GetTouch(0).position);
    const std::optional<PointHit> hit = QueryPoint(world, point);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &board);
    // Taking away the board's position gives coordinates that do not depend on where the board
    // stands. The trip through pixels costs some precision, hence the tolerance.
    const Vec3 local = hit->point - board.Position();
    EXPECT_NEAR(local.x, 1.5F, 1e-4F);
    EXPECT_NEAR(local.y, -1.5F, 1e-4F);
}

TEST_F(WorldTest, OverlappingAreasGoToTheSpriteDrawnOnTop) {
    SceneObject& low = world.CreateObject("Low");
    low.AddComponent<BoxHitArea>();
    // Both areas cover the origin, so only the sprites' order can decide. 5 beats 1, even though
    // the other object was created later.
    low.AddComponent<Sprite>().SetOrder(5);
    SceneObject& high = world.CreateObject("High");
    high.AddComponent<BoxHitArea>();
    high.AddComponent<Sprite>().SetOrder(1);
    EXPECT_EQ(QueryPoint(world, {})->object, &low);
}

TEST_F(WorldTest, SpritesDrawByOrderWhereTheCameraSeesThem) {
    camera->SetBackground(Color::FromBytes(10, 20, 30));
    // Created first but given the higher order, so it must come second in the list; drawing in
    // order of creation would fail here.
    SceneObject& top = world.CreateObject("Top");
    Sprite& topSprite = top.AddComponent<Sprite>();
    topSprite.SetOrder(2);
    topSprite.SetColour(Color::FromBytes(255, 0, 0, 128));
    SceneObject& bottom = world.CreateObject("Bottom");
    bottom.SetPosition({1.0F, 1.0F, 0.0F});
    Sprite& bottomSprite = bottom.AddComponent<Sprite>();
    bottomSprite.SetSize({2.0F, 1.0F});
    // Fully transparent, so it adds no command: the list holds two, not three.
    world.CreateObject("Hidden").AddComponent<Sprite>().SetOpacity(0.0F);

    DrawList list;
    DrawWorld(world, list);
    EXPECT_EQ(list.clearColour, (DrawColour{10, 20, 30, 255}));
    ASSERT_EQ(list.commands.size(), 2U);
    const auto& first = std::get<DrawQuad>(list.commands[0]);
    const auto& second = std::get<DrawQuad>(list.commands[1]);
    EXPECT_EQ(second.colour, (DrawColour{255, 0, 0, 128}));
    const float perUnit = 960.0F / 16.0F;
    // The bottom sprite is 2 by 1 units around (1, 1). Its left edge at x 0 falls on pixel 270 and
    // its top edge at y 1.5 on row 480 - 90 = 390. The destination starts at the top left corner,
    // while sprites are placed by their centre.
    EXPECT_FLOAT_EQ(first.destination.w, 2.0F * perUnit);
    EXPECT_FLOAT_EQ(first.destination.h, perUnit);
    EXPECT_FLOAT_EQ(first.destination.x, 270.0F + 0.0F * perUnit);
    EXPECT_FLOAT_EQ(first.destination.y, 480.0F - 1.5F * perUnit);
    // No size was set for this sprite, and it is drawn one unit wide around the origin: from -0.5,
    // or pixel 240.
    EXPECT_FLOAT_EQ(second.destination.x, 270.0F - 0.5F * perUnit);
}

TEST_F(WorldTest, TiledSpriteRepeatsItsPictureFromTheLowerLeft) {
    SceneObject& board = world.CreateObject("Board");
    Sprite& sprite = board.AddComponent<Sprite>();
    sprite.SetPicture(Picture::Solid("tile", 100, 100, 0xFF808080U));
    sprite.SetSize({3.0F, 3.0F});
    // The sprite spans -1.5 to 1.5. A first tile of 2 units reaches 0.5, which leaves one unit,
    // half a tile, for the second in each direction.
    sprite.SetTileSize({2.0F, 2.0F});
    DrawList list;
    DrawWorld(world, list);
    // Two tiles a side, the second ones cut to the sprite: full, right half, upper half, corner.
    ASSERT_EQ(list.commands.size(), 4U);
    const float perUnit = 960.0F / 16.0F;
    // The lower left tile comes first. Its top edge is at y 0.5, which is row 450.
    const auto& first = std::get<DrawQuad>(list.commands[0]);
    EXPECT_FLOAT_EQ(first.destination.x, 270.0F - 1.5F * perUnit);
    EXPECT_FLOAT_EQ(first.destination.y, 480.0F - 0.5F * perUnit);
    EXPECT_FLOAT_EQ(first.destination.w, 2.0F * perUnit);
    // Cut to one unit wide, it shows the left 50 of the picture's 100 columns at full height. The
    // picture is cut, not squeezed.
    const auto& right = std::get<DrawQuad>(list.commands[1]);
    EXPECT_FLOAT_EQ(right.destination.w, perUnit);
    EXPECT_FLOAT_EQ(right.source.x, 0.0F);
    EXPECT_FLOAT_EQ(right.source.w, 50.0F);
    EXPECT_FLOAT_EQ(right.source.h, 100.0F);
    const auto& top = std::get<DrawQuad>(list.commands[2]);
    // The upper tile shows the lower half of the picture.
    EXPECT_FLOAT_EQ(top.source.y, 50.0F);
    EXPECT_FLOAT_EQ(top.source.h, 50.0F);
    EXPECT_FLOAT_EQ(top.destination.y, 480.0F - 1.5F * perUnit);
    EXPECT_FLOAT_EQ(top.destination.h, perUnit);
}

}  // namespace
}  // namespace engine
