/*
 * Adds the online widgets to menus that already exist. BuildMap and BuildGame both stop unless
 * FacebookManager::OnlineEnabled allows them, then register the templates, hang strips and buttons
 * on the menus they find, build the sign-in panel and reorder the canvas last. Each button handler
 * keeps a Ref or looks up a static reference, and tests it when clicked. SignedInSwitch components
 * placed on parents decide which of the new objects show in each sign-in state.
 */
#include "game/online/ui/OnlineUiBuilder.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/display/AvatarManager.hpp"
#include "game/online/display/FriendAvatar.hpp"
#include "game/online/display/Greetings.hpp"
#include "game/online/display/LeadboardManager.hpp"
#include "game/online/display/LeadboardObject.hpp"
#include "game/online/display/Offlineleadboard.hpp"
#include "game/online/display/PlayerAvatar.hpp"
#include "game/online/ui/SignInPanel.hpp"
#include "game/online/ui/SignedInSwitch.hpp"
#include "game/progress/map/MapPath.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/BackButton.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuWidgets.hpp"
#include "game/progress/menus/SettingHandel.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec2;

/// Friends' pictures draw over the nodes, their stars and the walking marker.
constexpr int kAvatarOrder = 5;
/// Below the level menus' box (900 × 1100 about the centre).
constexpr Vec2 kStripAt{0.0F, -720.0F};
// At 300 high about kStripAt, the strip spans y -870 to -570, 20 units under the box's lower edge
// at -550.
constexpr Vec2 kStripSize{900.0F, 300.0F};

// Builds a round frame with the picture as its child, and a FriendAvatar on the root that points
// at the child's renderer. The scale comes from the frame sprite's width: a sprite 2 units wide
// gets 0.5. A missing sprite or a zero width leaves the scale alone, which also avoids dividing by
// zero.
GameObject& AvatarTemplate(Scene& scene) {
    GameObject& root = scene.CreateObject(AvatarManager::kTemplate);
    auto& frame = root.AddComponent<engine::SpriteRenderer>("button_round_white");
    frame.sortingOrder = kAvatarOrder;
    // About one unit across, the size of a node.
    if (const engine::Sprite* s = scene.engine().Service<engine::SpriteLibrary>().Find(frame.sprite))
        if (const float w = s->worldSize().x; w > 0.0F) root.transform().SetLocalScale({1.0F / w, 1.0F / w, 1.0F});
    GameObject& picture = scene.CreateObject("Image", &root.transform());
    auto& image = picture.AddComponent<engine::SpriteRenderer>();
    // One order above the frame, or the frame could cover the picture.
    image.sortingOrder = kAvatarOrder + 1;
    auto& avatar = root.AddComponent<FriendAvatar>();
    avatar.image = &image;
    avatar.pictureSize = 0.78F;
    return root;
}

// Builds one card of the strip. The LeadboardObject on the root receives pointers to the icon and
// the three labels, so code that fills a card need not search for its children by name.
GameObject& IconTemplate(Scene& scene) {
    GameObject& root = scene.CreateObject(LeadboardManager::kIconTemplate);
    root.AddComponent<engine::UIRect>().Place({0.5F, 1.0F}, {0, 0}, {250, 276});
    // With the pivot in the middle of the upper edge, the card hangs down from its position, 276
    // units deep.
    root.GetComponent<engine::UIRect>()->pivot = {0.5F, 1.0F};
    // A dark card: white names and the player's yellow "YOU" read on it.
    auto& card = root.AddComponent<engine::UIImage>("panel");
    // The card takes no pointer hits, so it does not block what lies behind it.
    card.raycastTarget = false;
    card.color = {0.42F, 0.36F, 0.62F, 1.0F};
    auto& entry = root.AddComponent<LeadboardObject>();
    GameObject& icon = MenuWidgets::Picture(scene, root, "Icon", {0, 30}, {150, 150}, "");
    icon.GetComponent<engine::UIImage>()->color = {0.55F, 0.55F, 0.6F, 1.0F};
    entry.icon = icon.GetComponent<engine::UIImage>();
    entry.place = &MenuWidgets::Label(scene, root, "Place", "", {-92, 108}, {60, 50}, 38.0F);
    entry.place->bold = true;
    entry.playerName = &MenuWidgets::Label(scene, root, "Name", "", {0, -75}, {240, 44}, 34.0F);
    entry.playerName->bold = true;
    entry.score = &MenuWidgets::Label(scene, root, "Score", "", {0, -112}, {240, 40}, 32.0F);
    return root;
}

