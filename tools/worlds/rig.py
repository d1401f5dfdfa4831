"""The hunter with his four guns, and the mission controller with every panel it drives, laid out on a
1280 by 720 canvas (positions from the canvas's centre)."""

from species import SPECIES
from templates import renderer

# Guns by weapon slot (shop gun type + 1). Damage, range and magazine grow with the gun's level when
# the mission readies it; these are the first level's. Each part names a mesh of the shop's guns.
GUNS = [
    dict(slot=1, name="MP5", skins="MP5", damage=100, range=220, mag=30, interval=0.1, reload=1.5,
         parts=[("MP5 Body", [0.08, 0.14, 0.45], [0, 0, 0]), ("MP5 Barrel", [0.04, 0.04, 0.3], [0, 0.03, 0.35]),
                ("MP5 Magazine", [0.05, 0.18, 0.08], [0, -0.14, 0.08])]),
    dict(slot=2, name="Shotgun", skins="Shotgun", damage=60, range=130, mag=6, interval=0.8, reload=0.5,
         shotgun=True,
         parts=[("Shotgun Body", [0.08, 0.12, 0.5], [0, 0, 0]), ("Shotgun Barrel", [0.05, 0.05, 0.6], [0, 0.04, 0.5]),
                ("Shotgun Stock", [0.07, 0.14, 0.3], [0, -0.03, -0.35])]),
    dict(slot=3, name="AK47", skins="Ak_47", damage=130, range=320, mag=30, interval=0.12, reload=2,
         parts=[("AK 47 Body", [0.08, 0.14, 0.55], [0, 0, 0]), ("AK 47 Barrel", [0.04, 0.04, 0.45], [0, 0.03, 0.48]),
                ("AK 47 Magazine", [0.06, 0.22, 0.1], [0, -0.16, 0.1])]),
    dict(slot=4, name="AWP", skins="AWP", damage=250, range=450, mag=5, interval=1.2, reload=2.5, sniper=True,
         parts=[("AWP Body", [0.08, 0.13, 0.7], [0, 0, 0]), ("AWP Barrel", [0.04, 0.04, 0.7], [0, 0.03, 0.68]),
                ("AWP Scope", [0.07, 0.07, 0.35], [0, 0.12, 0.05])]),
]


def night_vision_filter():
    """The night-vision filter of a camera the player may look through, off until the power is used."""
    return {"type": "CameraImageFilter", "filterName": "NightVision", "enabled": False}


# Where the night-vision filter sits: the hunter's eye (the scope is that eye zoomed in) and the camera
# riding each gun's bullet, by their paths in the hunter.
NIGHT_VISION_CAMERAS = ["FPS/Camera"] + [f"FPS/Weapons/{g['name']}/BulletCam" for g in GUNS]


def gun_bullet(a):
    """The bullet the camera rides: steered by the bullet camera, it carries the shot's damage."""
    a.meshes["Bullet"] = {"capsule": {"radius": 0.02, "height": 0.09, "segments": 6, "rings": 2}}
    a.mat("Brass", [0.8, 0.62, 0.25, 1])
    a.sound("Bullet Whizz", "bullet_whoosh")
    # The ride: slow motion steps in, the camera settles behind the bullet, then speeds up at the end.
    a.animations["Bullet Ride"] = {"length": 0.12, "loop": False, "events": [
        {"time": 0.001, "call": "EndTime"}, {"time": 0.02, "call": "setTime"}, {"time": 0.04, "call": "setTime"},
        {"time": 0.05, "call": "setTime"}, {"time": 0.06, "call": "setTime"}, {"time": 0.08, "call": "setTime"},
        {"time": 0.1, "call": "GoFasterNow"}]}
    a.controllers["Bullet Rig"] = {
        "states": [{"name": "Ride", "clip": "Bullet Ride"}, {"name": "Still", "length": 1, "loop": True}],
        "default": "Ride", "triggers": [{"trigger": "Still", "to": "Still"}]}
    return {"name": "GunBullet", "comment": "The bullet camera's projectile, taken from the world's object pool.",
            "components": [
                {"type": "Projectile", "cameraMount": "#mount", "damage": 0, "baseAddedDamage": 0,
                 "isGunBullet": True, "useGravity": False},
                {"type": "MeshRenderer", "mesh": "Bullet", "materials": ["Brass"]},
                # The flight sound starts when the bullet camera enables it and loops until the
                # bullet goes back to the pool; the camera rides with it, so it is heard up close.
                {"type": "AudioSource", "clip": "Bullet Whizz", "enabled": False, "loop": True,
                 "spatial": False},
                {"type": "AmmoPickup", "rounds": 0}],
            "children": [{"name": "Mount", "id": "mount", "position": [0, 0.3, -1.5]}]}


