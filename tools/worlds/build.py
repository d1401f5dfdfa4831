#!/usr/bin/env python3
"""Builds the gameplay worlds "Jungle" and "Arctic" from docs/missions.csv.

    python3 tools/worlds/build.py

writes content/heightmaps/{jungle,arctic}.png, the world templates under content/templates, the two
scenes content/scenes/Jungle.json and Arctic.json, and the worlds' meshes, materials, clips and
sounds into content/assets.json (the menus' entries there are kept). Every mission gets its own
level root: the start pose, its quarry in the open in front of the hunter within the mission's
distance, innocents, people or vehicles off to the side or behind, and for the helicopter mode a
helicopter on a looping path. The layout is seeded, so a rebuild gives the same worlds.
"""

import csv
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))

import heights  # noqa: E402
from rig import NIGHT_VISION_CAMERAS, aim_marks, gun_bullet, hunter, hunter_links, mission_rig, scope_view  # noqa: E402
from species import SPECIES  # noqa: E402
from templates import RIDE_DECK, Assets, all_creatures, rides, shooting_targets  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

HELI_ALTITUDE = 28.0
EYE = 1.7

# Missions whose quarry is not a species: their template, and the height a shot at it aims for.
SHOOTABLES = {"Targets": dict(template="Target", y=1.45), "Cages": dict(template="Cage", y=2.95)}
RIDES = {"Jeep": "RideJeep", "Sledge": "RideSledge"}

# A mission's light, by the `light` column of its row: empty is the worlds' clear morning. At night
# the moon gives a little cold light, the sky is all but black and the fog closes in, so the quarry
# is a dark shape at best until the hunter switches on night vision.
LIGHTS = {
    "night": {"sunColor": [0.16, 0.19, 0.28], "skyAmbient": [0.06, 0.08, 0.13],
              "groundAmbient": [0.03, 0.03, 0.04], "zenith": [0.01, 0.015, 0.05],
              "horizon": [0.05, 0.07, 0.12], "ground": [0.02, 0.02, 0.03], "fogDensity": 0.01},
}

# Which world the loading router opens for a daily or helicopter mission.


def routed_world(mode, index):
    if mode == "DailyMissions":
        return "Arctic" if index % 2 == 1 else "Jungle"
    if mode == "HeliMode":
        return "Arctic" if index in (1, 2, 4) else "Jungle"
    return mode


def read_missions():
    with open(os.path.join(ROOT, "docs", "missions.csv"), newline="") as f:
        return list(csv.DictReader(f))


class World:
    def __init__(self, name, height, bounds, avoid, innocents, people, vehicle, seed):
        self.name = name
        self.rows = heights.grid(height)
        self.bounds = bounds      # (xmin, xmax, zmin, zmax) of the hunting plain
        self.avoid = avoid        # a point test: True where no mission may reach (river, lake)
        self.innocents, self.people, self.vehicle = innocents, people, vehicle
        self.rng = random.Random(seed)
        self.lines = []           # every mission's lines of fire, kept clear of scenery
        self.objects = []

    def h(self, x, z):
        return heights.sample(self.rows, x, z)

    def inside(self, x, z, margin=0.0):
        xmin, xmax, zmin, zmax = self.bounds
        return xmin + margin <= x <= xmax - margin and zmin + margin <= z <= zmax - margin and not self.avoid(x, z)

    def clear_view(self, a, b):
        """Nothing of the ground rises within 0.4 m of the straight line between two points."""
        steps = max(8, int(math.dist(a, b) / 4))
        for i in range(1, steps):
            t = i / steps
            x, y, z = (a[k] + (b[k] - a[k]) * t for k in range(3))
            if self.h(x, z) > y - 0.4:
                return False
        return True


def yaw_vectors(yaw):
    r = math.radians(yaw)
    return (math.sin(r), math.cos(r)), (math.cos(r), -math.sin(r))  # forward, right


