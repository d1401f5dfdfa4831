// The field and operation tables of the runtime's widgets, animators, audio, cameras and renderers,
// and the readers of the asset kinds they name in assets.json.
#include "engine/ModelTypes.h"

#include <cmath>
#include <filesystem>
#include <initializer_list>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/ContentFile.h"
#include "engine/Geometry.h"
#include "engine/MeshCatalogue.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Tracks.h"
#include "engine/Ui.h"

namespace ws {
namespace {

// ---- Reading catalogue entries ------------------------------------------------------------------

// Each entry is an object (a kind listed by names only hands its parser {}); a key that the kind
// does not know is an error, so that a misspelt one is caught.
bool entryKeys(const Json& entry, std::initializer_list<std::string_view> known, std::string_view what,
               LoadContext& ctx) {
    // This test has to come before the loop, because the iterator's key() below is defined only
    // for objects; an array or a number would throw there instead of giving a load error.
    if (!entry.is_object()) return ctx.fail(std::string("an object describing ") + std::string(what), entry);
    // Stops at the first unknown key, so one misspelling is reported at a time. For an audio clip,
    // {"lenght": 2} matches neither "length" nor "file" and fails with "a key of an audio clip
    // (length, file)" as the expected text and "lenght" as the text found.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        bool ok = false;
        for (std::string_view k : known)
            ok = ok || it.key() == k;
        if (!ok) {
            std::string keys;
            for (std::string_view k : known)
                keys += (keys.empty() ? "" : ", ") + std::string(k);
            return ctx.failText("a key of " + std::string(what) + " (" + keys + ")", "\"" + it.key() + "\"");
        }
    }
    return true;
}

// Parsers point ctx.field at the key they read; the next entry must not inherit it.
class FieldRestore {
public:
    // Copies the field's text on entry, and the destructor puts it back on each way out of the
    // parser, errors included. A return such as "return reject(...)" evaluates its call before the
    // destructor runs, so the error still sees the key that was being read.
    explicit FieldRestore(LoadContext& ctx) : ctx_(ctx), field_(ctx.field) {}
    ~FieldRestore() { ctx_.field = field_; }

private:
    // Held by reference, so the guard must not outlive the context; the parsers keep it as a local
    // variable for that reason.
    LoadContext& ctx_;
    std::string field_;
};

// Records the error and gives no asset.
std::shared_ptr<Asset> reject(LoadContext& ctx, std::string_view expected, const Json& found) {
    // The result of fail is dropped because the parsers return a pointer, not a bool. This lets
    // them record an error and leave in a single statement.
    ctx.fail(expected, found);
    return nullptr;
}

// For errors where what was found is not one JSON value, such as two keys that exclude each other
// or a message from the sound reader.
std::shared_ptr<Asset> rejectText(LoadContext& ctx, std::string_view expected, std::string_view found) {
    ctx.failText(expected, found);
    return nullptr;
}

// Reads entry[key] when present, naming the key in an error.
template <class T>
bool readKey(const Json& entry, const std::string& key, T& out, LoadContext& ctx,
             const std::string& prefix = "") {
    // An absent key counts as success and leaves out untouched, so the caller's starting value is
    // the default. A true result therefore does not show that the key was there; a caller that
    // needs the key must test contains itself, as the "equals" of an integer transition does.
    if (!entry.contains(key)) return true;
    // The field is saved and put back here, on failure too, so that several reads in a row don't
    // disturb each other. The prefix replaces the current field and is not appended to it: prefix
    // "events[2]." with key "time" gives "events[2].time".
    std::string field = ctx.field;
    ctx.field = prefix + key;
    bool ok = Codec<T>::read(out, entry[key], ctx);
    ctx.field = field;
    return ok;
}

bool readLength(const Json& entry, const std::string& key, float& out, LoadContext& ctx,
                const std::string& prefix = "") {
    // The range test below also runs when the key is absent, so the default already in out has to
    // be a finite number of 0 or more. On failure out may hold the refused value, which is why
    // callers drop the whole asset.
    if (!readKey(entry, key, out, ctx, prefix)) return false;
    // The isfinite test refuses NaN and infinity, and infinity would otherwise pass the
    // comparison. Exactly 0 is allowed.
    if (std::isfinite(out) && out >= 0.0f) return true;
    // readKey has already put the old field back by now, so the key must be named again for the
    // range error.
    std::string field = ctx.field;
    ctx.field = prefix + key;
    ctx.fail("a length of 0 seconds or more", entry[key]);
    ctx.field = field;
    return false;
}

// Textures come after the kinds that name them when the catalogue is read in key order; a name
// not read yet then stands for itself, and it is checked once textures are read first.
std::shared_ptr<Texture> textureNamed(const Json& j, LoadContext& ctx, const std::string& key) {
    // Leaves ctx.field at the key when it returns; the parsers that call this hold a FieldRestore
    // that undoes it.
    ctx.field = key;
    if (!j.is_string()) {
        ctx.fail("the name of a texture", j);
        return nullptr;
    }
    std::string name = j.get<std::string>();
    // Looks in the catalogue first, so that users of one name share one texture. With no catalogue
    // in the context the search is skipped and the name is taken as it is.
    if (auto t = ctx.assets ? ctx.assets->find<Texture>(name) : nullptr) return t;
    // One texture or more in the catalogue means that the textures have been read, so a name not
    // found is a mistake. With a count of 0 the two cases can't be told apart, and the name is
    // accepted.
    if (ctx.assets && ctx.assets->count(Texture::kKind) > 0) {
        ctx.fail("the name of a texture in the catalogue's textures", j);
        return nullptr;
    }
    // This texture carries only its name and is not added to the catalogue here. Two sprites that
    // name the same unread texture therefore get two separate objects with equal names.
    auto t = std::make_shared<Texture>();
    t->setName(name);
    return t;
}

// sprites: a name, or {"texture": a texture's name}.
std::shared_ptr<Asset> parseSprite(const Json& entry, LoadContext& ctx) {
    FieldRestore restore(ctx);
    auto s = std::make_shared<Sprite>();
    if (!entryKeys(entry, {"texture"}, "a sprite", ctx)) return nullptr;
    // The assignment inside the condition stores the texture and tests it at once: null means that
    // textureNamed has already recorded the error. Without the key the sprite keeps the texture it
    // was constructed with.
    if (entry.contains("texture") && !(s->texture = textureNamed(entry["texture"], ctx, "texture")))
        return nullptr;
    return s;
}

// materials: {"shader": a built-in shader (default "Standard"), "texture": the main texture
// ("_MainTex"), "tiling": [x, y] (default [1, 1]), "offset": [x, y], "color": [r, g, b, a]}.
std::shared_ptr<Asset> parseMaterial(const Json& entry, LoadContext& ctx) {
    FieldRestore restore(ctx);
    auto m = std::make_shared<Material>();
    if (!entryKeys(entry, {"shader", "texture", "tiling", "offset", "color"}, "a material", ctx))
        return nullptr;
    // Shader and tiling start from the new material's own values, so setting them again below
    // changes nothing when their keys are absent. They pass through local variables because the
    // material takes them by setters, while color is read straight into its member.
    const Shader* shader = &m->shader();
    glm::vec2 tiling = m->mainTextureScale();
    glm::vec2 offset(0.0f);
    if (!readKey(entry, "shader", shader, ctx) || !readKey(entry, "tiling", tiling, ctx) ||
        !readKey(entry, "offset", offset, ctx) || !readKey(entry, "color", m->color, ctx))
        return nullptr;
    // The pointer began as the address of a reference, which is never null, so a null here can
    // only have come from reading the "shader" key. That is why entry["shader"] can be used in the
    // error without testing for the key.
    if (!shader) {
        ctx.field = "shader";
        ctx.fail(Codec<const Shader*>::name(), entry["shader"]);
        return nullptr;
    }
    // Nothing is set until the four plain keys have been read. The texture comes last, and if its
    // name fails, the half-filled material is simply released on return.
    m->setShader(shader);
    m->setMainTextureScale(tiling);
    m->setTextureOffset(Material::kMainTexture, offset);
    if (entry.contains("texture")) {
        auto t = textureNamed(entry["texture"], ctx, "texture");
        if (!t) return nullptr;
        m->setMainTexture(std::move(t));
    }
    return m;
}

// audio: a name (a silent clip of no length), {"length": seconds} (a silent clip of that length),
// or {"file": a .wav or .ogg file in the content folder}, whose length is the sound's own.
std::shared_ptr<Asset> parseAudioClip(const Json& entry, LoadContext& ctx) {
    FieldRestore restore(ctx);
    auto c = std::make_shared<AudioClip>();
    if (!entryKeys(entry, {"length", "file"}, "an audio clip", ctx)) return nullptr;
    // Without a file nothing is opened and the sound stays as constructed; only the length, if
    // given, is filled in. A bad length has already been reported by readLength when null is
    // returned.
    if (!entry.contains("file")) return readLength(entry, "length", c->length, ctx) ? c : nullptr;
    ctx.field = "file";
    // The mere presence of both keys is refused, whatever their values, so {"length": 0, "file":
    // ...} fails too. The error is placed on "file".
    if (entry.contains("length"))
        return rejectText(ctx, "either \"length\" or \"file\" (a file's sound has its own length)", "both");
    std::filesystem::path file;
    if (!contentFile(entry["file"], ctx, file)) return nullptr;
    std::string error;
    if (!readAudioFile(file, c->sound, error))
        return rejectText(ctx, "a mono or stereo WAV or Ogg Vorbis sound", error + " in " + file.string());
    // The samples of all channels are counted together, so dividing by the channels gives the
    // count per channel, and dividing that by the rate gives seconds. For example 44100 stereo
    // samples at 44100 per second are 22050 per channel, or 0.5 seconds. The cast comes before the
    // last division so that this fraction is kept. Channels and rate must not be 0 after a
    // successful read.
    c->length = static_cast<float>(c->sound.samples.size() / c->sound.channels) / c->sound.rate;
    return c;
}

// animations: {"length": seconds, "loop": true/false, "events": [{"time": seconds within the
// length, "call": an operation of a component on the animated object, "args": [...]}],
// "tracks": [...] (Tracks.h)}.
std::shared_ptr<Asset> parseAnimationClip(const Json& entry, LoadContext& ctx) {
    FieldRestore restore(ctx);
    auto c = std::make_shared<AnimationClip>();
    // The length has to be read before the events, since each event's time is checked against it
    // further down.
    if (!entryKeys(entry, {"length", "loop", "events", "tracks"}, "an animation clip", ctx) ||
        !readLength(entry, "length", c->length, ctx) || !readKey(entry, "loop", c->loop, ctx))
        return nullptr;
    if (entry.contains("tracks") && !readTracks(entry["tracks"], *c, ctx)) return nullptr;
    // Events are optional; a clip without them is finished here, with its tracks already read.
    if (!entry.contains("events")) return c;
    const Json& events = entry["events"];
    ctx.field = "events";
    if (!events.is_array()) return reject(ctx, "a list of events", events);
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        std::string at = "events[" + std::to_string(i) + "].";
        // Until a single key is picked out, errors about the event as a whole, such as an unknown
        // key, are placed at "events[i].". Each later check sets the field again, because readKey
        // restores it to this value.
        ctx.field = at;
        AnimationEvent ev;
        if (!entryKeys(e, {"time", "call", "args"}, "an animation event", ctx) ||
            !readLength(e, "time", ev.time, ctx, at) || !readKey(e, "call", ev.call, ctx, at))
            return nullptr;
        ctx.field = at + "time";
        // An event exactly at the end is allowed: in a clip of 2 seconds a time of 2 passes and
        // 2.1 is refused.
        if (ev.time > c->length) return reject(ctx, "a time within the clip's length", e["time"]);
        ctx.field = at + "call";
        // A missing "call" arrives here as well, as an empty name, because readKey accepts absent
        // keys. value() then supplies a null to show in the error, where indexing a constant
        // object by a missing key would not be allowed.
        if (ev.call.empty()) return reject(ctx, "the name of an operation", e.value("call", Json()));
        if (e.contains("args")) {
            ctx.field = at + "args";
            if (!e["args"].is_array()) return reject(ctx, "a list of arguments", e["args"]);
            ev.args = callArgs(e["args"].get<std::vector<Json>>());
        }
        c->events.push_back(std::move(ev));
    }
    // Events are kept in time order whatever their order in the catalogue. The sort is stable, so
    // events at the same time keep their written order: A at 1, B at 0.5 and C at 1 become B, A,
    // C. Sorting after the loop also keeps the indices in error messages equal to the positions in
    // the entry.
    std::stable_sort(c->events.begin(), c->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return c;
}

// A state named by a key of a transition or of the controller; -1 with the error when it has none.
int stateNamed(const AnimatorController& c, const Json& entry, const char* key, LoadContext& ctx,
               const std::string& prefix) {
    // The field stays on this key after the return, so a caller that goes on to check another key
    // has to set it again.
    ctx.field = prefix + key;
    const Json& j = entry[key];
    // A value that is not a string and a name that no state has both end as -1, and so share one
    // error. Callers store the index, not the name, so the order of the states must not change
    // once this has been used.
    int i = j.is_string() ? c.stateIndex(j.get<std::string>()) : -1;
    if (i < 0) ctx.fail("the name of one of the controller's states", j);
    return i;
}

// controllers: {"states": [{"name": text, "clip": an animation clip, or "length": seconds,
// "loop": true/false (the clip's own unless given), "next": the state that follows one that does
// not loop}], "default": a state (the first unless given), "triggers": [{"trigger": text, "from":
// a state (any when absent), "to": a state}], "integers": [{"parameter": text, "equals": integer,
// "from": a state (any when absent), "to": a state}]}.
std::shared_ptr<Asset> parseController(const Json& entry, LoadContext& ctx) {
    FieldRestore restore(ctx);
    auto c = std::make_shared<AnimatorController>();
    if (!entryKeys(entry, {"states", "default", "triggers", "integers"}, "an animator controller", ctx))
        return nullptr;
    // One branch is a temporary, so the conditional yields a copy of the list, which the reference
    // keeps alive until the function ends. A missing key becomes null and fails the array test
    // below, like any other wrong value.
    const Json& states = entry.contains("states") ? entry["states"] : Json();
    ctx.field = "states";
    if (!states.is_array() || states.empty()) return reject(ctx, "a list of one state or more", states);
    // Names first, so that "next" may name a later state.
    for (size_t i = 0; i < states.size(); ++i) {
        std::string at = "states[" + std::to_string(i) + "].";
        ctx.field = at;
        AnimatorState s;
        if (!entryKeys(states[i], {"name", "clip", "length", "loop", "next"}, "a state", ctx) ||
            !readKey(states[i], "name", s.name, ctx, at))
            return nullptr;
        ctx.field = at + "name";
        // The search covers only the states added so far, so a repeated name is reported at its
        // later use: with Idle, Run, Idle the error is at "states[2].name". Names must be unique
        // because "next", "default" and the transitions find a state by name alone.
        if (s.name.empty() || c->stateIndex(s.name) >= 0)
            return reject(ctx, "a name that no other state has", states[i].value("name", Json()));
        c->states.push_back(std::move(s));
    }
    // The second pass can rely on the first having added exactly one state per entry, so index i
    // means the same state in both lists. No state is added from here on, which keeps the
    // reference s valid.
    for (size_t i = 0; i < states.size(); ++i) {
        const Json& e = states[i];
        AnimatorState& s = c->states[i];
        std::string at = "states[" + std::to_string(i) + "].";
        ctx.field = at + "clip";
        if (e.contains("clip") && e.contains("length"))
            return rejectText(ctx, "either a clip or a length", "both");
        if (!readKey(e, "clip", s.clip, ctx, at) || !readLength(e, "length", s.length, ctx, at))
            return nullptr;
        // The clip's length and loop are copied, not looked up later, so the clip must be complete
        // by the time the controller is read.
        if (s.clip) {
            s.length = s.clip->length;
            s.loop = s.clip->loop;
        }
        // Read after the clip's values are copied, so that an explicit "loop" wins: a looping clip
        // with "loop": false gives a state that does not loop. Read any earlier, the clip would
        // overwrite it.
        if (!readKey(e, "loop", s.loop, ctx, at)) return nullptr;
        // All the names are known by now, so a state may name an earlier state, a later one or
        // itself.
        if (e.contains("next") && (s.next = stateNamed(*c, e, "next", ctx, at)) < 0) return nullptr;
    }
    if (entry.contains("default") && (c->defaultState = stateNamed(*c, entry, "default", ctx, "")) < 0)
        return nullptr;
    // Both lists share one loop because their entries differ only in the name of the parameter key
    // and in the extra "equals".
    for (const char* list : {"triggers", "integers"}) {
        if (!entry.contains(list)) continue;
        const Json& ts = entry[list];
        bool onTrigger = std::string_view(list) == "triggers";
        ctx.field = list;
        if (!ts.is_array()) return reject(ctx, "a list of transitions", ts);
        for (size_t i = 0; i < ts.size(); ++i) {
            const Json& t = ts[i];
            std::string at = std::string(list) + "[" + std::to_string(i) + "].";
            ctx.field = at;
            // An absent "from" leaves -1, which stands for any state. A "from" that is present but
            // unknown also yields -1 from stateNamed, and so it is refused below before it could
            // be taken for "any".
            int from = -1, to = -1;
            if (onTrigger
                    ? !entryKeys(t, {"trigger", "from", "to"}, "a trigger transition", ctx)
                    : !entryKeys(t, {"parameter", "equals", "from", "to"}, "an integer transition", ctx))
                return nullptr;
            if (t.contains("from") && (from = stateNamed(*c, t, "from", ctx, at)) < 0) return nullptr;
            if ((to = stateNamed(*c, t, "to", ctx, at)) < 0) return nullptr;
            std::string name;
            const char* key = onTrigger ? "trigger" : "parameter";
            // stateNamed moved the field to "to", so it is set again before the parameter's name
            // is checked. Missing, unreadable and empty names are all refused.
            ctx.field = at + key;
            if (!t.contains(key) || !readKey(t, key, name, ctx, at) || name.empty())
                return reject(ctx, "a parameter name", t.value(key, Json()));
            if (onTrigger) {
                // The values are matched to members by position. Both indices are plain integers,
                // so swapping from and to would still compile and would reverse the transition.
                c->triggers.push_back({name, from, to});
            } else {
                int equals = 0;
                ctx.field = at + "equals";
                // The presence test is needed because readKey accepts an absent key, which would
                // silently turn the transition into a comparison with 0.
                if (!t.contains("equals")) return reject(ctx, "an integer to compare with", Json());
                if (!readKey(t, "equals", equals, ctx, at)) return nullptr;
                // With Run as state 1, {"parameter": "speed", "equals": 2, "to": "Run"} is stored
                // as {"speed", 2, -1, 1}. Three integers stand in a row here, so their order
                // matters.
                c->integers.push_back({name, equals, from, to});
            }
        }
    }
    return c;
}

// ---- Component tables ---------------------------------------------------------------------------

template <class R>
void rendererFields(TypeBuilder<R>& b) {
    using Materials = std::vector<std::shared_ptr<Material>>;
    // The member belongs to the base Renderer, and its pointer has that type even when reached
    // through a derived class. The cast turns it into a pointer to a member of R, the type this
    // builder describes.
    b.field("materials", static_cast<Materials R::*>(&Renderer::materials),
            "the materials the mesh is drawn with");
}

void registerUi(Registry& r) {
    r.enumeration<MovementType>("MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    // The numbers run row by row, three to a row, so a value is 3 times the row plus the column:
    // MiddleRight is 3 * 1 + 2 = 5.
    r.enumeration<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                             {"UpperCenter", 1},
                                             {"UpperRight", 2},
                                             {"MiddleLeft", 3},
                                             {"MiddleCenter", 4},
                                             {"MiddleRight", 5},
                                             {"LowerLeft", 6},
                                             {"LowerCenter", 7},
                                             {"LowerRight", 8}});
    r.enumeration<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    // The position goes through its getter and setter, while the anchors, pivot and size are
    // written straight to their members.
    r.component<RectTransform>("RectTransform")
        .property<glm::vec2>(
            "anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition(); },
            [](RectTransform& t, glm::vec2 v) { t.setAnchoredPosition(v); },
            "position of the pivot from the anchor point, in canvas units")
        .field("anchorMin", &RectTransform::anchorMin,
               "the lower-left anchor, as a fraction of the parent's rectangle from 0 to 1")
        .field("anchorMax", &RectTransform::anchorMax,
               "the upper-right anchor; apart from anchorMin, the rectangle stretches with its parent")
        .field("pivot", &RectTransform::pivot,
               "the point of the rectangle that sits at its position, from 0 to 1")
        .field("sizeDelta", &RectTransform::sizeDelta,
               "width and height in canvas units, added to the anchors' span where they part");
    r.component<Text>("Text")
        .field("text", &Text::text, "the text shown")
        .field("color", &Text::color, "the text's colour")
        .field("fontSize", &Text::fontSize, "the size of the letters")
        .field("alignment", &Text::alignment, "where the text sits in its rectangle, across and down")
        .field("wrap", &Text::wrap, "whether lines break between words to stay within the rectangle")
        .op("setText", &Text::setText);
    // Writing "fillAmount" and calling the "setFillAmount" operation both go through the same
    // setter, so the two can't come to differ.
    r.component<Image>("Image")
        .field("sprite", &Image::sprite, "the picture shown")
        .field("color", &Image::color, "tint of the picture")
        .field("fillMethod", &Image::fillMethod, "how a part of the picture is shown: across, up or round")
        .field("fillOrigin", &Image::fillOrigin,
               "where the fill starts: 0 left or bottom, 1 right or top; round: 0 bottom, 1 right, 2 top, 3 "
               "left")
        .field("fillClockwise", &Image::fillClockwise, "whether a round fill turns clockwise")
        .property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); },
            [](Image& i, float v) { i.setFillAmount(v); },
            "how much of the picture is shown, from 0 to 1, for bars")
        .op("setFillAmount", &Image::setFillAmount);
    r.component<Button>("Button")
        .field("interactable", &Button::interactable, "whether the button can be pressed")
        .field("normalColor", &Button::normalColor, "tint of the button while it can be pressed")
        .field("highlightedColor", &Button::highlightedColor,
               "tint of the button while the pointer is over it")
        .field("pressedColor", &Button::pressedColor, "tint of the button while it is held down")
        .field("disabledColor", &Button::disabledColor, "tint of the button while it cannot be pressed")
        .field("onClick", &Button::onClick, "the calls made when the button is pressed")
        .op("press", &Button::press);
    // Set while the widget is not live (as the loader does), values change without their events.
    r.component<Slider>("Slider")
        .field("interactable", &Slider::interactable, "whether the player can move the slider")
        .field("fillRect", &Slider::fillRect, "the bar that stretches from the left end to the value")
        .field("handleRect", &Slider::handleRect, "the knob that stands at the value")
        .property<float>(
            "minValue", [](const Slider& s) { return s.minValue(); },
            [](Slider& s, float v) { s.setMinValue(v, s.isActiveAndEnabled()); }, "the value at the left end")
        .property<float>(
            "maxValue", [](const Slider& s) { return s.maxValue(); },
            [](Slider& s, float v) { s.setMaxValue(v, s.isActiveAndEnabled()); },
            "the value at the right end")
        .property<bool>(
            "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
            [](Slider& s, bool v) { s.setWholeNumbers(v, s.isActiveAndEnabled()); },
            "whether the value moves in whole steps")
        .property<float>(
            "value", [](const Slider& s) { return s.value(); },
            [](Slider& s, float v) { s.isActiveAndEnabled() ? s.setValue(v) : s.setValueWithoutNotify(v); },
            "the value now")
        .field("onValueChanged", &Slider::onValueChanged, "the calls made as the value changes")
        .op("setValue", &Slider::setValue)
        .op("slideTo", &Slider::slideTo);
    r.component<InputField>("InputField")
        .field("interactable", &InputField::interactable, "whether the player can type in the field")
        .field("characterLimit", &InputField::characterLimit,
               "the most characters the field holds; 0 or less: no limit")
        .field("textComponent", &InputField::textComponent, "the text that shows what is typed")
        .field("placeholder", &InputField::placeholder, "what is shown while the field is empty")
        .property<std::string>(
            "text", [](const InputField& f) { return f.text(); },
            [](InputField& f, std::string v) {
                // The same rule as for the slider's value: only a live field announces the change,
                // so loading a scene does not run the onValueChanged calls. Only one branch is
                // evaluated, so moving from v in both is fine.
                f.isActiveAndEnabled() ? f.setText(std::move(v)) : f.setTextWithoutNotify(std::move(v));
            },
            "the text in the field")
        .field("onValueChanged", &InputField::onValueChanged, "the calls made as the text changes")
        .field("onEndEdit", &InputField::onEndEdit, "the calls made when typing ends")
        .op("setText", &InputField::setText)
        .op("enter", &InputField::enter)
        .op("focus", &InputField::focus)
        .op("type", &InputField::type)
        .op("backspace", &InputField::backspace)
        .op("submit", &InputField::submit);
    r.component<ScrollRect>("ScrollRect")
        .field("horizontal", &ScrollRect::horizontal, "whether the content scrolls sideways")
        .field("vertical", &ScrollRect::vertical, "whether the content scrolls up and down")
        .field("movementType", &ScrollRect::movementType,
               "what happens at the edges: unrestricted, elastic or clamped")
        .field("elasticity", &ScrollRect::elasticity, "seconds an elastic edge takes to spring back")
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity, "canvas units one wheel step scrolls")
        .field("content", &ScrollRect::content, "the rectangle that scrolls")
        .field("viewport", &ScrollRect::viewport, "the rectangle the content is seen through")
        .property<glm::vec2>(
            "normalizedPosition", [](const ScrollRect& s) { return s.normalizedPosition(); },
            [](ScrollRect& s, glm::vec2 v) { s.setNormalizedPosition(v); },
            "scroll position from 0 to 1 on each axis")
        .field("onValueChanged", &ScrollRect::onValueChanged, "the calls made as the view scrolls");
    r.component<Mask>("Mask").field("showMaskGraphic", &Mask::showMaskGraphic,
                                    "whether the mask's own picture is drawn");
    // Has no fields or operations of its own; it is registered so that an object can carry it by
    // name.
    r.component<RectClip>("RectClip");
}