def hunter(a):
    shots = {"MP5": a.sound("MP5 Shot", "mp5_shot"), "Shotgun": a.sound("Shotgun Shot", "shotgun_shot"),
             "AK47": a.sound("AK-47 Shot", "ak47_shot"), "AWP": a.sound("AWP Shot", "awp_shot")}
    a.sound("Reload", "reload")
    a.sound("Footstep", "footstep")
    guns = []
    for g in GUNS:
        mat = a.mat(f"Gun {g['name']}", [0.22, 0.22, 0.24, 1])
        a.materials[mat]["texture"] = f"{g['skins']} 0"
        weapon = {"type": "Weapon", "damage": g["damage"], "range": g["range"], "magazineSize": g["mag"],
                  "roundsLeft": g["mag"], "roundsPerReload": 1 if g.get("shotgun") else g["mag"],
                  "fireInterval": g["interval"], "reloadTime": g["reload"], "droppable": False,
                  "muzzleFlash": f"#flash{g['slot']}", "reloadSound": "Reload"}
        if g.get("shotgun"):
            weapon.update(isShotgun=True, pellets=8, spreadAngle=0.8)
        if g.get("sniper"):
            # The zoom slider runs from 40 degrees down to 12; a widest end of its own tells the slider
            # apart from one last set up for another gun.
            weapon.update(isSniper=True, minZoomFov=12, maxZoomFov=40)
        # Every gun's finishing shot from afar rides the bullet to its quarry, each with its own rig
        # just behind the gun; the muzzle, where the bullet leaves, is at the end of the barrel.
        slot = g["slot"]
        barrel_end = max(pos[2] + size[2] / 2 for _, size, pos in g["parts"]) + 0.05
        extra_components = [{"type": "FollowBulletCam", "FollowCam": f"#bulletCam{slot}",
                             "Muzzle": f"#muzzle{slot}", "projectilePoolIndex": 0}]
        extra_children = [
            {"name": "Muzzle", "id": f"muzzle{slot}", "active": False, "position": [0, 0.03, round(barrel_end, 2)]},
            {"name": "BulletCam", "id": f"bulletCam{slot}", "position": [0, 0.1, -0.5], "rotation": [5, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 50}, night_vision_filter(),
                            {"type": "Animator", "controller": "Bullet Rig", "enabled": False},
                            {"type": "RotateCameraAround", "cam": f"#bulletCam{slot}", "speed": 40, "enabled": False},
                            {"type": "CamGoFaster"}]}]
        guns.append({
            "name": g["name"], "id": f"gun{g['slot']}", "active": False, "position": [0.25, 1.45, 0.4],
            "components": [
                weapon,
                {"type": "ReadyGun", "MainMat": mat, "isShotGun": bool(g.get("shotgun")),
                 "Textures": [f"{g['skins']} {i}" for i in range(5)], "icons": [f"Gun {g['skins']}"] * 5},
                # The player's own gun sounds the same in both ears.
                {"type": "AudioSource", "clip": shots[g["name"]], "playOnAwake": False, "spatial": False}]
            + extra_components,
            # The parts are the shop's own gun meshes; barrels and scopes stand on Y there, so they
            # are laid along the aim here.
            "children": [{"name": mesh.split()[-1], "position": pos,
                          "rotation": [90, 0, 0] if mesh.endswith(("Barrel", "Scope")) else [0, 0, 0],
                          "components": [renderer(mesh, mat)]}
                         for mesh, _, pos in g["parts"]] + [
                {"name": "Flash", "id": f"flash{g['slot']}", "position": [0, 0.03, 0.75],
                 "components": [renderer("Muzzle Flash", "Muzzle Flash") | {"enabled": False}]}] + extra_children})
    a.sphere("Muzzle Flash", 0.08, 6, 3)
    a.mat("Muzzle Flash", [1, 0.85, 0.4, 1], "Unlit/Color")
    return {
        "name": "Player", "tag": "Player", "layer": 8, "active": False,
        "comment": "The hunter, hidden until the mission places him: eyes 1.7 m above his feet, the MP5, "
                   "the Remington 870, the AK-47 and the AWP in slots 1 to 4 as the shop lists them.",
        "children": [{
            "name": "FPS", "layer": 8,
            "components": [{"type": "PlayerController", "maxHitPoints": 100, "hitPoints": 100,
                            "mainCamera": "#eye", "weaponSet": "#weapons", "walkSpeed": 4,
                            "footstepSound": "Footstep"},
                           {"type": "AudioSource", "playOnAwake": False, "spatial": False, "volume": 0.6},
                           # The world hands it the HUD's zoom slider.
                           {"type": "SniperZoomController"}],
            "children": [
                {"name": "Camera", "id": "eye", "tag": "MainCamera", "position": [0, 1.7, 0],
                 "components": [{"type": "Camera", "fieldOfView": 60}, night_vision_filter(),
                                {"type": "AudioListener"}]},
                {"name": "Weapons", "id": "weapons",
                 "components": [{"type": "WeaponSet", "weapons": [None] + [f"#gun{g['slot']}" for g in GUNS],
                                 "firstSlot": 1}],
                 "children": guns}]}]}