def to_local(root, yaw, p):
    (fx, fz), (rx, rz) = yaw_vectors(yaw)
    dx, dy, dz = p[0] - root[0], p[1] - root[1], p[2] - root[2]
    return [round(dx * rx + dz * rz, 2), round(dy, 2), round(dx * fx + dz * fz, 2)]


def at(root, yaw, ahead, side):
    (fx, fz), (rx, rz) = yaw_vectors(yaw)
    return root[0] + fx * ahead + rx * side, root[2] + fz * ahead + rz * side


def lay_out(world, row, tag):
    """One mission's level root. Returns its object and the start pose."""
    mode, index = row["mode"], int(row["index"])
    species, kills, distance = row["target"], int(row["kills"]), float(row["distance"])
    heli = mode == "HeliMode"
    ride = RIDES.get(row["ride"])
    shootable = SHOOTABLES.get(species)
    body_y = shootable["y"] if shootable else SPECIES[species]["y"]
    count = kills + (1 if kills < 4 else 2)  # a spare or two, for the shot that goes astray
    for attempt in range(4000):
        x0 = world.rng.uniform(world.bounds[0], world.bounds[1])
        z0 = world.rng.uniform(world.bounds[2], world.bounds[3])
        yaw = world.rng.uniform(0, 360)
        if not world.inside(x0, z0, 20):
            continue
        # The whole field of fire, and the ground prey runs to when it flees, is on the plain.
        reach = distance + 45
        if not all(world.inside(*at((x0, 0, z0), yaw, reach * f, reach * s), 5)
                   for f, s in [(1, 0), (0.92, 0.4), (0.92, -0.4), (0.5, 0.25), (0.5, -0.25)]):
            continue
        y0 = world.h(x0, z0) + (HELI_ALTITUDE if heli else RIDE_DECK[ride] if ride else 0.0)
        eye = (x0, y0 + EYE, z0)
        quarry = []
        for _ in range(count * 30):
            if len(quarry) == count:
                break
            r = world.rng.uniform(max(14.0, 0.45 * distance), 0.9 * distance)
            a = world.rng.uniform(-20, 20)
            x, z = at((x0, 0, z0), yaw + a, r, 0)
            if not world.inside(x, z, 5) or any(math.dist((x, z), (q[0], q[2])) < 7 for q in quarry):
                continue
            # No animal stands in front of another as the hunter sees them.
            bearing = math.degrees(math.atan2(x - x0, z - z0))
            if any(abs((bearing - math.degrees(math.atan2(q[0] - x0, q[2] - z0)) + 180) % 360 - 180) < 4
                   for q in quarry):
                continue
            y = world.h(x, z)
            if world.clear_view(eye, (x, y + body_y, z)):
                quarry.append((x, y, z))
        if len(quarry) == count:
            break
    else:
        raise SystemExit(f"no room for {mode} {index} in {world.name}")

    root = (round(x0, 2), round(y0, 2), round(z0, 2))
    yaw = round(yaw, 1)
    name = f"{tag} {index + 1}"
    children = []
    if heli:
        span = 0.5 * distance
        path = [(0, 0), (0.35 * span, 0.25 * span), (0.7 * span, 0), (0.35 * span, -0.25 * span)]
        ids = [f"{tag.lower()}{index}w{i}" for i in range(len(path))]
        children.append({"template": "Helicopter", "components": [
            {"type": "PathFollower", "waypoints": [f"#{i}" for i in ids]}]})
        for (ahead, side), wid in zip(path, ids):
            children.append({"name": f"Waypoint {wid[-1]}", "id": wid, "position": [round(side, 2), 0, round(ahead, 2)]})
    elif ride:
        # A slow loop over the near half of the field, the quarry always ahead; each waypoint sits on
        # the ground, the deck at the hunter's feet.
        ahead_r, side_r = 0.12 * distance, 0.18 * distance
        path = [(ahead_r - ahead_r * math.cos(a), side_r * math.sin(a))
                for a in (2 * math.pi * k / 8 for k in range(8))]
        ids = [f"{tag.lower()}{index}w{i}" for i in range(len(path))]
        children.append({"template": ride, "name": ride, "components": [
            {"type": "PathFollower", "waypoints": [f"#{i}" for i in ids]}]})
        ground = world.h(x0, z0)
        for (ahead, side), wid in zip(path, ids):
            px, pz = at((x0, 0, z0), yaw, ahead, side)
            world.lines.append(((x0, z0), (px, pz)))
            children.append({"name": f"Waypoint {wid[-1]}", "id": wid,
                             "position": [round(side, 2), round(world.h(px, pz) - ground, 2), round(ahead, 2)]})
    sleeping = []
    for i, q in enumerate(quarry):
        world.lines.append(((x0, z0), (q[0], q[2])))
        far = at((x0, 0, z0), yaw, min(distance + 45, math.dist((x0, z0), (q[0], q[2])) + 45), 0)
        world.lines.append(((q[0], q[2]), far))
        # Quarry stands broadside or quartering to the hunter, its head and heart in view; a target
        # or a cage faces him, so that it falls away from him.
        facing = yaw + world.rng.choice([-1, 1]) * world.rng.uniform(75, 105)
        if shootable:
            facing = math.degrees(math.atan2(x0 - q[0], z0 - q[2]))
        kind = shootable["template"] if shootable else species
        o = {"template": kind, "name": f"{kind} {i + 1}", "position": to_local(root, yaw, q),
             "rotation": [0, round((facing - yaw) % 360), 0]}
        # In the bigger hunts the last two wake a little later, while the first are being stalked.
        if heli:
            # Nothing on the ground reaches the hunter in the helicopter.
            o["components"] = [{"type": "CreatureAI", "attackRange": 0}]
        if kills >= 5 and i >= count - 2 and not shootable:
            o["active"] = False
            o["id"] = f"{tag.lower()}{index}q{i}"
            sleeping.append(f"#{o['id']}")
        children.append(o)
    # Innocents, people and vehicles stand off to the side or behind, never in front of the gun.
    about = [world.innocents[index % len(world.innocents)]]
    if index % 2 == 0:
        about.append(world.people[index % len(world.people)])
    if index % 3 == 1:
        about.append(world.vehicle)
    for kind in about:
        for _ in range(200):
            a = world.rng.choice([-1, 1]) * world.rng.uniform(100, 170)
            r = world.rng.uniform(18, 40) if not heli else world.rng.uniform(15, 35)
            x, z = at((x0, 0, z0), yaw + a, r, 0)
            if world.inside(x, z, 5):
                break
        y = world.h(x, z)
        world.lines.append(((x, z), (x, z)))
        o = {"template": kind, "name": kind, "position": to_local(root, yaw, (x, y, z)),
             "rotation": [0, round(world.rng.uniform(0, 360)), 0]}
        if kind == about[0] and not heli:
            # The innocent creature grazes to and fro on its own bearing, so it never wanders ahead.
            gid = f"{tag.lower()}{index}graze"
            (bx, bz) = ((x - x0) / math.hypot(x - x0, z - z0), (z - z0) / math.hypot(x - x0, z - z0))
            points = [(x + bx * d, world.h(x + bx * d, z + bz * d), z + bz * d) for d in (-5, 5)]
            children.append({"name": "Grazing", "id": gid, "children": [
                {"name": f"Point {n + 1}", "position": to_local(root, yaw, p)} for n, p in enumerate(points)]})
            o["components"] = [{"type": "CreatureAI", "walkOnPatrol": True, "waypointGroup": f"#{gid}"}]
        children.append(o)
    level = {"name": name, "id": f"{tag.lower()}{index}", "active": False, "position": list(root),
             "rotation": [0, yaw, 0], "children": children}
    level["components"] = []
    if row.get("light"):
        # The level root carries its light: shown with the level, it lights the world for this mission.
        level["components"].append({"type": "WorldLight", **LIGHTS[row["light"]]})
    if sleeping:
        level["components"].append({"type": "ActiveEnemyAfterTime", "Activetime": 4, "ShowOnMap": True,
                                    "Enemy": sleeping})
    if mode in ("Jungle", "Arctic") and not shootable and SPECIES[species]["faction"] == 2 \
            and species != "ArcticFox":
        # Grazing herds: more of the quarry wanders in from the bush as the hunt goes on.
        level["components"].append({"type": "EnemySpawnerScript", "enemyToSpawn": [
            {"Enemies": [species], "Radius": distance, "delay": 8}]})
    if not level["components"]:
        del level["components"]
    record = {"Level": f"#{level['id']}", "Target": species, "EnemyKillInLevel": kills,
              "TimeToComplete": int(row["time"])}
    if heli or ride:
        record["inRide"] = True
    return level, record, (root, yaw, quarry)