/// The strip and the offline best score in its place, on a level menu.
void AddStrip(const Scene& scene, GameObject& panel) {
    GameObject& strip = MenuWidgets::Picture(scene, panel, "Leadboard", kStripAt, kStripSize, "panel_dark");
    strip.AddComponent<LeadboardManager>();

    // This parent exists to be switched as a whole: turning it off hides the slot, the caption and
    // the score together.
    GameObject& offline = scene.CreateObject("Offlineleadboard", &panel.transform());
    offline.AddComponent<engine::UIRect>().Place({0.5F, 0.5F}, kStripAt, {600, 170});
    GameObject& slot = MenuWidgets::Picture(scene, offline, "Slot", {0, 0}, {600, 170}, "panel_dark");
    MenuWidgets::Label(scene, slot, "Caption", "Your best score", {0, 38}, {560, 50}, 36.0F);
    engine::Text& score = MenuWidgets::Label(scene, slot, "Score", "", {0, -28}, {560, 70}, 52.0F);
    score.bold = true;
    offline.AddComponent<Offlineleadboard>().label = &score;

    // The switch sits on the panel and not on the offline object. SignedInSwitch drops its
    // subscriptions in OnDisable, so on an object that it turned off itself it would miss the
    // sign-out that should bring the object back.
    auto& sw = panel.AddComponent<SignedInSwitch>();
    // Only the offline score is listed; this switch leaves the strip as it is.
    sw.signedOutOnly.emplace_back(&offline);
}

/// A text field: a light box with the value (left-aligned) and a hint while it is empty.
engine::InputField& Field(const Scene& scene, GameObject& panel, const std::string& name, const std::string& hint,
                          Vec2 at) {
    // The box is 700 wide and both texts are 660, which leaves a margin of 20 on each side.
    GameObject& box = MenuWidgets::Box(scene, panel, name, at, {700, 110}, {0.96F, 0.95F, 0.99F, 1.0F});
    auto& field = box.AddComponent<engine::InputField>();
    // Default for a field; AddSignInPanel raises it to 128 for the password.
    field.characterLimit = 64;
    engine::Text& value = MenuWidgets::Label(scene, box, "Text", "", {0, 0}, {660, 100}, 48.0F);
    value.alignX = engine::TextAlignX::Left;
    value.color = {0.12F, 0.1F, 0.22F, 1.0F};
    engine::Text& placeholder = MenuWidgets::Label(scene, box, "Placeholder", hint, {0, 0}, {660, 100}, 44.0F);
    placeholder.alignX = engine::TextAlignX::Left;
    placeholder.color = {0.45F, 0.43F, 0.55F, 1.0F};
    // The value and the hint overlap in the same area, so the field must know both to show one or
    // the other.
    field.textComponent = &value;
    field.placeholder = &placeholder;
    return field;
}