# --- The HUD -------------------------------------------------------------------------------------------

# Dialogs over the world are opaque: bright snow or a creature behind one would show through.
PANEL = [0.05, 0.08, 0.05, 1]
ORANGE = [0.85, 0.45, 0.1, 1]
WHITE = [1, 1, 1, 1]
GOLD = [1, 0.84, 0.2, 1]


def rect(size):
    return {"type": "RectTransform", "sizeDelta": size}


CANVAS = (1280, 720)


def anchored(o, anchor):
    """Holds a HUD element to a point of the screen (0 to 1 across and up, [1, 1] the top-right
    corner), so a wide window keeps it at its edge; its position is moved to stand where it did on
    a 1280x720 canvas."""
    ax, ay = anchor
    r = o["components"][0]
    r["anchorMin"] = [ax, ay]
    r["anchorMax"] = [ax, ay]
    x, y, z = o.get("position", [0, 0, 0])
    o["position"] = [x - (ax - 0.5) * CANVAS[0], y - (ay - 0.5) * CANVAS[1], z]
    return o


def stretched(o):
    """A full-screen layer: it grows with the window, so what is anchored inside it reaches the edges."""
    r = o["components"][0]
    r["anchorMin"] = [0, 0]
    r["anchorMax"] = [1, 1]
    r["sizeDelta"] = [0, 0]
    return o


def text(name, content, size, pos, font=28, color=WHITE, id=None, active=True, wrap=False):
    o = {"name": name, "position": [pos[0], pos[1], 0],
         "components": [rect(size), {"type": "Text", "text": content, "fontSize": font, "color": color}]}
    if wrap:
        o["components"][1]["wrap"] = True
    if id:
        o["id"] = id
    if not active:
        o["active"] = False
    return o


def button(name, label, pos, call, args=None, size=(220, 64), id=None, color=ORANGE):
    binding = {"target": "#qm", "call": call}
    if args is not None:
        binding["args"] = args
    o = {"name": name, "position": [pos[0], pos[1], 0],
         "components": [rect(list(size)), {"type": "Image", "color": color},
                        {"type": "Button", "onClick": [binding]}],
         "children": [text("Label", label, list(size), (0, 0), 26)]}
    if id:
        o["id"] = id
    return o


