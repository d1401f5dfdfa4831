"""Templates of the gameplay worlds: creatures, people, vehicles, the helicopter, the dressing, the
hunter with his four guns, and the mission controller with its HUD on a 1280 by 720 canvas.

Each function returns (template, meshes, materials, animations, controllers, audio) pieces that the
builder gathers into content/templates and content/assets.json.
"""

from species import DISPLAY, PEOPLE, SPECIES, VEHICLES


class Assets:
    def __init__(self):
        self.meshes, self.materials, self.animations, self.controllers, self.audio = {}, {}, {}, {}, {}
        self.heightmaps = {}

    def mat(self, name, color, shader="Standard"):
        self.materials[name] = {"shader": shader, "color": color}
        return name

    def box(self, name, size):
        self.meshes[name] = {"box": {"size": [round(s, 3) for s in size]}}
        return name

    def sound(self, name, stem):
        """A clip made by tools/sounds, under content/sounds."""
        self.audio[name] = {"file": f"sounds/{stem}.wav"}
        return name

    def sphere(self, name, radius, segments=8, rings=5):
        self.meshes[name] = {"sphere": {"radius": radius, "segments": segments, "rings": rings}}
        return name


def renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": mesh, "materials": [material]}


def part(location, multiplier):
    return {"type": "BodyPartDamage", "location": location, "damageMultiplier": multiplier}


def v3(*xs):
    return [round(x, 3) for x in xs]


MOVES = ["Idle", "Walk", "Run", "Attack"]  # by the AI's "AnimState"