/// "SignInPanel": hidden until the social client's sign-in opens it.
void AddSignInPanel(const Scene& scene, MenuManager& menus) {
    GameObject& panel = MenuWidgets::Panel(scene, menus.gameObject(), "SignInPanel");
    MenuWidgets::Label(scene, panel, "Title", "Sign in", {0, 440}, {800, 120}, 64.0F);
    auto& manager = panel.AddComponent<AnimationManager>();
    // Back and the Close button below work on the same AnimationManager.
    panel.AddComponent<BackButton>().manager = &manager;
    auto& signIn = panel.AddComponent<SignInPanel>();

    MenuWidgets::Label(scene, panel, "NameCaption", "Account name", {0, 300}, {700, 60}, 38.0F);
    signIn.accountName = &Field(scene, panel, "AccountName", "Your name", {0, 225});
    MenuWidgets::Label(scene, panel, "PasswordCaption", "Password", {0, 120}, {700, 60}, 38.0F);
    signIn.password = &Field(scene, panel, "Password", "Your password", {0, 45});
    signIn.password->contentType = engine::InputField::ContentType::Password;
    signIn.password->characterLimit = 128;
    // The two fields point at each other, so moving to the next field goes round in a ring.
    signIn.accountName->next = signIn.password;
    signIn.password->next = signIn.accountName;

    // The handlers outlive this function, so they copy a Ref that they can test, instead of
    // capturing the local reference.
    const Ref<SignInPanel> handle = &signIn;
    signIn.signInButton = &MenuWidgets::ButtonAt(scene, panel, "SignIn", "Sign in", {0, -120}, [handle] {
        if (handle) handle->SignIn();
    }, {420, 120}, "button_green");
    signIn.createButton = &MenuWidgets::ButtonAt(scene, panel, "CreateAccount", "Create account", {0, -260}, [handle] {
        if (handle) handle->CreateAccount();
    }, {480, 120}, "button_blue");
    signIn.message = &MenuWidgets::Label(scene, panel, "Message", "", {0, -410}, {800, 130}, 38.0F);
    // Messages such as kNoAnswer run to two sentences, so the line has to wrap.
    signIn.message->wrap = true;
    MenuWidgets::IconButton(scene, panel, "Close", "icon_close", {400, 500},
                            [m = Ref<AnimationManager>(&manager)] {
                                if (m) m->CloseMenu();
                            },
                            {120, 120}, "button_round_red");
    // OnEnable sets this too, but it runs only once the panel is shown, and the hook below needs
    // the reference to show it the first time.
    SignInPanel::Instance = &signIn;
    // Without a panel in the scene the sign-in ends at once, so it can be started again.
    FacebookManager::openSignInPanel = [] {
        // The hook is static and captures nothing. It looks up the panel at each call, so it stays
        // usable when another scene builds its own panel.
        if (SignInPanel* p = SignInPanel::Instance.get())
            p->Open();
        else if (FacebookManager* social = FacebookManager::THIS.get())
            social->SignInCancelled();
    };
}

/// Sign-in and sign-out on the settings panel, under its last button.
void AddSettingsButtons(const Scene& scene, MenuManager& menus) {
    // Without a settings panel, or without the SettingHandel that the buttons call, nothing is
    // added.
    GameObject* settings = menus.MenuSettings.get();
    if (settings == nullptr) return;
    auto* links = settings->GetComponent<SettingHandel>();
    if (links == nullptr) return;
    // Starts at -120 and drops 150 for each of the two links found on the panel: none gives -120,
    // one gives -270, both give -420.
    float y = -120.0F;
    for (const char* link : {"Privacy", "Support"})
        if (settings->transform().Find(link) != nullptr) y -= 150.0F;
    const Ref<SettingHandel> handel = links;
    MenuWidgets::ButtonAt(scene, *settings, "SettingfacebookButton", "Sign in", {0, y}, [handel] {
        if (handel) handel->FaceBookLogin();
    }, {420, 120}, "button_blue");
    // Takes the same spot as the sign-in button, and the switch below shows it only while signed
    // in.
    GameObject& signOut = MenuWidgets::ButtonAt(scene, *settings, "SignOut", "Sign out", {0, y}, [handel] {
        if (handel) handel->FaceBookLogout();
    }, {420, 120}, "button_red").gameObject();
    settings->AddComponent<SignedInSwitch>().signedInOnly.emplace_back(&signOut);
}

/// Panels over every button of the canvas, in the order they had.
void RaisePanels(GameObject& canvas) {
    // Iterates over a copy, because SetAsLastSibling reorders the canvas's children during the
    // loop. Taking the panels from front to back keeps their relative order: panel A, button,
    // panel B becomes button, panel A, panel B.
    const std::vector<engine::Transform*> children = canvas.transform().children();
    for (engine::Transform* child : children)
        if (child->gameObject().GetComponent<AnimationManager>() != nullptr) child->SetAsLastSibling();
}