def zoom_slider():
    """The scope's zoom: from the widest view on the left to the deepest on the right. The sniper's
    scope follows it; the world binds it to the hunter's zoom, and the mouse wheel moves it too."""
    return {"name": "Scope", "id": "scope", "position": [470, 30, 0],
            "components": [rect([220, 56]),
                           {"type": "Slider", "fillRect": "#zoomFill", "handleRect": "#zoomHandle",
                            "minValue": 40, "maxValue": 12, "value": 12}],
            "children": [
                {"name": "Back", "components": [rect([260, 56]), {"type": "Image", "color": [0, 0, 0, 0.35]}]},
                {"name": "Track", "position": [0, -10, 0],
                 "components": [rect([220, 8]), {"type": "Image", "color": [1, 1, 1, 0.25]}]},
                {"name": "Fill", "id": "zoomFill", "position": [0, -10, 0],
                 "components": [rect([0, 8]), {"type": "Image", "color": ORANGE}]},
                {"name": "Handle", "id": "zoomHandle", "position": [0, -10, 0],
                 "components": [rect([16, 26]), {"type": "Image", "color": WHITE}]},
                text("Label", "ZOOM", [220, 26], (0, 14), 20)]}


def night_vision_button():
    """The night-vision power: goggles over the charge gauge, which drains while it is on and refills
    before the button can be pressed again (greyed until then)."""
    o = button("NightVision", "", (560, -53), "NightVissionController.ActivateNV", [True], size=(90, 90),
               id="nvBtn", color=[0, 0, 0, 0.35])
    o["components"][2].update(disabledColor=[0.25, 0.25, 0.25, 0.6])
    o["children"] = [
        {"name": "Icon", "position": [0, 8, 0],
         "components": [rect([64, 64]), {"type": "Image", "sprite": "Night Vision"}]},
        {"name": "GaugeBack", "position": [0, -32, 0],
         "components": [rect([72, 9]), {"type": "Image", "color": [0, 0, 0, 0.6]}]},
        {"name": "Gauge", "id": "nvGauge", "position": [0, -32, 0],
         "components": [rect([72, 9]), {"type": "Image", "color": [0.35, 1, 0.4, 1], "fillAmount": 1,
                                        "fillMethod": "Horizontal"}]}]
    return o


def pause_button():
    o = button("Pause", "", (-590, 310), "QuestManager.Pause", size=(80, 80), id="pauseBtn")
    o["children"] = [{"name": "Icon", "components": [rect([56, 56]), {"type": "Image", "sprite": "Pause"}]}]
    return o


def panel(name, id, size, pos, children, active=False, color=PANEL):
    return {"name": name, "id": id, "active": active, "position": [pos[0], pos[1], 0],
            "components": [rect(size), {"type": "Image", "color": color}], "children": children}


def control(name, id, label, pos, size=(120, 120)):
    """An on-screen control of the in-play overlay (the keys and the pointer do the same)."""
    return {"name": name, "id": id, "position": [pos[0], pos[1], 0],
            "components": [rect(list(size)), {"type": "Image", "color": [0, 0, 0, 0.35]}],
            "children": [text("Label", label, list(size), (0, 0), 24)]}


def aim_marks():
    """The crosshair in the middle of the view and the silhouette of the gun in hand beside the ammo,
    shown with the in-play controls. The world puts them there and ties them to its hunter: the
    crosshair gives way to the scope's reticle, and readying a gun shows its silhouette."""
    return [
        {"name": "Crosshair", "id": "crosshair", "components": [rect([48, 48]), {"type": "Image", "sprite": "Crosshair"}]},
        anchored({"name": "Gun", "id": "gunIcon", "position": [400, -50, 0],
                  "components": [rect([128, 64]), {"type": "Image", "sprite": "Gun MP5"}]}, (1, 0))]