def near_line(p, lines, clearance):
    px, pz = p
    for (ax, az), (bx, bz) in lines:
        dx, dz = bx - ax, bz - az
        length2 = dx * dx + dz * dz
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / length2))
        if math.dist((px, pz), (ax + t * dx, az + t * dz)) < clearance:
            return True
    return False


def scatter(world, kinds, count, clearance, region=None):
    out = []
    half = heights.SIZE / 2 - 20
    tries = 0
    while len(out) < count and tries < count * 60:
        tries += 1
        if region:
            cx, cz, radius = region
            a, r = world.rng.uniform(0, 2 * math.pi), radius * math.sqrt(world.rng.random())
            x, z = cx + r * math.cos(a), cz + r * math.sin(a)
        else:
            x, z = world.rng.uniform(-half, half), world.rng.uniform(-half, half)
        if world.avoid(x, z) or near_line((x, z), world.lines, clearance):
            continue
        if any(math.dist((x, z), (o[0], o[1])) < 7 for o in out):
            continue
        out.append((x, z))
    objects = []
    for i, (x, z) in enumerate(out):
        kind = kinds[i % len(kinds)]
        objects.append({"template": kind, "name": f"{kind} {i + 1}",
                        "position": [round(x, 2), round(world.h(x, z) - 0.1, 2), round(z, 2)],
                        "rotation": [0, round(world.rng.uniform(0, 360)), 0]})
    return objects