def creature_clips(a, name, s):
    """Idle, walk, run, attack and fall, posed with tracks on the body, the head and the legs."""
    y = s["y"]
    neck = s["neck"]
    legs = leg_names(s)
    w, h, l = s["body"]
    hy = neck[1]

    def swing(angle, period):
        tracks = []
        for i, leg in enumerate(legs):
            sign = 1 if (i % 2 == 0) != (i >= 2) else -1
            tracks.append({"path": leg, "property": "rotation",
                           "keys": [[0, [sign * angle, 0, 0]], [period / 2, [-sign * angle, 0, 0]],
                                    [period, [sign * angle, 0, 0]]]})
        return tracks

    def bob(lift, period):
        return {"path": "Body", "property": "position",
                "keys": [[0, v3(0, y, 0)], [period / 2, v3(0, y + lift, 0)], [period, v3(0, y, 0)]]}

    a.animations[f"{name} Idle"] = {"length": 2, "loop": True, "tracks": [
        bob(0.02 * h, 2),
        {"path": "Body/Head", "property": "rotation",
         "keys": [[0, [0, 0, 0]], [1, [14, 10, 0]], [2, [0, 0, 0]]]}]}
    a.animations[f"{name} Walk"] = {"length": 1, "loop": True, "tracks": swing(22, 1) + [
        bob(0.04 * h, 0.5) | {"keys": [[0, v3(0, y, 0)], [0.25, v3(0, y + 0.04 * h, 0)], [0.5, v3(0, y, 0)],
                                        [0.75, v3(0, y + 0.04 * h, 0)], [1, v3(0, y, 0)]]},
        {"path": "Body/Head", "property": "position",
         "keys": [[0, v3(*neck)], [0.5, v3(neck[0], hy - 0.03 * h, neck[2] + 0.03 * l)], [1, v3(*neck)]]}]}
    a.animations[f"{name} Run"] = {"length": 0.5, "loop": True, "tracks": swing(40, 0.5) + [
        bob(0.1 * h, 0.5),
        {"path": "Body", "property": "rotation", "keys": [[0, [4, 0, 0]], [0.25, [-4, 0, 0]], [0.5, [4, 0, 0]]]}]}
    a.animations[f"{name} Attack"] = {"length": 0.6, "loop": True, "tracks": [
        {"path": "Body/Head", "property": "position",
         "keys": [[0, v3(*neck)], [0.2, v3(neck[0], hy - 0.05 * h, neck[2] + 0.2 * l)], [0.6, v3(*neck)]]},
        {"path": "Body", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.2, [8, 0, 0]], [0.6, [0, 0, 0]]]}]}
    a.animations[f"{name} Fall"] = {"length": 1, "loop": False, "tracks": [
        {"path": "Body", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.6, [0, 0, 85]], [1, [0, 0, 90]]]},
        {"path": "Body", "property": "position", "keys": [[0, v3(0, y, 0)], [1, v3(0, w / 2, 0)]]}] + [
        {"path": leg, "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 0, 80]]]} for leg in legs]}
    a.controllers[name] = {
        "states": [{"name": "Idle", "clip": f"{name} Idle"}, {"name": "Walk", "clip": f"{name} Walk"},
                   {"name": "Run", "clip": f"{name} Run"}, {"name": "Attack", "clip": f"{name} Attack"},
                   {"name": "Fall", "clip": f"{name} Fall"}],
        "default": "Idle",
        "triggers": [{"trigger": "Attack", "to": "Attack"}],
        # The mind's state picks the clip; once fallen, a creature stays down.
        "integers": [{"parameter": "AnimState", "equals": value, "from": src, "to": dst}
                     for src in MOVES for value, dst in enumerate(MOVES) if dst != src]}


def leg_names(s):
    return ["LegL", "LegR"] if s["legs"] == 2 else ["LegFL", "LegFR", "LegBL", "LegBR"]


def creature(a, name, s, comment):
    w, h, l = s["body"]
    # The head stands proud of the body, at its top and past its front, so that it can be seen.
    r = s["head"]
    s = dict(s, neck=[0, max(s["neck"][1], h / 2), max(s["neck"][2], l / 2 + 0.6 * r)])
    lw, lh, ll = s["leg"]
    coat = a.mat(f"{name} Coat", s["color"])
    dark = a.mat(f"{name} Dark", [round(c * 0.6, 3) for c in s["color"][:3]] + [1])
    a.box(f"{name} Body", s["body"])
    a.sphere(f"{name} Head", s["head"])
    a.box(f"{name} Leg", s["leg"])
    heart_r = round(min(w, h) * 0.22, 3)
    a.sphere(f"{name} Heart", heart_r, 6, 3)
    a.sound(s["call"], s["call"].lower().replace(" ", "_"))
    kind = s["call"].split()[0]
    death = a.sound(f"{kind} Death", f"{kind.lower()}_death")
    creature_clips(a, name, s)
    leg_y = lh / 2
    if s["legs"] == 2:
        spots = [(-w / 4, 0.0), (w / 4, 0.0)]
    else:
        spots = [(-w / 2 + lw / 2, l / 2 - ll), (w / 2 - lw / 2, l / 2 - ll),
                 (-w / 2 + lw / 2, -l / 2 + ll), (w / 2 - lw / 2, -l / 2 + ll)]
    legs = []
    for leg, (x, z) in zip(leg_names(s), spots):
        legs.append({"name": leg, "layer": 13, "position": v3(x, leg_y, z), "components": [
            renderer(f"{name} Leg", dark), {"type": "BoxCollider", "size": s["leg"]}, part("Body", 0.5)]})
    ai = {"type": "CreatureAI", "faction": s["faction"], "walkSpeed": s["walk"], "runSpeed": s["run"],
          "deathState": "Fall", "hearingRange": 90}
    if "damage" in s:
        ai["attackDamage"] = s["damage"]
    if "attack" in s:
        ai["attackRange"] = s["attack"]
    components = [
        ai,
        {"type": "CreatureDamage", "hitPoints": s["hp"], "deathSound": death},
        {"type": "DeathController", "DestroyTime": 8},
        # Calls carry across the hunting ground: full up to 10 m, then falling with distance.
        {"type": "AudioSource", "clip": s["call"], "playOnAwake": False, "minDistance": 10},
        {"type": "Animator", "controller": name},
        {"type": "MinimapMarker", "isActive": True}]
    bar = []
    if s["faction"] in (2, 3):
        components.append({"type": "HealthBar1", "Health_GO": "#healthBar", "_healthSlider": "#healthFill"})
        bar = [health_bar(a, s, DISPLAY.get(name, name)), look_point(s)]
        ai["lookPoint"] = "#lookPoint"
    return {
        "name": name, "layer": 13, "comment": comment,
        "components": components,
        "children": bar + [
            {"name": "Body", "layer": 13, "position": v3(0, s["y"], 0), "components": [
                renderer(f"{name} Body", coat), {"type": "BoxCollider", "size": s["body"]}, part("Body", 1)],
             "children": [
                {"name": "Head", "layer": 13, "position": v3(*s["neck"]), "components": [
                    renderer(f"{name} Head", coat), {"type": "SphereCollider", "radius": s["head"]},
                    part("Head", 4)]},
                # The heart sits low in the chest, just proud of the body, so a shot from the front finds it.
                {"name": "Heart", "layer": 13, "position": v3(0, -h * 0.15, l / 2 + heart_r * 0.4),
                 "components": [renderer(f"{name} Heart", dark), {"type": "SphereCollider", "radius": heart_r},
                                part("Heart", 3)]}]}] + legs}


def look_point(s):
    """Where the bullet camera watches hunted game fall from, once its bullet strikes: ahead and to
    the right of the creature, at the height of its head, far enough off to see the whole of it."""
    w, h, l = s["body"]
    away = max(2.5, 2.0 * l)
    return {"name": "LookPoint", "id": "lookPoint",
            "position": v3(round(away * 0.6, 2), round(s["y"] + s["neck"][1], 2), round(away * 0.8, 2))}


def health_bar(a, s, shown_name):
    """The bar floating over hunted game: it turns to the camera, and its red fill narrows from the
    right as the creature's hit points go. Its first child names the creature for the HUD's read-out."""
    a.box("Health Back", [1, 0.14, 0.02])
    a.box("Health Fill", [1, 0.1, 0.02])
    back = a.mat("Health Back", [0.08, 0.08, 0.08, 0.8], "Unlit/Color")
    fill = a.mat("Health Fill", [0.85, 0.15, 0.1, 1], "Unlit/Color")
    w, h, l = s["body"]
    width = round(max(0.8, min(2.5, l)), 2)
    top = s["y"] + max(h / 2, s["neck"][1] + s["head"])
    return {"name": "HealthBar", "id": "healthBar", "active": False, "position": v3(0, top + 0.5, 0), "children": [
        {"name": "Name", "components": [{"type": "Text", "text": shown_name}]},
        {"name": "Back", "scale": [round(width + 0.06, 2), 1, 1], "components": [renderer("Health Back", back)]},
        {"name": "Fill", "id": "healthFill", "position": [0, 0, -0.02], "scale": [width, 1, 1],
         "components": [{"type": "Image", "fillAmount": 1}, renderer("Health Fill", fill)]}]}


def person(a, name, p):
    s = dict(hp=100, faction=1, walk=1.2, run=4.0, color=p["color"], body=[0.46, 0.7, 0.28], y=1.25,
             head=0.15, neck=[0, 0.52, 0], leg=[0.16, 0.88, 0.16], legs=2, call=p["call"])
    return creature(a, name, s, f"A {name.lower()}: a person, never to be shot; killing one fails the mission.")


def vehicle(a, name, v):
    paint = a.mat(f"{name} Paint", v["color"])
    tyre = a.mat("Tyre", [0.08, 0.08, 0.08, 1])
    glass = a.mat("Glass", [0.55, 0.7, 0.8, 1])
    fire = a.mat("Blast", [1.0, 0.55, 0.1, 1], "Unlit/Color")
    w, h, l = v["body"]
    a.box(f"{name} Body", v["body"])
    a.box(f"{name} Cabin", v["cabin"])
    a.meshes["Wheel"] = {"cylinder": {"radius": 0.4, "height": 0.3, "segments": 10}}
    a.sphere("Blast", 2.5, 8, 5)
    a.sound("Engine Idle", "engine_idle")
    wheels = []
    for i, (x, z) in enumerate([(-w / 2, l / 3), (w / 2, l / 3), (-w / 2, -l / 3), (w / 2, -l / 3)]):
        wheels.append({"name": f"Wheel {i + 1}", "position": v3(x, 0.4, z), "rotation": [0, 0, 90],
                       "components": [renderer("Wheel", tyre)]})
    return {
        "name": name, "layer": 13,
        "comment": f"A parked {name.lower()}: shooting it to pieces fails the mission.",
        "components": [
            {"type": "CreatureAI", "faction": 1, "walkSpeed": 0, "runSpeed": 0, "turnSpeed": 0,
             "standWatch": False, "hearingRange": 0},
            {"type": "CreatureDamage", "hitPoints": 400},
            {"type": "DeathController", "IsVehicle": True, "VehicleBlast": "#blast"},
            {"type": "AudioSource", "clip": "Engine Idle", "loop": True, "playOnAwake": False}],
        "children": [
            {"name": "Body", "layer": 13, "position": v3(0, v["y"], 0), "components": [
                renderer(f"{name} Body", paint), {"type": "BoxCollider", "size": v["body"]}, part("Body", 1)]},
            {"name": "Cabin", "layer": 13, "position": v3(0, v["y"] + h / 2 + v["cabin"][1] / 2, -l * 0.1),
             "components": [renderer(f"{name} Cabin", glass), {"type": "BoxCollider", "size": v["cabin"]},
                            part("Body", 1)]},
            {"name": "Blast", "id": "blast", "active": False, "position": v3(0, v["y"] + 1, 0),
             "components": [renderer("Blast", fire)]}] + wheels}


def helicopter(a):
    body = a.mat("Helicopter Paint", [0.2, 0.3, 0.22, 1])
    metal = a.mat("Rotor Metal", [0.25, 0.25, 0.27, 1])
    a.meshes["Helicopter Body"] = {"capsule": {"radius": 1.3, "height": 5, "segments": 10, "rings": 3}}
    a.box("Helicopter Tail", [0.4, 0.5, 5])
    a.box("Rotor Blade", [11, 0.08, 0.35])
    a.box("Skid", [0.15, 0.15, 4])
    a.sound("Rotor Loop", "rotor_loop")
    a.animations["Rotor Spin"] = {"length": 0.3, "loop": True, "tracks": [
        {"path": "Rotor", "property": "rotation",
         "keys": [[0, [0, 0, 0]], [0.1, [0, 120, 0]], [0.2, [0, 240, 0]], [0.3, [0, 360, 0]]]}]}
    a.controllers["Helicopter"] = {"states": [{"name": "Fly", "clip": "Rotor Spin"}], "default": "Fly"}
    # The player rides at the open door on the left, so the cabin stands off to his right.
    return {
        "name": "Helicopter",
        "comment": "The hunting helicopter: a scene gives it its waypoints; the player rides at the open door.",
        "components": [
            {"type": "PathFollower", "speed": 9, "loop": True, "faceTravel": False},
            {"type": "Animator", "controller": "Helicopter"},
            {"type": "AudioSource", "clip": "Rotor Loop", "loop": True, "playOnAwake": True, "minDistance": 8}],
        "children": [
            {"name": "Cabin", "position": [1.8, 1.2, 0], "rotation": [90, 0, 0],
             "components": [renderer("Helicopter Body", body)]},
            {"name": "Tail", "position": [1.8, 1.6, -4.5], "components": [renderer("Helicopter Tail", body)]},
            {"name": "Rotor", "position": [1.8, 3.0, 0], "components": [renderer("Rotor Blade", metal)]},
            {"name": "Skid L", "position": [0.9, -0.1, 0], "components": [renderer("Skid", metal)]},
            {"name": "Skid R", "position": [2.7, -0.1, 0], "components": [renderer("Skid", metal)]}]}


def dressing(a):
    """Trees, rocks, huts and the arctic camp's cabin: scenery that stops bullets."""
    bark = a.mat("Bark", [0.4, 0.28, 0.16, 1])
    leaf = a.mat("Jungle Leaves", [0.16, 0.45, 0.16, 1])
    palm = a.mat("Palm Leaves", [0.3, 0.6, 0.2, 1])
    pine = a.mat("Pine Needles", [0.12, 0.32, 0.2, 1])
    snowy = a.mat("Snowy Needles", [0.82, 0.88, 0.9, 1])
    stone = a.mat("Stone", [0.5, 0.5, 0.48, 1])
    ice_stone = a.mat("Frosted Stone", [0.72, 0.76, 0.8, 1])
    thatch = a.mat("Thatch", [0.7, 0.58, 0.3, 1])
    mud = a.mat("Mud Wall", [0.58, 0.42, 0.28, 1])
    plank = a.mat("Planks", [0.45, 0.3, 0.2, 1])
    roof = a.mat("Tin Roof", [0.5, 0.52, 0.55, 1])
    a.meshes["Trunk"] = {"cylinder": {"radius": 0.3, "height": 6, "segments": 6}}
    a.meshes["Thin Trunk"] = {"cylinder": {"radius": 0.2, "height": 8, "segments": 6}}
    a.sphere("Canopy", 3.2, 7, 4)
    a.meshes["Palm Crown"] = {"cone": {"radius": 3, "height": 1.5, "segments": 7}}
    a.meshes["Pine Crown"] = {"cone": {"radius": 2.4, "height": 7, "segments": 7}}
    a.meshes["Hut Wall"] = {"cylinder": {"radius": 3, "height": 2.6, "segments": 8}}
    a.meshes["Hut Roof"] = {"cone": {"radius": 3.8, "height": 2.4, "segments": 8}}
    a.box("Cabin Wall", [6, 3, 5])
    a.box("Cabin Roof", [6.6, 0.3, 5.6])
    a.meshes["Rock"] = {"file": "models/rock.obj"}
    a.sphere("Boulder", 1.6, 6, 4)

    def tree(name, trunk, crown, crown_mat, crown_y, comment):
        return {"name": name, "comment": comment, "children": [
            {"name": "Trunk", "position": [0, 3 if trunk == "Trunk" else 4, 0],
             "components": [renderer(trunk, bark), {"type": "CapsuleCollider", "radius": 0.35,
                                                      "height": 6 if trunk == "Trunk" else 8}]},
            {"name": "Crown", "position": [0, crown_y, 0], "components": [renderer(crown, crown_mat)]}]}

    out = {
        "JungleTree": tree("JungleTree", "Trunk", "Canopy", leaf, 7.5, "A broad jungle tree."),
        "PalmTree": tree("PalmTree", "Thin Trunk", "Palm Crown", palm, 8.5, "A palm."),
        "PineTree": tree("PineTree", "Trunk", "Pine Crown", pine, 6.5, "A pine at the edge of the snow."),
        "SnowPine": tree("SnowPine", "Trunk", "Pine Crown", snowy, 6.5, "A pine under snow."),
        "Rock": {"name": "Rock", "comment": "A rock from the model file.", "scale": [2, 2, 2],
                 "components": [renderer("Rock", stone)]},
        "Boulder": {"name": "Boulder", "comment": "A boulder that stops bullets.", "position": [0, 0, 0],
                    "children": [{"name": "Stone", "position": [0, 0.8, 0], "components": [
                        renderer("Boulder", stone), {"type": "SphereCollider", "radius": 1.6}]}]},
        "IceBoulder": {"name": "IceBoulder", "comment": "A frosted boulder.", "children": [
            {"name": "Stone", "position": [0, 0.8, 0], "components": [
                renderer("Boulder", ice_stone), {"type": "SphereCollider", "radius": 1.6}]}]},
        "Hut": {"name": "Hut", "comment": "A round village hut with a thatched roof.", "children": [
            {"name": "Wall", "position": [0, 1.3, 0], "components": [
                renderer("Hut Wall", mud), {"type": "CapsuleCollider", "radius": 3, "height": 2.6}]},
            {"name": "Roof", "position": [0, 3.8, 0], "components": [renderer("Hut Roof", thatch)]}]},
        "Cabin": {"name": "Cabin", "comment": "The rangers' wooden cabin.", "children": [
            {"name": "Walls", "position": [0, 1.5, 0], "components": [
                renderer("Cabin Wall", plank), {"type": "BoxCollider", "size": [6, 3, 5]}]},
            {"name": "Roof", "position": [0, 3.15, 0], "components": [renderer("Cabin Roof", roof)]}]},
    }
    return out


def all_creatures(a):
    out = {}
    for name, s in SPECIES.items():
        kind = {1: "an innocent creature, never to be shot", 2: "prey: it flees from a shot",
                3: "a predator: a shot makes it charge"}[s["faction"]]
        out[name] = creature(a, name, s, f"The {name}: {kind}. {s['hp']} hit points.")
    for name, p in PEOPLE.items():
        out[name] = person(a, name, p)
    for name, v in VEHICLES.items():
        out[name] = vehicle(a, name, v)
    out["Helicopter"] = helicopter(a)
    out.update(dressing(a))
    return out


def shooting_targets(a):
    """The range's round target on its post, and the hanging cage with its captive."""
    wood = a.mat("Target Post", [0.45, 0.32, 0.2, 1])
    face = a.mat("Target Face", [0.95, 0.93, 0.88, 1])
    red = a.mat("Target Red", [0.8, 0.12, 0.1, 1])
    iron = a.mat("Cage Iron", [0.22, 0.22, 0.24, 1])
    rope = a.mat("Rope", [0.62, 0.52, 0.34, 1])
    a.meshes["Target Post"] = {"cylinder": {"radius": 0.06, "height": 1.4, "segments": 6}}
    a.meshes["Target Board"] = {"cylinder": {"radius": 0.6, "height": 0.08, "segments": 16}}
    a.meshes["Target Ring"] = {"cylinder": {"radius": 0.4, "height": 0.1, "segments": 16}}
    a.meshes["Target Eye"] = {"cylinder": {"radius": 0.15, "height": 0.12, "segments": 12}}
    a.box("Pennant", [0.02, 0.2, 0.3])
    a.sound("Target Knock", "target_fall")
    # The stand sways a little on its post; coming back, the sway stands it up again.
    a.animations["Target Sway"] = {"length": 3, "loop": True, "tracks": [
        {"path": "Stand", "property": "rotation",
         "keys": [[0, [0, 0, 0]], [0.75, [0, 0, 3]], [2.25, [0, 0, -3]], [3, [0, 0, 0]]]},
        {"path": "Stand/Pennant", "property": "rotation",
         "keys": [[0, [0, -20, 0]], [0.6, [0, 20, 0]], [1.2, [0, -20, 0]], [1.8, [0, 20, 0]], [2.4, [0, -20, 0]],
                  [3, [0, -20, 0]]]}]}
    a.controllers["Target"] = {"states": [{"name": "Sway", "clip": "Target Sway"}], "default": "Sway"}
    # The board is the target's body: its collider, its mesh and its knock. It has no rigid body of
    # its own, so shots never push it about. The fall tips the stand about its foot, away from the
    # hunter who faces it; the sway stands it up again when it comes back.
    target = {
        "name": "Target", "id": "target",
        "comment": "A round range target on a post: it falls when shot down, counts, pays its points and "
                   "stands again a while later.",
        "components": [{"type": "Animator", "controller": "Target"}],
        "children": [{
            "name": "Stand",
            "components": [{"type": "TargetObject", "hitPoints": 150, "myTransform": "#board", "anim": "#target",
                            "resetTime": 20, "PointsGain": 50}],
            "children": [
                {"name": "Post", "position": [0, 0.7, 0], "components": [renderer("Target Post", wood)]},
                {"name": "Board", "id": "board", "position": [0, 1.45, 0], "rotation": [90, 0, 0],
                 "components": [
                     renderer("Target Board", face), {"type": "BoxCollider", "size": [1.2, 0.1, 1.2]},
                     {"type": "AudioSource", "clip": "Target Knock", "playOnAwake": False}],
                 "children": [
                     {"name": "Ring", "components": [renderer("Target Ring", red)]},
                     {"name": "Eye", "components": [renderer("Target Eye", face)]}]},
                {"name": "Pennant", "position": [0, 2.2, 0.15], "components": [renderer("Pennant", red)]}]}]}
    a.box("Cage Box", [1.3, 1.3, 1.3])
    a.box("Cage Bar", [0.05, 1.3, 0.05])
    a.box("Gallows Post", [0.2, 4.6, 0.2])
    a.box("Gallows Beam", [3.6, 0.2, 0.2])
    a.meshes["Rope"] = {"cylinder": {"radius": 0.03, "height": 0.9, "segments": 5}}
    a.sound("Cage Creak", "cage_creak")
    captive = a.mat("Captive Fur", [0.5, 0.36, 0.22, 1])
    a.box("Captive Body", [0.35, 0.35, 0.55])
    a.sphere("Captive Head", 0.15, 6, 4)
    a.animations["Captive Pacing"] = {"length": 2, "loop": True, "tracks": [
        {"path": "Cage/Captive", "property": "position",
         "keys": [[0, [-0.25, -0.45, 0]], [1, [0.25, -0.45, 0]], [2, [-0.25, -0.45, 0]]]},
        {"path": "Cage/Captive", "property": "rotation",
         "keys": [[0, [0, 90, 0]], [0.95, [0, 90, 0]], [1.05, [0, 270, 0]], [1.95, [0, 270, 0]], [2, [0, 90, 0]]]}]}
    a.controllers["Cage"] = {"states": [{"name": "Pacing", "clip": "Captive Pacing"}], "default": "Pacing"}
    bars = [{"name": f"Bar {i + 1}", "position": v3(x, 0, z), "components": [renderer("Cage Bar", iron)]}
            for i, (x, z) in enumerate([(-0.62, -0.62), (0.62, -0.62), (-0.62, 0.62), (0.62, 0.62),
                                        (0, -0.62), (0, 0.62), (-0.62, 0), (0.62, 0)])]
    # The cage hangs from a gallows. Shot to pieces, its chain gives and it drops under gravity; the
    # posts stand clear to the sides, so the shot meets only the cage.
    cage = {
        "name": "Cage", "id": "cageRoot",
        "comment": "A cage hung from a gallows with a captive animal inside: shot down, it drops to the "
                   "ground; it counts in the campaigns' cage missions.",
        "components": [
            {"type": "TargetObject", "IsCage": True, "hitPoints": 120, "myTransform": "#cage",
             "anim": "#cageRoot", "PointsGain": 100},
            {"type": "Animator", "controller": "Cage"}],
        "children": [
            {"name": "Post L", "position": [-1.7, 2.3, 0], "components": [renderer("Gallows Post", wood)]},
            {"name": "Post R", "position": [1.7, 2.3, 0], "components": [renderer("Gallows Post", wood)]},
            {"name": "Beam", "position": [0, 4.6, 0], "components": [renderer("Gallows Beam", wood)]},
            {"name": "Rope", "position": [0, 4.05, 0], "components": [renderer("Rope", rope)]},
            {"name": "Cage", "id": "cage", "position": [0, 2.95, 0], "components": [
                {"type": "BoxCollider", "size": [1.3, 1.3, 1.3]},
                {"type": "Rigidbody", "isKinematic": True, "useGravity": False, "mass": 40},
                {"type": "AudioSource", "clip": "Cage Creak", "playOnAwake": False}],
             "children": bars + [
                {"name": "Roof", "position": [0, 0.65, 0], "components": [renderer("Cage Lid", iron)]},
                {"name": "Floor", "position": [0, -0.65, 0], "components": [renderer("Cage Lid", iron)]},
                {"name": "Captive", "position": [-0.25, -0.45, 0], "rotation": [0, 90, 0], "children": [
                    {"name": "Body", "position": [0, 0.2, 0], "components": [renderer("Captive Body", captive)]},
                    {"name": "Head", "position": [0, 0.4, 0.3], "components": [renderer("Captive Head", captive)]}]}]}]}
    a.box("Cage Lid", [1.35, 0.06, 1.35])
    return {"Target": target, "Cage": cage}


# How high the hunter stands above the ground on each ride: the level root is raised by as much.
RIDE_DECK = {"RideJeep": 1.3, "RideSledge": 0.6}


def ride(a, name, color, body, comment):
    """A vehicle the hunter rides on its path: no collider of its own, so it never stops his shots.
    Its origin is the deck he stands on."""
    paint = a.mat(f"{name} Paint", color)
    tyre = a.mat("Tyre", [0.08, 0.08, 0.08, 1])
    w, h, l = body
    deck = RIDE_DECK[name]
    a.box(f"{name} Body", body)
    a.box(f"{name} Bar", [w, 0.06, 0.06])
    parts = [{"name": "Body", "position": v3(0, -h / 2, 0), "components": [renderer(f"{name} Body", paint)]},
             {"name": "Rail", "position": v3(0, 0.9, -l * 0.3), "components": [renderer(f"{name} Bar", paint)]}]
    if name == "RideJeep":
        a.meshes["Wheel"] = {"cylinder": {"radius": 0.4, "height": 0.3, "segments": 10}}
        parts += [{"name": f"Wheel {i + 1}", "position": v3(x, -deck + 0.4, z), "rotation": [0, 0, 90],
                   "components": [renderer("Wheel", tyre)]}
                  for i, (x, z) in enumerate([(-w / 2, l / 3), (w / 2, l / 3), (-w / 2, -l / 3), (w / 2, -l / 3)])]
    else:
        a.box("Runner", [0.08, 0.08, round(l * 1.1, 3)])
        parts += [{"name": f"Runner {i + 1}", "position": v3(x, -deck + 0.04, 0),
                   "components": [renderer("Runner", tyre)]}
                  for i, x in enumerate([-w / 2 + 0.1, w / 2 - 0.1])]
    a.sound("Engine Idle", "engine_idle")
    return {"name": name, "comment": comment,
            "components": [{"type": "PathFollower", "speed": 4, "loop": True, "faceTravel": True},
                           {"type": "AudioSource", "clip": "Engine Idle", "loop": True, "playOnAwake": True}],
            "children": parts}


def rides(a):
    return {
        "RideJeep": ride(a, "RideJeep", [0.42, 0.46, 0.26, 1], [1.8, 0.9, 3.8],
                         "The open jeep the hunter rides in a jungle ride mission: he stands in its bed."),
        "RideSledge": ride(a, "RideSledge", [0.2, 0.35, 0.7, 1], [1.2, 0.5, 2.8],
                           "The motor sledge the hunter rides in an arctic ride mission."),
    }