def hunter_links():
    """The hunter's ties to the mission's HUD (the marks of aim_marks(), the scope and its ZOOM slider):
    overrides of the Hunter template's children."""
    links = {"FPS": {"components": [{"type": "PlayerController", "scopeOverlay": "#scopeOverlay",
                                      "crosshair": "#crosshair"},
                                     {"type": "SniperZoomController", "zoomer": "#game/Canvas/GameBtns/Scope"}]}}
    for g in GUNS:
        links[f"FPS/Weapons/{g['name']}"] = {"components": [{"type": "ReadyGun", "IconImage": "#gunIcon"}]}
    return links


def scope_view():
    """The view through a sniper scope while aiming: the reticle over the middle of the screen, black
    beyond it to the canvas's edges. Its own canvas, placed before the mission's, so that the controls
    stay on top of it."""
    # The black is anchored to the window's edges, so a window wider or taller than 16:9 shows no
    # world around the lens either.
    def black(name, anchor_min, anchor_max, size, pos):
        r = rect(size)
        r["anchorMin"], r["anchorMax"] = anchor_min, anchor_max
        return {"name": name, "position": [pos[0], pos[1], 0],
                "components": [r, {"type": "Image", "color": [0, 0, 0, 1]}]}
    scope = stretched({"name": "Scope", "id": "scopeOverlay", "active": False,
                       "components": [rect([1280, 720]), {"type": "Image", "color": [0, 0, 0, 0]}],
                       "children": [
                           {"name": "Reticle", "components": [rect([720, 720]),
                                                              {"type": "Image", "sprite": "Scope Reticle"}]},
                           black("Left", [0, 0], [0.5, 1], [-360, 0], (-180, 0)),
                           black("Right", [0.5, 0], [1, 1], [-360, 0], (180, 0)),
                           black("Top", [0.5, 0.5], [0.5, 1], [720, -360], (0, 180)),
                           black("Bottom", [0.5, 0], [0.5, 0.5], [720, -360], (0, -180))]})
    return stretched({"name": "ScopeView", "components": [rect([1280, 720])], "children": [scope]})


def tutorial_panel():
    # Each step shows its control and points at it with an arrow beside it, held to the same corner.
    steps = [("fire", "Tap FIRE to shoot.", (540, -330), "Up", (1, 0)),
             ("aim", "Hold AIM to steady the gun.", (305, -280), "Right", (1, 0)),
             ("scope", "Slide to zoom the scope.", (410, 100), "Down", (1, 0)),
             ("reload", "Tap RELOAD for a full magazine.", (305, -150), "Right", (1, 0)),
             ("targetPnl", "Your quarry and your kills.", (0, 225), "Up", (0.5, 1))]
    infos = [text(f"Info{i}", t, [640, 60], (0, 0), 30, id=f"info{i}", active=False)
             for i, (_, t, _, _, _) in enumerate(steps)]
    hands = [anchored({"name": f"Hand{i}", "id": f"hand{i}", "active": False, "position": [x, y, 0],
                       "components": [rect([56, 56]), {"type": "Image", "sprite": f"Pointer {way}"}]}, corner)
             for i, (_, _, (x, y), way, corner) in enumerate(steps)]
    return stretched({
        "name": "Tutorial", "id": "tutorial", "active": False,
        "components": [rect([1280, 720]),
                       {"type": "Tutorial", "InfoPnl": "#infoPnl", "Nextbtn": "#next",
                        "ins": [{"Obj": f"#{obj}", "animatedHand": f"#hand{i}", "infoText": f"#info{i}"}
                                for i, (obj, _, _, _, _) in enumerate(steps)]}],
        "children": [
            # Narrow enough to leave the zoom slider beside it in the open.
            {"name": "InfoPnl", "id": "infoPnl", "active": False, "position": [0, 40, 0],
             "components": [rect([680, 100]), {"type": "Image", "color": PANEL}], "children": infos},
            *hands,
            {"name": "Next", "id": "next", "active": False, "position": [0, -60, 0],
             "components": [rect([200, 60]), {"type": "Image", "color": ORANGE},
                            {"type": "Button", "onClick": [{"target": "#tutorial", "call": "Tutorial.Next"}]}],
             "children": [text("Label", "NEXT", [200, 60], (0, 0), 26)]},
            anchored({"name": "Skip", "position": [540, 310, 0],
             "components": [rect([160, 56]), {"type": "Image", "color": [0.3, 0.3, 0.3, 0.9]},
                            {"type": "Button",
                             "onClick": [{"target": "#tutorial", "call": "Tutorial.SkipTutorial"}]}],
             "children": [text("Label", "SKIP", [160, 56], (0, 0), 24)]}, (1, 1))]})