def training(world, practice):
    """The tutorial's range: a clear stretch with the practice creature 35 m out."""
    for _ in range(2000):
        x0, z0 = world.rng.uniform(-300, 200), world.rng.uniform(-300, 300)
        yaw = round(world.rng.uniform(0, 360), 1)
        x, z = at((x0, 0, z0), yaw, 35, 0)
        if world.inside(x0, z0, 20) and world.inside(x, z, 20):
            y0 = world.h(x0, z0)
            if world.clear_view((x0, y0 + EYE, z0), (x, world.h(x, z) + SPECIES[practice]["y"], z)):
                break
    root = (round(x0, 2), round(y0, 2), round(z0, 2))
    world.lines.append(((x0, z0), at((x0, 0, z0), yaw, 80, 0)))
    return {"name": "TrainingLevel", "id": "training", "active": False, "position": list(root),
            "rotation": [0, yaw, 0],
            "comment": "The tutorial's range: the practice hunt wakes the creature half a second after the last step.",
            "components": [{"type": "ActiveEnemyAfterTime", "enabled": False, "Activetime": 0.5,
                            "Enemy": ["#practice"]}],
            "children": [{"template": practice, "name": f"Practice {practice}", "id": "practice", "active": False,
                          "position": to_local(root, yaw, (x, world.h(x, z), z)), "rotation": [0, 180, 0]}]}


def cut_scene(world, cid, pose, caption):
    root, yaw, quarry = pose
    cx = sum(q[0] for q in quarry) / len(quarry)
    cz = sum(q[2] for q in quarry) / len(quarry)
    cy = sum(q[1] for q in quarry) / len(quarry)
    camera = (root[0], root[1] + 25, root[2])
    dx, dz = cx - camera[0], cz - camera[2]
    pitch = math.degrees(math.atan2(camera[1] - cy, math.hypot(dx, dz)))
    look = math.degrees(math.atan2(dx, dz))
    return {"name": f"CutScene {cid}", "id": cid, "active": False,
            "comment": "A look over the hunting ground before the instructions.",
            "children": [
                {"name": "Camera", "tag": "MainCamera", "position": [round(c, 2) for c in camera],
                 "rotation": [round(pitch, 1), round(look, 1), 0], "components": [{"type": "Camera", "fieldOfView": 50}]},
                {"name": "Canvas", "components": [{"type": "RectTransform", "sizeDelta": [1280, 720]}], "children": [
                    {"name": "Caption", "position": [0, -250, 0], "components": [
                        {"type": "RectTransform", "sizeDelta": [1100, 80]},
                        {"type": "Text", "text": caption, "fontSize": 34, "color": [1, 0.84, 0.2, 1]}]}]}]}