void registerAnimation(Registry& r) {
    r.assetKind(AnimationClip::kKind, parseAnimationClip);
    r.assetKind(AnimatorController::kKind, parseController);
    // "state" reads the current state; setting it plays that state.
    r.component<Animator>("Animator")
        .property<std::shared_ptr<AnimatorController>>(
            "controller", [](const Animator& a) { return a.controller(); },
            [](Animator& a, std::shared_ptr<AnimatorController> c) { a.setController(std::move(c)); },
            "the controller: states with their lengths, parameters and clip events")
        .field("speed", &Animator::speed, "how fast states play (1 is normal speed; below 0 counts as 0)")
        .property<std::string>(
            "state", [](const Animator& a) { return a.currentState(); },
            [](Animator& a, std::string s) { a.play(s); },
            "the state playing now; setting it plays that state")
        .op("play", &Animator::play)
        .op("setTrigger", &Animator::setTrigger)
        .op("resetTrigger", &Animator::resetTrigger)
        .op("setInteger", &Animator::setInteger);
    // The cast picks the play that takes a clip's name, because the address of an overloaded
    // member function is ambiguous without a target type.
    r.component<Animation>("Animation")
        .field("clip", &Animation::clip, "the clip played")
        .field("clips", &Animation::clips, "the clips this animation can play by name")
        .field("playAutomatically", &Animation::playAutomatically,
               "whether the clip plays as the object wakes")
        .op("play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::play))
        .op("stop", &Animation::stop);
}

// In the setter of "isPlaying" below, the result of play is cast to void so that both branches of
// the conditional have the same type, as stop returns nothing.
void registerAudio(Registry& r) {
    r.assetKind(AudioClip::kKind, parseAudioClip);
    r.component<AudioListener>("AudioListener")
        .property<float>(
            "volume", [](const AudioListener& l) { return l.volume(); },
            [](AudioListener& l, float v) { l.setVolume(v); }, "the global volume, from 0 to 1");
    // "isPlaying" reads whether the clip plays; setting it plays or stops.
    r.component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip, "the sound played")
        .field("pitch", &AudioSource::pitch, "playback speed and pitch (1 is normal)")
        .field("volume", &AudioSource::volume, "loudness from 0 to 1")
        .field("loop", &AudioSource::loop, "whether the clip starts again when it ends")
        .field("playOnAwake", &AudioSource::playOnAwake,
               "plays the clip each time the source is enabled, as pooled objects need")
        .field("spatial", &AudioSource::spatial,
               "heard from where it stands, quieter far from the listener; false: the same everywhere")
        .field("minDistance", &AudioSource::minDistance, "metres within which it plays at full volume")
        .field("maxDistance", &AudioSource::maxDistance, "metres past which it is not heard")
        .property<bool>(
            "isPlaying", [](const AudioSource& s) { return s.isPlaying(); },
            [](AudioSource& s, bool on) { on ? (void)s.play() : s.stop(); },
            "whether the source is playing now; setting it plays or stops")
        .op("play", &AudioSource::play)
        .op("playOneShot", &AudioSource::playOneShot)
        .op("stop", &AudioSource::stop);
    r.component<ClickSound>("ClickSound").op("click", &ClickSound::click);
}

