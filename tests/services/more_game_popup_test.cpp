// The cross-promotion popup on screen: built from its template under the helper, shown over the
// game's canvases with a picture served by a loopback server, clicked and closed through the pointer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "../engine/test_folder.h"
#include "engine/canvas.h"
#include "engine/framebuffer.h"
#include "engine/graphics.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/texture.h"
#include "engine/ui_input.h"
#include "engine/url_opener.h"
#include "loopback_http_server.h"
#include "services/more_game_popup.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

using Pixel = engine::Framebuffer::Pixel;

constexpr Pixel kLeft{20, 150, 160, 255};   // the picture's left half
constexpr Pixel kRight{240, 140, 30, 255};  // its right half
constexpr engine::Color kTable{0.1f, 0.5f, 0.2f, 1.f};

// A 340 x 170 picture, two colours side by side, as PNG bytes.
std::string FixturePng(int w = 340, int h = 170) {
    engine::Framebuffer fb(w, h);
    uint8_t* p = fb.data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Pixel c = x < w / 2 ? kLeft : kRight;
            uint8_t* px = p + (static_cast<size_t>(y) * w + x) * 4;
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = c.a;
        }
    }
    engine::testing::TestFolder folder;
    EXPECT_TRUE(engine::SavePng(fb, folder / "p.png"));
    std::ifstream in(folder / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Near(Pixel a, Pixel b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

engine::headless::Harness::Config ScreenConfig(int width, int height) {
    auto config = ServicesFixture::MakeConfig();
    config.width = width;
    config.height = height;
    config.delta = 1.0 / 60.0;
    return config;
}

struct Orientation {
    const char* name;
    int width;
    int height;
};

// A game-like scene: a background canvas drawn behind the world, the main canvas with the table's
// colour and a page on it, and the helper with its popup.
class MoreGamePopupTest : public ::testing::TestWithParam<Orientation> {
protected:
    MoreGamePopupTest()
        : f_(engine::PlatformKind::Android, ServicesFixture::DefaultSettings(),
             ScreenConfig(GetParam().width, GetParam().height)),
          ui_(f_.harness().world(), f_.harness().input()),
          graphics_(f_.harness().engine(), f_.harness().resources()) {
        ServiceEnvironment::Current().data_folder = folder_.path();
        engine::UrlOpener::SetCurrent(&opener_);
        engine::World& world = f_.harness().world();
        engine::Scene& scene = world.CreateScene("Game");
        world.SetActiveScene(&scene);
        const bool wide = GetParam().width > GetParam().height;
        const engine::Vector2 reference = wide ? engine::Vector2{1280.f, 720.f} : engine::Vector2{720.f, 1280.f};
        background_ = Canvas(scene, "BackgroundCanvas", -100, reference);
        main_ = Canvas(scene, "MainCanvas", 0, reference);
        page_ = world.CreateObject("Page", main_);
        auto* rect = page_->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0.f, 0.f});
        rect->SetAnchorMax({1.f, 1.f});
        page_->AddComponent<engine::Image>()->SetColor(kTable);
        helper_ = &f_.StartHelper();
        helper_->MutableSettings().url_moregame = server_.Url("/:more_Web/index");
        helper_->SetMoreGamePick([](int) { return 0; });
    }
    ~MoreGamePopupTest() override { engine::UrlOpener::SetCurrent(nullptr); }

    engine::Object* Canvas(engine::Scene& scene, const char* name, int order, engine::Vector2 reference) {
        engine::Object* o = f_.harness().world().CreateObjectIn(scene, name);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::Canvas>()->SetSortingOrder(order);
        o->AddComponent<engine::CanvasScaler>()->SetReferenceResolution(reference);
        return o;
    }

    void ServeOne(const std::string& png) {
        LoopbackHttpServer::Route image;
        image.body = png;
        server_.SetRoute("/a.png", image);
        LoopbackHttpServer::Route list;
        list.body = R"({"content_list":[{"app_id":"5","material_link":")" + server_.Url("/a.png") +
                    R"(","link_url_aos":"market://details?id=5","link_url_ios":"https://apps.example/5",)"
                    R"("update_date":"2024-05-01 10:00:00"}]})";
        server_.SetRoute("/:more_Web/index", list);
    }
    bool Load(float width) {
        helper_->Init_MoreGame(width);
        for (int i = 0; i < 2000; ++i) {
            f_.harness().Step();
            if (helper_->isLoadedMoreGame() && !helper_->isLoadingMoreGame()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

    const MoreGamePopup& Popup() const { return *helper_->popupMoreGame(); }
    engine::Rect ScreenRect(const engine::Object& o) const { return o.GetComponent<engine::RectTransform>()->screenRect(); }
    Pixel PixelAt(engine::Vector2 p) {
        return f_.harness().engine().framebuffer().At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Shoot(const std::string& name) {
        f_.harness().Step();
        const auto dir = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(f_.harness().Screenshot(dir / (name + "_" + GetParam().name + ".png")));
    }

    engine::testing::TestFolder folder_;
    LoopbackHttpServer server_;
    engine::RecordingUrlOpener opener_;
    ServicesFixture f_;
    engine::UiInput ui_;
    engine::Graphics graphics_;
    engine::Object* background_ = nullptr;
    engine::Object* main_ = nullptr;
    engine::Object* page_ = nullptr;
    KV_AppHelper* helper_ = nullptr;
};

TEST_P(MoreGamePopupTest, ShownOverThePageWithItsPictureThenClickedAndClosedByThePointer) {
    ServeOne(FixturePng());
    helper_->Init_MoreGame(680);
    ASSERT_NE(helper_->popupMoreGame(), nullptr);
    const engine::Object* root = Popup().root();
    EXPECT_EQ(root->parent(), &helper_->object()) << "built under the helper";
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(helper_->isShowMoreGame());
    // The template's width stays at 680.
    EXPECT_EQ(Popup().imageRect()->sizeDelta(), (engine::Vector2{680.f, 340.f}));

    ASSERT_TRUE(Load(680));
    EXPECT_EQ(helper_->popupMoreGame()->root(), root) << "built once";
    helper_->ShowPopup_MoreGame();
    ASSERT_TRUE(helper_->isShowMoreGame());
    // The last child of the first canvas that draws over the world, not of the background's.
    EXPECT_EQ(root->parent(), main_);
    EXPECT_EQ(main_->child(main_->childCount() - 1), root);
    // 680 wide, its height following the 340 x 170 picture.
    EXPECT_EQ(Popup().imageRect()->sizeDelta(), (engine::Vector2{680.f, 340.f}));

    Shoot("more_game_popup");
    const engine::Rect picture = ScreenRect(Popup().image()->object());
    const engine::Rect close = ScreenRect(*Popup().closeButton());
    const engine::Vector2 centre = picture.center();
    EXPECT_TRUE(Near(PixelAt({centre.x - picture.width / 4, centre.y}), kLeft)) << "the picture's left half";
    EXPECT_TRUE(Near(PixelAt({centre.x + picture.width / 4, centre.y}), kRight)) << "the picture's right half";
    // The whole picture on screen.
    EXPECT_GE(picture.x, 0.f);
    EXPECT_GE(picture.y, 0.f);
    EXPECT_LE(picture.x + picture.width, static_cast<float>(GetParam().width));
    EXPECT_LE(picture.y + picture.height, static_cast<float>(GetParam().height));
    const Pixel cross_side = PixelAt({close.x + 4, close.y + close.height / 2});
    EXPECT_GT(cross_side.r, 150);
    EXPECT_LT(cross_side.g, 90) << "the close button's red";
    // Inside the picture, on screen; the table around the popup is dimmed by the backdrop.
    EXPECT_GE(close.x, picture.x);
    EXPECT_LE(close.x + close.width, picture.x + picture.width + 0.5f);
    EXPECT_LE(close.y + close.height, picture.y + picture.height + 0.5f);
    const Pixel outside = PixelAt({4.f, 4.f});
    EXPECT_LT(outside.g, static_cast<int>(kTable.g * 255 * 0.6f)) << "the backdrop dims the page";
    EXPECT_GT(outside.g, 0) << "the page still shows through";

    // A tap on the picture opens the Android store page and leaves the popup open.
    f_.harness().Tap({centre.x - picture.width / 4, centre.y});
    EXPECT_EQ(opener_.opened(), std::vector<std::string>{"market://details?id=5"});
    EXPECT_TRUE(helper_->isShowMoreGame());
    // A tap on the backdrop does nothing; the close button hides it and puts it back home.
    f_.harness().Tap({4.f, 4.f});
    EXPECT_TRUE(helper_->isShowMoreGame());
    f_.harness().Tap(close.center());
    EXPECT_FALSE(helper_->isShowMoreGame());
    EXPECT_EQ(root->parent(), &helper_->object());
    EXPECT_EQ(opener_.opened().size(), 1u);
    Shoot("more_game_popup_closed");
    EXPECT_TRUE(Near(PixelAt(centre), {26, 128, 51, 255})) << "the page again";
}

// Another width sets the picture's width; the height follows the picture: 500 / 340 x 170 = 250.
TEST_P(MoreGamePopupTest, AnotherWidthKeepsThePicturesAspect) {
    ServeOne(FixturePng());
    ASSERT_TRUE(Load(500));
    EXPECT_EQ(Popup().imageRect()->sizeDelta(), (engine::Vector2{500.f, 340.f}));
    helper_->ShowPopup_MoreGame();
    EXPECT_EQ(Popup().imageRect()->sizeDelta(), (engine::Vector2{500.f, 250.f}));
}

INSTANTIATE_TEST_SUITE_P(Screens, MoreGamePopupTest,
                         ::testing::Values(Orientation{"portrait", 1080, 1920}, Orientation{"landscape", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

// A helper going away while its popup is shown takes the popup with it: nothing is left on the
// canvas whose buttons would call a helper that is gone.
TEST(MoreGamePopupLife, AShownPopupGoesWithTheHelper) {
    ServicesFixture f;
    engine::World& world = f.harness().world();
    world.SetActiveScene(&world.CreateScene("Game"));
    engine::Object* canvas = world.CreateObject("MainCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    KV_AppHelper& helper = f.StartHelper();
    helper.Init_MoreGame(680);
    ASSERT_NE(helper.popupMoreGame(), nullptr);
    ASSERT_TRUE(helper.popupMoreGame()->Show(engine::Texture::FromPixels(2, 1, std::vector<uint8_t>(8, 255)), 680));
    EXPECT_EQ(canvas->childCount(), 1u);
    world.Destroy(&helper.object());
    f.harness().Step();
    EXPECT_EQ(canvas->childCount(), 0u);
}

}  // namespace
}  // namespace PJ::Helper::Test