def build_world(world, rows, assets, terrain_mesh, heightmap, extras, practice, cut_scenes):
    levels, tables, poses = [], {"Levels": [], "DailyMissions": [], "HeliLevels": []}, {}
    table_of = {"Jungle": "Levels", "Arctic": "Levels", "DailyMissions": "DailyMissions", "HeliMode": "HeliLevels"}
    tag_of = {"Jungle": "Mission", "Arctic": "Mission", "DailyMissions": "Daily", "HeliMode": "Heli"}
    for row in rows:
        mode, index = row["mode"], int(row["index"])
        if mode in ("Jungle", "Arctic") and mode != world.name:
            continue
        table = tables[table_of[mode]]
        if routed_world(mode, index) == world.name:
            level, record, pose = lay_out(world, row, tag_of[mode])
            levels.append(level)
            poses[(mode, index)] = pose
        else:
            # The loading router never opens this world for that mission; the entry keeps the table's
            # numbering and says what the mission is.
            record = {"Level": "#elsewhere", "Target": row["target"], "EnemyKillInLevel": int(row["kills"]),
                      "TimeToComplete": int(row["time"])}
            if row["ride"]:
                record["inRide"] = True
        table.append(record)
    train = training(world, practice)
    cuts, cut_records = [], []
    for (mode, index, caption) in cut_scenes:
        cid = f"cut{mode.lower()}{index}"
        cuts.append(cut_scene(world, cid, poses[(mode, index)], caption))
        cut_records.append({"ForMode": mode, "UseInLevel": index, "CutScene": f"#{cid}"})
    scenery = extras(world)
    qm = {"type": "QuestManager", "Player": "#player", **tables, "CutScenes": cut_records}
    if any(o.get("id") == "water" for o in scenery):
        qm["water"] = "#water"
    objects = [
        {"name": "Terrain", "comment": "The landscape: drawn, walked on and shot at from one heightmap.",
         "position": [-heights.SIZE / 2, 0, -heights.SIZE / 2],
         "components": [{"type": "TerrainCollider", "heightmap": heightmap},
                        {"type": "MeshRenderer", "mesh": terrain_mesh, "materials": ["Terrain"]}]},
        scope_view(),
        {"template": "MissionRig", "id": "game", "components": [
            qm, {"type": "NightVissionController", "GameCameras": [f"#player/{c}" for c in NIGHT_VISION_CAMERAS]}],
         "overrides": {
             "Canvas/Tutorial": {"components": [
                 {"type": "Tutorial", "TutorialLevel": "#training", "EnemyToKill": "#practice"}]},
             "Canvas/GameBtns": {"children": aim_marks()},
             "Canvas/GameBtns/Scope": {"components": [
                 {"type": "Slider", "onValueChanged": [{"target": "#player/FPS", "call": "SniperZoomController.Zoom_UnZoom"}]}]}}},
        {"template": "Hunter", "id": "player", "overrides": hunter_links()},
        {"name": "Pool", "components": [{"type": "ObjectPool", "entries": ["GunBullet"], "preload": 1}]},
        {"name": "Elsewhere", "id": "elsewhere", "active": False,
         "comment": "Stands for the missions the loading router plays in the other world."},
        train, *cuts, *levels, *scenery,
    ]
    return {"comment": f"The {world.name} world: every mission of its campaign, its daily and helicopter "
                       f"missions, the tutorial's range and the scenery. Built by tools/worlds/build.py "
                       f"from docs/missions.csv.",
            "objects": objects}