void registerRender(Registry& r) {
    // Sprites and materials look textures up by name through textureNamed, which returns the
    // catalogue's own texture only if it has been read by then.
    r.assetKind(Texture::kKind, parseTexture);
    r.assetKind(Sprite::kKind, parseSprite);
    r.assetKind(Heightmap::kKind, parseHeightmap);  // before meshes, which draw them
    r.assetKind(Mesh::kKind, parseMesh);
    r.assetKind(Material::kKind, parseMaterial);
    r.component<Camera>("Camera").field("fieldOfView", &Camera::fieldOfView,
                                        "vertical field of view in degrees");
    // The sky's values read as plain fields of the component.
    auto light = r.component<WorldLight>("WorldLight");
    // The colours live in the sky inside the component, and a pointer to a member of Sky can't
    // serve as a field of WorldLight, so each becomes a property that goes through l.sky. The
    // accessors capture member by value, since they are used after this function has returned;
    // light is captured by reference because the helper itself is called only here.
    auto colour = [&light](const char* name, glm::vec3 Sky::*member, const char* meaning) {
        light.property<glm::vec3>(
            name, [member](const WorldLight& l) { return l.sky.*member; },
            [member](WorldLight& l, glm::vec3 v) { l.sky.*member = v; }, meaning);
    };
    colour("sunColor", &Sky::sunColor, "the sun's (or the moon's) light, [r, g, b]");
    colour("skyAmbient", &Sky::skyAmbient, "light from the sky on faces turned up");
    colour("groundAmbient", &Sky::groundAmbient, "light from the ground on faces turned down");
    colour("zenith", &Sky::zenith, "the sky's colour overhead");
    colour("horizon", &Sky::horizon, "the sky's colour at the horizon, which the fog takes");
    colour("ground", &Sky::ground, "the sky's colour below the horizon");
    // Written out by hand because the colour helper accepts only members of type glm::vec3, and
    // the fog's density is a float.
    light.property<float>(
        "fogDensity", [](const WorldLight& l) { return l.sky.fogDensity; },
        [](WorldLight& l, float v) { l.sky.fogDensity = v; }, "how thick the fog is, per metre");
    // The builder is kept in a variable because rendererFields takes it by non-constant reference,
    // which can't bind to the temporary a chained call would begin with. Its type also tells the
    // template which renderer R is.
    auto mesh = r.component<MeshRenderer>("MeshRenderer");
    rendererFields(mesh);
    mesh.field("mesh", &MeshRenderer::mesh, "the mesh drawn, by its name in the catalogue");
    auto skinned = r.component<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    rendererFields(skinned);
    skinned.field("mesh", &SkinnedMeshRenderer::mesh, "the mesh drawn, by its name in the catalogue");
}

}  // namespace

// The only function here that other source files can call, since the rest is in the unnamed
// namespace. A new table or asset kind takes effect only when one of these four functions
// registers it.
void registerModelTypes(Registry& r) {
    registerUi(r);
    registerAnimation(r);
    registerAudio(r);
    registerRender(r);
}

}  // namespace ws