# Each hint points with an arrow at the control it names: FIRE (from below, clear of the ammo count),
# RELOAD, FIRE, the zoom slider.
HINTS = [
    (0, "One body shot drops a deer or a reindeer. Aim at the chest and tap FIRE.", (540, -330), "Up"),
    (4, "An empty gun reloads with RELOAD. A full magazine is worth the wait.", (400, -75), "Down"),
    (9, "Predators charge when they hear a shot. Aim for the head and keep firing.", (540, -330), "Up"),
    (14, "Slide to zoom the AWP's scope. The head takes four times the damage.", (410, 100), "Down"),
]


def hints_panel():
    """One-time hints for the first missions of each new gun and beast, ten seconds in."""
    hands = [anchored({"name": f"Hand{i}", "id": f"hintHand{i}", "active": False, "position": [x, y, 0],
                       "components": [rect([56, 56]), {"type": "Image", "sprite": f"Pointer {way}"}]}, (1, 0))
             for i, (_, _, (x, y), way) in enumerate(HINTS)]
    return {
        "name": "Hints", "id": "hints",
        "components": [rect([1280, 720]),
                       {"type": "extraInfoInsideGame", "infoPnl": "#hintPnl", "InfoField": "#hintText",
                        "waitTime": 10,
                        "Info": [{"levelNo": level, "instruction": hint, "Hand": f"#hintHand{i}"}
                                 for i, (level, hint, _, _) in enumerate(HINTS)]}],
        "children": [
            panel("HintPanel", "hintPnl", [680, 180], (0, -140), [
                text("Text", "", [640, 110], (0, 25), 26, id="hintText", wrap=True),
                {"name": "Close", "position": [0, -55, 0],
                 "components": [rect([180, 50]), {"type": "Image", "color": ORANGE},
                                {"type": "Button",
                                 "onClick": [{"target": "#hints", "call": "extraInfoInsideGame.CloseInfo"}]}],
                 "children": [text("Label", "GOT IT", [180, 50], (0, 0), 24)]}]),
            *hands]}


def hunted_materials():
    """The materials of every species that is hunted, which glow under night vision."""
    return [f"{name} {part}" for name, s in SPECIES.items() if s["faction"] != 1 for part in ("Coat", "Dark")]