// The card with the player's picture and greeting, visible only while signed in. Its switch sits
// on the canvas, so it keeps listening while the card is off.
void AddPlayerCard(const Scene& scene, GameObject& canvas) {
    // The zero position and size are placeholders; the Place call that follows sets the real ones.
    GameObject& card = MenuWidgets::Picture(scene, canvas, "PlayerCard", {0, 0}, {0, 0}, "panel_dark");
    // Under the top bar on the left, clear of the settings and the prize buttons.
    card.GetComponent<engine::UIRect>()->Place({0.0F, 1.0F}, {250, -290}, {440, 130});
    GameObject& picture = MenuWidgets::Picture(scene, card, "PlayerAvatar", {-150, 0}, {104, 104}, "");
    picture.AddComponent<PlayerAvatar>().image = picture.GetComponent<engine::UIImage>();
    engine::Text& hello = MenuWidgets::Label(scene, card, "Greetings", "", {60, 0}, {300, 110}, 38.0F);
    hello.bold = true;
    hello.gameObject().AddComponent<Greetings>();
    auto& sw = canvas.AddComponent<SignedInSwitch>();
    sw.signedInOnly.emplace_back(&card);
}

}  // namespace

// Registers the build functions under the same constants that they use to name their root objects.
void OnlineUiBuilder::RegisterTemplates(engine::Engine& engine) {
    engine.templates().Register(AvatarManager::kTemplate, AvatarTemplate);
    engine.templates().Register(LeadboardManager::kIconTemplate, IconTemplate);
}

void OnlineUiBuilder::BuildMap(const Scene& scene, MenuManager& menus) {
    engine::Engine& engine = scene.engine();
    if (!FacebookManager::OnlineEnabled(engine)) return;
    // Comes before the managers are added, so the templates they name are already registered when
    // they start.
    RegisterTemplates(engine);
    GameObject& canvas = menus.gameObject();

    // Pictures that no node has a place for wait beside the first one.
    GameObject& avatars = scene.CreateObject("AvatarManager");
    // One unit left of and below node 1: a node at (3, 2) puts the object at (2, 1).
    avatars.transform().SetPosition(MapPath::NodePosition(1) - engine::Vec3{1.0F, 1.0F, 0.0F});
    avatars.AddComponent<AvatarManager>();

    engine::Button& signIn = MenuWidgets::ButtonAt(scene, canvas, "FacebookButton", "Sign in", {0, 0}, [] {
        if (FacebookManager* social = FacebookManager::THIS.get()) social->CallFBLogin();
    }, {360, 110}, "button_blue");
    // ButtonAt placed it at the origin; this anchors it to the middle of the canvas's bottom edge,
    // 95 units up.
    signIn.gameObject().GetComponent<engine::UIRect>()->Place({0.5F, 0.0F}, {0, 95}, {360, 110});
    AddPlayerCard(scene, canvas);

    // A menu that the scene does not have is skipped, and the rest is still built.
    if (GameObject* play = menus.MenuPlay.get()) AddStrip(scene, *play);
    AddSettingsButtons(scene, menus);
    AddSignInPanel(scene, menus);
    // Must stay last: the sign-in button and the player card were added after the menu panels and
    // would otherwise lie over them.
    RaisePanels(canvas);
}

// A level gets no friends' pictures, player card or canvas sign-in button; signing in goes through
// the settings panel here.
void OnlineUiBuilder::BuildGame(const Scene& scene, MenuManager& menus) {
    engine::Engine& engine = scene.engine();
    if (!FacebookManager::OnlineEnabled(engine)) return;
    RegisterTemplates(engine);
    if (GameObject* win = menus.MenuWin.get()) {
        AddStrip(scene, *win);
        // Share runs on the win panel's AnimationManager, so without one there is no button.
        if (auto* manager = win->GetComponent<AnimationManager>())
            MenuWidgets::ButtonAt(scene, *win, "Share", "Share", {0, -150}, [m = Ref<AnimationManager>(manager)] {
                if (m) m->Share();
            }, {420, 120}, "button_blue");
    }
    if (GameObject* failed = menus.MenuFailed.get()) AddStrip(scene, *failed);
    AddSettingsButtons(scene, menus);
    AddSignInPanel(scene, menus);
    RaisePanels(menus.gameObject());
}

}  // namespace bobblimo