def wind(clip):
    """The world's wind, a quiet bed under everything, heard the same wherever the hunter stands."""
    return {"name": "Wind", "comment": "The wind over the whole world, looped from the scene's start.",
            "components": [{"type": "AudioSource", "clip": clip, "loop": True, "spatial": False, "volume": 0.3}]}


def jungle_extras(world):
    water = {"name": "River", "id": "water", "tag": "Water",
             "position": [360, heights.WATER_LEVEL, 0],
             "comment": "The river's water: a trigger that swimmers and bullets know by its tag.",
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [90, 3, 1024], "center": [0, -1.5, 0]},
                            {"type": "MeshRenderer", "mesh": "River Water", "materials": ["Water"]}]}
    village = (-300.0, -300.0, 45.0)
    huts = scatter(world, ["Hut"], 7, 14, village)
    trucks = scatter(world, ["Jeep", "Truck"], 2, 14, (village[0] + 40, village[1], 15))
    trees = scatter(world, ["JungleTree", "PalmTree", "JungleTree"], 520, 10)
    rocks = scatter(world, ["Rock", "Boulder"], 50, 9)
    return [water, wind("Jungle Wind"), {"name": "Village", "children": huts + trucks},
            {"name": "Trees", "children": trees}, {"name": "Rocks", "children": rocks}]


def arctic_extras(world):
    lx, lz, lr = heights.LAKE
    lake = {"name": "FrozenLake", "position": [lx, heights.ICE_LEVEL, lz],
            "comment": "The frozen lake: ice thick enough to walk on.",
            "components": [{"type": "MeshRenderer", "mesh": "Lake Ice", "materials": ["Ice"]},
                           {"type": "BoxCollider", "size": [150, 0.4, 150], "center": [0, -0.2, 0]}]}
    camp = (-280.0, 280.0, 35.0)
    cabins = scatter(world, ["Cabin"], 4, 14, camp)
    sleds = scatter(world, ["Snowmobile"], 2, 12, (camp[0] + 30, camp[1] - 20, 12))
    trees = scatter(world, ["SnowPine", "PineTree", "SnowPine"], 320, 10)
    rocks = scatter(world, ["IceBoulder", "Rock"], 50, 9)
    return [lake, wind("Arctic Wind"), {"name": "Camp", "children": cabins + sleds},
            {"name": "Trees", "children": trees}, {"name": "Rocks", "children": rocks}]


def world_assets(a):
    a.heightmaps = {
        "Jungle Hills": {"size": [heights.SIZE, heights.TOP, heights.SIZE], "image": "heightmaps/jungle.png"},
        "Arctic Snowfield": {"size": [heights.SIZE, heights.TOP, heights.SIZE], "image": "heightmaps/arctic.png"},
    }
    a.meshes["Jungle Terrain"] = {"terrain": {"heightmap": "Jungle Hills", "colors": [
        [7, [0.45, 0.36, 0.22, 1]], [10, [0.55, 0.5, 0.3, 1]], [11.5, [0.22, 0.48, 0.18, 1]],
        [16, [0.16, 0.4, 0.14, 1]], [30, [0.3, 0.36, 0.2, 1]], [45, [0.5, 0.48, 0.44, 1]]]}}
    a.meshes["Arctic Terrain"] = {"terrain": {"heightmap": "Arctic Snowfield", "colors": [
        [11, [0.78, 0.84, 0.9, 1]], [14, [0.95, 0.96, 0.98, 1]], [30, [0.88, 0.9, 0.94, 1]],
        [45, [0.6, 0.62, 0.66, 1]], [55, [0.97, 0.97, 1.0, 1]]]}}
    a.meshes["River Water"] = {"plane": {"size": [90, 1024], "segments": [1, 16]}}
    a.meshes["Lake Ice"] = {"cylinder": {"radius": 95, "height": 0.2, "segments": 24}}
    a.sound("Jungle Wind", "jungle_wind")  # warm, with birds far off
    a.sound("Arctic Wind", "arctic_wind")  # cold, in gusts
    a.mat("Terrain", [1, 1, 1, 1])
    a.mat("Water", [0.2, 0.45, 0.55, 0.85])
    a.mat("Ice", [0.75, 0.88, 0.95, 1])