def mission_rig():
    qm = {"type": "QuestManager"}
    for field, ref in [
            ("TutorialPnl", "tutorial"), ("InstructionPanel", "instructions"), ("GameBtns", "gameBtns"),
            ("MoveControls", "moveControls"), ("mapPnl", "map"), ("TargetPnl", "targetPnl"),
            ("TimerPnl", "timerPnl"), ("GamePlayBanner", "banner"), ("pausePanel", "pause"),
            ("SuccessPanel", "success"), ("FailurePanel", "failure"), ("RevivePanel", "revive"),
            ("GetTimePnl", "getTime"), ("InnocentKilled", "innocent"), ("VehicleDestroyed", "vehicle"),
            ("niceShotPnl", "nice"), ("PerfectShotPnl", "perfect"), ("EnemyHP_Obj", "enemyHp"),
            ("EnemyHP_Name", "enemyHpName"), ("EnemyHP_Bar", "enemyHpBar"),
            ("LevelDiscriptionField", "description"), ("TargetNameField", "targetName"),
            ("RewardField", "reward"), ("TargetText", "targetText"), ("TimerText", "timerText"),
            ("scoreOnSuccess", "scoreOnSuccess"), ("scoreOnFail", "scoreOnFail"), ("C_Amo", "ammo"),
            ("HitText", "hitText"), ("pauseBtn", "pauseBtn"), ("DblRwrd", "double")]:
        qm[field] = f"#{ref}"
    canvas = [
        panel("Instructions", "instructions", [640, 420], (0, 0), [
            text("Title", "YOUR HUNT", [600, 70], (0, 160), 44, GOLD),
            text("TargetName", "", [600, 60], (0, 80), 36, id="targetName"),
            text("Description", "", [600, 60], (0, 15), 30, id="description"),
            text("RewardTitle", "REWARD", [280, 50], (-150, -60), 28, GOLD),
            text("Reward", "", [280, 50], (150, -60), 30, id="reward"),
            button("Play", "HUNT", (0, -150), "QuestManager.StartGame", size=(260, 72))]),
        # The in-play controls are on until a mission's set-up hides them for its instructions, so that the
        # tutorial, which comes in their place, brings its controls out one by one over a live view.
        stretched({"name": "GameBtns", "id": "gameBtns", "components": [rect([1280, 720])], "children": [
            anchored(control("Move", "moveControls", "MOVE", (-500, -220), (200, 200)), (0, 0)),
            anchored(control("Fire", "fire", "FIRE", (540, -240)), (1, 0)),
            anchored(control("Aim", "aim", "AIM", (400, -280), (110, 110)), (1, 0)),
            anchored(zoom_slider(), (1, 0)),
            anchored(night_vision_button(), (1, 0)),
            anchored(control("Reload", "reload", "RELOAD", (400, -150), (110, 90)), (1, 0)),
            anchored(pause_button(), (0, 1)),
            anchored(text("Ammo", "", [200, 50], (540, -130), 30, id="ammo"), (1, 0))]}),
        # The minimap's place; the world draws no markers yet, so it shows nothing rather than an empty box.
        anchored({"name": "Map", "id": "map", "active": False, "position": [530, 250, 0],
                  "components": [rect([200, 200])]}, (1, 1)),
        anchored(panel("Target", "targetPnl", [300, 90], (0, 305), [
            text("Name", "", [280, 40], (0, 20), 26, GOLD),
            text("Progress", "", [280, 40], (0, -22), 28, id="targetText")], color=[0, 0, 0, 0.5]), (0.5, 1)),
        anchored(panel("Timer", "timerPnl", [160, 60], (250, 320), [
            text("Clock", "", [150, 50], (0, 0), 32, id="timerText")], color=[0, 0, 0, 0.5]), (0.5, 1)),
        # The advertising banner's place: no banner is served, so nothing is drawn there.
        anchored({"name": "Banner", "id": "banner", "position": [0, -330, 0], "components": [rect([468, 60])]},
                 (0.5, 0)),
        panel("Pause", "pause", [600, 420], (0, 0), [
            text("Title", "PAUSED", [560, 70], (0, 160), 44, GOLD),
            {"name": "Settings", "position": [220, 170, 0],
             "components": [rect([130, 44]), {"type": "Image", "color": ORANGE},
                            {"type": "Button", "onClick": [{"target": "#settings", "call": "SettingsPanel.Open"}]}],
             "children": [text("Label", "SETTINGS", [130, 44], (0, 0), 20)]},
            button("Resume", "RESUME", (0, 70), "QuestManager.Resume", size=(300, 64)),
            button("Restart", "RESTART", (0, -10), "QuestManager.ResetGame", size=(300, 64)),
            button("Shop", "GUN SHOP", (0, -90), "QuestManager.GotoInApp", size=(300, 64)),
            button("Home", "HOME", (0, -170), "QuestManager.GotoHome", size=(300, 64))]),
        panel("Success", "success", [720, 460], (0, 0), [
            text("Title", "MISSION COMPLETE", [680, 70], (0, 180), 44, GOLD),
            text("ScoreTitle", "COINS WON", [300, 50], (-150, 90), 28),
            text("Score", "", [300, 50], (150, 90), 32, GOLD, id="scoreOnSuccess"),
            button("Double", "DOUBLE IT", (0, 0), "QuestManager.WatchVideoForReviveAndReward", [2],
                   size=(320, 64), id="double"),
            button("Home", "HOME", (-230, -150), "QuestManager.GotoHome"),
            button("Collection", "COLLECTION", (0, -150), "QuestManager.GoToCollection"),
            button("Next", "NEXT", (230, -150), "QuestManager.NextQuest")]),
        panel("Failure", "failure", [640, 420], (0, 0), [
            text("Title", "MISSION FAILED", [600, 70], (0, 160), 44, [0.95, 0.3, 0.2, 1]),
            text("ScoreTitle", "COINS", [260, 50], (-140, 60), 28),
            text("Score", "", [260, 50], (140, 60), 32, GOLD, id="scoreOnFail"),
            button("Home", "HOME", (-150, -130), "QuestManager.GotoHome"),
            button("Retry", "RETRY", (150, -130), "QuestManager.RetryQuest")]),
        panel("Revive", "revive", [640, 420], (0, 0), [
            text("Title", "REVIVE?", [600, 70], (0, 160), 44, GOLD),
            button("Coins", "1000 COINS", (-150, 30), "QuestManager.RevivePlayer", [True], size=(260, 64)),
            button("Video", "WATCH VIDEO", (150, 30), "QuestManager.WatchVideoForReviveAndReward", [1],
                   size=(260, 64)),
            button("GiveUp", "GIVE UP", (0, -130), "QuestManager.QuestFail", [False], size=(260, 64))]),
        panel("GetTime", "getTime", [640, 420], (0, 0), [
            text("Title", "TIME IS UP", [600, 70], (0, 160), 44, GOLD),
            text("Offer", "Watch a video for 60 more seconds.", [560, 60], (0, 70), 28),
            button("Video", "MORE TIME", (-150, -110), "QuestManager.WatchVideoForReviveAndReward", [3],
                   size=(260, 64)),
            button("Decline", "NO THANKS", (150, -110), "QuestManager.GetMoreTime", [False], size=(260, 64))]),
        panel("InnocentKilled", "innocent", [760, 120], (0, 120), [
            text("Notice", "YOU KILLED AN INNOCENT", [720, 80], (0, 0), 44, [0.95, 0.3, 0.2, 1])]),
        panel("VehicleDestroyed", "vehicle", [760, 120], (0, 120), [
            text("Notice", "YOU DESTROYED A VEHICLE", [720, 80], (0, 0), 44, [0.95, 0.3, 0.2, 1])]),
        text("NiceShot", "NICE SHOT", [400, 70], (0, 200), 44, GOLD, id="nice", active=False),
        text("PerfectShot", "PERFECT SHOT", [400, 70], (0, 200), 44, GOLD, id="perfect", active=False),
        anchored(panel("EnemyHP", "enemyHp", [300, 80], (-440, 300), [
            text("Name", "", [280, 36], (0, 18), 24, id="enemyHpName"),
            {"name": "Bar", "id": "enemyHpBar", "position": [0, -20, 0],
             "components": [rect([260, 20]), {"type": "Image", "color": [0.85, 0.15, 0.1, 1], "fillAmount": 0}]}],
              color=[0, 0, 0, 0.5]), (0, 1)),
        text("Hit", "", [400, 60], (0, 140), 36, GOLD, id="hitText", active=False),
        hints_panel(),
        tutorial_panel(),
        {"template": "SettingsPanel", "id": "settings"},
    ]
    return {
        "name": "Game", "id": "qm",
        "comment": "The mission controller of a gameplay world with its HUD. A world adds the hunter, the "
                   "level roots, the mission tables, the water and the training level (#training, with "
                   "its practice creature #practice).",
        "components": [qm, {"type": "PauseControl", "panelsOver": ["#settings"]},
                       # The world names the cameras, which are the hunter's.
                       {"type": "NightVissionController", "NV_Btn": "#nvBtn", "NV_Image": "#nvGauge",
                        "AnimalMaterials": hunted_materials()}],
        "children": [stretched({"name": "Canvas", "components": [
            rect([1280, 720]), {"type": "AudioSource", "clip": "UI Click", "playOnAwake": False, "spatial": False},
            {"type": "ClickSound"}], "children": canvas})]}