def merge_assets(a):
    path = os.path.join(CONTENT, "assets.json")
    with open(path) as f:
        catalogue = json.load(f)
    meshes = catalogue.get("meshes", {})
    if isinstance(meshes, list):
        meshes = {name: {} for name in meshes}
    meshes.update(a.meshes)
    catalogue["meshes"] = meshes
    for kind, entries in [("animations", a.animations), ("controllers", a.controllers), ("audio", a.audio),
                          ("heightmaps", a.heightmaps), ("materials", a.materials)]:
        current = catalogue.get(kind, {})
        current.update(entries)
        catalogue[kind] = current
    order = ["animations", "controllers", "audio", "textures", "sprites", "heightmaps", "meshes", "materials"]
    ordered = {k: catalogue[k] for k in order if k in catalogue}
    ordered.update({k: v for k, v in catalogue.items() if k not in ordered})
    write_json(path, ordered, entry_lines=True)


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def write_json(path, value, entry_lines=False):
    """Objects one key a line down to a depth, short values on one line: readable, diffable."""
    def emit(v, indent, depth):
        pad = "  " * indent
        text = compact(v)
        if len(pad) + len(text) <= 110 or not isinstance(v, (dict, list)) or (entry_lines and depth >= 2):
            return text
        if isinstance(v, dict):
            items = [f'{pad}  {json.dumps(k)}: {emit(x, indent + 1, depth + 1)}' for k, x in v.items()]
            return "{\n" + ",\n".join(items) + f"\n{pad}}}"
        items = [f"{pad}  {emit(x, indent + 1, depth + 1)}" for x in v]
        return "[\n" + ",\n".join(items) + f"\n{pad}]"
    with open(path, "w") as f:
        f.write(emit(value, 0, 0) + "\n")


def main():
    os.makedirs(os.path.join(CONTENT, "heightmaps"), exist_ok=True)
    rows = read_missions()
    a = Assets()
    templates = all_creatures(a)
    templates["Hunter"] = hunter(a)
    templates["GunBullet"] = gun_bullet(a)
    templates["MissionRig"] = mission_rig()
    templates.update(shooting_targets(a))
    templates.update(rides(a))
    world_assets(a)

    def river(x, z):
        return x > heights.river_x(z) - 35

    def lake(x, z):
        lx, lz, lr = heights.LAKE
        return math.hypot(x - lx, z - lz) < lr + 25

    jungle = World("Jungle", heights.jungle, (-390, 330, -390, 390), river, ["Cattle", "Dog"], ["Villager"], "Jeep",
                   seed=11)
    arctic = World("Arctic", heights.arctic, (-390, 390, -390, 390), lake, ["Penguin"], ["Ranger"], "Snowmobile",
                   seed=23)
    heights.write_png(os.path.join(CONTENT, "heightmaps", "jungle.png"), jungle.rows)
    heights.write_png(os.path.join(CONTENT, "heightmaps", "arctic.png"), arctic.rows)
    scenes = {
        "Jungle": build_world(jungle, rows, a, "Jungle Terrain", "Jungle Hills", jungle_extras, "Deer",
                              [("Jungle", 15, "Something big walks the valley..."),
                               ("HeliMode", 7, "Two T-Rexes below. Keep the helicopter steady.")]),
        "Arctic": build_world(arctic, rows, a, "Arctic Terrain", "Arctic Snowfield", arctic_extras, "Reindeer",
                              [("Arctic", 9, "Fresh bear tracks in the snow...")]),
    }
    for name, template in templates.items():
        write_json(os.path.join(CONTENT, "templates", f"{name}.json"), template)
    for name, scene in scenes.items():
        write_json(os.path.join(CONTENT, "scenes", f"{name}.json"), scene)
    merge_assets(a)


if __name__ == "__main__":
    main()
